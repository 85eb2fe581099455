#include "services/Enlaces.h"

#include "services/Sitios.h"
#include "services/XF.h"

#include "services/Sistema.h"

namespace XF {
namespace {

Abridor& AbridorActual()
{
    static Abridor a;
    return a;
}

QString Direccion(const char* Host, const char* Camino)
{
    return QStringLiteral("http://") + QLatin1String(Host) + QLatin1String(Camino);
}

} // namespace

void FijarAbridor(Abridor Nuevo) { AbridorActual() = std::move(Nuevo); }

QString DireccionBrontela() { return Direccion(HostBrontela, "/Misc/RedirigidoDesdeLunavelaInGame.htm"); }
QString DireccionTORNAVEX() { return Direccion(HostTORNAVEX, "/Misc/RedirectedFromLunavelaInGame.htm"); }
QString DireccionContacto() { return Direccion(HostBrontela, "/Contacto/index.htm"); }

void Visitar(const QString& Direccion)
{
    PeticionEnlace p;
    p.Direccion = Direccion;
    p.CarpetaTrabajo = CarpetaPrograma();
    p.Propietario = VentanaPrincipal() ? VentanaPrincipal()->Identificador() : 0;
    if (AbridorActual()) AbridorActual()(p);
    else AbrirEnElEscritorio(p);
}

} // namespace XF
