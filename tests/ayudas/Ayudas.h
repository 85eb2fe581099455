#pragma once
// Shared fixtures of the tests.
#include "windows/frmMain.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

class QFont;
class QLabel;
class QLineEdit;
class QWidget;

namespace Ayudas {

// A scratch program folder installed as the program's folder, with the clock fixed to
// Hoy; the shared state is reset. Everything is undone when it goes out of scope.
class Entorno {
public:
    explicit Entorno(QDate Hoy = QDate(2010, 8, 15));
    ~Entorno();
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;

    QString Carpeta() const;
    QString Ruta(const QString& Nombre) const;
    void Escribir(const QString& Nombre, const QByteArray& Bytes) const;
    QByteArray Leer(const QString& Nombre) const;
    void FijarHoy(QDate Hoy);
    QDate Hoy() const { return hoy_; }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QDate hoy_;
    // The user's data folder of this case alone (see the constructor).
    std::unique_ptr<QTemporaryDir> datos_;
    std::optional<QByteArray> datosAntes_;
};

// A General.ini past its first run, storing the FUR date Fur.
QByteArray GeneralConFUR(const QDate& Fur);
// A Semanas.ini whose week w reads "Texto de la semana w".
QByteArray SemanasDePrueba();

// While it lives, this thread checks file permissions as an ordinary user's would be
// checked, even when running as root (which reads and writes past them).
class SinSaltarPermisos {
public:
    SinSaltarPermisos();
    ~SinSaltarPermisos();
    SinSaltarPermisos(const SinSaltarPermisos&) = delete;
    SinSaltarPermisos& operator=(const SinSaltarPermisos&) = delete;
    bool Activo() const { return activo_; } // false when it could not be done
private:
    bool activo_ = false;
    bool cambiado_ = false;
};

// While it lives, files this process writes cannot grow past Bytes: every write past it
// fails with EFBIG (SIGXFSZ ignored), which is how a full disk looks to a writer. POSIX
// only; Activo() is false elsewhere or when the limit could not be set.
class LimiteDeTamano {
public:
    explicit LimiteDeTamano(qint64 Bytes);
    ~LimiteDeTamano();
    LimiteDeTamano(const LimiteDeTamano&) = delete;
    LimiteDeTamano& operator=(const LimiteDeTamano&) = delete;
    bool Activo() const { return activo_; }
    // The same in a child process about to start (QProcess::setChildProcessModifier), for
    // the rest of its life.
    static bool Limitar(qint64 Bytes);
private:
    bool activo_ = false;
    qint64 antes_ = -1;
    void (*senal_)(int) = nullptr;
};

// strace's path; empty, and the test failed, when it is missing.
QString Strace();
// The folder's entries, hidden ones included, by name.
QStringList Contenido(const QString& Carpeta);

// When a scene's start-up runs: at once, or when the test calls Cargar() (after setting up
// the windows that the start-up opens).
enum class Arranque { Ahora, Despues };

// A main window over a scratch program folder that holds General (no General.ini when
// nullopt) and Semanas (no Semanas.ini when nullopt), on the day Hoy. The start-up runs
// and the window shows, at once or on Cargar().
struct Escena {
    explicit Escena(const std::optional<QByteArray>& General, QDate Hoy = QDate(2010, 8, 15),
                    const std::optional<QByteArray>& Semanas = SemanasDePrueba(),
                    Arranque Cuando = Arranque::Ahora);
    // A General.ini storing the FUR date Fur.
    Escena(QDate Fur, QDate Hoy) : Escena(GeneralConFUR(Fur), Hoy) {}
    void Cargar(); // Form_Load, then show
    // Clicks the named picture of the main window; Paso runs inside the window it opens.
    void Abrir(const QString& Imagen, std::function<void(QWidget*)> Paso);
    Entorno e;
    frmMain m;
};

// Empty when Texto, in Letra and wrapped as Banderas say, fits a box of size Caja;
// otherwise how much room it needs.
QString NoCabe(const QFont& Letra, const QString& Texto, QSize Caja, int Banderas = Qt::TextWordWrap);
// The same for what a label shows, in its own font, size, alignment and wrapping.
QString NoCabe(const QWidget* Etiqueta);

// Bytes of a file, or an empty array when it cannot be read.
QByteArray LeerArchivo(const QString& Ruta);
// Text as Notepad saves it in "Unicode": the UTF-16 LE byte-order mark, then UTF-16 LE.
QByteArray ComoUtf16(const QString& Texto);

// Runs Paso on the next modal window that opens (a message box or a secondary window),
// polling the application's active modal widget. Chains: Paso may call it again. When a
// check inside Paso fails, the window is closed so that the test cannot hang.
void AlAbrirseModal(std::function<void(QWidget*)> Paso);
// How many awaited modal windows have not opened, given up on or still awaited: every
// window test checks it is 0 in cleanup(), after its init() called ReiniciarModales().
int ModalesNoAbiertos();
void ReiniciarModales(); // also stops the waits still running

// What the user reads in the named label or text box of Ventana.
QString Texto(QWidget* Ventana, const QString& Nombre);
// The date box txtFecha_<Indice>, and the texts of the first three.
QLineEdit* Caja(QWidget* Ventana, int Indice);
QStringList Cajas(QWidget* Ventana);
// Types Textos into the first date boxes as a user does: select all, then the keys.
void TeclearCajas(QWidget* Ventana, const QStringList& Textos);

// A real left click on the named control of Ventana (fails the test if it is absent).
void Clic(QWidget* Ventana, const QString& Nombre);
// Clicks the named control and answers the message box it opens, if any: returns the
// message's text, or an empty text when none opened.
QString ClicConMensaje(QWidget* Ventana, const QString& Nombre);
// Clicks OK on a message box after checking that it is the program's error message;
// returns the text it showed.
QString ResponderMensaje(QWidget* Caja);

// Records the web addresses handed to the desktop while it lives (none is opened).
struct Enlaces {
    Enlaces();
    ~Enlaces();
    Enlaces(const Enlaces&) = delete;
    Enlaces& operator=(const Enlaces&) = delete;
    QStringList abiertos;
};

// Presses Tab on the focused control until the named one has the focus, at most Veces
// times; fails the test when it never does.
void TabHasta(const QString& Nombre, int Veces = 20);

} // namespace Ayudas
