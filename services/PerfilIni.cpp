#include "PerfilIni.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStorageInfo>
#include <QThread>

#include <array>
#include <cerrno>
#include <initializer_list>

namespace XF {
namespace {

// The read buffer of the Windows call holds 255 characters, one of them the NUL.
constexpr qsizetype LargoMaximo = 254;
// How long a write waits for another writer before giving up.
constexpr int EsperaCerrojoMs = 5000;
// A lock file older than this is taken to be left over by a hung or crashed writer
// (a lock whose process is gone is taken over at once).
constexpr int CerrojoViejoMs = 30000;

const QByteArray FinDeLinea = QByteArrayLiteral("\r\n");

// ---- Windows-1252 ---------------------------------------------------------------------

// 0x80..0x9F; the five bytes the code page leaves undefined stand for the C1 controls of
// the same number, as Windows converts them.
constexpr std::array<char16_t, 32> Tabla80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char16_t Unicode(unsigned char b)
{
    return (b >= 0x80 && b <= 0x9F) ? Tabla80[b - 0x80] : char16_t(b);
}

// '?' when the character has no byte.
char Ansi(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    for (int i = 0; i < 32; ++i)
        if (Tabla80[i] == c) return char(0x80 + i);
    return '?';
}

// Lower case of a Windows-1252 byte: ASCII, the Latin-1 letters and Š Œ Ž Ÿ.
constexpr std::array<unsigned char, 256> TablaMinusculas = [] {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    for (int i = 'A'; i <= 'Z'; ++i) t[i] = static_cast<unsigned char>(i + 32);
    for (int i = 0xC0; i <= 0xDE; ++i)
        if (i != 0xD7) t[i] = static_cast<unsigned char>(i + 32);
    t[0x8A] = 0x9A;
    t[0x8C] = 0x9C;
    t[0x8E] = 0x9E;
    t[0x9F] = 0xFF;
    return t;
}();

bool MismoNombre(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (TablaMinusculas[uchar(a[i])] != TablaMinusculas[uchar(b[i])]) return false;
    return true;
}

// ---- Lines ------------------------------------------------------------------------------

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\v'; }

QByteArray SinBlancos(const QByteArray& b)
{
    qsizetype i = 0, f = b.size();
    while (i < f && EsBlanco(b[i])) ++i;
    while (f > i && EsBlanco(b[f - 1])) --f;
    return b.mid(i, f - i);
}

// Names asked for lose only their spaces.
QByteArray SinEspacios(const QByteArray& b)
{
    qsizetype i = 0, f = b.size();
    while (i < f && b[i] == ' ') ++i;
    while (f > i && b[f - 1] == ' ') --f;
    return b.mid(i, f - i);
}

enum class TipoLinea { Otra, Comentario, Cabecera, Clave };

struct Linea {
    qsizetype Inicio = 0;    // first byte
    qsizetype Fin = 0;       // end of the text, where the line break starts
    qsizetype Siguiente = 0; // start of the next line
    TipoLinea Tipo = TipoLinea::Otra;
    QByteArray Nombre;       // of the section or key, blanks removed
    qsizetype Igual = -1;    // position of a key line's '='
};

Linea Clasificar(const QByteArray& b, qsizetype Inicio, qsizetype Fin)
{
    Linea l;
    l.Inicio = Inicio;
    l.Fin = Fin;
    qsizetype i = Inicio;
    while (i < Fin && EsBlanco(b[i])) ++i;
    if (i < Fin && b[i] == ';') {
        l.Tipo = TipoLinea::Comentario;
    } else if (i < Fin && b[i] == '[') {
        l.Tipo = TipoLinea::Cabecera;
        qsizetype cierre = i + 1;
        while (cierre < Fin && b[cierre] != ']') ++cierre;
        l.Nombre = SinBlancos(b.mid(i + 1, cierre - i - 1));
    } else {
        qsizetype igual = Inicio;
        while (igual < Fin && b[igual] != '=') ++igual;
        if (igual < Fin) {
            l.Tipo = TipoLinea::Clave;
            l.Igual = igual;
            l.Nombre = SinBlancos(b.mid(Inicio, igual - Inicio));
        }
    }
    return l;
}

// CRLF, LF and CR all end a line.
QList<Linea> Lineas(const QByteArray& b)
{
    QList<Linea> lineas;
    qsizetype i = 0;
    const qsizetype n = b.size();
    while (i < n) {
        qsizetype f = i;
        while (f < n && b[f] != '\r' && b[f] != '\n') ++f;
        Linea l = Clasificar(b, i, f);
        qsizetype s = f;
        if (s < n && b[s] == '\r') ++s;
        if (s < n && b[s] == '\n') ++s;
        l.Siguiente = s;
        lineas.append(l);
        i = s;
    }
    return lineas;
}

// Only the first section of a name counts; keys before the first header belong to none.
qsizetype BuscarSeccion(const QList<Linea>& lineas, const QByteArray& Seccion)
{
    for (qsizetype i = 0; i < lineas.size(); ++i)
        if (lineas[i].Tipo == TipoLinea::Cabecera && MismoNombre(lineas[i].Nombre, Seccion))
            return i;
    return -1;
}

qsizetype FinDeSeccion(const QList<Linea>& lineas, qsizetype Cabecera)
{
    qsizetype i = Cabecera + 1;
    while (i < lineas.size() && lineas[i].Tipo != TipoLinea::Cabecera) ++i;
    return i;
}

qsizetype BuscarClave(const QList<Linea>& lineas, qsizetype Cabecera, const QByteArray& Clave)
{
    const qsizetype fin = FinDeSeccion(lineas, Cabecera);
    for (qsizetype i = Cabecera + 1; i < fin; ++i)
        if (lineas[i].Tipo == TipoLinea::Clave && MismoNombre(lineas[i].Nombre, Clave)) return i;
    return -1;
}

QByteArray ValorLeido(const QByteArray& b, const Linea& l)
{
    QByteArray v = SinBlancos(b.mid(l.Igual + 1, l.Fin - l.Igual - 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v.left(LargoMaximo);
}

// The file's bytes with the key set. Every byte that is not part of the change stays.
QByteArray ConClave(const QByteArray& b, const QByteArray& Seccion, const QByteArray& Clave,
                    const QByteArray& Valor)
{
    const QList<Linea> lineas = Lineas(b);
    const QByteArray lineaNueva = Clave + '=' + Valor + FinDeLinea;

    const qsizetype cabecera = BuscarSeccion(lineas, Seccion);
    if (cabecera < 0) {
        QByteArray r = b;
        if (!r.isEmpty() && r.back() != '\r' && r.back() != '\n') r += FinDeLinea;
        return r + '[' + Seccion + ']' + FinDeLinea + lineaNueva;
    }

    const qsizetype clave = BuscarClave(lineas, cabecera, Clave);
    if (clave >= 0) {
        // The key's spelling, its '=' and the blanks after it stay; the old value goes.
        const Linea& l = lineas[clave];
        qsizetype desde = l.Igual + 1;
        while (desde < l.Fin && EsBlanco(b[desde])) ++desde;
        return b.left(desde) + Valor + b.mid(l.Fin);
    }

    // After the section's last key line, else right after its header.
    qsizetype tras = cabecera;
    const qsizetype fin = FinDeSeccion(lineas, cabecera);
    for (qsizetype i = cabecera + 1; i < fin; ++i)
        if (lineas[i].Tipo == TipoLinea::Clave) tras = i;
    const Linea& l = lineas[tras];
    const QByteArray salto = l.Siguiente == l.Fin ? FinDeLinea : QByteArray();
    return b.left(l.Siguiente) + salto + lineaNueva + b.mid(l.Siguiente);
}

// ---- Failures -------------------------------------------------------------------------

const char* const DiscoLleno = "el disco está lleno";
const char* const SinPermisoCarpeta = "no tengo permiso para escribir en la carpeta del programa";
const char* const NoSeEscribio = "no se pudo escribir el archivo";

bool Falla(QString* Motivo, const QString& Por)
{
    if (Motivo) *Motivo = Por;
    return false;
}

// Error is the device's message and Codigo the errno taken right after the failure: the
// message alone is not enough, as Qt reports a write cut short as "Unknown error".
QString MotivoDeError(const QString& Error, int Codigo, const QString& Carpeta, qsizetype Necesario)
{
    const auto es = [&](std::initializer_list<int> codigos) {
        for (int c : codigos)
            if (Codigo == c || Error == qt_error_string(c)) return true;
        return false;
    };
    if (es({ENOSPC, EDQUOT, EFBIG})) return QString::fromUtf8(DiscoLleno);
    if (es({EACCES, EPERM, EROFS})) return QString::fromUtf8(SinPermisoCarpeta);
    const QStorageInfo disco(Carpeta);
    if (disco.isValid() && disco.bytesAvailable() >= 0 && disco.bytesAvailable() < Necesario)
        return QString::fromUtf8(DiscoLleno);
    return QString::fromUtf8(NoSeEscribio);
}

// Takes the lock, waiting up to EsperaCerrojoMs for another writer. Short random pauses
// rather than QLockFile's growing ones, so that two busy writers take turns.
bool Bloquear(QLockFile& Cerrojo, const QString& Carpeta, QString* Motivo)
{
    Cerrojo.setStaleLockTime(CerrojoViejoMs);
    const QDeadlineTimer plazo(EsperaCerrojoMs);
    for (;;) {
        errno = 0;
        if (Cerrojo.tryLock(0)) return true;
        switch (Cerrojo.error()) {
        case QLockFile::LockFailedError:
            break;
        case QLockFile::PermissionError:
            return Falla(Motivo, QString::fromUtf8(SinPermisoCarpeta));
        default:
            if (!QFileInfo(Carpeta).isDir())
                return Falla(Motivo, QString::fromUtf8("la carpeta del archivo no existe"));
            return Falla(Motivo, MotivoDeError(QString(), errno, Carpeta, 4096));
        }
        if (plazo.hasExpired())
            return Falla(Motivo, QString::fromUtf8("otro programa está usando el archivo"));
        QThread::msleep(QRandomGenerator::global()->bounded(2, 20));
    }
}

bool NombresValidos(const QByteArray& Seccion, const QByteArray& Clave)
{
    if (Seccion.contains('\r') || Seccion.contains('\n') || Seccion.contains(']')) return false;
    if (Clave.contains('\r') || Clave.contains('\n') || Clave.contains('=')) return false;
    // A key that starts like a comment or a header would not read back as a key.
    const QByteArray clave = SinBlancos(Clave);
    return !clave.startsWith(';') && !clave.startsWith('[');
}

} // namespace

LecturaPerfil LeerPerfil(const QString& Archivo, const QString& Seccion, const QString& Clave)
{
    LecturaPerfil r;
    if (!QFileInfo(Archivo).isFile()) return r;
    r.Estado = EstadoLectura::SinClave;
    // A file that is there but cannot be read holds nothing that can be found.
    QFile f(Archivo);
    if (!f.open(QIODevice::ReadOnly)) return r;
    const QByteArray b = f.readAll();

    const QList<Linea> lineas = Lineas(b);
    const qsizetype cabecera = BuscarSeccion(lineas, SinEspacios(HaciaAnsi(Seccion)));
    if (cabecera < 0) return r;
    const qsizetype clave = BuscarClave(lineas, cabecera, SinEspacios(HaciaAnsi(Clave)));
    if (clave < 0) return r;
    r.Estado = EstadoLectura::Encontrada;
    r.Valor = ValorLeido(b, lineas[clave]);
    return r;
}

bool EscribirPerfil(const QString& Archivo, const QString& Seccion, const QString& Clave,
                    const QByteArray& Valor, QString* Motivo)
{
    return EscribirPerfil(Archivo, Seccion, {{Clave, Valor}}, Motivo);
}

bool EscribirPerfil(const QString& Archivo, const QString& Seccion,
                    const QList<QPair<QString, QByteArray>>& Claves, QString* Motivo)
{
    const QByteArray seccion = SinEspacios(HaciaAnsi(Seccion));
    QList<QPair<QByteArray, QByteArray>> claves;
    for (const auto& [Clave, Valor] : Claves) {
        // Nothing in the program writes more than a number; a line break would add lines.
        if (Valor.contains('\r') || Valor.contains('\n'))
            return Falla(Motivo, QString::fromUtf8("el valor no puede tener saltos de línea"));
        const QByteArray clave = SinEspacios(HaciaAnsi(Clave));
        if (!NombresValidos(seccion, clave))
            return Falla(Motivo,
                         QString::fromUtf8("el nombre de la sección o de la clave no es válido"));
        claves.append({clave, Valor});
    }

    const QString carpeta = QFileInfo(Archivo).absolutePath();
    QLockFile cerrojo(Archivo + QStringLiteral(".lock"));
    if (!Bloquear(cerrojo, carpeta, Motivo)) return false;

    // Read again under the lock: another writer may have changed the file meanwhile.
    QByteArray antes;
    const QFileInfo info(Archivo);
    const bool existe = info.exists();
    if (existe) {
        if (info.isDir())
            return Falla(Motivo, QString::fromUtf8("hay una carpeta con el nombre del archivo"));
        if (!info.isFile()) return Falla(Motivo, QString::fromUtf8(NoSeEscribio));
        // Windows refuses to write a read-only file even to an administrator, and
        // QSaveFile would replace it by renaming over it: check first.
        const auto escritura =
            QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        if (!(info.permissions() & escritura))
            return Falla(Motivo, QString::fromUtf8("el archivo es de solo lectura"));
        if (!info.isWritable())
            return Falla(Motivo, QString::fromUtf8("no tengo permiso para escribir en el archivo"));
        QFile f(Archivo);
        if (!f.open(QIODevice::ReadOnly))
            return Falla(Motivo, QString::fromUtf8("no tengo permiso para leer el archivo"));
        antes = f.readAll();
        if (f.error() != QFileDevice::NoError)
            return Falla(Motivo, QString::fromUtf8("no se pudo leer el archivo"));
    }

    QByteArray despues = antes;
    for (const auto& [clave, valor] : claves) despues = ConClave(despues, seccion, clave, valor);
    if (existe && despues == antes) return true;

    // Qt's own buffered flush inside commit() can lose a failed write, so the bytes are
    // flushed and checked here first.
    QSaveFile f(Archivo);
    errno = 0;
    bool bien = f.open(QIODevice::WriteOnly);
    bien = bien && f.write(despues) == despues.size() && f.flush();
    if (bien) {
        errno = 0;
        bien = f.commit();
    }
    if (!bien) {
        const int codigo = errno;
        const QString error = f.errorString();
        f.cancelWriting();
        return Falla(Motivo, MotivoDeError(error, codigo, carpeta, despues.size()));
    }
    return true;
}

QString DesdeAnsi(const QByteArray& Bytes)
{
    QString texto(Bytes.size(), Qt::Uninitialized);
    QChar* c = texto.data();
    for (qsizetype i = 0; i < Bytes.size(); ++i) c[i] = QChar(Unicode(uchar(Bytes[i])));
    return texto;
}

QByteArray HaciaAnsi(const QString& Texto)
{
    QByteArray b;
    b.reserve(Texto.size());
    for (qsizetype i = 0; i < Texto.size(); ++i) {
        const QChar c = Texto[i];
        // A character outside the basic plane is one character: one '?'.
        if (c.isHighSurrogate() && i + 1 < Texto.size() && Texto[i + 1].isLowSurrogate()) ++i;
        b += Ansi(c.unicode());
    }
    return b;
}

} // namespace XF
