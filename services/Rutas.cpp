#include "services/Rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

// Set by the build from the install layout (bin/ and share/lunavela/).
#ifndef LUNAVELA_DATOS_INSTALADOS
#define LUNAVELA_DATOS_INSTALADOS "../share/lunavela"
#endif

namespace XF {

namespace {

const QString General = QStringLiteral("General.ini");
const QString Semanas = QStringLiteral("Semanas.ini");

bool EsArchivo(const QString& Ruta) { return QFileInfo(Ruta).isFile(); }

// QFile::copy never replaces an existing file, not even one that a second instance
// made a moment ago. The copy is the user's to write, even when the original is not.
bool CopiarSiFalta(const QString& Origen, const QString& Destino)
{
    if (!QFile::copy(Origen, Destino)) return false;
    return QFile::setPermissions(Destino, QFile::permissions(Destino) | QFileDevice::WriteOwner);
}

} // namespace

QString CarpetaDatosInstalados(const QString& CarpetaPrograma)
{
    return QDir::cleanPath(QDir(CarpetaPrograma).filePath(QStringLiteral(LUNAVELA_DATOS_INSTALADOS)));
}

bool SePuedeEscribirEn(const QString& Carpeta)
{
    // Asked by trying: permission bits, ACLs, read-only mounts and protected folders
    // all give their answer the same way.
    QTemporaryFile sonda(QDir(Carpeta).filePath(QStringLiteral(".lunavela-XXXXXX")));
    return sonda.open();
}

RutasPerfiles DecidirRutas(const QString& CarpetaPrograma, const QString& CarpetaDatos,
                           bool ProgramaEscribible)
{
    const QDir programa(CarpetaPrograma);
    const QDir instalados(CarpetaDatosInstalados(CarpetaPrograma));
    const bool semanasJunto = EsArchivo(programa.filePath(Semanas));

    RutasPerfiles r;
    r.Semanas = !semanasJunto && EsArchivo(instalados.filePath(Semanas)) ? instalados.filePath(Semanas)
                                                                        : programa.filePath(Semanas);

    // An installed program keeps nothing beside itself, even where it could write
    // (run by root, or installed under the user's home).
    const bool instalado = !semanasJunto && instalados.exists();
    const QString generalJunto = programa.filePath(General);
    r.General = generalJunto;
    if (CarpetaDatos.isEmpty()) return r;
    const QString generalDatos = QDir(CarpetaDatos).filePath(General);
    // Once General.ini is in the data folder, every later start uses it, even when the
    // program's folder can be written again: the copy beside the program is older.
    if (ProgramaEscribible && !instalado && !EsArchivo(generalDatos)) return r;

    r.General = generalDatos;
    if (QFileInfo::exists(generalDatos)) return r;

    // First start for this user: the copy beside the program may hold a stored date.
    const QString origen = EsArchivo(generalJunto) ? generalJunto : instalados.filePath(General);
    const bool hecho = QDir().mkpath(CarpetaDatos) && (!EsArchivo(origen) || CopiarSiFalta(origen, generalDatos));
    // No copy could be made: the date beside the program is still read, and the first
    // save says why it cannot be kept.
    if (!hecho && origen == generalJunto && !QFileInfo::exists(generalDatos)) r.General = generalJunto;
    return r;
}

} // namespace XF
