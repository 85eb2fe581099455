// A FUR from the clinic's date: a scan's date and age, a due date, an IVF transfer. The
// arithmetic against QDate's, the redating thresholds at their edges, and the window
// "Tu fecha según la ecografía" through both ways in (the key dates, where it stores at
// once, and the FUR entry, whose boxes it fills), by mouse and keyboard.
#include "tests/ayudas/Ayudas.h"
#include "layouts/Idioma.h"
#include "services/Datacion.h"
#include "services/XF.h"
#include "windows/frmDatacion.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace XF;

namespace {

QDate Qd(const FechaCalendario& f) { return QDate(f.Anio, f.Mes, f.Dia); }
FechaCalendario Fc(const QDate& d) { return {int16_t(d.day()), int16_t(d.month()), int16_t(d.year())}; }

void Pulsar(Qt::Key Tecla) { QTest::keyClick(QApplication::focusWidget(), Tecla); }
QString Enfocado() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// Fills the window's boxes: the date, then the weeks and days (or the embryo's days).
void Rellenar(QWidget* v, const QStringList& Fecha, const QStringList& Resto = {})
{
    Ayudas::TeclearCajas(v, Fecha);
    for (int i = 0; i < Resto.size(); ++i) {
        QLineEdit* c = Ayudas::Caja(v, 3 + i);
        c->selectAll();
        QTest::keyClicks(c, Resto[i]);
    }
}

const QByteArray General1101 = Ayudas::GeneralConFUR(QDate(2026, 1, 11));
const QDate Hoy(2026, 4, 20);

} // namespace

class tst_Datacion : public QObject {
    Q_OBJECT
private slots:
    void init() { Ayudas::ReiniciarModales(); }
    void cleanup() { QCOMPARE(Ayudas::ModalesNoAbiertos(), 0); }
    void furSegunCadaOrigen_data();
    void furSegunCadaOrigen();
    void diferenciaAdmitidaEnLosBordes();
    void loQueDiceAntesDeGuardar();
    void desdeLasFechasClaveSeGuardaYTodoSigue();
    void desdeLaFURRellenaLasCajas();
    void unaFURTecleadaBorraElOrigen();
    void origenRotoOAjenoSeIgnora();
    void datosMalos_data();
    void datosMalos();
    void guardarQueFallaNoCambiaNada();
    void conElTeclado();
    void inicioDelEmbarazoParaElCalendario();
};

void tst_Datacion::furSegunCadaOrigen_data()
{
    QTest::addColumn<int>("que");
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<int>("semanas");
    QTest::addColumn<int>("dias");
    const int eco = int(OrigenFUR::Ecografia), parto = int(OrigenFUR::FechaDeParto), fiv = int(OrigenFUR::Transferencia);
    QTest::newRow("ecografía 12+3 el 3/4/2026") << eco << QDate(2026, 4, 3) << 12 << 3;
    QTest::newRow("ecografía cruza el año") << eco << QDate(2026, 1, 20) << 8 << 6;
    QTest::newRow("ecografía cruza el 29 de febrero") << eco << QDate(2024, 3, 10) << 4 << 0;
    QTest::newRow("ecografía 42+6") << eco << QDate(2025, 12, 31) << 42 << 6;
    QTest::newRow("parto en año bisiesto") << parto << QDate(2024, 12, 5) << 0 << 0;
    QTest::newRow("parto fin de mes") << parto << QDate(2027, 3, 31) << 0 << 0;
    QTest::newRow("parto con la primera FUR que se acepta") << parto << QDate(1900, 10, 8) << 0 << 0;
    QTest::newRow("parto antes de la primera FUR") << parto << QDate(1900, 10, 7) << 0 << 0;
    QTest::newRow("FIV día 5") << fiv << QDate(2026, 1, 20) << 0 << 5;
    QTest::newRow("FIV día 3 en marzo bisiesto") << fiv << QDate(2028, 3, 2) << 0 << 3;
    QTest::newRow("inseminación") << fiv << QDate(2026, 1, 1) << 0 << 0;
    QTest::newRow("FIV en el último año que se acepta") << fiv << QDate(2500, 12, 31) << 0 << 5;
    QTest::newRow("parto en un año que no se acepta") << parto << QDate(2501, 1, 5) << 0 << 0;
}

void tst_Datacion::furSegunCadaOrigen()
{
    QFETCH(int, que);
    QFETCH(QDate, fecha);
    QFETCH(int, semanas);
    QFETCH(int, dias);
    const OrigenDeLaFUR o{OrigenFUR(que), Fc(fecha), semanas, dias};
    const int atras = que == int(OrigenFUR::Ecografia) ? 7 * semanas + dias
                      : que == int(OrigenFUR::FechaDeParto) ? 280 : 14 + dias;
    const QDate esperada = fecha.addDays(-atras);
    // Both the date typed and the FUR it gives are dates the FUR entry accepts.
    const auto aceptable = [](const QDate& d) { return d >= QDate(1900, 1, 1) && d <= QDate(2500, 12, 31); };
    const bool aceptada = aceptable(fecha) && aceptable(esperada);
    const auto fur = FURDe(o);
    QCOMPARE(fur.has_value(), aceptada);
    if (fur) QCOMPARE(Qd(*fur), esperada);
}

void tst_Datacion::diferenciaAdmitidaEnLosBordes()
{
    // Days at the scan (by the FUR) -> most days of difference that keep the dating.
    const QList<QPair<int, int>> casos{{0, 5},      {8 * 7 + 6, 5},  {9 * 7, 7},       {13 * 7 + 6, 7},
                                       {14 * 7, 7}, {15 * 7 + 6, 7}, {16 * 7, 10},     {21 * 7 + 6, 10},
                                       {22 * 7, 14}, {27 * 7 + 6, 14}, {28 * 7, 21},   {42 * 7 + 6, 21}};
    for (const auto& [edad, umbral] : casos) QCOMPARE(DiferenciaAdmitida(edad), umbral);
    // Out of range for scans, ages still give a band.
    QCOMPARE(DiferenciaAdmitida(-3), 5);
}

void tst_Datacion::loQueDiceAntesDeGuardar()
{
    const FechaCalendario antes{11, 1, 2026};
    // 12+3 on 3 April: FUR 6 January, 5 days earlier; at 11+5 by her FUR the band is 7 days.
    QCOMPARE(ExplicarDatacion({OrigenFUR::Ecografia, {3, 4, 2026}, 12, 3}, antes),
             QStringLiteral("Tu FUR sería el 6 de 1 de 2026: 5 días antes que la que tenías (11 de 1 de 2026), así que "
                            "tus semanas irán 5 días por delante. En una ecografía de esas semanas, la fecha se suele "
                            "corregir solo si la diferencia pasa de 7 días, y aquí no pasa; tu matrona te dirá cuál "
                            "cuenta."));
    // 8 days later than her FUR at the same scan: past the band.
    QVERIFY(ExplicarDatacion({OrigenFUR::Ecografia, {3, 4, 2026}, 10, 4}, antes)
                .contains(QStringLiteral("8 días después que la que tenías (11 de 1 de 2026), así que tus semanas irán "
                                         "8 días por detrás. En una ecografía de esas semanas, la fecha se suele "
                                         "corregir solo si la diferencia pasa de 7 días, y aquí pasa;")));
    // A scan at 8+0 by her FUR: 5 days.
    QVERIFY(ExplicarDatacion({OrigenFUR::Ecografia, {10, 3, 2026}, 8, 3}, {13, 1, 2026}).contains(u"pasa de 5 días"));
    QCOMPARE(ExplicarDatacion({OrigenFUR::FechaDeParto, {18, 10, 2026}, 0, 0}, antes),
             QStringLiteral("Tu FUR sería el 11 de 1 de 2026: la misma que tenías, así que tus fechas no cambian. Usa "
                            "esta fecha si te la han dado tu matrona o tu médico."));
    QVERIFY(ExplicarDatacion({OrigenFUR::Transferencia, {26, 1, 2026}, 0, 5}, antes)
                .startsWith(QStringLiteral("Tu FUR sería el 7 de 1 de 2026: 4 días antes")));
    QVERIFY(ExplicarDatacion({OrigenFUR::Transferencia, {26, 1, 2026}, 0, 5}, antes)
                .endsWith(QStringLiteral("En un embarazo por FIV, las semanas se cuentan desde la transferencia.")));
    QVERIFY(ExplicarDatacion({OrigenFUR::Ecografia, {3, 4, 2026}, 12, 3}, {7, 1, 2026}).contains(u"1 día antes"));
}

void tst_Datacion::desdeLasFechasClaveSeGuardaYTodoSigue()
{
    // She is told "estás de 12+3" at the scan on 3 April; her FUR was 11 January.
    Ayudas::Escena s(General1101, Hoy);
    const QString principalAntes = Ayudas::Texto(&s.m, "lblFecha01");
    s.Abrir("imgFechas", [&](QWidget* f) {
        QCOMPARE(Ayudas::Texto(f, "lblParto02"), QStringLiteral("18 de 10 de 2026"));
        bool abierta = false;
        Ayudas::AlAbrirseModal([&](QWidget* v) {
            abierta = true;
            QVERIFY(qobject_cast<frmDatacion*>(v));
            QCOMPARE(v->size(), QSize(640, 480));
            QCOMPARE(v->windowTitle(), s.m.windowTitle());
            QCOMPARE(v->accessibleName(), QStringLiteral("Tu fecha según la ecografía"));
            QVERIFY(v->findChild<QRadioButton*>("optEcografia")->isChecked());
            // The scan's date is today's until she types it.
            QCOMPARE(Ayudas::Cajas(v), (QStringList{"20", "4", "2026"}));
            Rellenar(v, {"3", "4", "2026"}, {"12", "3"});
            // Nothing is stored before she has seen what it gives.
            Ayudas::Clic(v, "imgUsar");
            QVERIFY(v->isVisible());
            QVERIFY(Ayudas::Texto(v, "lblResultado").startsWith(u"Tu FUR sería el 6 de 1 de 2026: 5 días antes"));
            QCOMPARE(s.e.Leer("General.ini"), General1101);
            Ayudas::Clic(v, "imgUsar");
        });
        Ayudas::Clic(f, "imgCorregir");
        QVERIFY(abierta);
        // The window's dates follow.
        QCOMPARE(Ayudas::Texto(f, "lblParto02"), QStringLiteral("13 de 10 de 2026"));
        QVERIFY(Ayudas::Texto(f, "lblNota").contains(u"FUR corregida por la ecografía del 3 de 4 de 2026"));
        QCOMPARE(Ayudas::NoCabe(f->findChild<QLabel*>("lblNota")), QString());
        Ayudas::Clic(f, "imgAceptar");
    });
    QCOMPARE(FURD, 6);
    QCOMPARE(FURM, 1);
    QCOMPARE(FURA, 2026);
    // One write: the three keys where they were, the origin in a section of its own.
    QCOMPARE(s.e.Leer("General.ini"),
             QByteArray(General1101).replace("FURD=11", "FURD=6") +
                 "[Datacion]\r\nOrigen=ecografia\r\nFechaD=3\r\nFechaM=4\r\nFechaA=2026\r\nSemanas=12\r\nDias=3\r\n");
    QVERIFY(Ayudas::Texto(&s.m, "lblFecha01") != principalAntes);
    QVERIFY(Ayudas::Texto(&s.m, "lblFecha01").contains(u"fue 6 de 1 de 2026"));
    QCOMPARE(Ayudas::Texto(&s.m, "lblFecha02"), QStringLiteral("14+6"));
    const auto origen = LeerOrigenFUR();
    QVERIFY(origen);
    QCOMPARE(*origen, (OrigenDeLaFUR{OrigenFUR::Ecografia, {3, 4, 2026}, 12, 3}));
}

void tst_Datacion::desdeLaFURRellenaLasCajas()
{
    Ayudas::Escena s(General1101, Hoy);
    s.Abrir("imgFUR", [&](QWidget* f) {
        Ayudas::AlAbrirseModal([&](QWidget* v) {
            // IVF: a day-5 embryo transferred on 20 January.
            QTest::mouseClick(v->findChild<QRadioButton*>("optFIV"), Qt::LeftButton, {}, QPoint(8, 10));
            QVERIFY(v->findChild<QRadioButton*>("optFIV")->isChecked());
            QVERIFY(!Ayudas::Caja(v, 4)->isVisible());
            QCOMPARE(Ayudas::Caja(v, 3)->accessibleName(), QStringLiteral("Días del embrión"));
            Rellenar(v, {"20", "1", "2026"}, {"5"});
            Ayudas::Clic(v, "imgCalcular");
            QVERIFY(Ayudas::Texto(v, "lblResultado").startsWith(u"Tu FUR sería el 1 de 1 de 2026: 10 días antes"));
            Ayudas::Clic(v, "imgUsar");
        });
        Ayudas::Clic(f, "lblDatacion");
        // The FUR entry's boxes hold it; nothing is stored until she accepts.
        QCOMPARE(Ayudas::Cajas(f), (QStringList{"1", "1", "2026"}));
        QCOMPARE(s.e.Leer("General.ini"), General1101);
        Ayudas::Clic(f, "imgAceptar");
    });
    QVERIFY(s.e.Leer("General.ini").contains("[FUR]\r\nFURD=1\r\nFURM=1\r\nFURA=2026\r\n"));
    const auto origen = LeerOrigenFUR();
    QVERIFY(origen);
    QCOMPARE(*origen, (OrigenDeLaFUR{OrigenFUR::Transferencia, {20, 1, 2026}, 0, 5}));

    // Cancelled, it leaves the FUR entry as it was.
    s.Abrir("imgFUR", [&](QWidget* f) {
        Ayudas::AlAbrirseModal([&](QWidget* v) { Ayudas::Clic(v, "imgCancelar"); });
        Ayudas::Clic(f, "lblDatacion");
        QCOMPARE(Ayudas::Cajas(f), (QStringList{"1", "1", "2026"}));
        Ayudas::Clic(f, "imgCancelar");
    });
}

void tst_Datacion::unaFURTecleadaBorraElOrigen()
{
    Ayudas::Escena s(General1101, Hoy);
    FURD = 6;
    QVERIFY(GuardarFURConOrigen(OrigenDeLaFUR{OrigenFUR::Ecografia, {3, 4, 2026}, 12, 3}));
    QVERIFY(LeerOrigenFUR());
    // From the FUR entry, the clinic's date typed over: her own.
    s.Abrir("imgFUR", [&](QWidget* f) {
        Ayudas::TeclearCajas(f, {"8", "1", "2026"});
        Ayudas::Clic(f, "imgAceptar");
    });
    QVERIFY(!LeerOrigenFUR());
    QVERIFY(s.e.Leer("General.ini").contains("[Datacion]\r\nOrigen=\r\n"));
    s.Abrir("imgFechas", [&](QWidget* f) {
        QVERIFY(!Ayudas::Texto(f, "lblNota").contains(u"corregida"));
        Ayudas::Clic(f, "imgAceptar");
    });
}

void tst_Datacion::origenRotoOAjenoSeIgnora()
{
    const QByteArray base = Ayudas::GeneralConFUR(QDate(2026, 1, 6));
    const QList<QByteArray> rotos{
        "Origen=ecografia\r\nFechaD=3\r\nFechaM=4\r\nFechaA=2026\r\nSemanas=12\r\nDias=3\r\n", // the valid one
        "Origen=satelite\r\nFechaD=3\r\nFechaM=4\r\nFechaA=2026\r\nSemanas=12\r\nDias=3\r\n",
        "Origen=ecografia\r\nFechaD=31\r\nFechaM=2\r\nFechaA=2026\r\nSemanas=12\r\nDias=3\r\n",
        "Origen=ecografia\r\nFechaD=3\r\nFechaM=4\r\nFechaA=2026\r\nSemanas=12\r\nDias=9\r\n",
        "Origen=ecografia\r\nFechaD=3\r\nFechaM=4\r\nFechaA=2026\r\nSemanas=doce\r\nDias=3\r\n",
        "Origen=ecografia\r\nFechaD=4\r\nFechaM=4\r\nFechaA=2026\r\nSemanas=12\r\nDias=3\r\n", // another FUR
        "Origen=transferencia\r\nFechaD=22\r\nFechaM=1\r\nFechaA=2026\r\nSemanas=0\r\nDias=2\r\n",
        "Origen=ecografia\r\nFechaD=3\r\nFechaM=4\r\nFechaA=2026\r\nSemanas=99999\r\n",
    };
    for (qsizetype i = 0; i < rotos.size(); ++i) {
        Ayudas::Escena s(base + "[Datacion]\r\n" + rotos[i], Hoy);
        QCOMPARE(LeerOrigenFUR().has_value(), i == 0);
        QCOMPARE(Ayudas::Texto(&s.m, "lblFecha02"), QStringLiteral("14+6"));
    }
}

void tst_Datacion::datosMalos_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QStringList>("cajas");
    QTest::addColumn<QString>("mensaje");
    const QString fecha = QStringLiteral("No has introducido una fecha válida");
    QTest::newRow("31 de abril") << "optEcografia" << QStringList{"31", "4", "2026", "12", "3"} << fecha;
    QTest::newRow("año vacío") << "optParto" << QStringList{"1", "10", ""} << fecha;
    QTest::newRow("año de 5 cifras") << "optFIV" << QStringList{"1", "1", "4e4", "5"} << fecha;
    QTest::newRow("3 semanas") << "optEcografia" << QStringList{"3", "4", "2026", "3", "6"}
                               << "Las semanas que te dieron en la ecografía deben ir de 4 a 42.";
    QTest::newRow("43 semanas") << "optEcografia" << QStringList{"3", "4", "2026", "43", "0"}
                                << "Las semanas que te dieron en la ecografía deben ir de 4 a 42.";
    QTest::newRow("semanas vacías") << "optEcografia" << QStringList{"3", "4", "2026", "", "0"}
                                    << "Las semanas que te dieron en la ecografía deben ir de 4 a 42.";
    QTest::newRow("7 días") << "optEcografia" << QStringList{"3", "4", "2026", "12", "7"} << "Los días deben ir de 0 a 6.";
    QTest::newRow("ecografía mañana") << "optEcografia" << QStringList{"21", "4", "2026", "12", "3"}
                                      << "La fecha de la ecografía no puede ser posterior a hoy.";
    QTest::newRow("embrión de 4 días") << "optFIV" << QStringList{"20", "1", "2026", "4"}
                                       << "Los días del embrión deben ser 3 o 5, o 0 si fue una inseminación.";
    QTest::newRow("transferencia mañana") << "optFIV" << QStringList{"21", "4", "2026", "5"}
                                          << "La fecha de la transferencia no puede ser posterior a hoy.";
    QTest::newRow("parto que da una FUR futura") << "optParto" << QStringList{"1", "3", "2027"}
                                                 << "Con esos datos tu FUR no corresponde a un embarazo actual: revisa las fechas.";
    QTest::newRow("ecografía de hace dos años") << "optEcografia" << QStringList{"3", "4", "2024", "12", "3"}
                                                << "Con esos datos tu FUR no corresponde a un embarazo actual: revisa las fechas.";
    QTest::newRow("FUR antes de 1900") << "optParto" << QStringList{"7", "10", "1900"}
                                       << "Con esos datos tu FUR quedaría fuera de las fechas que puedo contar.";
}

void tst_Datacion::datosMalos()
{
    QFETCH(QString, modo);
    QFETCH(QStringList, cajas);
    QFETCH(QString, mensaje);
    Ayudas::Escena s(General1101, Hoy);
    s.Abrir("imgFechas", [&](QWidget* f) {
        Ayudas::AlAbrirseModal([&](QWidget* v) {
            v->findChild<QRadioButton*>(modo)->click();
            Rellenar(v, cajas.mid(0, 3), cajas.mid(3));
            // Both buttons say the same, and nothing is shown or stored.
            QCOMPARE(Ayudas::ClicConMensaje(v, "imgCalcular"), mensaje);
            QCOMPARE(Ayudas::ClicConMensaje(v, "imgUsar"), mensaje);
            QVERIFY(!v->findChild<QLabel*>("lblResultado")->isVisible());
            QVERIFY(v->isVisible());
            Ayudas::Clic(v, "imgCancelar");
        });
        Ayudas::Clic(f, "imgCorregir");
        Ayudas::Clic(f, "imgAceptar");
    });
    QCOMPARE(s.e.Leer("General.ini"), General1101);
    QCOMPARE(FURD, 11);
}

void tst_Datacion::guardarQueFallaNoCambiaNada()
{
#ifndef Q_OS_UNIX
    QSKIP("permission bits do not take writing away on Windows");
#else
    Ayudas::Escena s(General1101, Hoy);
    QVERIFY(QFile::setPermissions(s.e.Ruta("General.ini"), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    Ayudas::SinSaltarPermisos usuario;
    QVERIFY(usuario.Activo());
    QString mensaje;
    s.Abrir("imgFechas", [&](QWidget* f) {
        Ayudas::AlAbrirseModal([&](QWidget* v) {
            Rellenar(v, {"3", "4", "2026"}, {"12", "3"});
            Ayudas::Clic(v, "imgCalcular");
            mensaje = Ayudas::ClicConMensaje(v, "imgUsar");
        });
        Ayudas::Clic(f, "imgCorregir");
        Ayudas::Clic(f, "imgAceptar");
    });
    QCOMPARE(mensaje, QStringLiteral("No he podido guardar la fecha en el archivo General.ini: el archivo es de solo "
                                     "lectura.\r\nLa usaré mientras el programa siga abierto, pero la próxima vez que "
                                     "lo abras volverá a aparecer la fecha guardada antes, el 11 de 1 de 2026."));
    QCOMPARE(s.e.Leer("General.ini"), General1101);
    QFile::setPermissions(s.e.Ruta("General.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
}

void tst_Datacion::conElTeclado()
{
    Ayudas::Escena s(General1101, Hoy);
    s.Abrir("imgFechas", [&](QWidget* f) {
        Ayudas::AlAbrirseModal([&](QWidget* v) {
            QTRY_COMPARE(Enfocado(), QStringLiteral("txtFecha_0"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(Enfocado(), QStringLiteral("optEcografia"));
            // The ways are one stop: the arrows choose, a screen reader hears which.
            Pulsar(Qt::Key_Right);
            QCOMPARE(Enfocado(), QStringLiteral("optParto"));
            QVERIFY(v->findChild<QRadioButton*>("optParto")->isChecked());
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(v->findChild<QWidget*>("optParto"));
            QCOMPARE(i->role(), QAccessible::RadioButton);
            QVERIFY(i->state().checked);
            QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Fecha probable de parto"));
            QVERIFY(!Ayudas::Caja(v, 3)->isVisible());
            QStringList cadena{Enfocado()};
            for (int n = 0; n < 6; ++n) {
                Pulsar(Qt::Key_Tab);
                cadena << Enfocado();
            }
            QCOMPARE(cadena, (QStringList{"optParto", "txtFecha_0", "txtFecha_1", "txtFecha_2", "imgCalcular", "imgUsar",
                                          "imgCancelar"}));
            // Enter in a box calculates, and the result takes the focus to be read.
            Ayudas::TeclearCajas(v, {"13", "10", "2026"});
            QTest::keyClick(Ayudas::Caja(v, 2), Qt::Key_Return);
            QCOMPARE(Enfocado(), QStringLiteral("lblResultado"));
            QVERIFY(Ayudas::Texto(v, "lblResultado").startsWith(u"Tu FUR sería el 6 de 1 de 2026"));
            Pulsar(Qt::Key_Tab);
            QCOMPARE(Enfocado(), QStringLiteral("imgUsar"));
            // Escape is Cancelar.
            Pulsar(Qt::Key_Escape);
            QVERIFY(!v->isVisible());
        });
        Ayudas::Clic(f, "imgCorregir");
        Ayudas::Clic(f, "imgAceptar");
    });
    QCOMPARE(s.e.Leer("General.ini"), General1101);
}

void tst_Datacion::inicioDelEmbarazoParaElCalendario()
{
    // The calendar's events belong to the first FUR a file was made for, while the FUR
    // stays within 50+6 of it.
    Ayudas::Escena s(Ayudas::GeneralConFUR(QDate(2026, 6, 1)), QDate(2026, 8, 1));
    QCOMPARE(Qd(InicioDelEmbarazo()), QDate(2026, 6, 1));
    RecordarInicioDelEmbarazo(InicioDelEmbarazo());
    FURD = 3;
    QCOMPARE(Qd(InicioDelEmbarazo()), QDate(2026, 6, 1));
    FURD = 1, FURM = 6, FURA = 2027; // 365 days on: another pregnancy
    QCOMPARE(Qd(InicioDelEmbarazo()), QDate(2027, 6, 1));
    FURD = 22, FURM = 5, FURA = 2027; // 50+6 on: still this one
    QCOMPARE(Qd(InicioDelEmbarazo()), QDate(2026, 6, 1));
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (!Idioma::TraducirQt(app)) return 1;
    tst_Datacion t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_datacion.moc"
