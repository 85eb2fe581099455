// Windows only: the frame, title-bar boxes and taskbar button each window gets from the
// window system, read back from its styles (GWL_STYLE, GWL_EXSTYLE) and its owner.
#include "tests/ayudas/Ayudas.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <windows.h>

using Ayudas::Arranque;
using Ayudas::Escena;

namespace {

struct Estilo {
    LONG_PTR estilo = 0;
    LONG_PTR extendido = 0;
    bool propia = false; // owned by another window
    bool leido = false;
};

Estilo Leer(QWidget* v)
{
    const HWND h = reinterpret_cast<HWND>(v->winId());
    return {GetWindowLongPtrW(h, GWL_STYLE), GetWindowLongPtrW(h, GWL_EXSTYLE),
            GetWindow(h, GW_OWNER) != nullptr, true};
}

// Windows' rule for the taskbar: an unowned window that is no tool window, or any window
// that asks for a button.
bool BotonEnLaBarra(const Estilo& e)
{
    return (e.extendido & WS_EX_APPWINDOW) || (!e.propia && !(e.extendido & WS_EX_TOOLWINDOW));
}

void Cerrar(QWidget* v) { qobject_cast<QDialog*>(v)->reject(); }

const QDate Hoy(2010, 8, 15);

} // namespace

class tst_EstilosVentana : public QObject {
    Q_OBJECT
private slots:
    void init() { Ayudas::ReiniciarModales(); }
    void cleanup() { QCOMPARE(Ayudas::ModalesNoAbiertos(), 0); }
    void estilos_data();
    void estilos();
};

void tst_EstilosVentana::estilos_data()
{
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<bool>("menu");       // system menu, and with it the close box
    QTest::addColumn<bool>("minimizar");
    QTest::addColumn<bool>("barra");      // own taskbar button
    QTest::addColumn<bool>("sinIcono");   // dialog frame: no icon in the title bar
    QTest::newRow("frmMain") << "principal" << true << true << true << false;
    QTest::newRow("frmPrimeraVez") << "bienvenida" << false << false << true << false;
    QTest::newRow("frmFUR") << "imgFUR" << true << false << true << false;
    QTest::newRow("frmOtraFecha") << "imgOtraFecha" << true << false << true << false;
    QTest::newRow("frmFechaParaSemana") << "imgFechaParaSemana" << true << false << true << false;
    QTest::newRow("frmInfoSemanas") << "imgMasSemanas" << true << false << true << false;
    QTest::newRow("frmCreditos") << "imgCreditos" << true << false << true << false;
    QTest::newRow("frmSalir") << "imgSalir" << true << false << false << true;
    QTest::newRow("mensaje") << "mensaje" << true << false << false << false;
}

void tst_EstilosVentana::estilos()
{
    QFETCH(QString, ventana);
    QFETCH(bool, menu);
    QFETCH(bool, minimizar);
    QFETCH(bool, barra);
    QFETCH(bool, sinIcono);

    Estilo e;
    if (ventana == u"principal") {
        Escena s(Ayudas::GeneralConFUR(Hoy.addDays(-60)), Hoy);
        QVERIFY(QTest::qWaitForWindowExposed(&s.m));
        e = Leer(&s.m);
    } else if (ventana == u"bienvenida") {
        Escena s("[General]\r\nPrimeraEjecucion=1\r\n", Hoy, std::nullopt, Arranque::Despues);
        Ayudas::AlAbrirseModal([&](QWidget* v) {
            e = Leer(v);
            // Closed by other means than its button, it still leads to the FUR entry.
            Ayudas::AlAbrirseModal(Cerrar);
            v->close();
        });
        s.Cargar();
    } else if (ventana == u"mensaje") {
        // A date that does not exist, in the FUR entry: the error message.
        Escena s(Ayudas::GeneralConFUR(Hoy.addDays(-60)), Hoy);
        s.Abrir("imgFUR", [&](QWidget* v) {
            Ayudas::TeclearCajas(v, {"31", "2", "2010"});
            Ayudas::AlAbrirseModal([&](QWidget* caja) {
                e = Leer(caja);
                Ayudas::ResponderMensaje(caja);
            });
            Ayudas::Clic(v, "imgAceptar");
            Cerrar(v);
        });
    } else {
        Escena s(Ayudas::GeneralConFUR(Hoy.addDays(-60)), Hoy);
        s.Abrir(ventana, [&](QWidget* v) {
            e = Leer(v);
            Cerrar(v);
        });
    }
    QVERIFY(e.leido);
    const auto tiene = [&](LONG_PTR bit) { return (e.estilo & bit) == bit; };
    // A single fixed border with a title: never a sizing frame or a maximise box.
    QVERIFY(tiene(WS_CAPTION));
    QVERIFY(!tiene(WS_THICKFRAME));
    QVERIFY(!tiene(WS_MAXIMIZEBOX));
    QCOMPARE(tiene(WS_SYSMENU), menu);
    QCOMPARE(tiene(WS_MINIMIZEBOX), minimizar);
    QVERIFY(!(e.extendido & WS_EX_TOOLWINDOW));
    QCOMPARE(BotonEnLaBarra(e), barra);
    QCOMPARE(bool(e.extendido & WS_EX_DLGMODALFRAME), sinIcono);
}

QTEST_MAIN(tst_EstilosVentana)
#include "tst_estilosventana.moc"
