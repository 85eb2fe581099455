#include "services/Enlaces.h"

#include "services/Sitios.h"
#include "services/XF.h"

#include <QDir>
#include <QProcess>
#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#endif

namespace XF {
namespace {

void AbrirEnElEscritorio(const PeticionEnlace& p)
{
#ifdef Q_OS_WIN
    // The browser is always asked to open maximised.
    const QString carpeta = QDir::toNativeSeparators(p.CarpetaTrabajo);
    ShellExecuteW(reinterpret_cast<HWND>(p.Propietario), nullptr,
                  reinterpret_cast<LPCWSTR>(p.Direccion.utf16()), nullptr,
                  reinterpret_cast<LPCWSTR>(carpeta.utf16()), SW_SHOWMAXIMIZED);
#else
    // Started directly, never through a shell; the outcome is not awaited.
    QProcess::startDetached(QStringLiteral("xdg-open"), {p.Direccion}, p.CarpetaTrabajo);
#endif
}

Abridor& AbridorActual()
{
    static Abridor a;
    return a;
}

void Visitar(const QString& Direccion)
{
    PeticionEnlace p;
    p.Direccion = Direccion;
    p.CarpetaTrabajo = CarpetaPrograma();
    p.Propietario = VentanaPrincipal() ? VentanaPrincipal()->Identificador() : 0;
    if (AbridorActual()) AbridorActual()(p);
    else AbrirEnElEscritorio(p);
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

void VisitarBrontela() { Visitar(DireccionBrontela()); }
void VisitarTORNAVEX() { Visitar(DireccionTORNAVEX()); }
void VisitarContacto() { Visitar(DireccionContacto()); }

} // namespace XF
