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

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <initializer_list>

namespace XF {
namespace {

// The read buffer of the Windows call holds 255 characters, one of them the NUL.
constexpr qsizetype LargoMaximo = 254;
// How long a write waits for another writer before giving up.
constexpr int EsperaCerrojoPorDefectoMs = 5000;
int EsperaCerrojoMs = EsperaCerrojoPorDefectoMs;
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

bool MismoNombre(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (TablaMinusculas[uchar(a[i])] != TablaMinusculas[uchar(b[i])]) return false;
    return true;
}

// ---- Lines ------------------------------------------------------------------------------
// One pass over the bytes: lines are positions in the file and names are views into it.

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\v'; }

QByteArrayView SinBlancos(QByteArrayView b)
{
    qsizetype i = 0, f = b.size();
    while (i < f && EsBlanco(b[i])) ++i;
    while (f > i && EsBlanco(b[f - 1])) --f;
    return b.sliced(i, f - i);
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
    QByteArrayView Nombre;   // of the section or key, blanks removed
    qsizetype Igual = -1;    // position of a key line's '='
};

// The line that starts at Pos, which moves on to the next one. CRLF, LF and CR all end
// a line. Key lines are told apart only on demand (EsClave): most lines never need it.
Linea LeerLinea(QByteArrayView b, qsizetype& Pos)
{
    const char* d = b.data();
    const qsizetype n = b.size();
    Linea l;
    l.Inicio = Pos;
    qsizetype f = Pos;
    while (f < n && d[f] != '\r' && d[f] != '\n') ++f;
    l.Fin = f;
    if (f < n && d[f] == '\r') ++f;
    if (f < n && d[f] == '\n') ++f;
    l.Siguiente = Pos = f;

    qsizetype i = l.Inicio;
    while (i < l.Fin && EsBlanco(d[i])) ++i;
    if (i < l.Fin && d[i] == ';') {
        l.Tipo = TipoLinea::Comentario;
    } else if (i < l.Fin && d[i] == '[') {
        l.Tipo = TipoLinea::Cabecera;
        const void* cierre = std::memchr(d + i + 1, ']', l.Fin - i - 1);
        const qsizetype fin = cierre ? static_cast<const char*>(cierre) - d : l.Fin;
        l.Nombre = SinBlancos(b.sliced(i + 1, fin - i - 1));
    }
    return l;
}

bool EsClave(QByteArrayView b, Linea& l)
{
    if (l.Tipo == TipoLinea::Otra) {
        const void* igual = std::memchr(b.data() + l.Inicio, '=', l.Fin - l.Inicio);
        if (igual) {
            l.Tipo = TipoLinea::Clave;
            l.Igual = static_cast<const char*>(igual) - b.data();
            l.Nombre = SinBlancos(b.sliced(l.Inicio, l.Igual - l.Inicio));
        }
    }
    return l.Tipo == TipoLinea::Clave;
}

// Only the first section of a name counts; keys before the first header belong to none.
// Pos is the start of a line; on success it is left at the line after the header.
bool BuscarSeccion(QByteArrayView b, QByteArrayView Seccion, qsizetype& Pos, Linea& Cabecera)
{
    // Headers are found by their '[' at memchr's pace: a hand-edited file may hold
    // millions of lines before them.
    const char* d = b.data();
    qsizetype i = Pos;
    while (i < b.size()) {
        const void* p = std::memchr(d + i, '[', b.size() - i);
        if (!p) break;
        const qsizetype corchete = static_cast<const char*>(p) - d;
        i = corchete + 1;
        qsizetype inicio = corchete;
        while (inicio > Pos && EsBlanco(d[inicio - 1])) --inicio;
        if (inicio > Pos && d[inicio - 1] != '\r' && d[inicio - 1] != '\n') continue;
        i = inicio;
        Cabecera = LeerLinea(b, i);
        if (MismoNombre(Cabecera.Nombre, Seccion)) {
            Pos = i;
            return true;
        }
    }
    Pos = b.size();
    return false;
}

// The next key line of the section being walked; false at the next header or the end.
bool SiguienteClave(QByteArrayView b, qsizetype& Pos, Linea& Clave)
{
    while (Pos < b.size()) {
        Clave = LeerLinea(b, Pos);
        if (Clave.Tipo == TipoLinea::Cabecera) return false;
        if (EsClave(b, Clave)) return true;
    }
    return false;
}

QByteArray ValorLeido(QByteArrayView b, const Linea& l)
{
    QByteArrayView v = SinBlancos(b.sliced(l.Igual + 1, l.Fin - l.Igual - 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    return v.first(std::min(v.size(), LargoMaximo)).toByteArray();
}

using ClavesAnsi = QList<QPair<QByteArray, QByteArray>>;

// Bytes [Desde, Hasta) of the file give way to Texto.
struct Cambio {
    qsizetype Desde = 0;
    qsizetype Hasta = 0;
    QByteArray Texto;
};

// What setting the keys changes in the file, in the order of the file; none when the
// bytes would stay as they are. Every byte that is not part of a change stays.
QList<Cambio> Cambios(QByteArrayView b, const QByteArray& Seccion, const ClavesAnsi& Nuevas)
{
    const auto lineaNueva = [](const QPair<QByteArray, QByteArray>& c) {
        return c.first + '=' + c.second + FinDeLinea;
    };

    qsizetype pos = 0;
    Linea cabecera;
    if (!BuscarSeccion(b, Seccion, pos, cabecera)) {
        QByteArray t;
        if (!b.isEmpty() && b.back() != '\r' && b.back() != '\n') t += FinDeLinea;
        t += '[' + Seccion + ']' + FinDeLinea;
        for (const auto& c : Nuevas) t += lineaNueva(c);
        return {{b.size(), b.size(), t}};
    }

    QList<Cambio> cambios;
    QList<bool> halladas(Nuevas.size(), false);
    // New keys go after the section's last key line, else right after its header.
    Linea tras = cabecera;
    bool trasTerminada = tras.Siguiente > tras.Fin;
    Linea l;
    while (SiguienteClave(b, pos, l)) {
        tras = l;
        trasTerminada = l.Siguiente > l.Fin;
        for (qsizetype j = 0; j < Nuevas.size(); ++j) {
            if (halladas[j] || !MismoNombre(l.Nombre, Nuevas[j].first)) continue;
            halladas[j] = true;
            // The key's spelling, its '=' and the blanks after it stay; the old value goes.
            qsizetype desde = l.Igual + 1;
            while (desde < l.Fin && EsBlanco(b[desde])) ++desde;
            const QByteArray& valor = Nuevas[j].second;
            if (b.sliced(desde, l.Fin - desde) != QByteArrayView(valor)) {
                // A last line without a line end gets one, as on Windows.
                cambios.append({desde, l.Fin, trasTerminada ? valor : valor + FinDeLinea});
                trasTerminada = true;
            }
            break;
        }
    }

    QByteArray nuevas;
    for (qsizetype j = 0; j < Nuevas.size(); ++j)
        if (!halladas[j]) nuevas += lineaNueva(Nuevas[j]);
    if (!nuevas.isEmpty())
        cambios.append({tras.Siguiente, tras.Siguiente, trasTerminada ? nuevas : FinDeLinea + nuevas});
    return cambios;
}

// Writes the file's bytes with the changes made, straight from the bytes read: a large
// file is never held twice.
bool EscribirCambiado(QIODevice& Destino, QByteArrayView b, const QList<Cambio>& Cambios)
{
    const auto escribir = [&](QByteArrayView t) { return Destino.write(t.data(), t.size()) == t.size(); };
    qsizetype desde = 0;
    for (const Cambio& c : Cambios) {
        if (!escribir(b.sliced(desde, c.Desde - desde)) || !escribir(c.Texto)) return false;
        desde = c.Hasta;
    }
    return escribir(b.sliced(desde));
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
    const QByteArrayView clave = SinBlancos(Clave);
    return !clave.startsWith(';') && !clave.startsWith('[');
}

} // namespace

LecturaPerfil LeerPerfil(const QString& Archivo, const QString& Seccion, const QString& Clave)
{
    return LeerSeccion(Archivo, Seccion, {Clave}).front();
}

QList<LecturaPerfil> LeerSeccion(const QString& Archivo, const QString& Seccion,
                                 const QStringList& Claves)
{
    QList<LecturaPerfil> r(Claves.size());
    if (!QFileInfo(Archivo).isFile()) return r;
    for (LecturaPerfil& l : r) l.Estado = EstadoLectura::SinClave;
    // A file that is there but cannot be read holds nothing that can be found.
    QFile f(Archivo);
    if (!f.open(QIODevice::ReadOnly)) return r;
    const QByteArray b = f.readAll();

    qsizetype pos = 0;
    Linea l;
    if (!BuscarSeccion(b, SinEspacios(HaciaAnsi(Seccion)), pos, l)) return r;
    QList<QByteArray> claves;
    for (const QString& c : Claves) claves.append(SinEspacios(HaciaAnsi(c)));
    qsizetype faltan = claves.size();
    while (faltan > 0 && SiguienteClave(b, pos, l)) {
        for (qsizetype j = 0; j < claves.size(); ++j) {
            if (r[j].Estado == EstadoLectura::SinClave && MismoNombre(l.Nombre, claves[j])) {
                r[j].Estado = EstadoLectura::Encontrada;
                r[j].Valor = ValorLeido(b, l);
                --faltan;
            }
        }
    }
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
    ClavesAnsi claves;
    for (const auto& [Clave, Valor] : Claves) {
        // Nothing in the program writes more than a number; a line break would add lines.
        if (Valor.contains('\r') || Valor.contains('\n'))
            return Falla(Motivo, QString::fromUtf8("el valor no puede tener saltos de línea"));
        const QByteArray clave = SinEspacios(HaciaAnsi(Clave));
        if (!NombresValidos(seccion, clave))
            return Falla(Motivo,
                         QString::fromUtf8("el nombre de la sección o de la clave no es válido"));
        // A key given twice is set once, to its last value, as writing them in turn would.
        const auto igual = std::find_if(claves.begin(), claves.end(),
                                        [&](const auto& c) { return MismoNombre(c.first, clave); });
        if (igual != claves.end())
            igual->second = Valor;
        else
            claves.append({clave, Valor});
    }

    // Storing what is already there needs neither the lock nor a writable file or folder,
    // as on Windows.
    if (QFileInfo(Archivo).isFile()) {
        QFile f(Archivo);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray b = f.readAll();
            if (f.error() == QFileDevice::NoError && Cambios(b, seccion, claves).isEmpty()) return true;
        }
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

    const QList<Cambio> cambios = Cambios(antes, seccion, claves);
    if (cambios.isEmpty()) return true;
    qsizetype largo = antes.size();
    for (const Cambio& c : cambios) largo += c.Texto.size() - (c.Hasta - c.Desde);

    // Qt's own buffered flush inside commit() can lose a failed write, so the bytes are
    // flushed and checked here first.
    QSaveFile f(Archivo);
    errno = 0;
    bool bien = f.open(QIODevice::WriteOnly);
    bien = bien && EscribirCambiado(f, antes, cambios) && f.flush();
    if (bien) {
        errno = 0;
        bien = f.commit();
    }
    if (!bien) {
        const int codigo = errno;
        const QString error = f.errorString();
        f.cancelWriting();
        return Falla(Motivo, MotivoDeError(error, codigo, carpeta, largo));
    }
    return true;
}

void FijarEsperaCerrojo(int Ms) { EsperaCerrojoMs = Ms > 0 ? Ms : EsperaCerrojoPorDefectoMs; }
int EsperaCerrojo() { return EsperaCerrojoMs; }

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
