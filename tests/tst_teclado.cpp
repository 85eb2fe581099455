// Every window with the keyboard alone: where the focus lands when it opens, the Tab chain
// (text boxes, then picture buttons and links in reading order), Space and Enter on a
// focused button, the ring that only keyboard focus shows, the browser's page keys, the
// welcome window closed by the window manager, and a double-click that acts once.
#include "tests/ayudas/Ayudas.h"
#include "layouts/Aspecto.h"
#include "layouts/Controles.h"
#include "layouts/Ventana.h"
#include "services/Enlaces.h"
#include "services/XF.h"
#include "windows/frmMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>

using Ayudas::Entorno;
using Ayudas::Texto;

namespace {

QWidget* Enfocado() { return QApplication::focusWidget(); }
QString NombreEnfocado() { return Enfocado() ? Enfocado()->objectName() : QStringLiteral("(nada)"); }

QWidget* Anillo(QWidget* v) { return v->findChild<QWidget*>(QStringLiteral("AnilloFoco")); }

bool EsPulsable(const QWidget* w) { return qobject_cast<const Pulsable*>(w); }

// The ring is seen exactly when a picture button or link has the focus from the keyboard,
// and then it surrounds that control.
void ComprobarAnillo(QWidget* v, bool Teclado)
{
    QWidget* anillo = Anillo(v);
    QWidget* f = Enfocado();
    const bool debe = Teclado && f && EsPulsable(f);
    QCOMPARE(anillo && anillo->isVisible(), debe);
    if (debe) {
        const QRect caja(f->mapTo(v, QPoint(0, 0)), f->size());
        QVERIFY2(anillo->geometry().contains(caja.center()), qPrintable(f->objectName()));
        QVERIFY(!caja.contains(anillo->geometry()));
    }
}

// Records the addresses handed to the desktop.
struct Enlaces {
    Enlaces() { XF::FijarAbridor([this](const XF::PeticionEnlace& p) { abiertos << p.Direccion; }); }
    ~Enlaces() { XF::FijarAbridor(nullptr); }
    QStringList abiertos;
};

// Runs Paso in the window the main window's picture Imagen opens, or in the main window.
void EnVentana(Ayudas::Escena& s, const QString& Imagen, std::function<void(QWidget*)> Paso)
{
    if (Imagen.isEmpty()) {
        QVERIFY(QTest::qWaitForWindowActive(&s.m));
        Paso(&s.m);
    } else {
        s.Abrir(Imagen, std::move(Paso));
    }
}

// Closes a secondary window with a click on its closing picture.
void Cerrar(QWidget* v)
{
    for (const char* n : {"imgCancelar", "imgAceptar"})
        if (v->findChild<QWidget*>(n)) {
            Ayudas::Clic(v, n);
            return;
        }
}

// Back to the main window once a window over it has closed, as the window manager does
// (the offscreen platform activates nothing by itself).
void Volver(QWidget* Principal)
{
    Principal->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Principal));
}

void Pulsar(Qt::Key Tecla, Qt::KeyboardModifiers Mod = Qt::NoModifier)
{
    QTRY_VERIFY(Enfocado());
    QTest::keyClick(Enfocado(), Tecla, Mod);
}

} // namespace

class tst_Teclado : public QObject {
    Q_OBJECT
private slots:
    void init() { Ayudas::ReiniciarModales(); }
    void cleanup() { QCOMPARE(Ayudas::ModalesNoAbiertos(), 0); }
    void cadenaDeTab_data();
    void cadenaDeTab();
    void espacioYEnterPulsanElBotonEnfocado();
    void enterYEscapeSinBotonNoHacenNada();
    void elAnilloVuelveConLaVentana();
    void navegadorConTeclas();
    void semanasAlcanzablesYPulsables();
    void bienvenidaCerradaActuaComoAceptar();
    void dobleClicActuaUnaVez_data();
    void dobleClicActuaUnaVez();
    void elRatonNoCambiaUnPixel_data();
    void elRatonNoCambiaUnPixel();
};

void tst_Teclado::cadenaDeTab_data()
{
    QTest::addColumn<QString>("abrir");
    QTest::addColumn<QStringList>("cadena"); // the focus on opening, then each Tab, back to it
    QTest::newRow("principal") << QString() << QStringList{"txtInfo", "imgFUR", "imgOtraFecha",
        "imgFechaParaSemana", "imgBrontela", "imgTORNAVEX", "imgSalir", "imgCreditos", "imgFechas", "imgMasSemanas",
        "txtInfo"};
    QTest::newRow("fechas") << "imgFechas" << QStringList{"imgCalendario", "imgAceptar", "imgCalendario"};
    QTest::newRow("FUR") << "imgFUR" << QStringList{"txtFecha_0", "txtFecha_1", "txtFecha_2", "imgAceptar",
        "imgCancelar", "txtFecha_0"};
    QTest::newRow("fecha para semana") << "imgFechaParaSemana" << QStringList{"txtFecha_0", "txtFecha_1",
        "imgCalcular", "imgAceptar", "txtFecha_0"};
    QTest::newRow("otra fecha") << "imgOtraFecha" << QStringList{"txtFecha_0", "txtFecha_1", "txtFecha_2",
        "imgCalcular", "imgAceptar", "txtFecha_0"};
    QTest::newRow("semanas") << "imgMasSemanas" << QStringList{"txtInfo", "lblEligeSemana_10", "imgAnterior",
        "imgSiguiente", "imgAceptar", "txtInfo"};
    QTest::newRow("créditos") << "imgCreditos" << QStringList{"imgAceptar", "lblContacto", "imgBrontela",
        "lblBrontela", "imgTORNAVEX", "lblTORNAVEX", "imgAceptar"};
    QTest::newRow("salir") << "imgSalir" << QStringList{"imgCancelar", "lblContacto", "imgBrontela",
        "lblBrontela", "imgTORNAVEX", "lblTORNAVEX", "imgSalir", "imgCancelar"};
}

void tst_Teclado::cadenaDeTab()
{
    QFETCH(QString, abrir);
    QFETCH(QStringList, cadena);
    Ayudas::Escena s(QDate(2010, 6, 1), QDate(2010, 8, 15));
    Enlaces enlaces;
    EnVentana(s, abrir, [&](QWidget* v) {
        // On opening: something a screen reader can announce, and no ring.
        QTRY_COMPARE(NombreEnfocado(), cadena.first());
        ComprobarAnillo(v, false);
        QVERIFY(!v->findChild<QWidget*>("cmdTrucoFoco") || !v->findChild<QWidget*>("cmdTrucoFoco")->hasFocus());
        if (auto* t = qobject_cast<QPlainTextEdit*>(Enfocado())) QVERIFY(!t->textCursor().hasSelection());
        QStringList ida{NombreEnfocado()};
        for (int i = 1; i < cadena.size(); ++i) {
            Pulsar(Qt::Key_Tab);
            ida << NombreEnfocado();
            ComprobarAnillo(v, true);
        }
        QCOMPARE(ida, cadena);
        QStringList vuelta{NombreEnfocado()};
        for (int i = 1; i < cadena.size(); ++i) {
            Pulsar(Qt::Key_Backtab, Qt::ShiftModifier);
            vuelta << NombreEnfocado();
            ComprobarAnillo(v, true);
        }
        std::reverse(vuelta.begin(), vuelta.end());
        QCOMPARE(vuelta, cadena);
        QVERIFY(enlaces.abiertos.isEmpty());
        QVERIFY(v->isVisible());
        if (v != &s.m) Cerrar(v);
    });
}

void tst_Teclado::espacioYEnterPulsanElBotonEnfocado()
{
    Ayudas::Escena s(QDate(2010, 6, 1), QDate(2010, 8, 15));
    Enlaces enlaces;
    QVERIFY(QTest::qWaitForWindowActive(&s.m));
    const auto tabHasta = [](const QString& Nombre) {
        for (int i = 0; i < 20 && NombreEnfocado() != Nombre; ++i) Pulsar(Qt::Key_Tab);
        QCOMPARE(NombreEnfocado(), Nombre);
    };

    // A banner is a link: Enter opens it once.
    tabHasta("imgBrontela");
    Pulsar(Qt::Key_Return);
    QCOMPARE(enlaces.abiertos, QStringList{XF::DireccionBrontela()});

    // Space on "Créditos" opens the credits; there Enter presses the focused Aceptar, and
    // Space on a focused link opens it without closing the window.
    tabHasta("imgCreditos");
    bool abierta = false;
    Ayudas::AlAbrirseModal([&](QWidget* v) {
        abierta = true;
        QTRY_COMPARE(NombreEnfocado(), QStringLiteral("imgAceptar"));
        Pulsar(Qt::Key_Tab);
        QCOMPARE(NombreEnfocado(), QStringLiteral("lblContacto"));
        Pulsar(Qt::Key_Space);
        QCOMPARE(enlaces.abiertos.last(), XF::DireccionContacto());
        QVERIFY(v->isVisible());
        Pulsar(Qt::Key_Backtab, Qt::ShiftModifier);
        Pulsar(Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!v->isVisible());
    });
    Pulsar(Qt::Key_Space);
    QVERIFY(abierta);
    Volver(&s.m);

    // In the FUR entry, Enter in a box does nothing; on the focused Cancelar it cancels.
    tabHasta("imgFUR");
    Ayudas::AlAbrirseModal([&](QWidget* v) {
        QTRY_COMPARE(NombreEnfocado(), QStringLiteral("txtFecha_0"));
        QTest::keyClicks(Enfocado(), "5");
        Pulsar(Qt::Key_Return);
        Pulsar(Qt::Key_Escape);
        QVERIFY(v->isVisible());
        tabHasta("imgCancelar");
        Pulsar(Qt::Key_Space);
        QVERIFY(!v->isVisible());
    });
    Pulsar(Qt::Key_Return);
    QCOMPARE(XF::FURD, int16_t(1));
    Volver(&s.m);

    // The exit window opens with the focus on Cancelar: Enter there goes back, never out.
    tabHasta("imgSalir");
    Ayudas::AlAbrirseModal([&](QWidget* v) {
        QTRY_COMPARE(NombreEnfocado(), QStringLiteral("imgCancelar"));
        Pulsar(Qt::Key_Return);
        QVERIFY(!v->isVisible());
    });
    Pulsar(Qt::Key_Space);
    QVERIFY(s.m.isVisible());
    QCOMPARE(enlaces.abiertos.size(), 2);
}

void tst_Teclado::enterYEscapeSinBotonNoHacenNada()
{
    // With the focus in a text box, Enter and Escape do nothing in any secondary window.
    Ayudas::Escena s(QDate(2010, 6, 1), QDate(2010, 8, 15));
    for (const char* imagen : {"imgFUR", "imgFechaParaSemana", "imgOtraFecha", "imgMasSemanas"}) {
        s.Abrir(imagen, [&](QWidget* v) {
            QTRY_VERIFY(qobject_cast<QLineEdit*>(Enfocado()) || qobject_cast<QPlainTextEdit*>(Enfocado()));
            for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) Pulsar(k);
            QVERIFY2(v->isVisible(), imagen);
            QCOMPARE(QApplication::activeModalWidget(), v);
            Cerrar(v);
        });
    }
}

void tst_Teclado::elAnilloVuelveConLaVentana()
{
    // After a window opened from the keyboard closes, the ring is back on the button that
    // opened it; after one opened by a click, the focus and the look are as before.
    Ayudas::Escena s(QDate(2010, 6, 1), QDate(2010, 8, 15));
    QVERIFY(QTest::qWaitForWindowActive(&s.m));
    QWidget* creditos = s.m.findChild<QWidget*>("imgCreditos");
    s.Abrir("imgCreditos", [](QWidget* v) { Cerrar(v); });
    Volver(&s.m);
    QCOMPARE(NombreEnfocado(), QStringLiteral("txtInfo"));
    ComprobarAnillo(&s.m, false);

    for (int i = 0; i < 20 && Enfocado() != creditos; ++i) Pulsar(Qt::Key_Tab);
    Ayudas::AlAbrirseModal([](QWidget* v) {
        QTRY_VERIFY(v->isAncestorOf(Enfocado()));
        Pulsar(Qt::Key_Return);
        QVERIFY(!v->isVisible());
    });
    Pulsar(Qt::Key_Space);
    Volver(&s.m);
    QTRY_COMPARE(Enfocado(), creditos);
    ComprobarAnillo(&s.m, true);
}

void tst_Teclado::navegadorConTeclas()
{
    Ayudas::Escena s(QDate(2010, 6, 1), QDate(2010, 8, 15));
    s.Abrir("imgMasSemanas", [&](QWidget* v) {
        const auto semana = [v] { return Texto(v, "lblInfo01"); };
        const auto en = [](int n) { return QStringLiteral("Información sobre la semana %1").arg(n); };
        QTRY_COMPARE(NombreEnfocado(), QStringLiteral("txtInfo"));
        // In the text box the keys are the text's own.
        for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown}) Pulsar(k);
        QCOMPARE(semana(), en(10));
        // Anywhere else they turn the weeks, and stop at the ends as the buttons do.
        Pulsar(Qt::Key_Tab);
        Pulsar(Qt::Key_Tab); // "Semana Anterior"
        QCOMPARE(NombreEnfocado(), QStringLiteral("imgAnterior"));
        Pulsar(Qt::Key_Right);
        QCOMPARE(semana(), en(11));
        Pulsar(Qt::Key_PageDown);
        QCOMPARE(semana(), en(12));
        Pulsar(Qt::Key_Left);
        Pulsar(Qt::Key_PageUp);
        QCOMPARE(semana(), en(10));
        for (int i = 0; i < 12; ++i) Pulsar(Qt::Key_Left);
        QCOMPARE(semana(), en(0));
        QCOMPARE(XF::SemanaElegida, int16_t(0));
        // Space on the focused "Semana Siguiente".
        Pulsar(Qt::Key_Tab);
        QCOMPARE(NombreEnfocado(), QStringLiteral("imgSiguiente"));
        Pulsar(Qt::Key_Space);
        Pulsar(Qt::Key_Return);
        QCOMPARE(semana(), en(2));
        QVERIFY(v->isVisible());
        Cerrar(v);
    });
}

void tst_Teclado::semanasAlcanzablesYPulsables()
{
    // The grid is one Tab stop, the week shown; while it holds the focus, the arrows move
    // it with the week, and Space or Enter press the focused week.
    Ayudas::Escena s(QDate(2010, 6, 1), QDate(2010, 8, 15));
    s.Abrir("imgMasSemanas", [&](QWidget* v) {
        QTRY_COMPARE(NombreEnfocado(), QStringLiteral("txtInfo"));
        Pulsar(Qt::Key_Tab);
        QCOMPARE(NombreEnfocado(), QStringLiteral("lblEligeSemana_10"));
        ComprobarAnillo(v, true);
        Pulsar(Qt::Key_Right);
        QCOMPARE(NombreEnfocado(), QStringLiteral("lblEligeSemana_11"));
        QCOMPARE(Texto(v, "lblInfo01"), QStringLiteral("Información sobre la semana 11"));
        ComprobarAnillo(v, true);
        Pulsar(Qt::Key_Space);
        QCOMPARE(Texto(v, "lblInfo01"), QStringLiteral("Información sobre la semana 11"));
        int paradas = 0;
        for (int i = 0; i <= 40; ++i)
            paradas += v->findChild<QWidget*>(QStringLiteral("lblEligeSemana_%1").arg(i))->focusPolicy() != Qt::NoFocus;
        QCOMPARE(paradas, 1);
        // A click on another week while the grid has the focus takes the focus along.
        Ayudas::Clic(v, "lblEligeSemana_30");
        QCOMPARE(NombreEnfocado(), QStringLiteral("lblEligeSemana_30"));
        Pulsar(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(NombreEnfocado(), QStringLiteral("txtInfo"));
        Pulsar(Qt::Key_Tab);
        QCOMPARE(NombreEnfocado(), QStringLiteral("lblEligeSemana_30"));
        Cerrar(v);
    });
}

void tst_Teclado::bienvenidaCerradaActuaComoAceptar()
{
    // The window manager's close (Alt+F4) leads on to the FUR entry like Aceptar, so the
    // default date is never shown as if it were the user's without being offered.
    Entorno e(QDate(2010, 8, 15));
    e.Escribir("General.ini", "[General]\r\nPrimeraEjecucion=1\r\n");
    e.Escribir("Semanas.ini", Ayudas::SemanasDePrueba());
    frmMain m;
    QString fur;
    Ayudas::AlAbrirseModal([&](QWidget* v) {
        QTRY_COMPARE(NombreEnfocado(), QStringLiteral("imgAceptar"));
        ComprobarAnillo(v, false);
        Ayudas::AlAbrirseModal([&](QWidget* f) {
            QVERIFY(!v->isVisible());
            fur = Ayudas::Cajas(f).join(u'-');
            Ayudas::TeclearCajas(f, {"5", "7", "2010"});
            Ayudas::Clic(f, "imgAceptar");
        });
        QVERIFY(!v->close());
    });
    m.Form_Load();
    QCOMPARE(fur, QStringLiteral("1-6-2010"));
    QCOMPARE(Texto(&m, "lblFecha02"), QStringLiteral("5+6"));
    QVERIFY(e.Leer("General.ini").contains("FURD=5"));
}

void tst_Teclado::dobleClicActuaUnaVez_data()
{
    QTest::addColumn<QString>("abrir");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("tras"); // the week shown, or the links opened
    QTest::newRow("banner") << QString() << "imgBrontela" << XF::DireccionBrontela();
    QTest::newRow("siguiente") << "imgMasSemanas" << "imgSiguiente" << "Información sobre la semana 11";
    QTest::newRow("anterior") << "imgMasSemanas" << "imgAnterior" << "Información sobre la semana 9";
    QTest::newRow("enlace") << "imgCreditos" << "lblContacto" << XF::DireccionContacto();
    QTest::newRow("banner en salir") << "imgSalir" << "imgTORNAVEX" << XF::DireccionTORNAVEX();
}

void tst_Teclado::dobleClicActuaUnaVez()
{
    QFETCH(QString, abrir);
    QFETCH(QString, control);
    QFETCH(QString, tras);
    Ayudas::Escena s(QDate(2010, 6, 1), QDate(2010, 8, 15));
    Enlaces enlaces;
    EnVentana(s, abrir, [&](QWidget* v) {
        QWidget* w = v->findChild<QWidget*>(control);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(v));
        // Through the window system, which makes the second press a double-click.
        QTest::mouseDClick(v->windowHandle(), Qt::LeftButton, {}, w->mapTo(v, w->rect().center()));
        if (tras.startsWith(u"http")) QCOMPARE(enlaces.abiertos, QStringList{tras});
        else QCOMPARE(Texto(v, "lblInfo01"), tras);
        // Two separate clicks still count twice.
        QTest::mouseClick(v->windowHandle(), Qt::LeftButton, {}, w->mapTo(v, w->rect().center()));
        if (tras.startsWith(u"http")) QCOMPARE(enlaces.abiertos, (QStringList{tras, tras}));
        else QVERIFY(Texto(v, "lblInfo01") != tras);
        if (v != &s.m) Cerrar(v);
    });
}

void tst_Teclado::elRatonNoCambiaUnPixel_data()
{
    QTest::addColumn<QString>("abrir");
    QTest::addColumn<QString>("control");
    QTest::newRow("principal") << QString() << "imgBrontela";
    QTest::newRow("semanas") << "imgMasSemanas" << "lblEligeSemana_3";
    QTest::newRow("créditos") << "imgCreditos" << "lblContacto";
    QTest::newRow("salir") << "imgSalir" << "imgBrontela";
}

void tst_Teclado::elRatonNoCambiaUnPixel()
{
    // A click never focuses a picture button or link, so it never shows the ring: the
    // window after clicks looks as it did with the focus where it was left on opening, and
    // differs from it only when Tab has given a button the focus.
    QFETCH(QString, abrir);
    QFETCH(QString, control);
    Ayudas::Escena s(QDate(2010, 6, 1), QDate(2010, 8, 15));
    Enlaces enlaces;
    EnVentana(s, abrir, [&](QWidget* v) {
        QVERIFY(QTest::qWaitForWindowExposed(v));
        QWidget* inicial = Enfocado();
        QVERIFY(inicial);
        const auto vista = [v] { return v->grab().toImage(); };
        // The control clicked keeps the window as it is after the click, then a click on each
        // picture button and link that acts without opening a window.
        Ayudas::Clic(v, control);
        const QImage tras = vista();
        for (QWidget* w : v->findChildren<QWidget*>()) {
            const QString n = w->objectName();
            if (EsPulsable(w) && w->isVisible() && (n.startsWith(u"lbl") || n == u"imgBrontela" || n == u"imgTORNAVEX"))
                QTest::mouseClick(w, Qt::LeftButton);
        }
        Ayudas::Clic(v, control);
        QCOMPARE(vista(), tras);
        QCOMPARE(Enfocado(), inicial);
        ComprobarAnillo(v, false);
        // Tab to a picture button or link: the ring shows, in the frames' teal.
        for (int i = 0; i < 60 && (i == 0 || !EsPulsable(Enfocado())); ++i) Pulsar(Qt::Key_Tab);
        QVERIFY(EsPulsable(Enfocado()));
        const QImage conAnillo = vista();
        QVERIFY(conAnillo != tras);
        const QRect r = Anillo(v)->geometry();
        QCOMPARE(conAnillo.pixelColor(r.topLeft()), QColor(0x00, 0xC0, 0xC0));
        // Focus back where it was: the ring goes, pixel for pixel.
        inicial->setFocus(Qt::OtherFocusReason);
        QCOMPARE(vista(), tras);
        if (v != &s.m) Cerrar(v);
    });
}

QTEST_MAIN(tst_Teclado)
#include "tst_teclado.moc"
