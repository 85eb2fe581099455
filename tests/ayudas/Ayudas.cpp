#include "tests/ayudas/Ayudas.h"

#include "services/Enlaces.h"
#include "services/XF.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif
#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace Ayudas {

Entorno::Entorno(QDate Hoy) : dir_(std::make_unique<QTemporaryDir>()), hoy_(Hoy)
{
    QVERIFY2(dir_->isValid(), "no scratch folder");
#ifndef Q_OS_WIN
    // A data folder of this case's own: a General.ini that one case's unwritable program
    // folder sent there would otherwise be the one every later case reads and writes (the
    // file stays in the data folder once it is there). Root never gets one, as it writes
    // anywhere. Child processes inherit it.
    datos_ = std::make_unique<QTemporaryDir>();
    QVERIFY2(datos_->isValid(), "no scratch data folder");
    if (qEnvironmentVariableIsSet("XDG_DATA_HOME")) datosAntes_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(datos_->path()));
#endif
    XF::ReiniciarEstado();
    XF::FijarCarpetaPrograma(dir_->path());
    XF::FijarReloj([this] { return hoy_; });
}

Entorno::~Entorno()
{
    if (datos_ && datosAntes_) qputenv("XDG_DATA_HOME", *datosAntes_);
    else if (datos_) qunsetenv("XDG_DATA_HOME");
    XF::FijarReloj(nullptr);
    XF::FijarCarpetaPrograma(QString());
    XF::ReiniciarEstado();
}

QString Entorno::Carpeta() const { return dir_->path(); }
QString Entorno::Ruta(const QString& Nombre) const { return dir_->filePath(Nombre); }

void Entorno::Escribir(const QString& Nombre, const QByteArray& Bytes) const
{
    QFile f(Ruta(Nombre));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(Bytes), Bytes.size());
}

QByteArray Entorno::Leer(const QString& Nombre) const { return LeerArchivo(Ruta(Nombre)); }

void Entorno::FijarHoy(QDate Hoy) { hoy_ = Hoy; }

QByteArray GeneralConFUR(const QDate& Fur)
{
    return "[General]\r\nPrimeraEjecucion=0\r\n[FUR]\r\nFURD=" + QByteArray::number(Fur.day())
           + "\r\nFURM=" + QByteArray::number(Fur.month()) + "\r\nFURA=" + QByteArray::number(Fur.year()) + "\r\n";
}

QByteArray SemanasDePrueba()
{
    QByteArray b = "[Semanas]\r\n";
    for (int w = 0; w <= 50; ++w)
        b += "Semana" + QByteArray::number(w).rightJustified(2, '0') + "=Texto de la semana "
             + QByteArray::number(w) + "\r\n";
    return b;
}

Escena::Escena(const std::optional<QByteArray>& General, QDate Hoy, const std::optional<QByteArray>& Semanas,
               Arranque Cuando)
    : e(Hoy)
{
    if (General) e.Escribir("General.ini", *General);
    if (Semanas) e.Escribir("Semanas.ini", *Semanas);
    if (Cuando == Arranque::Ahora) Cargar();
}

void Escena::Cargar()
{
    m.Form_Load();
    m.show();
}

QString NoCabe(const QFont& Letra, const QString& Texto, QSize Caja, int Banderas)
{
    const QRect necesita = QFontMetrics(Letra).boundingRect(QRect(QPoint(0, 0), QSize(Caja.width(), 100000)),
                                                            Banderas, Texto);
    if (necesita.width() <= Caja.width() && necesita.height() <= Caja.height()) return {};
    return QStringLiteral("needs %1x%2 in %3x%4")
        .arg(necesita.width()).arg(necesita.height()).arg(Caja.width()).arg(Caja.height());
}

QString NoCabe(const QWidget* Etiqueta)
{
    // A label or a link: both have these properties.
    const int banderas = Etiqueta->property("alignment").toInt()
                         | (Etiqueta->property("wordWrap").toBool() ? int(Qt::TextWordWrap) : 0);
    const QString r = NoCabe(Etiqueta->font(), Etiqueta->property("text").toString(), Etiqueta->size(), banderas);
    return r.isEmpty() ? r : Etiqueta->objectName() + u' ' + r;
}

void Escena::Abrir(const QString& Imagen, std::function<void(QWidget*)> Paso)
{
    AlAbrirseModal(std::move(Paso));
    Clic(&m, Imagen);
}

#ifdef Q_OS_UNIX
bool LimiteDeTamano::Limitar(qint64 Bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite{};
    if (getrlimit(RLIMIT_FSIZE, &limite) != 0) return false;
    limite.rlim_cur = rlim_t(Bytes);
    return setrlimit(RLIMIT_FSIZE, &limite) == 0;
}

LimiteDeTamano::LimiteDeTamano(qint64 Bytes)
{
    rlimit limite{};
    if (getrlimit(RLIMIT_FSIZE, &limite) != 0) return;
    antes_ = qint64(limite.rlim_cur);
    senal_ = std::signal(SIGXFSZ, SIG_IGN);
    limite.rlim_cur = rlim_t(Bytes);
    activo_ = setrlimit(RLIMIT_FSIZE, &limite) == 0;
}

LimiteDeTamano::~LimiteDeTamano()
{
    if (antes_ < 0) return;
    rlimit limite{};
    getrlimit(RLIMIT_FSIZE, &limite);
    limite.rlim_cur = rlim_t(antes_);
    setrlimit(RLIMIT_FSIZE, &limite);
    std::signal(SIGXFSZ, senal_);
}
#else
bool LimiteDeTamano::Limitar(qint64) { return false; }
LimiteDeTamano::LimiteDeTamano(qint64) {}
LimiteDeTamano::~LimiteDeTamano() = default;
#endif

QByteArray LeerArchivo(const QString& Ruta)
{
    QFile f(Ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

#ifdef Q_OS_LINUX
namespace {
// The capabilities that let root past permission bits, in or out of this thread's
// effective set (capabilities belong to each thread).
bool SaltarPermisos(bool Si)
{
    __user_cap_header_struct cabecera{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct datos[2]{};
    if (syscall(SYS_capget, &cabecera, datos) != 0) return false;
    for (int c : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        if (Si) datos[0].effective |= datos[0].permitted & (1u << c);
        else datos[0].effective &= ~(1u << c);
    }
    return syscall(SYS_capset, &cabecera, datos) == 0;
}
} // namespace

SinSaltarPermisos::SinSaltarPermisos()
{
    if (geteuid() != 0) {
        activo_ = true;
        return;
    }
    activo_ = cambiado_ = SaltarPermisos(false);
}

SinSaltarPermisos::~SinSaltarPermisos()
{
    if (cambiado_) SaltarPermisos(true);
}
#else
SinSaltarPermisos::SinSaltarPermisos() : activo_(true) {}
SinSaltarPermisos::~SinSaltarPermisos() = default;
#endif

QString Strace()
{
    const QString ruta = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (ruta.isEmpty()) QTest::qFail("strace is missing (./run-tests installs it)", __FILE__, __LINE__);
    return ruta;
}

QStringList Contenido(const QString& Carpeta)
{
    return QDir(Carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name);
}

QByteArray ComoUtf16(const QString& Texto)
{
    QByteArray b = "\xFF\xFE";
    for (QChar c : Texto) b += QByteArray(1, char(c.unicode() & 0xFF)) + char(c.unicode() >> 8);
    return b;
}

namespace {
int noAbiertos = 0;
QList<QPointer<QTimer>> esperando; // waits for a modal that has not opened yet
} // namespace

void AlAbrirseModal(std::function<void(QWidget*)> Paso)
{
    QPointer<QWidget> antes = QApplication::activeModalWidget();
    auto* reloj = new QTimer(qApp);
    esperando.append(reloj);
    auto intentos = std::make_shared<int>(0);
    reloj->setInterval(10);
    QObject::connect(reloj, &QTimer::timeout, reloj, [=] {
        QWidget* ahora = QApplication::activeModalWidget();
        if (ahora && ahora != antes.data() && ahora->isVisible()) {
            reloj->stop();
            reloj->deleteLater();
            QPointer<QWidget> abierta = ahora;
            Paso(ahora);
            // A failed check inside Paso must not leave the window waiting for a user.
            if (QTest::currentTestFailed() && abierta && abierta->isVisible()
                && QApplication::activeModalWidget() == abierta)
                abierta->close();
        } else if (++*intentos > 500) {
            reloj->stop();
            reloj->deleteLater();
            ++noAbiertos;
        }
    });
    reloj->start();
}

int ModalesNoAbiertos()
{
    int pendientes = 0;
    for (const QPointer<QTimer>& t : esperando)
        if (t && t->isActive()) ++pendientes;
    return noAbiertos + pendientes;
}

void ReiniciarModales()
{
    for (const QPointer<QTimer>& t : esperando)
        if (t) t->deleteLater();
    esperando.clear();
    noAbiertos = 0;
}

QString Texto(QWidget* Ventana, const QString& Nombre)
{
    if (auto* l = Ventana->findChild<QLabel*>(Nombre)) return l->text();
    if (auto* b = Ventana->findChild<QAbstractButton*>(Nombre)) return b->text();
    if (auto* t = Ventana->findChild<QPlainTextEdit*>(Nombre)) return t->toPlainText();
    return QStringLiteral("<no control %1>").arg(Nombre);
}

QLineEdit* Caja(QWidget* Ventana, int Indice)
{
    return Ventana->findChild<QLineEdit*>(QStringLiteral("txtFecha_%1").arg(Indice));
}

QStringList Cajas(QWidget* Ventana)
{
    return {Caja(Ventana, 0)->text(), Caja(Ventana, 1)->text(), Caja(Ventana, 2)->text()};
}

void TeclearCajas(QWidget* Ventana, const QStringList& Textos)
{
    for (int i = 0; i < Textos.size(); ++i) {
        QLineEdit* c = Caja(Ventana, i);
        c->setFocus();
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Backspace);
        QTest::keyClicks(c, Textos[i]);
    }
}

void Clic(QWidget* Ventana, const QString& Nombre)
{
    QWidget* w = Ventana->findChild<QWidget*>(Nombre);
    QVERIFY2(w, qPrintable(QStringLiteral("no control named ") + Nombre));
    QVERIFY2(w->isVisible(), qPrintable(Nombre + QStringLiteral(" is not visible")));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

QString ClicConMensaje(QWidget* Ventana, const QString& Nombre)
{
    QString texto;
    QTimer reloj;
    reloj.setInterval(10);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (qobject_cast<QMessageBox*>(m) && m->isVisible()) {
            reloj.stop();
            texto = ResponderMensaje(m);
        }
    });
    reloj.start();
    Clic(Ventana, Nombre);
    return texto;
}

QString ResponderMensaje(QWidget* Caja)
{
    auto* m = qobject_cast<QMessageBox*>(Caja);
    if (!m) return QStringLiteral("<not a message box: %1>").arg(Caja->metaObject()->className());
    QString texto = m->text();
    if (m->windowTitle() != QLatin1String("Error") || m->icon() != QMessageBox::NoIcon
        || m->buttons().size() != 1 || !m->button(QMessageBox::Ok)
        || m->button(QMessageBox::Ok)->text() != QLatin1String("Aceptar"))
        texto.prepend(QStringLiteral("<not the program's message box> "));
    QTest::mouseClick(m->button(QMessageBox::Ok), Qt::LeftButton);
    return texto;
}

Enlaces::Enlaces()
{
    XF::FijarAbridor([this](const XF::PeticionEnlace& p) { abiertos << p.Direccion; });
}

Enlaces::~Enlaces() { XF::FijarAbridor(nullptr); }

void TabHasta(const QString& Nombre, int Veces)
{
    const auto nombre = [] {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QStringLiteral("(nada)");
    };
    for (int i = 0; i < Veces && nombre() != Nombre; ++i) {
        QTRY_VERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(nombre(), Nombre);
}

} // namespace Ayudas
