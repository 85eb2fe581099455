#pragma once
// Profile files (key=value under [sections]) read and written as Windows does it,
// byte for byte, in Windows-1252, or in UTF-16 when the file starts with its byte-order
// mark. Nothing is cached: every call goes to the file, and reads it in one pass.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace XF {

// Outcome of one profile read at the byte level.
enum class EstadoLectura { SinArchivo, SinClave, Encontrada };

struct LecturaPerfil {
    EstadoLectura Estado = EstadoLectura::SinArchivo;
    QByteArray Valor; // raw Windows-1252 bytes, already cut to 254
};

// Reads one key. Section and key names match without regard to case.
LecturaPerfil LeerPerfil(const QString& Archivo, const QString& Seccion, const QString& Clave);

// Several keys of one section, each read as LeerPerfil reads it, in one pass over the file.
QList<LecturaPerfil> LeerSeccion(const QString& Archivo, const QString& Seccion,
                                 const QStringList& Claves);
// The same, from the bytes of a file already read.
QList<LecturaPerfil> LeerSeccionDe(const QByteArray& Leidos, const QString& Seccion,
                                   const QStringList& Claves);

// Writes one key under a lock, atomically. On failure the file is unchanged and, when
// Motivo is given, it receives a short Spanish phrase saying why ("el disco está lleno").
bool EscribirPerfil(const QString& Archivo, const QString& Seccion, const QString& Clave,
                    const QByteArray& Valor, QString* Motivo = nullptr);

// Several keys of one section in one atomic write, in the order given: either all of
// them reach the disk or none does.
bool EscribirPerfil(const QString& Archivo, const QString& Seccion,
                    const QList<QPair<QString, QByteArray>>& Claves, QString* Motivo = nullptr);

// Keys of several sections in one atomic write: the sections in the order given, each
// changed as the one-section write changes it.
struct SeccionPerfil {
    QString Nombre;
    QList<QPair<QString, QByteArray>> Claves;
};
bool EscribirPerfil(const QString& Archivo, const QList<SeccionPerfil>& Secciones, QString* Motivo = nullptr);

// How long a write waits for another writer's lock before it fails (5 s); tests shorten
// it, 0 restores it.
void FijarEsperaCerrojo(int Ms);
int EsperaCerrojo();

// Windows-1252 <-> Unicode. Characters that Windows-1252 cannot hold become '?'.
QString DesdeAnsi(const QByteArray& EnAnsi);
QByteArray HaciaAnsi(const QString& Cadena);

} // namespace XF
