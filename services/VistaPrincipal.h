#pragma once
// The main window as the rest of the program sees it.
#include <QtGlobal>

namespace XF {

// What the rest of the program needs of the main window. It registers itself once; the
// other windows and the web links reach it only through here.
class VistaPrincipal {
public:
    virtual ~VistaPrincipal() = default;
    // Recomputes today's age and refills the window's texts.
    virtual void MostrarSemanaActual() = 0;
    // The native window handle, owner of the web links.
    virtual quintptr Identificador() const = 0;
};
void RegistrarPrincipal(VistaPrincipal* Ventana); // nullptr when it goes
VistaPrincipal* VentanaPrincipal();
// Refreshes the main window, if there is one.
void MostrarSemanaActual();

} // namespace XF
