#include "services/VistaPrincipal.h"

namespace XF {
namespace {
VistaPrincipal*& PrincipalRegistrada()
{
    static VistaPrincipal* p = nullptr;
    return p;
}
} // namespace

void RegistrarPrincipal(VistaPrincipal* Ventana) { PrincipalRegistrada() = Ventana; }
VistaPrincipal* VentanaPrincipal() { return PrincipalRegistrada(); }

void MostrarSemanaActual()
{
    if (VistaPrincipal* p = VentanaPrincipal()) p->MostrarSemanaActual();
}

} // namespace XF
