// The key dates of a pregnancy, checked against QDate's own day arithmetic and a plain
// day-by-day walk for the flu season, for FUR dates at the edges of the calendar.
#include "calendar/FechasClave.h"
#include "services/TextosFechasClave.h"

#include <QDate>
#include <QTest>

#include <algorithm>

using namespace XF;

namespace {

// QDate has no year 0: its year -1 is the astronomical year 0.
QDate Fecha(int Dia, int Mes, int Anio) { return QDate(Anio <= 0 ? Anio - 1 : Anio, Mes, Dia); }
FechaAmplia Amplia(const QDate& d)
{
    return {d.day(), d.month(), d.year() < 0 ? d.year() + 1 : d.year()};
}

// weeks+days after the FUR, both days included, as a midwife counts them.
struct Esperada {
    FechaClave Que;
    int SemDesde, DiaDesde, SemHasta, DiaHasta;
};
// "Between weeks X and Y" runs to the last day of week Y; the whooping-cough vaccine and
// term run to 41+6, for as long as they apply.
const Esperada Tabla[] = {
    {FechaClave::PrimeraVisita, 0, 0, 9, 6},
    {FechaClave::EcografiaPrimerTrimestre, 11, 0, 13, 6},
    {FechaClave::EcografiaMorfologica, 18, 0, 21, 6},
    {FechaClave::PruebaOSullivan, 24, 0, 28, 6},
    {FechaClave::VacunaTosferina, 27, 0, 41, 6},
    {FechaClave::InmunoglobulinaAntiD, 28, 0, 28, 6},
    {FechaClave::EcografiaTercerTrimestre, 32, 0, 36, 6},
    {FechaClave::CultivoEstreptococo, 35, 0, 37, 6},
    {FechaClave::EmbarazoATermino, 37, 0, 41, 6},
    {FechaClave::FechaProbableDeParto, 40, 0, 40, 0},
    {FechaClave::InduccionDelParto, 41, 0, 41, 6},
};

const PlazoClave& Fila(const std::vector<PlazoClave>& r, FechaClave Que)
{
    return *std::find_if(r.begin(), r.end(), [&](const PlazoClave& p) { return p.Que == Que; });
}

} // namespace

class tst_FechasClave : public QObject {
    Q_OBJECT
private slots:
    void fechasDeCadaFila_data();
    void fechasDeCadaFila();
    void gripeDesdeQueSePuedeSaber_data();
    void gripeDesdeQueSePuedeSaber();
    void textosComoLosEscribeElPrograma();
    void conversionesDeIdaYVuelta();
};

void tst_FechasClave::fechasDeCadaFila_data()
{
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("a");
    QTest::newRow("29 feb 2024") << 29 << 2 << 2024;
    QTest::newRow("29 feb 2000") << 29 << 2 << 2000;
    QTest::newRow("31 dic 2025") << 31 << 12 << 2025;
    QTest::newRow("1 ene 2026") << 1 << 1 << 2026;
    QTest::newRow("15 mar 2026") << 15 << 3 << 2026;
    QTest::newRow("30 sep 2026") << 30 << 9 << 2026;
    QTest::newRow("1 oct 2026") << 1 << 10 << 2026;
    QTest::newRow("1 feb 2026") << 1 << 2 << 2026;
    QTest::newRow("15 ene 2026") << 15 << 1 << 2026;
    QTest::newRow("31 ene 2026") << 31 << 1 << 2026;
    QTest::newRow("25 dic 2099, hacia el 2100 no bisiesto") << 25 << 12 << 2099;
    QTest::newRow("1 ene 1900, la primera FUR que se teclea") << 1 << 1 << 1900;
    QTest::newRow("31 dic 2500, la última que se teclea") << 31 << 12 << 2500;
    QTest::newRow("31 dic 32767, la última guardada a mano") << 31 << 12 << 32767;
    QTest::newRow("1 ene -32767, la primera guardada a mano") << 1 << 1 << -32767;
}

void tst_FechasClave::fechasDeCadaFila()
{
    QFETCH(int, d);
    QFETCH(int, m);
    QFETCH(int, a);
    const QDate fur = Fecha(d, m, a);
    QVERIFY(fur.isValid());
    const std::vector<PlazoClave> r = CalcularFechasClave(int16_t(d), int16_t(m), int16_t(a));

    QCOMPARE(r.size(), std::size(Tabla) + 1);
    for (size_t i = 1; i < r.size(); ++i) QVERIFY(r[i - 1].DiaDesde <= r[i].DiaDesde);
    for (const Esperada& e : Tabla) {
        const PlazoClave& p = Fila(r, e.Que);
        QCOMPARE(p.Desde, Amplia(fur.addDays(7 * e.SemDesde + e.DiaDesde)));
        QCOMPARE(p.Hasta, Amplia(fur.addDays(7 * e.SemHasta + e.DiaHasta)));
        QCOMPARE(p.DiaDesde, 7 * e.SemDesde + e.DiaDesde);
        QCOMPARE(p.DiaHasta, 7 * e.SemHasta + e.DiaHasta);
    }
    QCOMPARE(Fila(r, FechaClave::FechaProbableDeParto).Desde, Amplia(fur.addDays(280)));

    // Flu: the first day from 4+0 to the due date in October to January, walked day by
    // day; it runs to 31 January or the due date.
    const PlazoClave& gripe = Fila(r, FechaClave::VacunaGripe);
    QDate primero;
    for (QDate x = fur.addDays(28); x <= fur.addDays(280); x = x.addDays(1))
        if (x.month() >= 10 || x.month() == 1) {
            primero = x;
            break;
        }
    QVERIFY(primero.isValid());
    QCOMPARE(gripe.Desde, Amplia(primero));
    QCOMPARE(gripe.DiaDesde, fur.daysTo(primero));
    QDate ultimo = primero;
    while (ultimo < fur.addDays(280) && (ultimo.addDays(1).month() >= 10 || ultimo.addDays(1).month() == 1))
        ultimo = ultimo.addDays(1);
    QCOMPARE(gripe.Hasta, Amplia(ultimo));
}

void tst_FechasClave::gripeDesdeQueSePuedeSaber_data()
{
    QTest::addColumn<QDate>("fur");
    QTest::addColumn<QDate>("desde");
    QTest::addColumn<QDate>("hasta");
    // Her weeks 37 to 40 fall in October 2026, not before conception in January.
    QTest::newRow("FUR 15/1/2026") << QDate(2026, 1, 15) << QDate(2026, 10, 1) << QDate(2026, 10, 22);
    QTest::newRow("FUR 31/1/2026") << QDate(2026, 1, 31) << QDate(2026, 10, 1) << QDate(2026, 11, 7);
    // 4+0 on 29 January: the end of one campaign comes first, though the next one also
    // falls before the due date.
    QTest::newRow("FUR 1/1/2026, dos campañas") << QDate(2026, 1, 1) << QDate(2026, 1, 29) << QDate(2026, 1, 31);
    // 4+0 on 1 February: the whole of the pregnancy's first months out of season.
    QTest::newRow("FUR 4/1/2026") << QDate(2026, 1, 4) << QDate(2026, 10, 1) << QDate(2026, 10, 11);
    QTest::newRow("FUR 3/9/2026, en campaña") << QDate(2026, 9, 3) << QDate(2026, 10, 1) << QDate(2027, 1, 31);
}

void tst_FechasClave::gripeDesdeQueSePuedeSaber()
{
    QFETCH(QDate, fur);
    QFETCH(QDate, desde);
    QFETCH(QDate, hasta);
    const auto filas = CalcularFechasClave(int16_t(fur.day()), int16_t(fur.month()), int16_t(fur.year()));
    const PlazoClave& gripe = Fila(filas, FechaClave::VacunaGripe);
    QCOMPARE(gripe.Desde, Amplia(desde));
    QCOMPARE(gripe.Hasta, Amplia(hasta));
    QVERIFY(gripe.DiaDesde >= 28);
}

void tst_FechasClave::textosComoLosEscribeElPrograma()
{
    const std::vector<PlazoClave> r = CalcularFechasClave(29, 2, 2024);
    const struct {
        FechaClave Que;
        const char* Semanas;
        const char* Fechas;
    } casos[] = {
        {FechaClave::PrimeraVisita, "antes de la 10+0", "antes del 9 de 5 de 2024"},
        {FechaClave::EcografiaPrimerTrimestre, "11+0 a 13+6", "del 16 de 5 de 2024 al 5 de 6 de 2024"},
        {FechaClave::InmunoglobulinaAntiD, "28+0 a 28+6", "del 12 de 9 de 2024 al 18 de 9 de 2024"},
        {FechaClave::VacunaTosferina, "desde la 27+0", "desde el 5 de 9 de 2024"},
        {FechaClave::FechaProbableDeParto, "40+0", "5 de 12 de 2024"},
        {FechaClave::InduccionDelParto, "41+0 a 41+6", "del 12 de 12 de 2024 al 18 de 12 de 2024"},
        {FechaClave::VacunaGripe, "desde la 30+5", "desde el 1 de 10 de 2024"},
    };
    for (const auto& c : casos) {
        const auto p = std::find_if(r.begin(), r.end(), [&](const PlazoClave& x) { return x.Que == c.Que; });
        QVERIFY(p != r.end());
        QCOMPARE(TextoSemanas(*p), QString::fromUtf8(c.Semanas));
        QCOMPARE(TextoFechas(*p), QString::fromUtf8(c.Fechas));
    }
    // Every row has its title and one sentence, each its own.
    QSet<QString> titulos, cortos;
    for (int i = 0; i < NumFechasClave; ++i) {
        const auto q = static_cast<FechaClave>(i);
        titulos.insert(TituloClave(q));
        cortos.insert(NombreCortoClave(q));
        QVERIFY(DescripcionClave(q).endsWith(u'.'));
    }
    QCOMPARE(titulos.size(), NumFechasClave);
    QCOMPARE(cortos.size(), NumFechasClave);
    QCOMPARE(TituloClave(FechaClave::FechaProbableDeParto), QStringLiteral("Fecha probable de parto"));
}

void tst_FechasClave::conversionesDeIdaYVuelta()
{
    // Against QDate's Julian days over the whole 16-bit range and past it.
    const qint64 epoca = QDate(1970, 1, 1).toJulianDay();
    for (qint64 jd = Fecha(1, 1, -32768).toJulianDay(); jd <= Fecha(31, 12, 32800).toJulianDay(); jd += 997) {
        const QDate q = QDate::fromJulianDay(jd);
        const FechaAmplia f = FechaDesdeEpoca(jd - epoca);
        QCOMPARE(f, Amplia(q));
        QCOMPARE(DiasDesdeEpoca(f.Dia, f.Mes, f.Anio), jd - epoca);
    }
}

QTEST_APPLESS_MAIN(tst_FechasClave)
#include "tst_fechasclave.moc"
