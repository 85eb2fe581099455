// The start-up load: week texts, today's date, FUR date or the first-run default.
#include "tests/ayudas/Ayudas.h"
#include "services/XF.h"

#include <QTest>

using Ayudas::Entorno;

namespace {
QByteArray General(const QByteArray& Primera, const QByteArray& Fur = {})
{
    QByteArray b = "[General]\r\nPrimeraEjecucion=" + Primera + "\r\n";
    if (!Fur.isEmpty()) b += "[FUR]\r\n" + Fur;
    return b;
}

// Which case a start-up read found, by name.
QString Caso(const XF::LecturaGeneral& l)
{
    switch (l.Que) {
    case XF::LecturaGeneral::Caso::PrimeraEjecucion: return QStringLiteral("primera");
    case XF::LecturaGeneral::Caso::FechaGuardada: return QStringLiteral("guardada");
    case XF::LecturaGeneral::Caso::SinFecha: return QStringLiteral("sin fecha");
    case XF::LecturaGeneral::Caso::FechaInservible: return QStringLiteral("inservible");
    }
    return QStringLiteral("?");
}
} // namespace

class tst_Arranque : public QObject {
    Q_OBJECT
private slots:
    void primeraEjecucionUsaFechaPorDefecto_data();
    void primeraEjecucionUsaFechaPorDefecto();
    void primeraEjecucionEscribeSoloLaMarca();
    void sinGeneralIniEsPrimeraEjecucion();
    void marcaDistintaDeUnoLeeLaFUR_data();
    void marcaDistintaDeUnoLeeLaFUR();
    void furEscritaAManoSeLeeComoUnaCaja_data();
    void furEscritaAManoSeLeeComoUnaCaja();
    void furQueNoEsUnDiaUsaLaFechaPorDefecto_data();
    void furQueNoEsUnDiaUsaLaFechaPorDefecto();
    void textosDeLasSemanas();
    void sinSemanasIniCadaTextoEsUnEspacio();
};

void tst_Arranque::primeraEjecucionUsaFechaPorDefecto_data()
{
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<QDate>("fur");
    QTest::addColumn<int>("semanas");
    QTest::addColumn<int>("dias");
    QTest::newRow("15 agosto") << QDate(2010, 8, 15) << QDate(2010, 6, 1) << 10 << 5;
    QTest::newRow("marzo") << QDate(2011, 3, 31) << QDate(2011, 1, 1) << 12 << 5;
    QTest::newRow("febrero") << QDate(2011, 2, 20) << QDate(2011, 1, 1) << 7 << 1;
    QTest::newRow("enero") << QDate(2011, 1, 20) << QDate(2011, 1, 1) << 2 << 5;
    QTest::newRow("1 enero") << QDate(2012, 1, 1) << QDate(2012, 1, 1) << 0 << 0;
}

void tst_Arranque::primeraEjecucionUsaFechaPorDefecto()
{
    QFETCH(QDate, hoy);
    QFETCH(QDate, fur);
    QFETCH(int, semanas);
    QFETCH(int, dias);
    Entorno e(hoy);
    e.Escribir("General.ini", General("1", "FURD=5\r\nFURM=3\r\nFURA=2011\r\n"));
    XF::LeerFechaHoy();
    const XF::LecturaGeneral l = XF::LeerGeneral();
    QCOMPARE(Caso(l), QStringLiteral("primera"));
    XF::CargarFUR(l);
    QCOMPARE(QDate(XF::FURA, XF::FURM, XF::FURD), fur);
    QCOMPARE(XF::CalcularSemanas(XF::HoyD, XF::HoyM, XF::HoyA), (XF::TiempoEmbarazo{semanas, dias}));
}

void tst_Arranque::primeraEjecucionEscribeSoloLaMarca()
{
    Entorno e;
    e.Escribir("General.ini", "[General]\r\nPrimeraEjecucion=1\r\n");
    XF::LeerFechaHoy();
    XF::CargarFUR(XF::LeerGeneral());
    QVERIFY(XF::CompletarPrimeraEjecucion());
    // The default date is never written.
    QCOMPARE(e.Leer("General.ini"), QByteArray("[General]\r\nPrimeraEjecucion=0\r\n"));
    QCOMPARE(Caso(XF::LeerGeneral()), QStringLiteral("sin fecha"));
}

void tst_Arranque::sinGeneralIniEsPrimeraEjecucion()
{
    Entorno e;
    XF::LeerFechaHoy();
    const XF::LecturaGeneral l = XF::LeerGeneral();
    QCOMPARE(Caso(l), QStringLiteral("primera"));
    XF::CargarFUR(l);
    QCOMPARE(QDate(XF::FURA, XF::FURM, XF::FURD), QDate(2010, 6, 1));
    QVERIFY(XF::CompletarPrimeraEjecucion());
    QCOMPARE(e.Leer("General.ini"), QByteArray("[General]\r\nPrimeraEjecucion=0\r\n"));
}

void tst_Arranque::marcaDistintaDeUnoLeeLaFUR_data()
{
    QTest::addColumn<QByteArray>("marca");
    QTest::newRow("0") << QByteArray("0");
    QTest::newRow("2") << QByteArray("2");
    QTest::newRow("1.5") << QByteArray("1.5");
    QTest::newRow("no es un numero") << QByteArray("si");
}

void tst_Arranque::marcaDistintaDeUnoLeeLaFUR()
{
    QFETCH(QByteArray, marca);
    Entorno e;
    e.Escribir("General.ini", General(marca, "FURD=5\r\nFURM=3\r\nFURA=2010\r\n"));
    XF::LeerFechaHoy();
    const XF::LecturaGeneral l = XF::LeerGeneral();
    QCOMPARE(Caso(l), QStringLiteral("guardada"));
    XF::CargarFUR(l);
    QCOMPARE(QDate(XF::FURA, XF::FURM, XF::FURD), QDate(2010, 3, 5));
}

// A number the program would have read from a box reads the same from the file.
void tst_Arranque::furEscritaAManoSeLeeComoUnaCaja_data()
{
    QTest::addColumn<QByteArray>("fur");
    QTest::addColumn<QDate>("fecha");
    QTest::newRow("5.0") << QByteArray("FURD=5.0\r\nFURM=3\r\nFURA=2010\r\n") << QDate(2010, 3, 5);
    QTest::newRow("hacia abajo") << QByteArray("FURD=5.9\r\nFURM=3.5\r\nFURA=2010\r\n") << QDate(2010, 3, 5);
    QTest::newRow("cero delante y exponente")
        << QByteArray("FURD=05\r\nFURM= 3 \r\nFURA=20.1e2\r\n") << QDate(2010, 3, 5);
    QTest::newRow("texto detras") << QByteArray("FURD=5 de marzo\r\nFURM=3\r\nFURA=2010\r\n") << QDate(2010, 3, 5);
}

void tst_Arranque::furEscritaAManoSeLeeComoUnaCaja()
{
    QFETCH(QByteArray, fur);
    QFETCH(QDate, fecha);
    Entorno e;
    e.Escribir("General.ini", General("0", fur));
    const XF::LecturaGeneral l = XF::LeerGeneral();
    QCOMPARE(Caso(l), QStringLiteral("guardada"));
    QCOMPARE(QDate(l.Fecha.Anio, l.Fecha.Mes, l.Fecha.Dia), fecha);
}

void tst_Arranque::furQueNoEsUnDiaUsaLaFechaPorDefecto_data()
{
    QTest::addColumn<QByteArray>("fur");
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("porQue");
    // No date stored yet: nothing to explain.
    QTest::newRow("sin claves") << QByteArray() << "sin fecha" << "";
    QTest::newRow("ceros") << QByteArray("FURD=0\r\nFURM=0\r\nFURA=0\r\n") << "sin fecha" << "";
    QTest::newRow("31 de abril") << QByteArray("FURD=31\r\nFURM=4\r\nFURA=2010\r\n") << "inservible"
                                 << "el 31 de 4 de 2010 no existe en el calendario";
    QTest::newRow("texto") << QByteArray("FURD=uno\r\nFURM=4\r\nFURA=2010\r\n") << "inservible"
                           << "su día, «uno», no es un número";
    QTest::newRow("vacio") << QByteArray("FURD=\r\nFURM=4\r\nFURA=2010\r\n") << "inservible"
                           << "su día está vacío";
    QTest::newRow("desborda") << QByteArray("FURD=1\r\nFURM=4\r\nFURA=99999\r\n") << "inservible"
                              << "su año, 99999, es un número demasiado grande";
    QTest::newRow("desborda hacia abajo") << QByteArray("FURD=1\r\nFURM=-4e9\r\nFURA=2010\r\n") << "inservible"
                                          << "su mes, -4e9, es un número demasiado pequeño";
    QTest::newRow("falta el mes") << QByteArray("FURD=1\r\nFURA=2010\r\n") << "inservible" << "le falta el mes";
}

void tst_Arranque::furQueNoEsUnDiaUsaLaFechaPorDefecto()
{
    QFETCH(QByteArray, fur);
    QFETCH(QString, caso);
    QFETCH(QString, porQue);
    Entorno e;
    const QByteArray antes = General("0", fur);
    e.Escribir("General.ini", antes);
    XF::LeerFechaHoy();
    const XF::LecturaGeneral l = XF::LeerGeneral();
    QCOMPARE(Caso(l), caso);
    QCOMPARE(l.PorQue, porQue);
    XF::CargarFUR(l);
    QCOMPARE(QDate(XF::FURA, XF::FURM, XF::FURD), QDate(2010, 6, 1));
    QCOMPARE(e.Leer("General.ini"), antes);
}

void tst_Arranque::textosDeLasSemanas()
{
    Entorno e;
    QByteArray ini = "[Semanas]\r\n";
    for (int w = 0; w <= 50; ++w) {
        const QByteArray n = QByteArray::number(w).rightJustified(2, '0');
        if (w == 3) continue; // first key absent
        ini += "Semana" + n + "=Texto " + QByteArray::number(w) + "\r\n";
    }
    ini += "Semana07b=segunda parte\r\nSemana05b=0\r\nSemana03b=sola\r\nSemana50b=fin\r\n";
    ini += "Semana09b=\r\n";
    // The usual reading rules: any letter case, quotes dropped, the first key and the first
    // section win.
    ini += "SEMANA11B = \"once\" \r\nSEMANA50B=no\r\n[semanas]\r\nSemana49b=no\r\n";
    e.Escribir("Semanas.ini", ini);
    XF::CargarInfoSemanas();
    QCOMPARE(XF::InfoSemana[0], QStringLiteral("Texto 0"));
    QCOMPARE(XF::InfoSemana[7], QStringLiteral("Texto 7 segunda parte"));
    QCOMPARE(XF::InfoSemana[5], QStringLiteral("Texto 5"));
    QCOMPARE(XF::InfoSemana[3], QStringLiteral("0 sola"));
    QCOMPARE(XF::InfoSemana[9], QStringLiteral("Texto 9 "));
    QCOMPARE(XF::InfoSemana[50], QStringLiteral("Texto 50 fin"));
    QCOMPARE(XF::InfoSemana[49], QStringLiteral("Texto 49"));
    QCOMPARE(XF::InfoSemana[11], QStringLiteral("Texto 11 once"));
}

void tst_Arranque::sinSemanasIniCadaTextoEsUnEspacio()
{
    Entorno e;
    XF::CargarInfoSemanas();
    for (const QString& t : XF::InfoSemana) QCOMPARE(t, QStringLiteral(" "));
}

QTEST_GUILESS_MAIN(tst_Arranque)
#include "tst_arranque.moc"
