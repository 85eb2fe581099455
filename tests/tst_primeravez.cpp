// The first start: welcome, FUR entry, then the main window.
#include "tests/ayudas/Ayudas.h"
#include "windows/frmMain.h"
#include "services/XF.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using Ayudas::Caja;
using Ayudas::Cajas;
using Ayudas::Arranque;
using Ayudas::Escena;

namespace {

// The welcome text exactly as Label1 must show it, CRLF line ends included; two tests compare
// against it character for character.
const QString Bienvenida = QStringLiteral(
    "¡Bienvenido/a!\r\n\r\n"
    "Como esta es la primera vez que entras, necesito saber un dato sobre vuestro embarazo.\r\n"
    "Por favor, en la siguiente pantalla introduce la fecha en que comenzó tu última regla, para que "
    "pueda calcular las Semanas de Embarazo.\r\n\r\n"
    "¡Gracias!");

// A General.ini that still marks the first run, in CRLF form like every file these tests compare
// byte for byte.
const QByteArray PrimeraVez = "[General]\r\nPrimeraEjecucion=1\r\n";

// The label the tests read as weeks plus days: 20 June to 15 August 2010 is 56 days, "8+0"; the
// default 1 June gives 75 days, "10+5".
QString Cifra(QWidget* m) { return Ayudas::Texto(m, "lblFecha02"); }

} // namespace

class tst_PrimeraVez : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test, so handlers or counts left by one test do not reach the next.
    void init() { Ayudas::ReiniciarModales(); }
    // Runs after every test; each test must end with this count at zero.
    void cleanup() { QCOMPARE(Ayudas::ModalesNoAbiertos(), 0); }
    void bienvenidaFURyVentanaPrincipal();
    void cancelarLaFURDejaLaFechaPorDefectoSinGuardar();
    void cerrarLaBienvenidaDeOtroModoLlevaALaFUR();
    void sinGeneralIniTambienDaLaBienvenida();
    void marcaQueNoSePuedeGuardarSeAvisaUnaVez();
    void fechaGuardadaQueNoSirveSeExplicaYAbreLaFUR_data();
    void fechaGuardadaQueNoSirveSeExplicaYAbreLaFUR();
    void laBienvenidaNoTieneBotonesNiPuntero();
};

void tst_PrimeraVez::bienvenidaFURyVentanaPrincipal()
{
    QByteArray alDarLaBienvenida, guardado;
    QString texto, titulo;
    bool principalVisible = true, bienvenidaVisible = true;
    QStringList porDefecto;
    {
        // With Arranque::Despues the start-up only runs at s.Cargar(), so the handlers below are
        // in place before any window opens.
        Escena s(PrimeraVez, QDate(2010, 8, 15), std::nullopt, Arranque::Despues);
        frmMain& m = s.m;
        // Each handler is registered before the action that opens its window: the FUR handler is
        // set inside the welcome's, just before Aceptar is clicked there.
        Ayudas::AlAbrirseModal([&](QWidget* v) {
            alDarLaBienvenida = s.e.Leer("General.ini");
            texto = v->findChild<QLabel*>("Label1")->text();
            titulo = v->windowTitle();
            principalVisible = m.isVisible();
            Ayudas::AlAbrirseModal([&, v](QWidget* fur) {
                bienvenidaVisible = v->isVisible();
                porDefecto = Cajas(fur);
                // The boxes open holding the default date, checked above, and keyClicks only adds
                // to their text, so they are emptied first.
                for (int i = 0; i < 3; ++i) Caja(fur, i)->clear();
                QTest::keyClicks(Caja(fur, 0), "20");
                QTest::keyClicks(Caja(fur, 1), "6");
                QTest::keyClicks(Caja(fur, 2), "2010");
                Ayudas::Clic(fur, "imgAceptar");
            });
            Ayudas::Clic(v, "imgAceptar");
        });
        s.Cargar();
        QVERIFY(!QApplication::activeModalWidget());
        // Read while the welcome is open: the first-run mark is already 0 before the user answers
        // it.
        QCOMPARE(alDarLaBienvenida, QByteArray("[General]\r\nPrimeraEjecucion=0\r\n"));
        QCOMPARE(texto, Bienvenida);
        QCOMPARE(titulo, m.windowTitle());
        QVERIFY(!principalVisible);
        QVERIFY(!bienvenidaVisible);
        // The default date offered on a first start is 1/6/2010, the same in every test here.
        QCOMPARE(porDefecto, (QStringList{"1", "6", "2010"}));
        QCOMPARE(Cifra(&m), QStringLiteral("8+0"));
        guardado = s.e.Leer("General.ini");
    }
    // Read after the scene is gone: [FUR] follows [General], with year, month and day in that
    // order.
    QCOMPARE(guardado,
             QByteArray("[General]\r\nPrimeraEjecucion=0\r\n[FUR]\r\nFURA=2010\r\nFURM=6\r\nFURD=20\r\n"));

    // The next start shows the stored date and no other window.
    Escena otra(guardado, QDate(2010, 8, 15), std::nullopt);
    // Built without Arranque::Despues and with a stored date and a 0 mark, so no modal is open
    // once construction returns.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(otra.m.findChild<QLabel*>("lblFecha01")->text().startsWith(
        QStringLiteral("Si la Fecha de tu Última Regla (FUR) fue 20 de 6 de 2010\r\n")));
}

// Cancelling the FUR keeps the default date for this run only: 75 days, "10+5", and no [FUR]
// section is written.
void tst_PrimeraVez::cancelarLaFURDejaLaFechaPorDefectoSinGuardar()
{
    Escena s(PrimeraVez, QDate(2010, 8, 15), std::nullopt, Arranque::Despues);
    auto& e = s.e;
    frmMain& m = s.m;
    Ayudas::AlAbrirseModal([&](QWidget* v) {
        Ayudas::AlAbrirseModal([&](QWidget* fur) { Ayudas::Clic(fur, "imgCancelar"); });
        Ayudas::Clic(v, "imgAceptar");
    });
    s.Cargar();
    QCOMPARE(Cifra(&m), QStringLiteral("10+5"));
    QCOMPARE(e.Leer("General.ini"), QByteArray("[General]\r\nPrimeraEjecucion=0\r\n"));
}

void tst_PrimeraVez::cerrarLaBienvenidaDeOtroModoLlevaALaFUR()
{
    Escena s(PrimeraVez, QDate(2010, 8, 15), std::nullopt, Arranque::Despues);
    auto& e = s.e;
    frmMain& m = s.m;
    QString queda;
    bool fur = false;
    Ayudas::AlAbrirseModal([&](QWidget* v) {
        // Enter where no button has the focus does nothing; Alt+F4 is a close request,
        // which acts as Aceptar: the FUR entry is not skipped.
        QTest::keyClick(v, Qt::Key_Return);
        // Checked right after Enter, to show that the key alone did not close the welcome.
        queda = v->isVisible() ? QStringLiteral("abierta") : QStringLiteral("cerrada");
        Ayudas::AlAbrirseModal([&](QWidget* f) {
            fur = f->findChild<QWidget*>("txtFecha_0") != nullptr;
            Ayudas::Clic(f, "imgCancelar");
        });
        // The FUR handler is registered before close(), because the close request goes on to open
        // the FUR.
        v->close();
    });
    s.Cargar();
    QVERIFY(fur);
    QCOMPARE(queda, QStringLiteral("abierta"));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(Cifra(&m), QStringLiteral("10+5"));
    QCOMPARE(e.Leer("General.ini"), QByteArray("[General]\r\nPrimeraEjecucion=0\r\n"));
}

void tst_PrimeraVez::sinGeneralIniTambienDaLaBienvenida()
{
    // std::nullopt starts with no General.ini at all; the welcome still appears and the file is
    // created holding only the 0 mark.
    Escena s(std::nullopt, QDate(2010, 8, 15), std::nullopt, Arranque::Despues);
    auto& e = s.e;
    bool bienvenida = false;
    Ayudas::AlAbrirseModal([&](QWidget* v) {
        bienvenida = v->findChild<QLabel*>("Label1")->text() == Bienvenida;
        Ayudas::AlAbrirseModal([](QWidget* f) { Ayudas::Clic(f, "imgCancelar"); });
        v->close();
    });
    s.Cargar();
    QVERIFY(bienvenida);
    QCOMPARE(e.Leer("General.ini"), QByteArray("[General]\r\nPrimeraEjecucion=0\r\n"));
}

void tst_PrimeraVez::marcaQueNoSePuedeGuardarSeAvisaUnaVez()
{
    Escena s(std::nullopt, QDate(2010, 8, 15), std::nullopt, Arranque::Despues);
    frmMain& m = s.m;
    // A folder where General.ini should be: nothing can be written, even as root.
    QVERIFY(QDir(s.e.Carpeta()).mkdir("General.ini"));
    QStringList orden;
    QString aviso;
    bool principalVisible = true;
    Ayudas::AlAbrirseModal([&](QWidget* bienvenida) {
        orden << QStringLiteral("bienvenida");
        Ayudas::AlAbrirseModal([&](QWidget* fur) {
            orden << QStringLiteral("FUR");
            Ayudas::AlAbrirseModal([&](QWidget* caja) {
                orden << QStringLiteral("aviso");
                principalVisible = m.isVisible();
                aviso = Ayudas::ResponderMensaje(caja);
            });
            Ayudas::Clic(fur, "imgCancelar");
        });
        Ayudas::Clic(bienvenida, "imgAceptar");
    });
    s.Cargar();
    // The warning comes only after the FUR is dismissed, not when the welcome is accepted.
    QCOMPARE(orden, (QStringList{"bienvenida", "FUR", "aviso"}));
    // The warning is shown while the main window is still hidden.
    QVERIFY(!principalVisible);
    QCOMPARE(aviso, QStringLiteral(
        "No he podido anotar en el archivo General.ini que ya has abierto el programa por primera vez: "
        "hay una carpeta con el nombre del archivo.\r\n"
        "Por eso, la próxima vez que lo abras volveré a darte la bienvenida y a pedirte la fecha de tu "
        "última regla."));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(Cifra(&m), QStringLiteral("10+5"));
}

void tst_PrimeraVez::fechaGuardadaQueNoSirveSeExplicaYAbreLaFUR_data()
{
    QTest::addColumn<QByteArray>("fur");     // the [FUR] section of General.ini
    QTest::addColumn<bool>("ilegible");      // General.ini without read permission
    QTest::addColumn<QString>("mensaje");    // empty when none is shown
    // Every expected message starts with this shared prefix; each row adds only the reason.
    const QString no = QStringLiteral("No he podido usar la fecha de tu última regla guardada en el archivo General.ini porque ");
    QTest::newRow("31 de abril") << QByteArray("FURD=31\r\nFURM=4\r\nFURA=2010\r\n") << false
                                 << no + "el 31 de 4 de 2010 no existe en el calendario.";
    QTest::newRow("31 de febrero") << QByteArray("FURD=31\r\nFURM=2\r\nFURA=2010\r\n") << false
                                   << no + "el 31 de 2 de 2010 no existe en el calendario.";
    // 99999 does not fit in 16 bits, so the year is refused as too large rather than as a missing
    // date.
    QTest::newRow("año de mas de 16 bits") << QByteArray("FURD=5\r\nFURM=3\r\nFURA=99999\r\n") << false
                                           << no + "su año, 99999, es un número demasiado grande.";
    QTest::newRow("sin permiso de lectura") << QByteArray("FURD=5\r\nFURM=3\r\nFURA=2010\r\n") << true
                                            << no + "no tengo permiso para leer el archivo.";
    // No date stored yet: nothing to explain.
    QTest::newRow("sin claves FUR") << QByteArray() << false << QString();
}

void tst_PrimeraVez::fechaGuardadaQueNoSirveSeExplicaYAbreLaFUR()
{
    QFETCH(QByteArray, fur);
    QFETCH(bool, ilegible);
    QFETCH(QString, mensaje);
#ifdef Q_OS_WIN
    // Permission bits do not take reading away on Windows (only the read-only attribute).
    if (ilegible) QSKIP("no POSIX read permission to take away on Windows");
#endif
    // The "sin claves FUR" row leaves the [FUR] header out entirely, not just its keys.
    const QByteArray general = "[General]\r\nPrimeraEjecucion=0\r\n" + (fur.isEmpty() ? QByteArray() : "[FUR]\r\n" + fur);
    Escena s(general, QDate(2010, 8, 15), std::nullopt, Arranque::Despues);
    // Kept for the whole test, so the read and the later save both meet the permission taken away
    // below.
    Ayudas::SinSaltarPermisos comoUnUsuario;
    if (ilegible) {
        if (!comoUnUsuario.Activo()) QSKIP("cannot give up root's way past file permissions");
        // Owner write only: the file can still be written over, but not read.
        QVERIFY(QFile::setPermissions(s.e.Ruta("General.ini"), QFileDevice::WriteOwner));
    }
    QStringList orden, vistas;
    QString visto, principal;
    bool principalVisible = false;
    // Shared by both paths; principalVisible is ORed so the main window showing before either
    // dialog is caught.
    const auto enLaFUR = [&](QWidget* v) {
        orden << QStringLiteral("FUR");
        principalVisible = principalVisible || s.m.isVisible();
        vistas = Cajas(v);
        Ayudas::Clic(v, "imgCancelar");
    };
    Ayudas::AlAbrirseModal([&](QWidget* v) {
        // With no message to show, the first modal is the FUR itself.
        if (v->inherits("frmFUR")) return enLaFUR(v);
        orden << QStringLiteral("mensaje");
        principalVisible = principalVisible || s.m.isVisible();
        // Registered before the message is answered, because the FUR opens as soon as the message
        // box is closed.
        Ayudas::AlAbrirseModal(enLaFUR);
        visto = Ayudas::ResponderMensaje(v);
    });
    s.Cargar();
    // Either "FUR" alone or "mensaje FUR", never the FUR first.
    QCOMPARE(orden.join(u' '), mensaje.isEmpty() ? QStringLiteral("FUR") : QStringLiteral("mensaje FUR"));
    QCOMPARE(visto, mensaje);
    QVERIFY(!principalVisible);
    // The default date, for this run only.
    QCOMPARE(vistas, (QStringList{"1", "6", "2010"}));
    QCOMPARE(Cifra(&s.m), QStringLiteral("10+5"));
    if (!ilegible) {
        // Cancelling the FUR leaves a readable file unchanged byte for byte, even when its date
        // was refused.
        QCOMPARE(s.e.Leer("General.ini"), general);
        return;
    }

    // A save says what is true, and the file it could not read is left as it was.
    QString aviso = QStringLiteral("sin abrir");
    // Opened from the main window's FUR button: 20/6/2010 is typed and Aceptar is clicked, keeping
    // the message that follows.
    Ayudas::AlAbrirseModal([&](QWidget* v) {
        Ayudas::TeclearCajas(v, {"20", "6", "2010"});
        aviso = Ayudas::ClicConMensaje(v, "imgAceptar");
    });
    Ayudas::Clic(&s.m, "imgFUR");
    QCOMPARE(aviso, QStringLiteral("No he podido guardar la fecha en el archivo General.ini: no tengo permiso para "
                                   "leer el archivo.\r\nLa usaré mientras el programa siga abierto, pero la próxima "
                                   "vez que lo abras tendrás que introducirla de nuevo."));
    // The new date is used for the rest of the run even though it was not saved: 56 days, "8+0".
    QCOMPARE(Cifra(&s.m), QStringLiteral("8+0"));
    // Read permission is given back first so the test itself can read the file and see it is
    // unchanged.
    QVERIFY(QFile::setPermissions(s.e.Ruta("General.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(s.e.Leer("General.ini"), general);
    // The failed save left no other file beside General.ini in the folder.
    QCOMPARE(Ayudas::Contenido(s.e.Carpeta()), QStringList{"General.ini"});
}

void tst_PrimeraVez::laBienvenidaNoTieneBotonesNiPuntero()
{
    Escena s(PrimeraVez, QDate(2010, 8, 15), std::nullopt, Arranque::Despues);
    Qt::WindowFlags marco;
    // Set to values the handler never produces, so a handler that did not run makes the checks
    // below fail.
    Qt::CursorShape puntero = Qt::BitmapCursor;
    QRect caja, texto;
    // Starts non-empty for the same reason: only a measurement of Label1 can make it empty.
    QString noCabe = QStringLiteral("sin medir");
    Ayudas::AlAbrirseModal([&](QWidget* v) {
        marco = v->windowFlags();
        QWidget* aceptar = v->findChild<QWidget*>("imgAceptar");
        puntero = aceptar->cursor().shape();
        caja = aceptar->geometry();
        auto* l = v->findChild<QLabel*>("Label1");
        texto = l->geometry();
        // An empty result is what the last check expects for Label1's text in its box.
        noCabe = Ayudas::NoCabe(l);
        Ayudas::AlAbrirseModal([](QWidget* f) { Ayudas::Clic(f, "imgCancelar"); });
        v->close();
    });
    s.Cargar();
    // Close, system menu, minimize and maximize are all off; CustomizeWindowHint is what lets Qt
    // turn those buttons off.
    QVERIFY(!(marco & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                       | Qt::WindowMaximizeButtonHint)));
    QVERIFY(marco & Qt::CustomizeWindowHint);
    QCOMPARE(puntero, Qt::ArrowCursor);
    // Fixed pixel geometry of the Aceptar picture and of the text label inside the welcome.
    QCOMPARE(caja, QRect(272, 312, 97, 33));
    QCOMPARE(texto, QRect(160, 136, 321, 169));
    QCOMPARE(noCabe, QString());
}

QTEST_MAIN(tst_PrimeraVez)
#include "tst_primeravez.moc"
