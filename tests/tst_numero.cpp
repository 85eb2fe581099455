// Reading a number from a date box.
#include "services/XF.h"

#include <QTest>

using XF::Redondeo;

class tst_Numero : public QObject {
    Q_OBJECT
private slots:
    void leerNumero_data();
    void leerNumero();
};

// Each text is read twice, once rounding down and once rounding half to even. The rows show that
// blanks anywhere are skipped, that reading stops at the first character that cannot continue a
// number ("7x", "1.5.3", "3,5"), and that D works as an exponent like e.
void tst_Numero::leerNumero_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("abajo");  // rounding down; 99999 = unusable
    QTest::addColumn<int>("alPar");  // rounding half to even
    QTest::newRow("vacio") << "" << 0 << 0;
    QTest::newRow("07") << "07" << 7 << 7;
    QTest::newRow("7x") << "7x" << 7 << 7;
    QTest::newRow("blanco 7") << " 7" << 7 << 7;
    QTest::newRow("blancos dentro") << "1 9\t8\n5" << 1985 << 1985;
    QTest::newRow("19e2") << "19e2" << 1900 << 1900;
    QTest::newRow("19D2") << "19D2" << 1900 << 1900;
    QTest::newRow("exponente sin cifras") << "7e" << 7 << 7;
    QTest::newRow("exponente con signo") << "5e+1" << 50 << 50;
    QTest::newRow("letras") << "abc" << 0 << 0;
    QTest::newRow("solo signo") << "-" << 0 << 0;
    QTest::newRow("punto") << "." << 0 << 0;
    QTest::newRow("2.5") << "2.5" << 2 << 2;
    QTest::newRow("3.5") << "3.5" << 3 << 4;
    QTest::newRow(".5") << ".5" << 0 << 0;
    QTest::newRow("1.5.3") << "1.5.3" << 1 << 2;
    // -0.5 rounds down to -1 but half to even to 0. Likewise 32767.5 rounds down to 32767 but half
    // to even to 32768, which is past 32767 and so unusable.
    QTest::newRow("negativo") << "-0.5" << -1 << 0;
    QTest::newRow("+4") << "+4" << 4 << 4;
    QTest::newRow("limite") << "32767" << 32767 << 32767;
    QTest::newRow("32767.5") << "32767.5" << 32767 << 99999;
    QTest::newRow("-32768") << "-32768" << -32768 << -32768;
    QTest::newRow("4e4") << "4e4" << 99999 << 99999;
    QTest::newRow("9e9") << "9e9" << 99999 << 99999;
    QTest::newRow("1e999") << "1e999" << 99999 << 99999;
    QTest::newRow("1e-999") << "1e-999" << 0 << 0;
    QTest::newRow("coma") << "3,5" << 3 << 3;
    // Beyond a double's range, the size of the number decides, not the exponent's sign.
    QTest::newRow("enorme con exponente negativo") << "1" + QString(400, u'0') + "e-1" << 99999 << 99999;
    QTest::newRow("diminuto con exponente positivo") << "0." + QString(400, u'0') + "1e5" << 0 << 0;
    QTest::newRow("diminuto negativo") << "-0." + QString(400, u'0') + "1" << 0 << 0;
    QTest::newRow("subnormal negativo") << "-4e-320" << -1 << 0;
}

void tst_Numero::leerNumero()
{
    QFETCH(QString, texto);
    QFETCH(int, abajo);
    QFETCH(int, alPar);
    const auto a = XF::LeerNumero(texto, Redondeo::HaciaAbajo);
    const auto p = XF::LeerNumero(texto, Redondeo::AlPar);
    // An empty result maps to 99999, which no accepted value reaches, since the rows accept
    // nothing above 32767. This lets a rejection sit in an int column.
    QCOMPARE(a ? int(*a) : 99999, abajo);
    QCOMPARE(p ? int(*p) : 99999, alPar);
}

QTEST_GUILESS_MAIN(tst_Numero)
#include "tst_numero.moc"
