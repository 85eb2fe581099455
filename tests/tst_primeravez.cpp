// The first start: welcome, FUR entry, then the main window.
#include "tests/ayudas/Ayudas.h"
#include "windows/frmMain.h"
#include "services/XF.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using Ayudas::Caja;
using Ayudas::Cajas;
using Ayudas::Entorno;

namespace {

const QString Bienvenida = QStringLiteral(
    "¡Bienvenido/a!\r\n\r\n"
    "Como esta es la primera vez que entras, necesito saber un dato sobre vuestro embarazo.\r\n"
    "Por favor, en la siguiente pantalla introduce la fecha en que comenzó tu última regla, para que "
    "pueda calcular las Semanas de Embarazo.\r\n\r\n"
    "¡Gracias!");

QString Cifra(QWidget* m) { return Ayudas::Texto(m, "lblFecha02"); }

} // namespace

class tst_PrimeraVez : public QObject {
    Q_OBJECT
private slots:
    void init() { Ayudas::ReiniciarModales(); }
    void cleanup() { QCOMPARE(Ayudas::ModalesNoAbiertos(), 0); }
    void bienvenidaFURyVentanaPrincipal();
    void cancelarLaFURDejaLaFechaPorDefectoSinGuardar();
    void cerrarLaBienvenidaDeOtroModoLlevaALaFUR();
    void sinGeneralIniTambienDaLaBienvenida();
    void marcaQueNoSePuedeGuardarSeAvisaUnaVez();
    void fechaGuardadaQueNoEsUnDiaAbreLaFUR();
    void laBienvenidaNoTieneBotonesNiPuntero();
};

void tst_PrimeraVez::bienvenidaFURyVentanaPrincipal()
{
    Entorno e(QDate(2010, 8, 15));
    e.Escribir("General.ini", "[General]\r\nPrimeraEjecucion=1\r\n");
    QByteArray alDarLaBienvenida;
    QString texto, titulo;
    bool principalVisible = true, bienvenidaVisible = true;
    QStringList porDefecto;
    {
        frmMain m;
        Ayudas::AlAbrirseModal([&](QWidget* v) {
            alDarLaBienvenida = e.Leer("General.ini");
            texto = v->findChild<QLabel*>("Label1")->text();
            titulo = v->windowTitle();
            principalVisible = m.isVisible();
            Ayudas::AlAbrirseModal([&, v](QWidget* fur) {
                bienvenidaVisible = v->isVisible();
                porDefecto = Cajas(fur);
                for (int i = 0; i < 3; ++i) Caja(fur, i)->clear();
                QTest::keyClicks(Caja(fur, 0), "20");
                QTest::keyClicks(Caja(fur, 1), "6");
                QTest::keyClicks(Caja(fur, 2), "2010");
                Ayudas::Clic(fur, "imgAceptar");
            });
            Ayudas::Clic(v, "imgAceptar");
        });
        m.Form_Load();
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(alDarLaBienvenida, QByteArray("[General]\r\nPrimeraEjecucion=0\r\n"));
        QCOMPARE(texto, Bienvenida);
        QCOMPARE(titulo, m.windowTitle());
        QVERIFY(!principalVisible);
        QVERIFY(!bienvenidaVisible);
        QCOMPARE(porDefecto, (QStringList{"1", "6", "2010"}));
        QCOMPARE(Cifra(&m), QStringLiteral("8+0"));
    }
    QCOMPARE(e.Leer("General.ini"),
             QByteArray("[General]\r\nPrimeraEjecucion=0\r\n[FUR]\r\nFURA=2010\r\nFURM=6\r\nFURD=20\r\n"));

    // The next start shows the stored date and no other window.
    XF::ReiniciarEstado();
    frmMain otra;
    otra.Form_Load();
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(otra.findChild<QLabel*>("lblFecha01")->text().startsWith(
        QStringLiteral("Si la Fecha de tu Última Regla (FUR) fue 20 de 6 de 2010\r\n")));
}

void tst_PrimeraVez::cancelarLaFURDejaLaFechaPorDefectoSinGuardar()
{
    Entorno e(QDate(2010, 8, 15));
    e.Escribir("General.ini", "[General]\r\nPrimeraEjecucion=1\r\n");
    frmMain m;
    Ayudas::AlAbrirseModal([&](QWidget* v) {
        Ayudas::AlAbrirseModal([&](QWidget* fur) { Ayudas::Clic(fur, "imgCancelar"); });
        Ayudas::Clic(v, "imgAceptar");
    });
    m.Form_Load();
    QCOMPARE(Cifra(&m), QStringLiteral("10+5"));
    QCOMPARE(e.Leer("General.ini"), QByteArray("[General]\r\nPrimeraEjecucion=0\r\n"));
}

void tst_PrimeraVez::cerrarLaBienvenidaDeOtroModoLlevaALaFUR()
{
    Entorno e(QDate(2010, 8, 15));
    e.Escribir("General.ini", "[General]\r\nPrimeraEjecucion=1\r\n");
    frmMain m;
    QString queda;
    bool fur = false;
    Ayudas::AlAbrirseModal([&](QWidget* v) {
        // Escape, and Enter where no button has the focus, do nothing; Alt+F4 is a close
        // request, which acts as Aceptar: the FUR entry is not skipped.
        QTest::keyClick(v, Qt::Key_Escape);
        QTest::keyClick(v, Qt::Key_Return);
        queda = v->isVisible() ? QStringLiteral("abierta") : QStringLiteral("cerrada");
        Ayudas::AlAbrirseModal([&](QWidget* f) {
            fur = f->findChild<QWidget*>("txtFecha_0") != nullptr;
            Ayudas::Clic(f, "imgCancelar");
        });
        v->close();
    });
    m.Form_Load();
    QVERIFY(fur);
    QCOMPARE(queda, QStringLiteral("abierta"));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(Cifra(&m), QStringLiteral("10+5"));
    QCOMPARE(e.Leer("General.ini"), QByteArray("[General]\r\nPrimeraEjecucion=0\r\n"));
}

void tst_PrimeraVez::sinGeneralIniTambienDaLaBienvenida()
{
    Entorno e(QDate(2010, 8, 15));
    frmMain m;
    bool bienvenida = false;
    Ayudas::AlAbrirseModal([&](QWidget* v) {
        bienvenida = v->findChild<QLabel*>("Label1")->text() == Bienvenida;
        Ayudas::AlAbrirseModal([](QWidget* f) { Ayudas::Clic(f, "imgCancelar"); });
        v->close();
    });
    m.Form_Load();
    QVERIFY(bienvenida);
    QCOMPARE(e.Leer("General.ini"), QByteArray("[General]\r\nPrimeraEjecucion=0\r\n"));
}

void tst_PrimeraVez::marcaQueNoSePuedeGuardarSeAvisaUnaVez()
{
    Entorno e(QDate(2010, 8, 15));
    // A folder where General.ini should be: nothing can be written, even as root.
    QVERIFY(QDir(e.Carpeta()).mkdir("General.ini"));
    QStringList orden;
    QString aviso;
    bool principalVisible = true;
    frmMain m;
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
    m.Form_Load();
    QCOMPARE(orden, (QStringList{"bienvenida", "FUR", "aviso"}));
    QVERIFY(!principalVisible);
    QCOMPARE(aviso, QStringLiteral(
        "No he podido anotar en el archivo General.ini que ya has abierto el programa por primera vez: "
        "hay una carpeta con el nombre del archivo.\r\n"
        "Por eso, la próxima vez que lo abras volveré a darte la bienvenida y a pedirte la fecha de tu "
        "última regla."));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(Cifra(&m), QStringLiteral("10+5"));
}

void tst_PrimeraVez::fechaGuardadaQueNoEsUnDiaAbreLaFUR()
{
    Entorno e(QDate(2010, 8, 15));
    const QByteArray editado = "[General]\r\nPrimeraEjecucion=0\r\n[FUR]\r\nFURD=31\r\nFURM=4\r\nFURA=2010\r\n";
    e.Escribir("General.ini", editado);
    frmMain m;
    QStringList vistas;
    Ayudas::AlAbrirseModal([&](QWidget* fur) {
        vistas = Cajas(fur);
        Ayudas::Clic(fur, "imgCancelar");
    });
    m.Form_Load();
    QCOMPARE(vistas, (QStringList{"1", "6", "2010"}));
    QCOMPARE(Cifra(&m), QStringLiteral("10+5"));
    QCOMPARE(e.Leer("General.ini"), editado);
}

void tst_PrimeraVez::laBienvenidaNoTieneBotonesNiPuntero()
{
    Entorno e(QDate(2010, 8, 15));
    e.Escribir("General.ini", "[General]\r\nPrimeraEjecucion=1\r\n");
    frmMain m;
    Qt::WindowFlags marco;
    Qt::CursorShape puntero = Qt::BitmapCursor;
    QRect caja, texto;
    bool cabe = false;
    Ayudas::AlAbrirseModal([&](QWidget* v) {
        marco = v->windowFlags();
        QWidget* aceptar = v->findChild<QWidget*>("imgAceptar");
        puntero = aceptar->cursor().shape();
        caja = aceptar->geometry();
        auto* l = v->findChild<QLabel*>("Label1");
        texto = l->geometry();
        cabe = QFontMetrics(l->font()).boundingRect(QRect(0, 0, l->width(), 1000), Qt::TextWordWrap, l->text()).height()
               <= l->height();
        Ayudas::AlAbrirseModal([](QWidget* f) { Ayudas::Clic(f, "imgCancelar"); });
        v->close();
    });
    m.Form_Load();
    QVERIFY(!(marco & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                       | Qt::WindowMaximizeButtonHint)));
    QVERIFY(marco & Qt::CustomizeWindowHint);
    QCOMPARE(puntero, Qt::ArrowCursor);
    QCOMPARE(caja, QRect(272, 312, 97, 33));
    QCOMPARE(texto, QRect(160, 136, 321, 169));
    QVERIFY(cabe);
}

QTEST_MAIN(tst_PrimeraVez)
#include "tst_primeravez.moc"
