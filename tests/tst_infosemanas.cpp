// The week information browser: its opening week, paging, the grid of week labels, the
// focus and the layout, opened from the main window as a user does.
#include "tests/ayudas/Ayudas.h"
#include "windows/frmInfoSemanas.h"
#include "windows/frmMain.h"
#include "services/XF.h"

#include <QApplication>
#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using Ayudas::Entorno;
using Ayudas::Texto;

namespace {

// The week the browser shows, as title and text.
QString Vista(QWidget* v) { return Texto(v, "lblInfo01") + u'|' + Texto(v, "txtInfo"); }

// The expected view of week w under the test texts, joined by '|' as Vista joins them, so a single
// comparison checks both the title and the text.
QString Semana(int w)
{
    return QStringLiteral("Información sobre la semana %1|Texto de la semana %1").arg(w);
}

// Finds week box i by its object name; findChild gives null when there is no such box, as
// rejillaDeSemanas expects for 41.
QAbstractButton* EtiquetaDeSemana(QWidget* v, int i) { return v->findChild<QAbstractButton*>(QStringLiteral("lblEligeSemana_%1").arg(i)); }

// A main window (FUR 1 June 2010, today 15 August 2010: week 10) with test texts; Abrir
// opens the browser from "Ver más semanas".
struct Escena : Ayudas::Escena {
    // Only today's date varies, since the FUR stays fixed, so each test picks the opening week by
    // Hoy alone.
    explicit Escena(QDate Hoy = QDate(2010, 8, 15)) : Ayudas::Escena(QDate(2010, 6, 1), Hoy) {}
    // Every Paso in these tests ends by clicking imgAceptar or closing the browser, so the browser
    // is shut before Abrir returns.
    void Abrir(std::function<void(QWidget*)> Paso) { Ayudas::Escena::Abrir("imgMasSemanas", std::move(Paso)); }
};

} // namespace

class tst_InfoSemanas : public QObject {
    Q_OBJECT
private slots:
    // The modal bookkeeping in Ayudas is reset before each test, and cleanup requires its count to
    // be zero afterwards.
    void init() { Ayudas::ReiniciarModales(); }
    void cleanup() { QCOMPARE(Ayudas::ModalesNoAbiertos(), 0); }
    void semanaAlAbrir_data();
    void semanaAlAbrir();
    void pasarSemanas_data();
    void pasarSemanas();
    void cerrarYVolverAAbrirMuestraLaDeHoy();
    void rejillaDeSemanas();
    void focoAlAbrirEnElTextoSinCursor();
    void disposicion();
};

// elegida is the week stored in XF::SemanaElegida before the form loads, and vista is the week it
// must show and store back. 51 and -3 fall outside every week and give 0, while 41 to 50 lie past
// the 0–40 grid yet keep their own week.
void tst_InfoSemanas::semanaAlAbrir_data()
{
    QTest::addColumn<int>("elegida");
    QTest::addColumn<int>("vista");
    QTest::newRow("12") << 12 << 12;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("40") << 40 << 40;
    // Past the grid, the week's own text: never week 0's to a reader past her due date.
    QTest::newRow("41") << 41 << 41;
    QTest::newRow("45") << 45 << 45;
    QTest::newRow("50") << 50 << 50;
    QTest::newRow("51 vuelve a 0") << 51 << 0;
    QTest::newRow("-3 vuelve a 0") << -3 << 0;
}

// Builds the browser directly, not through the main window. The test Semanas.ini is written into a
// fresh Entorno and loaded, then the chosen week is set before Form_Load is called by hand.
void tst_InfoSemanas::semanaAlAbrir()
{
    QFETCH(int, elegida);
    QFETCH(int, vista);
    Entorno e;
    e.Escribir("Semanas.ini", Ayudas::SemanasDePrueba());
    XF::CargarInfoSemanas();
    XF::SemanaElegida = int16_t(elegida);
    frmInfoSemanas v;
    v.Form_Load();
    QCOMPARE(Vista(&v), Semana(vista));
    // Form_Load writes the shown week back, so 51 and -3 leave SemanaElegida at 0.
    QCOMPARE(XF::SemanaElegida, int16_t(vista));
    // The grid stays one Tab stop: the week's box, or the last one past it.
    for (int i = 0; i <= 40; ++i)
        QCOMPARE(EtiquetaDeSemana(&v, i)->focusPolicy(), i == std::min(vista, 40) ? Qt::TabFocus : Qt::NoFocus);
}

// Each row opens at today's week, clicks the listed controls in order, and lists the week shown
// after each click. The two lists therefore have equal length.
void tst_InfoSemanas::pasarSemanas_data()
{
    QTest::addColumn<QDate>("hoy");       // the opening week is today's
    QTest::addColumn<QStringList>("clics");
    QTest::addColumn<QList<int>>("vistas"); // the week after each click
    // FUR 1 June 2010: 15 August is week 10, 22 February 2011 week 38.
    const QDate semana10(2010, 8, 15), semana38(2011, 2, 22);
    // 3 June 2010 is two days after the FUR, which is week 0, and Anterior never goes below 0.
    QTest::newRow("anterior en 0 se queda") << QDate(2010, 6, 3) << QStringList{"imgAnterior", "imgAnterior"} << QList<int>{0, 0};
    // Opened inside the grid, Siguiente stops at 40. Opened past it, as in the rows below, it goes
    // on to 50.
    QTest::newRow("39, 40 y 40") << semana38 << QStringList{"imgSiguiente", "imgSiguiente", "imgSiguiente"} << QList<int>{39, 40, 40};
    // From 10, one step forward to 11, then two back to 9.
    QTest::newRow("adelante y atras") << semana10 << QStringList{"imgSiguiente", "imgAnterior", "imgAnterior"} << QList<int>{11, 10, 9};
    // A week box jumps straight to its week.
    QTest::newRow("etiqueta 17") << semana10 << QStringList{"lblEligeSemana_17"} << QList<int>{17};
    // Opened past the grid (11 April 2011 is week 44, 2 May week 47, 23 May week 50),
    // Siguiente leads back up to her week and on to 50; Anterior steps down into the grid.
    QTest::newRow("44: anterior baja, siguiente vuelve") << QDate(2011, 4, 11)
        << QStringList{"imgAnterior", "imgAnterior", "imgAnterior", "imgAnterior", "imgAnterior",
                       "imgSiguiente", "imgSiguiente", "imgSiguiente", "imgSiguiente", "imgSiguiente"}
        << QList<int>{43, 42, 41, 40, 39, 40, 41, 42, 43, 44};
    // From 47, three clicks reach 50, a fourth stays there, and Anterior then gives 49.
    QTest::newRow("47: siguiente hasta 50 y se queda") << QDate(2011, 5, 2)
        << QStringList{"imgSiguiente", "imgSiguiente", "imgSiguiente", "imgSiguiente", "imgAnterior"}
        << QList<int>{48, 49, 50, 50, 49};
    // Opened at the last week, Siguiente has nowhere to go.
    QTest::newRow("50: anterior y siguiente") << QDate(2011, 5, 23)
        << QStringList{"imgSiguiente", "imgAnterior", "imgSiguiente"} << QList<int>{50, 49, 50};
    // Past the grid, a week box chosen: Siguiente still goes on past 40.
    QTest::newRow("44, etiqueta 39, siguiente pasa de 40") << QDate(2011, 4, 11)
        << QStringList{"lblEligeSemana_39", "imgSiguiente", "imgSiguiente"} << QList<int>{39, 40, 41};
    // Opened at 10: box 40, then Siguiente stays at 40 because the ceiling is 40. Box 0, then
    // Anterior stays at 0, and Siguiente gives 1.
    QTest::newRow("etiquetas 0 y 40, luego pasar") << semana10
        << QStringList{"lblEligeSemana_40", "imgSiguiente", "lblEligeSemana_0", "imgAnterior", "imgSiguiente"}
        << QList<int>{40, 40, 0, 0, 1};
}

// The views are gathered inside the browser and compared only after Abrir returns, once Aceptar
// has closed it.
void tst_InfoSemanas::pasarSemanas()
{
    QFETCH(QDate, hoy);
    QFETCH(QStringList, clics);
    QFETCH(QList<int>, vistas);
    Escena s(hoy);
    QStringList vistos;
    s.Abrir([&](QWidget* v) {
        for (const QString& control : clics) {
            Ayudas::Clic(v, control);
            vistos << Vista(v);
        }
        Ayudas::Clic(v, "imgAceptar");
    });
    QStringList esperados;
    for (int w : vistas) esperados << Semana(w);
    QCOMPARE(vistos, esperados);
    // Aceptar leaves no modal window behind.
    QVERIFY(!QApplication::activeModalWidget());
}

// The inner block destroys the first scene before the second is built. Inside it, box 12 is stored
// in SemanaElegida, yet the second opening shows today's week 10 again. The browser's title is the
// main window's.
void tst_InfoSemanas::cerrarYVolverAAbrirMuestraLaDeHoy()
{
    {
        Escena s;
        QString primera, segunda, titulo;
        s.Abrir([&](QWidget* v) {
            primera = Vista(v);
            titulo = v->windowTitle();
            Ayudas::Clic(v, "lblEligeSemana_12");
            v->close(); // the close box does what Aceptar does
        });
        QCOMPARE(XF::SemanaElegida, int16_t(12));
        s.Abrir([&](QWidget* v) {
            segunda = Vista(v);
            Ayudas::Clic(v, "imgAceptar");
        });
        QCOMPARE(primera, Semana(10));
        QCOMPARE(segunda, Semana(10));
        QCOMPARE(titulo, s.m.windowTitle());
    }
    // Past week 50 today's age is outside the period: the browser opens at week 0.
    Escena fuera(QDate(2011, 6, 1));
    QString vista;
    // Opened on 1 June 2011, past week 50.
    fuera.Abrir([&](QWidget* v) {
        vista = Vista(v);
        Ayudas::Clic(v, "imgAceptar");
    });
    QCOMPARE(vista, Semana(0));
}

// Boxes 0 to 19 form the first row at y 56, and boxes 20 to 40 form the second at y 80. Each step
// is 24 px to the right, starting at x 72.
void tst_InfoSemanas::rejillaDeSemanas()
{
    Escena s;
    s.Abrir([&](QWidget* v) {
        for (int i = 0; i <= 40; ++i) {
            QAbstractButton* l = EtiquetaDeSemana(v, i);
            QVERIFY2(l, qPrintable(QString::number(i)));
            QCOMPARE(l->text(), QString::number(i));
            QCOMPARE(l->toolTip(), QStringLiteral("Pulsa aquí para ver la información de la Semana %1").arg(i));
            // Box 25 sits at (72 + 24·5, 80) = (192, 80). Box 40 sits at x 552, so the second row
            // has 21 boxes and reaches one column past box 19.
            const QPoint donde = i < 20 ? QPoint(72 + 24 * i, 56) : QPoint(72 + 24 * (i - 20), 80);
            QCOMPARE(l->geometry(), QRect(donde, QSize(17, 15)));
            QCOMPARE(l->font().pointSizeF(), 8.25);
            QVERIFY(!l->font().bold());
            QCOMPARE(l->cursor().shape(), Qt::ArrowCursor);
            // The grid is one Tab stop, the week shown.
            QCOMPARE(l->focusPolicy(), i == 10 ? Qt::TabFocus : Qt::NoFocus);
        }
        // The grid ends at 40.
        QVERIFY(!EtiquetaDeSemana(v, 41));
        // As drawn: orange inside, a dark border, the number centred.
        const QImage vista = v->grab().toImage();
        const QColor naranja(0xFF, 0xAA, 0x32);
        // (193, 57) is just inside box 5's border. (567, 93) is inside box 40.
        QCOMPARE(vista.pixelColor(72 + 24 * 5 + 1, 57), naranja);
        QCOMPARE(vista.pixelColor(552 + 15, 80 + 13), naranja);
        // x 72 is the left border of box 0 and x 88 its right border, since the box is 17 wide. y
        // 70 is its bottom border, since the box is 15 high.
        QCOMPARE(vista.pixelColor(72, 60), QColor(Qt::black));
        QCOMPARE(vista.pixelColor(72 + 16, 60), QColor(Qt::black));
        QCOMPARE(vista.pixelColor(72 + 5, 56 + 14), QColor(Qt::black));
        QCOMPARE(vista.pixelColor(552 + 8, 56 + 7), QColor(Qt::white)); // nothing right of 19
        // Counts dark pixels, with lightness under 100, inside box 0's border (x 73–87, y 57–69).
        // More than 3 means the caption is drawn.
        int tinta = 0;
        for (int x = 73; x < 88; ++x)
            for (int y = 57; y < 70; ++y)
                tinta += vista.pixelColor(x, y).lightness() < 100;
        QVERIFY2(tinta > 3, "the caption 0 is not drawn");
        // A right click changes nothing.
        QTest::mouseClick(EtiquetaDeSemana(v, 30), Qt::RightButton);
        QCOMPARE(Vista(v), Semana(10));
        Ayudas::Clic(v, "imgAceptar");
    });
}

// QTRY_COMPARE waits for the focus to reach the text, in case it arrives after the browser shows.
// The helper button sits off the window at (-500, -500) and takes no focus itself.
void tst_InfoSemanas::focoAlAbrirEnElTextoSinCursor()
{
    Escena s;
    s.Abrir([&](QWidget* v) {
        auto* truco = v->findChild<QPushButton*>("cmdTrucoFoco");
        auto* texto = v->findChild<QPlainTextEdit*>("txtInfo");
        QTRY_COMPARE(QApplication::focusWidget(), texto);
        QCOMPARE(truco->geometry(), QRect(-500, -500, 145, 25));
        QCOMPARE(truco->focusPolicy(), Qt::NoFocus);
        QVERIFY(!texto->textCursor().hasSelection());
        // Enter and Space in the text box do nothing.
        for (int tecla : {Qt::Key_Return, Qt::Key_Space}) QTest::keyClick(texto, Qt::Key(tecla));
        // Enter does not close the browser.
        QVERIFY(v->isVisible());
        QCOMPARE(Vista(v), Semana(10));
        QVERIFY(!texto->textCursor().hasSelection());
        Ayudas::Clic(v, "imgAceptar");
    });
}

// The main window is waited on until exposed, so its geometry is settled before the browser, which
// must cover it exactly, is compared with it. The browser has a close button but no minimise or
// maximise button.
void tst_InfoSemanas::disposicion()
{
    Escena s;
    QVERIFY(QTest::qWaitForWindowExposed(&s.m));
    s.Abrir([&](QWidget* v) {
        QCOMPARE(v->geometry(), s.m.geometry());
        const Qt::WindowFlags marco = v->windowFlags();
        QVERIFY(marco & Qt::WindowCloseButtonHint);
        QVERIFY(!(marco & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Each row gives an object name with its expected geometry, point size, boldness and
        // tooltip, where "" means no tooltip.
        const struct {
            const char* nombre;
            QRect caja;
            qreal puntos;
            bool negrita;
            const char* consejo;
        } tabla[] = {
            {"Label1", {72, 32, 577, 17}, 9.75, false, ""},
            {"Shape1", {152, 112, 337, 201}, 8.25, false, ""},
            {"lblInfo01", {160, 120, 321, 17}, 8.25, true, ""},
            {"txtInfo", {160, 144, 321, 161}, 9.75, false, ""},
            {"imgAnterior", {152, 320, 161, 33}, 8.25, false, "Ver la información de la Semana anterior"},
            {"imgSiguiente", {328, 320, 161, 33}, 8.25, false, "Ver la información de la Semana siguiente"},
            {"imgAceptar", {272, 416, 97, 33}, 8.25, false, ""},
        };
        for (const auto& c : tabla) {
            QWidget* w = v->findChild<QWidget*>(c.nombre);
            QVERIFY2(w, c.nombre);
            QCOMPARE(w->geometry(), c.caja);
            QCOMPARE(w->font().pointSizeF(), c.puntos);
            QCOMPARE(w->font().bold(), c.negrita);
            QCOMPARE(w->toolTip(), QString::fromUtf8(c.consejo));
            // Controls named img… must also carry a pixmap exactly their box's size and a bitmap
            // cursor.
            if (QByteArray(c.nombre).startsWith("img")) {
                const QPixmap dibujo = w->property("pixmap").value<QPixmap>();
                QVERIFY(!dibujo.isNull());
                QCOMPARE(dibujo.size(), c.caja.size());
                QCOMPARE(w->cursor().shape(), Qt::BitmapCursor);
            }
        }
        QCOMPARE(Texto(v, "Label1"), QStringLiteral("Haz clic sobre la semana que te interese para acceder a su información:"));
        // The information panel is the main window's, 120 px further left and 104 px higher.
        for (const char* nombre : {"Shape1", "lblInfo01", "txtInfo"})
            QCOMPARE(v->findChild<QWidget*>(nombre)->geometry(),
                     s.m.findChild<QWidget*>(nombre)->geometry().translated(-120, -104));
        auto* texto = v->findChild<QPlainTextEdit*>("txtInfo");
        QVERIFY(texto->isReadOnly());
        QCOMPARE(texto->frameShape(), QFrame::NoFrame);
        QCOMPARE(texto->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        const QImage vista = v->grab().toImage();
        const QColor teal(0x00, 0xC0, 0xC0);
        // Shape1 spans (152, 112) to (152 + 337 − 1, 112 + 201 − 1) = (488, 312). The points
        // tested are those two corners and the middles of its top and bottom edges at x 320.
        for (const QPoint p : {QPoint(152, 112), QPoint(488, 312), QPoint(320, 112), QPoint(320, 312)})
            QCOMPARE(vista.pixelColor(p), teal);
        QCOMPARE(vista.pixelColor(478, 122), QColor(Qt::white)); // lblInfo01's own white
        // Siguiente's area of the grab must match the resource image pixel for pixel, after
        // conversion to the grab's format.
        QCOMPARE(vista.copy(328, 320, 161, 33),
                 QPixmap(":/botonSiguiente.jpg").toImage().convertToFormat(vista.format()));
        Ayudas::Clic(v, "imgAceptar");
    });
}

// QTEST_MAIN builds the QApplication that the widgets need.
QTEST_MAIN(tst_InfoSemanas)
#include "tst_infosemanas.moc"
