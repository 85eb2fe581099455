// The main window: today's age, the texts, the day-change timer, links and layout.
#include "tests/ayudas/Ayudas.h"
#include "windows/frmMain.h"
#include "services/Enlaces.h"
#include "services/XF.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using Ayudas::Escena;
using Ayudas::GeneralConFUR;
using Ayudas::Texto;

class tst_frmMain : public QObject {
    Q_OBJECT
private slots:
    void init() { Ayudas::ReiniciarModales(); }
    void cleanup() { QCOMPARE(Ayudas::ModalesNoAbiertos(), 0); }
    void muestraLaEdadDeHoy_data();
    void muestraLaEdadDeHoy();
    void elRelojNotaElCambioDeDia_data();
    void elRelojNotaElCambioDeDia();
    void sinSemanasIniMuestraUnEspacio();
    void losBannersAbrenSusPaginas();
    void masSemanasPasaLaSemanaDeHoy();
    void disposicion_data();
    void disposicion();
    void losTextosFijosCabenEnSuCaja();
    void elFocoAlAbrirEstaEnElTextoSinCursor();
    void ventana();
    void panelesComoSeVen();
};

void tst_frmMain::muestraLaEdadDeHoy_data()
{
    QTest::addColumn<QDate>("fur");
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<QString>("frase");
    QTest::addColumn<QString>("cifra");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("texto");
    QTest::newRow("10+5") << QDate(2010, 6, 1) << QDate(2010, 8, 15)
                          << "Si la Fecha de tu Última Regla (FUR) fue 1 de 6 de 2010\r\n"
                             "y hoy es 15 de 8 de 2010, entonces estás en la"
                          << "10+5" << "Información sobre la semana 10" << "Texto de la semana 10";
    QTest::newRow("FUR hoy") << QDate(2011, 3, 7) << QDate(2011, 3, 7)
                             << "Si la Fecha de tu Última Regla (FUR) fue 7 de 3 de 2011\r\n"
                                "y hoy es 7 de 3 de 2011, entonces estás en la"
                             << "0+0" << "Información sobre la semana 0" << "Texto de la semana 0";
    QTest::newRow("356 dias") << QDate(2010, 1, 1) << QDate(2010, 12, 23)
                              << "Si la Fecha de tu Última Regla (FUR) fue 1 de 1 de 2010\r\n"
                                 "y hoy es 23 de 12 de 2010, entonces estás en la"
                              << "50+6" << "Información sobre la semana 50" << "Texto de la semana 50";
    const QString fuera = QStringLiteral("No hay información disponibe para esta semana...");
    const QString seguramente = QStringLiteral(
        "Seguramente has introducido mal la Fecha de tu Última Regla o el reloj de tu ordenador no "
        "está bien configurado.");
    QTest::newRow("357 dias") << QDate(2010, 1, 1) << QDate(2010, 12, 24)
                              << "Si la Fecha de tu Última Regla (FUR) fue 1 de 1 de 2010\r\n"
                                 "y hoy es 24 de 12 de 2010, entonces estás en la"
                              << "--" << fuera << seguramente;
    QTest::newRow("FUR futura") << QDate(2010, 9, 1) << QDate(2010, 8, 15)
                                << "Si la Fecha de tu Última Regla (FUR) fue 1 de 9 de 2010\r\n"
                                   "y hoy es 15 de 8 de 2010, entonces estás en la"
                                << "--" << fuera << seguramente;
}

void tst_frmMain::muestraLaEdadDeHoy()
{
    QFETCH(QDate, fur);
    QFETCH(QDate, hoy);
    QFETCH(QString, frase);
    QFETCH(QString, cifra);
    QFETCH(QString, titulo);
    QFETCH(QString, texto);
    Escena s(fur, hoy);
    frmMain& m = s.m;
    QCOMPARE(Texto(&m, "lblFecha01"), frase);
    QCOMPARE(Texto(&m, "lblFecha02"), cifra);
    QCOMPARE(Texto(&m, "lblInfo01"), titulo);
    QCOMPARE(Texto(&m, "txtInfo"), texto);
    QCOMPARE(Texto(&m, "Label1"), QStringLiteral("SEMANA"));
    QCOMPARE(Texto(&m, "Label2"), QStringLiteral("DE EMBARAZO"));
}

void tst_frmMain::elRelojNotaElCambioDeDia_data()
{
    QTest::addColumn<QDate>("despues");
    QTest::addColumn<QString>("cifra");
    QTest::newRow("medianoche") << QDate(2010, 8, 16) << "10+6";
    QTest::newRow("mismo dia de otro mes") << QDate(2010, 9, 15) << "15+1";
}

void tst_frmMain::elRelojNotaElCambioDeDia()
{
    QFETCH(QDate, despues);
    QFETCH(QString, cifra);
    Escena s(GeneralConFUR(QDate(2010, 6, 1)), QDate(2010, 8, 15), std::nullopt);
    frmMain& m = s.m;
    QCOMPARE(Texto(&m, "lblFecha02"), QStringLiteral("10+5"));
    QCOMPARE(m.tmrFecha().interval(), 5000);
    QVERIFY(m.tmrFecha().isActive());
    m.tmrFecha().setInterval(10); // the suite need not sit through 5 s
    s.e.FijarHoy(despues);
    QTRY_COMPARE(Texto(&m, "lblFecha02"), cifra);
    QVERIFY(Texto(&m, "lblFecha01").contains(QStringLiteral("hoy es %1 de %2 de 2010").arg(despues.day()).arg(despues.month())));
    QCOMPARE(XF::HoyD, int16_t(despues.day()));
}

void tst_frmMain::sinSemanasIniMuestraUnEspacio()
{
    Escena s(GeneralConFUR(QDate(2010, 6, 1)), QDate(2010, 8, 15), std::nullopt);
    frmMain& m = s.m;
    QCOMPARE(Texto(&m, "txtInfo"), QStringLiteral(" "));
    QCOMPARE(Texto(&m, "lblFecha02"), QStringLiteral("10+5"));
}

void tst_frmMain::losBannersAbrenSusPaginas()
{
    QList<XF::PeticionEnlace> abiertas;
    XF::FijarAbridor([&](const XF::PeticionEnlace& p) { abiertas.append(p); });
    {
        Escena s(GeneralConFUR(QDate(2010, 6, 1)), QDate(2010, 8, 15), std::nullopt);
        frmMain& m = s.m;
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        Ayudas::Clic(&m, "imgBrontela");
        Ayudas::Clic(&m, "imgTORNAVEX");
        // Right click and the other buttons open no page.
        QTest::mouseClick(m.findChild<QWidget*>("imgBrontela"), Qt::RightButton);
        QCOMPARE(abiertas.size(), 2);
        QCOMPARE(abiertas[0].Direccion, QStringLiteral("http://www.brontela.com/Misc/RedirigidoDesdeLunavelaInGame.htm"));
        QCOMPARE(abiertas[1].Direccion, QStringLiteral("http://www.tornavex.com/Misc/RedirectedFromLunavelaInGame.htm"));
        for (const auto& p : abiertas) {
            QCOMPARE(p.Propietario, m.winId());
            QCOMPARE(p.CarpetaTrabajo, s.e.Carpeta());
        }
        QVERIFY(m.isVisible());
    }
    XF::FijarAbridor(nullptr);
    QCOMPARE(XF::DireccionContacto(), QStringLiteral("http://www.brontela.com/Contacto/index.htm"));
}

void tst_frmMain::masSemanasPasaLaSemanaDeHoy()
{
    for (const auto& [hoy, semana] : {std::pair{QDate(2010, 8, 15), 10}, std::pair{QDate(2011, 8, 15), 0}}) {
        Escena s(GeneralConFUR(QDate(2010, 6, 1)), hoy, std::nullopt);
        frmMain& m = s.m;
        XF::SemanaElegida = 33;
        Ayudas::AlAbrirseModal([](QWidget* w) { w->close(); });
        Ayudas::Clic(&m, "imgMasSemanas");
        QCOMPARE(XF::SemanaElegida, int16_t(semana));
    }
}

void tst_frmMain::disposicion_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QRect>("caja");
    QTest::addColumn<qreal>("puntos");
    QTest::addColumn<bool>("negrita");
    QTest::addColumn<QString>("ayuda");
    const qreal n = 8.25;
    QTest::newRow("imgLunavela") << "imgLunavela" << QRect(32, 32, 225, 225) << n << false << "";
    QTest::newRow("imgBrontela") << "imgBrontela" << QRect(32, 264, 225, 73) << n << false
        << "Brontela - Consejos y Experiencias de unos Padres Primerizos - ¡Visita mi Blog!";
    QTest::newRow("imgTORNAVEX") << "imgTORNAVEX" << QRect(32, 344, 225, 73) << n << false
        << "TORNAVEX - Juegos para toda la Familia - ¡Jugad con nosotros!";
    QTest::newRow("imgSalir") << "imgSalir" << QRect(32, 424, 73, 25) << n << false << "Salir del programa";
    QTest::newRow("imgCreditos") << "imgCreditos" << QRect(184, 424, 73, 25) << n << false
        << "¿Quién ha hecho este Lunavela?";
    QTest::newRow("imgFUR") << "imgFUR" << QRect(272, 32, 105, 57) << n << false
        << "Introduce la fecha en que comenzó tu última regla para que pueda calcular en qué semana estás";
    QTest::newRow("imgOtraFecha") << "imgOtraFecha" << QRect(392, 32, 105, 57) << n << false
        << "¿Quieres saber de cuántas semanas estarás el día de tu cumpleaños? ¿Y en Navidad? ¿Y en vuestro aniversario?";
    QTest::newRow("imgFechaParaSemana") << "imgFechaParaSemana" << QRect(504, 32, 105, 57) << n << false
        << "¿Quieres saber en qué fecha empezarás la Semana de Embarazo 20? ¿O la 35? ¿O la 40 (fecha teórica del parto)?";
    QTest::newRow("Shape2") << "Shape2" << QRect(272, 96, 337, 113) << n << false << "";
    QTest::newRow("lblFecha01") << "lblFecha01" << QRect(272, 104, 337, 33) << n << false << "";
    QTest::newRow("Label1") << "Label1" << QRect(272, 136, 337, 17) << n << false << "";
    QTest::newRow("lblFecha02") << "lblFecha02" << QRect(272, 149, 337, 33) << 24.0 << true << "";
    QTest::newRow("Label2") << "Label2" << QRect(272, 184, 337, 17) << n << false << "";
    QTest::newRow("Shape1") << "Shape1" << QRect(272, 216, 337, 201) << n << false << "";
    QTest::newRow("lblInfo01") << "lblInfo01" << QRect(280, 224, 321, 17) << n << true << "";
    QTest::newRow("txtInfo") << "txtInfo" << QRect(280, 248, 321, 161) << 9.75 << false << "";
    QTest::newRow("imgMasSemanas") << "imgMasSemanas" << QRect(448, 424, 161, 25) << n << false
        << "Aquí puedes ver la información correspondiente a cada Semana de Embarazo, de la primera a la última";
    QTest::newRow("cmdTrucoFoco") << "cmdTrucoFoco" << QRect(-500, -500, 145, 25) << n << false << "";
}

void tst_frmMain::disposicion()
{
    QFETCH(QString, nombre);
    QFETCH(QRect, caja);
    QFETCH(qreal, puntos);
    QFETCH(bool, negrita);
    QFETCH(QString, ayuda);
    Escena s(GeneralConFUR(QDate(2010, 6, 1)), QDate(2010, 8, 15), std::nullopt);
    frmMain& m = s.m;
    QWidget* w = m.findChild<QWidget*>(nombre);
    QVERIFY(w);
    QCOMPARE(w->geometry(), caja);
    QCOMPARE(w->font().pointSizeF(), puntos);
    QCOMPARE(w->font().bold(), negrita);
    QVERIFY(!w->font().italic() && !w->font().underline());
    QCOMPARE(w->toolTip(), ayuda);
    if (nombre.startsWith(u"img")) {
        const QPixmap dibujo = w->property("pixmap").value<QPixmap>();
        QVERIFY(!dibujo.isNull());
        QCOMPARE(dibujo.size(), caja.size());
        const bool puntero = nombre != u"imgLunavela";
        QCOMPARE(w->focusPolicy(), puntero ? Qt::TabFocus : Qt::NoFocus); // Tab only, never a click
        QCOMPARE(w->cursor().shape() == Qt::BitmapCursor, puntero);
        if (puntero) QCOMPARE(w->cursor().hotSpot(), QPoint(15, 11));
    }
    if (nombre.startsWith(u"Shape"))
        QCOMPARE(w->property("color").value<QColor>(), QColor(0x00, 0xC0, 0xC0));
    if (auto* l = qobject_cast<QLabel*>(w); l && nombre.startsWith(u"lbl")) {
        QCOMPARE(l->textFormat(), Qt::PlainText);
        QVERIFY(l->wordWrap());
        QCOMPARE(l->alignment(), nombre == u"lblInfo01" ? Qt::AlignLeft | Qt::AlignTop
                                                       : Qt::AlignHCenter | Qt::AlignTop);
    }
}

void tst_frmMain::losTextosFijosCabenEnSuCaja()
{
    // The longest sentence the window can show: two-digit days and months.
    Escena s(GeneralConFUR(QDate(2009, 12, 30)), QDate(2010, 12, 28), std::nullopt);
    frmMain& m = s.m;
    for (const char* nombre : {"lblFecha01", "Label1", "Label2", "lblInfo01"})
        QCOMPARE(Ayudas::NoCabe(m.findChild<QLabel*>(nombre)), QString());
    // The large figure's line is taller than its box, but its ink is not.
    for (const QString& cifra : {QStringLiteral("50+6"), QStringLiteral("--")}) {
        auto* l = m.findChild<QLabel*>("lblFecha02");
        QFontMetrics fm(l->font());
        const QRect tinta = fm.tightBoundingRect(cifra);
        QVERIFY(tinta.width() <= l->width());
        QVERIFY2(fm.ascent() + tinta.bottom() < l->height(), qPrintable(cifra));
    }
    // Each line of the sentence stays on one line.
    auto* l = m.findChild<QLabel*>("lblFecha01");
    QFontMetrics fm(l->font());
    for (const QString& linea : l->text().split(QStringLiteral("\r\n")))
        QVERIFY(fm.horizontalAdvance(linea) <= l->width());
}

void tst_frmMain::elFocoAlAbrirEstaEnElTextoSinCursor()
{
    Escena s(GeneralConFUR(QDate(2010, 6, 1)), QDate(2010, 8, 15), std::nullopt);
    frmMain& m = s.m;
    QVERIFY(QTest::qWaitForWindowActive(&m));
    auto* truco = m.findChild<QPushButton*>("cmdTrucoFoco");
    auto* texto = m.findChild<QPlainTextEdit*>("txtInfo");
    QVERIFY(!m.rect().intersects(truco->geometry()));
    // The focus is in the text box, which a screen reader announces, and it shows neither
    // a caret nor a selection: the window looks as with the focus out of sight.
    QCOMPARE(QApplication::focusWidget(), texto);
    QVERIFY(!texto->textCursor().hasSelection());
    const QImage conFoco = m.grab().toImage();
    texto->clearFocus();
    QCOMPARE(m.grab().toImage(), conFoco);
    // The holder never takes the focus.
    texto->setFocus();
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != truco);
    }
}

void tst_frmMain::ventana()
{
    Escena s(GeneralConFUR(QDate(2010, 6, 1)), QDate(2010, 8, 15), std::nullopt);
    frmMain& m = s.m;
    QCOMPARE(m.windowTitle(), QStringLiteral("Lunavela, v1.01 - www.brontela.com"));
    QCOMPARE(m.size(), QSize(640, 480));
    QCOMPARE(m.minimumSize(), m.maximumSize());
    const Qt::WindowFlags f = m.windowFlags();
    QVERIFY(f & Qt::WindowMinimizeButtonHint);
    QVERIFY(f & Qt::WindowCloseButtonHint);
    QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
    QVERIFY(!m.windowIcon().isNull());
    QCOMPARE(m.windowIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64)}));
    // The background picture fills the client area; its interior is white.
    const QImage fondo = m.grab().toImage();
    QCOMPARE(fondo.pixelColor(5, 5) == QColor(Qt::white), false);
    QCOMPARE(fondo.pixelColor(265, 90), QColor(Qt::white));
}

void tst_frmMain::panelesComoSeVen()
{
    QByteArray largo = "[Semanas]\r\nSemana10=";
    for (int i = 0; i < 30; ++i) largo += "Una frase larga para llenar la caja de texto. ";
    Escena s(GeneralConFUR(QDate(2010, 6, 1)), QDate(2010, 8, 15), largo.trimmed() + "\r\n");
    frmMain& m = s.m;
    auto* texto = m.findChild<QPlainTextEdit*>("txtInfo");
    QVERIFY(texto->isReadOnly());
    QCOMPARE(texto->frameShape(), QFrame::NoFrame);
    QCOMPARE(texto->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(texto->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Only the first 254 characters are stored in a key; all of them are held and the box
    // shows the text from its first line.
    QCOMPARE(texto->toPlainText().size(), 254);
    QCOMPARE(texto->verticalScrollBar()->value(), 0);

    // What the user sees: the teal outlines at their places, white panels inside.
    const QImage vista = m.grab().toImage();
    const QColor teal(0x00, 0xC0, 0xC0);
    for (const QPoint p : {QPoint(272, 96), QPoint(608, 208), QPoint(272, 216), QPoint(608, 416),
                           QPoint(440, 96), QPoint(440, 416)})
        QCOMPARE(vista.pixelColor(p), teal);
    QCOMPARE(vista.pixelColor(271, 96), QColor(Qt::white));
    QCOMPARE(vista.pixelColor(600, 225), QColor(Qt::white)); // lblInfo01's own white
    QCOMPARE(vista.pixelColor(600, 400), QColor(Qt::white)); // txtInfo's white
    // The picture buttons show their pictures where they stand.
    QCOMPARE(vista.copy(272, 32, 105, 57), QPixmap(":/botonFUR.jpg").toImage().convertToFormat(vista.format()));
}

QTEST_MAIN(tst_frmMain)
#include "tst_frmmain.moc"
