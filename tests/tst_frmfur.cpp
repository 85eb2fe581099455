// The FUR entry window: opening, the date boxes, accepting, rejecting and cancelling.
#include "tests/ayudas/Ayudas.h"
#include "windows/frmFUR.h"
#include "windows/frmMain.h"
#include "services/XF.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using Ayudas::Caja;
using Ayudas::Arranque;
using Ayudas::Entorno;
using Ayudas::Escena;

namespace {

// Initial settings text; the leading comment line and the blank line before [FUR] must survive an
// accepted save, because the test at 179 rebuilds this exact text with only the three FUR values
// changed.
const QByteArray GeneralInicial = "; mis datos\r\n[General]\r\nPrimeraEjecucion=0\r\n\r\n[FUR]\r\n"
                                  "FURD=5\r\nFURM=3\r\nFURA=2010\r\n";

// Expected text, compared exactly, of the message for input that is not a real calendar date (31
// April, 29 February 2011, empty or non-numeric boxes, or years such as 1899 and 2501).
const QString FechaNoValida = QStringLiteral("No has introducido una fecha válida");
// Expected text, compared exactly, of the message for a real date outside the pregnancy range: a
// date after today, or one more than 356 days before it.
const QString FueraDelEmbarazo = QStringLiteral(
    "La fecha introducida no puede corresponder a un embarazo actual.\r\n"
    "O es posterior al día de hoy (el embarazo aún no ha comenzado)\r\n"
    " o es de hace más de 45 semanas (el embarazo debe haber finalizado ya).\r\n"
    "Por favor, comprueba dónde te has equivocado.");

// Opens the FUR entry from the main window's picture; Paso runs inside it.
void ConLaVentanaFUR(frmMain& m, std::function<void(QWidget*)> Paso)
{
    // The handler is queued before the click so that it is ready when the FUR window opens during
    // the click; the assertions after each call read what the handler stored.
    Ayudas::AlAbrirseModal(std::move(Paso));
    Ayudas::Clic(&m, "imgFUR");
}

} // namespace

// Qt Test suite for frmFUR, driven through frmMain's picture or built alone. Each test uses an
// Entorno with a fixed "today", so week counts such as "23+2" stay the same.
class tst_frmFUR : public QObject {
    Q_OBJECT
private slots:
    // Each test starts with an empty queue of modal handlers.
    void init() { Ayudas::ReiniciarModales(); }
    // After each test, ModalesNoAbiertos must report zero, so a test cannot leave a queued handler
    // unused.
    void cleanup() { QCOMPARE(Ayudas::ModalesNoAbiertos(), 0); }
    void abreConLaFechaGuardadaSeleccionada();
    void lasCajasSeleccionanTodoAlRecibirElFoco();
    void lasCajasLimitanSuLongitud();
    void aceptar_data();
    void aceptar();
    void cancelarNoGuardaNada();
    void fechaRechazadaNoLlegaALaPrincipal();
    void laMismaFechaSeAceptaAunqueElArchivoSeaDeSoloLectura();
    void escrituraFallidaSeAvisaYLaFechaValeEstaVez_data();
    void escrituraFallidaSeAvisaYLaFechaValeEstaVez();
    void disposicion();
    void lasCajasSeVenComoConLaReglaDeEstilo_data();
    void lasCajasSeVenComoConLaReglaDeEstilo();
};

void tst_frmFUR::abreConLaFechaGuardadaSeleccionada()
{
    // With today at 20 March 2011 and FURA=2011, the boxes must show the stored date rather than
    // today's date.
    Escena s("[General]\r\nPrimeraEjecucion=0\r\n[FUR]\r\nFURD=5\r\nFURM=3\r\nFURA=2011\r\n", QDate(2011, 3, 20), std::nullopt);
    frmMain& m = s.m;
    QStringList vistos;
    QString titulo, seleccion;
    bool principalInactiva = false;
    ConLaVentanaFUR(m, [&](QWidget* v) {
        vistos = Ayudas::Cajas(v);
        titulo = v->windowTitle();
        // Either signal counts: the main window is disabled, or the FUR window is the active
        // modal.
        principalInactiva = !m.isEnabled() || QApplication::activeModalWidget() == v;
        // Focus and selection arrive after the window is shown, so QTRY polls for them instead of
        // checking once.
        QTRY_COMPARE(QApplication::focusWidget(), Caja(v, 0));
        QTRY_VERIFY(Caja(v, 0)->hasSelectedText());
        seleccion = Caja(v, 0)->selectedText();
        Ayudas::Clic(v, "imgCancelar");
    });
    QCOMPARE(vistos, (QStringList{"5", "3", "2011"}));
    QCOMPARE(seleccion, QStringLiteral("5"));
    QCOMPARE(titulo, m.windowTitle());
    QVERIFY(principalInactiva);
}

void tst_frmFUR::lasCajasSeleccionanTodoAlRecibirElFoco()
{
    Entorno e(QDate(2011, 3, 20));
    e.Escribir("General.ini", "[General]\r\nPrimeraEjecucion=0\r\n[FUR]\r\nFURD=15\r\nFURM=3\r\nFURA=2011\r\n");
    // frmFUR is built here without frmMain, so today and the FUR are loaded into XF before
    // Form_Load reads them.
    XF::LeerFechaHoy();
    XF::CargarFUR(XF::LeerGeneral());
    frmFUR v;
    v.Form_Load();
    v.show();
    // Focus and selection only happen in an active window; without this wait the selection check
    // would run too early.
    QVERIFY(QTest::qWaitForWindowActive(&v));
    QTRY_COMPARE(Caja(&v, 0)->selectedText(), QStringLiteral("15"));
    // Tab runs day, month, year (then the buttons), selecting each whole; Shift+Tab back.
    for (const auto& [i, texto] : {std::pair{1, "3"}, std::pair{2, "2011"}}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Caja(&v, i));
        QTRY_COMPARE(Caja(&v, i)->selectedText(), QString::fromLatin1(texto));
    }
    for (const auto& [i, texto] : {std::pair{1, "3"}, std::pair{0, "15"}}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), Caja(&v, i));
        QTRY_COMPARE(Caja(&v, i)->selectedText(), QString::fromLatin1(texto));
    }
    // A click selects everything too, so typing replaces it.
    QTest::mouseClick(Caja(&v, 2), Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
    QTRY_COMPARE(Caja(&v, 2)->selectedText(), QStringLiteral("2011"));
    // The click selected all of "2011", so typing "2010" replaces it instead of being added to it.
    QTest::keyClicks(Caja(&v, 2), "2010");
    QCOMPARE(Caja(&v, 2)->text(), QStringLiteral("2010"));
}

void tst_frmFUR::lasCajasLimitanSuLongitud()
{
    Entorno e;
    frmFUR v;
    v.Form_Load();
    v.show();
    for (int i = 0; i < 3; ++i) {
        // Each box is cleared first, so the length limit is measured from empty: day and month
        // keep 2 characters and year keeps 4.
        Caja(&v, i)->clear();
        QTest::keyClicks(Caja(&v, i), "123456");
    }
    QCOMPARE(Caja(&v, 0)->text(), QStringLiteral("12"));
    QCOMPARE(Caja(&v, 1)->text(), QStringLiteral("12"));
    QCOMPARE(Caja(&v, 2)->text(), QStringLiteral("1234"));
}

// Each row gives the typed boxes, the expected message, the main window's weeks+days label and the
// stored date. The baseline "23+2" is 5 March to 15 August 2010, which is 163 days, or 23 weeks
// and 2 days.
void tst_frmFUR::aceptar_data()
{
    // Today is 15 August 2010; the stored FUR is 5 March 2010.
    QTest::addColumn<QStringList>("tecleado");
    QTest::addColumn<QString>("mensaje"); // empty: accepted
    QTest::addColumn<QString>("cifra");   // what the main window shows afterwards
    QTest::addColumn<QDate>("guardada");  // the date stored when accepted
    QTest::newRow("hoy") << QStringList{"15", "8", "2010"} << "" << "0+0" << QDate(2010, 8, 15);
    // 24 August 2009 to 15 August 2010 is 356 days, or 50 weeks and 6 days. This is the oldest
    // date accepted; 357 days, in the next row but one, is refused.
    QTest::newRow("356 dias") << QStringList{"24", "8", "2009"} << "" << "50+6" << QDate(2009, 8, 24);
    // "07"/"06" are read as numbers and saved without the leading zero; 7 June to 15 August is 69
    // days, or 9+6.
    QTest::newRow("07 se guarda como 7") << QStringList{"07", "06", "2010"} << "" << "9+6" << QDate(2010, 6, 7);
    // "19e2" still gives a real date, so it fails the pregnancy check rather than the validity
    // check, unlike "4e4" in the row at 146.
    QTest::newRow("19e2 no es un año del embarazo") << QStringList{"1", "6", "19e2"} << FueraDelEmbarazo << "23+2" << QDate();
    QTest::newRow("357 dias") << QStringList{"23", "8", "2009"} << FueraDelEmbarazo << "23+2" << QDate();
    // The 16th to 21st of August 2010 are after today, so they are refused as not yet pregnant.
    for (int d = 1; d <= 6; ++d)
        QTest::newRow(qPrintable(QStringLiteral("%1 dias despues").arg(d)))
            << QStringList{QString::number(15 + d), "8", "2010"} << FueraDelEmbarazo << "23+2" << QDate();
    QTest::newRow("31 abril") << QStringList{"31", "4", "2011"} << FechaNoValida << "23+2" << QDate();
    QTest::newRow("29 feb 2011") << QStringList{"29", "2", "2011"} << FechaNoValida << "23+2" << QDate();
    // 2012 is a leap year, so 29 February is valid, but it lies in the future.
    QTest::newRow("29 feb 2012 es valida") << QStringList{"29", "2", "2012"} << FueraDelEmbarazo << "23+2" << QDate();
    QTest::newRow("1899") << QStringList{"1", "1", "1899"} << FechaNoValida << "23+2" << QDate();
    QTest::newRow("2501") << QStringList{"1", "1", "2501"} << FechaNoValida << "23+2" << QDate();
    QTest::newRow("vacias") << QStringList{"", "", ""} << FechaNoValida << "23+2" << QDate();
    QTest::newRow("4e4") << QStringList{"1", "1", "4e4"} << FechaNoValida << "23+2" << QDate();
    QTest::newRow("letras") << QStringList{"a", "b", "c"} << FechaNoValida << "23+2" << QDate();
}

void tst_frmFUR::aceptar()
{
    QFETCH(QStringList, tecleado);
    QFETCH(QString, mensaje);
    QFETCH(QString, cifra);
    QFETCH(QDate, guardada);
    Escena s(GeneralInicial, QDate(2010, 8, 15), std::nullopt);
    const Entorno& e = s.e;
    frmMain& m = s.m;
    // The starting label is checked first, so each row's final label shows whether the main window
    // changed.
    QCOMPARE(m.findChild<QLabel*>("lblFecha02")->text(), QStringLiteral("23+2"));

    QString visto;
    QStringList quedan;
    bool sigueAbierta = false;
    ConLaVentanaFUR(m, [&](QWidget* v) {
        // On the refusal path the message handler is queued before Accept. After the message is
        // answered, the window must still be open with the typed text, and Cancel closes it so the
        // outer modal ends.
        Ayudas::TeclearCajas(v, tecleado);
        if (!mensaje.isEmpty()) {
            Ayudas::AlAbrirseModal([&](QWidget* caja) { visto = Ayudas::ResponderMensaje(caja); });
            Ayudas::Clic(v, "imgAceptar");
            sigueAbierta = v->isVisible();
            quedan = Ayudas::Cajas(v);
            Ayudas::Clic(v, "imgCancelar");
        } else {
            Ayudas::Clic(v, "imgAceptar");
        }
    });
    // No window or message may stay open after either path.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(m.findChild<QLabel*>("lblFecha02")->text(), cifra);
    if (mensaje.isEmpty()) {
        QCOMPARE(e.Leer("General.ini"),
                 "; mis datos\r\n[General]\r\nPrimeraEjecucion=0\r\n\r\n[FUR]\r\nFURD="
                     + QByteArray::number(guardada.day()) + "\r\nFURM=" + QByteArray::number(guardada.month())
                     + "\r\nFURA=" + QByteArray::number(guardada.year()) + "\r\n");
        // Accepting also updates the in-memory XF values that the main window reads.
        QCOMPARE(QDate(XF::FURA, XF::FURM, XF::FURD), guardada);
    } else {
        QCOMPARE(visto, mensaje);
        QVERIFY(sigueAbierta);
        QCOMPARE(quedan, tecleado);
        QCOMPARE(e.Leer("General.ini"), GeneralInicial);
        // A refusal leaves both the file and the in-memory FUR at 5 March 2010.
        QCOMPARE(QDate(XF::FURA, XF::FURM, XF::FURD), QDate(2010, 3, 5));
    }
}

void tst_frmFUR::cancelarNoGuardaNada()
{
    Escena s(GeneralInicial, QDate(2010, 8, 15), std::nullopt);
    auto& e = s.e;
    frmMain& m = s.m;
    ConLaVentanaFUR(m, [&](QWidget* v) {
        Ayudas::TeclearCajas(v, {"1", "6", "2010"});
        Ayudas::Clic(v, "imgCancelar");
    });
    // The close box has the same effect, and the next opening shows the stored date.
    QStringList vistos;
    ConLaVentanaFUR(m, [&](QWidget* v) {
        vistos = Ayudas::Cajas(v);
        Ayudas::TeclearCajas(v, {"1", "6", "2010"});
        // The window's own close box, rather than imgCancelar.
        v->close();
    });
    // The second opening shows the stored 5/3/2010, not the 1/6/2010 typed before the first
    // Cancel.
    QCOMPARE(vistos, (QStringList{"5", "3", "2010"}));
    QCOMPARE(e.Leer("General.ini"), GeneralInicial);
    QCOMPARE(m.findChild<QLabel*>("lblFecha02")->text(), QStringLiteral("23+2"));
}

// The main window's timer runs while the message is open; a day change then must redraw
// it from the stored date, never from the refused one.
void tst_frmFUR::fechaRechazadaNoLlegaALaPrincipal()
{
    Escena s("[General]\r\nPrimeraEjecucion=0\r\n[FUR]\r\nFURD=1\r\nFURM=6\r\nFURA=2010\r\n", QDate(2010, 8, 15), std::nullopt);
    auto& e = s.e;
    frmMain& m = s.m;
    // A 10 ms tick lets the timer fire several times while the message is open.
    m.tmrFecha().setInterval(10);
    QString visto, durante;
    ConLaVentanaFUR(m, [&](QWidget* v) {
        Ayudas::TeclearCajas(v, {"1", "1", "2000"});
        Ayudas::AlAbrirseModal([&](QWidget* caja) {
            // Today moves forward one day; QTRY waits for the timer to redraw lblFecha01.
            e.FijarHoy(QDate(2010, 8, 16));
            QTRY_VERIFY(Ayudas::Texto(&m, "lblFecha01").contains(QStringLiteral("hoy es 16 de 8 de 2010")));
            durante = Ayudas::Texto(&m, "lblFecha01") + u'|' + Ayudas::Texto(&m, "lblFecha02");
            visto = Ayudas::ResponderMensaje(caja);
        });
        Ayudas::Clic(v, "imgAceptar");
        Ayudas::Clic(v, "imgCancelar");
    });
    QCOMPARE(visto, FueraDelEmbarazo);
    // The redraw uses the stored 1 June: 1 June to 16 August is 76 days, or 10+6. The refused year
    // 2000 does not appear.
    QCOMPARE(durante, QStringLiteral("Si la Fecha de tu Última Regla (FUR) fue 1 de 6 de 2010\r\n"
                                     "y hoy es 16 de 8 de 2010, entonces estás en la|10+6"));
    QCOMPARE(Ayudas::Texto(&m, "lblFecha02"), QStringLiteral("10+6"));
    QCOMPARE(QDate(XF::FURA, XF::FURM, XF::FURD), QDate(2010, 6, 1));
}

// Nothing would change on disk, so nothing is written and nothing fails.
void tst_frmFUR::laMismaFechaSeAceptaAunqueElArchivoSeaDeSoloLectura()
{
    // Arranque::Despues defers loading until the permissions below are set, so the main window
    // starts from a locked file and folder.
    Escena s(GeneralInicial, QDate(2010, 8, 15), std::nullopt, Arranque::Despues);
    const Entorno& e = s.e;
    frmMain& m = s.m;
    QVERIFY(QFile::setPermissions(e.Ruta("General.ini"), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // Without write permission on the folder, no file can be created or replaced next to
    // General.ini either.
    QVERIFY(QFile::setPermissions(e.Carpeta(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    s.Cargar();
    bool cerrada = false;
    ConLaVentanaFUR(m, [&](QWidget* v) {
        // "05" is the stored day 5, so the date equals the saved one.
        Ayudas::TeclearCajas(v, {"05", "3", "2010"});
        // An empty result means Accept raised no message.
        QCOMPARE(Ayudas::ClicConMensaje(v, "imgAceptar"), QString());
        cerrada = !v->isVisible();
    });
    // Write permission is restored before the checks, because a failing QVERIFY returns early and
    // would leave the folder locked.
    QVERIFY(QFile::setPermissions(e.Carpeta(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY(cerrada);
    QCOMPARE(e.Leer("General.ini"), GeneralInicial);
    QCOMPARE(Ayudas::Texto(&m, "lblFecha02"), QStringLiteral("23+2"));
}

void tst_frmFUR::escrituraFallidaSeAvisaYLaFechaValeEstaVez_data()
{
    // The two rows change the reason and the follow-up sentence in the expected warning.
    QTest::addColumn<bool>("habiaFecha");
    // What the next start will show is said as it is.
    QTest::newRow("con una fecha guardada") << true;
    QTest::newRow("sin fecha guardada") << false;
}

void tst_frmFUR::escrituraFallidaSeAvisaYLaFechaValeEstaVez()
{
    QFETCH(bool, habiaFecha);
    Escena s(GeneralInicial, QDate(2010, 8, 15), std::nullopt);
    auto& e = s.e;
    frmMain& m = s.m;
    if (habiaFecha) {
        // Read-only: refused even to an administrator, as on Windows.
        QVERIFY(QFile::setPermissions(e.Ruta("General.ini"), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    } else {
        // A folder where the file should be: no write can succeed, even as root.
        QVERIFY(QFile::remove(e.Ruta("General.ini")));
        // A folder named General.ini takes the file's place, so the save fails even when
        // permissions are ignored.
        QVERIFY(QDir(e.Carpeta()).mkdir("General.ini"));
    }
    QString visto;
    ConLaVentanaFUR(m, [&](QWidget* v) {
        Ayudas::TeclearCajas(v, {"1", "6", "2010"});
        Ayudas::AlAbrirseModal([&](QWidget* caja) {
            // By the time the message shows, the main window already follows the new date.
            visto = m.findChild<QLabel*>("lblFecha02")->text() + u'|' + Ayudas::ResponderMensaje(caja);
        });
        Ayudas::Clic(v, "imgAceptar");
    });
    const QString motivo = habiaFecha ? QStringLiteral("el archivo es de solo lectura")
                                      : QStringLiteral("hay una carpeta con el nombre del archivo");
    const QString despues = habiaFecha
        ? QStringLiteral("La usaré mientras el programa siga abierto, pero la próxima vez que lo abras "
                         "volverá a aparecer la fecha guardada antes, el 5 de 3 de 2010.")
        : QStringLiteral("La usaré mientras el programa siga abierto, pero la próxima vez que lo abras "
                         "tendrás que introducirla de nuevo.");
    // The warning states the reason and what the next start will show, either the previous date or
    // nothing.
    QCOMPARE(visto, QStringLiteral("10+5|No he podido guardar la fecha en el archivo General.ini: ") + motivo
                        + QStringLiteral(".\r\n") + despues);
    QVERIFY(!QApplication::activeModalWidget());
    // Despite the failed write, the new date stays in memory for this session.
    QCOMPARE(QDate(XF::FURA, XF::FURM, XF::FURD), QDate(2010, 6, 1));
    // Only with a real file can its contents be compared; in the other row the path is a folder.
    if (habiaFecha) QCOMPARE(e.Leer("General.ini"), GeneralInicial);
}

void tst_frmFUR::disposicion()
{
    Entorno e;
    frmFUR v;
    v.Form_Load();
    // The expected geometry and font point size of each named control.
    const struct { const char* nombre; QRect caja; qreal puntos; } tabla[] = {
        {"Shape1", {152, 128, 337, 225}, 8.25},
        {"Label1", {160, 136, 321, 73}, 9.75},
        {"Label2_0", {248, 224, 33, 17}, 8.25},
        {"Label2_1", {288, 224, 33, 17}, 8.25},
        {"Label2_2", {328, 224, 65, 17}, 8.25},
        {"txtFecha_0", {248, 240, 33, 24}, 12},
        {"txtFecha_1", {288, 240, 33, 24}, 12},
        {"txtFecha_2", {328, 240, 65, 24}, 12},
        {"imgAceptar", {160, 312, 97, 33}, 8.25},
        {"imgCancelar", {384, 312, 97, 33}, 8.25},
    };
    for (const auto& c : tabla) {
        QWidget* w = v.findChild<QWidget*>(c.nombre);
        QVERIFY2(w, c.nombre);
        QCOMPARE(w->geometry(), c.caja);
        QCOMPARE(w->font().pointSizeF(), c.puntos);
    }
    QCOMPARE(Ayudas::Texto(&v, "Label2_0"), QStringLiteral("Día"));
    QCOMPARE(Ayudas::Texto(&v, "Label2_1"), QStringLiteral("Mes"));
    QCOMPARE(Ayudas::Texto(&v, "Label2_2"), QStringLiteral("Año"));
    auto* explicacion = v.findChild<QLabel*>("Label1");
    QVERIFY(explicacion->text().startsWith(QStringLiteral("Introduce la fecha en que COMENZÓ tu última regla.")));
    // NoCabe must return an empty string for the explanation label.
    QCOMPARE(Ayudas::NoCabe(explicacion), QString());
    QCOMPARE(v.size(), QSize(640, 480));
    QVERIFY(v.windowFlags() & Qt::WindowCloseButtonHint);
    // The window keeps a close button and has neither minimise nor maximise buttons.
    QVERIFY(!(v.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // imgAceptar must use a bitmap cursor shape.
    QCOMPARE(v.findChild<QWidget*>("imgAceptar")->cursor().shape(), Qt::BitmapCursor);
}

void tst_frmFUR::lasCajasSeVenComoConLaReglaDeEstilo_data()
{
    QTest::addColumn<qreal>("escala");
    QTest::addColumn<bool>("seleccion");
    // Every scale is tested both with and without a selection, so eight rows in all.
    for (qreal escala : {1.0, 1.25, 1.5, 2.0}) {
        QTest::addRow("%gx", escala) << escala << false;
        QTest::addRow("%gx, con texto seleccionado", escala) << escala << true;
    }
}

// The boxes' flat look was a style sheet rule; they now draw it themselves (the Windows Qt
// has no style sheets). Same pixels as the rule, at every scale.
void tst_frmFUR::lasCajasSeVenComoConLaReglaDeEstilo()
{
#if !QT_CONFIG(style_stylesheet)
    // Without style sheet support there is no reference rendering to compare against.
    QSKIP("this Qt has no style sheets to compare with");
#else
    QFETCH(qreal, escala);
    QFETCH(bool, seleccion);
    Entorno e;
    frmFUR v;
    v.Form_Load();
    auto* caja = v.findChild<QLineEdit*>("txtFecha_2");
    QVERIFY(caja);
    QWidget otra;
    // The reference box lives in its own parent and copies the geometry and font of the year box,
    // so only the drawing can differ.
    auto* regla = new QLineEdit(&otra);
    regla->setGeometry(caja->geometry());
    regla->setFont(caja->font());
    regla->setStyleSheet(QStringLiteral(
        "QLineEdit { border: 1px solid #7a7a7a; background: #ffffff; color: palette(text);"
        " padding: 0px 1px; }"));
    for (QLineEdit* c : {caja, regla}) {
        c->setText(QStringLiteral("2010"));
        // setSelection(1, 2) selects the "01" inside "2010" in both boxes.
        if (seleccion) c->setSelection(1, 2);
    }
    const auto foto = [escala](QWidget* w) {
        // The image is sized in device pixels. For example, 65x24 at 1.25 gives 81.25x30, which
        // toSize rounds to 81x30; the ratio set next keeps the widget's coordinates logical.
        QImage imagen((QSizeF(w->size()) * escala).toSize(), QImage::Format_ARGB32_Premultiplied);
        imagen.setDevicePixelRatio(escala);
        // The black fill makes any pixel left unpainted differ from the reference.
        imagen.fill(Qt::black);
        w->render(&imagen);
        return imagen;
    };
    const QImage nuestra = foto(caja);
    // The top-left pixel must be the 1px border colour #7a7a7a.
    QCOMPARE(nuestra.pixelColor(0, 0), QColor(0x7a, 0x7a, 0x7a));
    // The whole image must match the style-sheet rendering pixel for pixel.
    QCOMPARE(nuestra, foto(regla));
#endif
}

// QTEST_MAIN creates the QApplication these widget tests need, then runs the suite.
QTEST_MAIN(tst_frmFUR)
#include "tst_frmfur.moc"
