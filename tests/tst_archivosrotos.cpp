// Start-up against broken or odd profile files: nothing crashes, each case behaves as
// decided, and General.ini is written only for the first-run flag or when the user
// accepts a date, and then as one complete file in the file's own encoding.
#include "tests/ayudas/Ayudas.h"
#include "windows/frmMain.h"
#include "services/XF.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTest>

using Ayudas::ComoUtf16;
using Ayudas::Entorno;
using Ayudas::Texto;
using namespace Qt::StringLiterals;

namespace {

const QByteArray ConFUR = "[General]\r\nPrimeraEjecucion=0\r\n[FUR]\r\nFURD=5\r\nFURM=3\r\nFURA=2010\r\n";
// What accepting 20 June 2010 makes of ConFUR.
const QByteArray ConFURAceptada = "[General]\r\nPrimeraEjecucion=0\r\n[FUR]\r\nFURD=20\r\nFURM=6\r\nFURA=2010\r\n";
// A FUR section that accepting 20 June 2010 appends.
const QByteArray FURNueva = "[FUR]\r\nFURA=2010\r\nFURM=6\r\nFURD=20\r\n";

// Every byte value, CR, LF, brackets and '=' among them; fixed, so each run sees the same.
QByteArray Basura()
{
    QRandomGenerator azar(14);
    QByteArray b(4096, Qt::Uninitialized);
    for (char& c : b) c = char(azar.bounded(256));
    b[0] = 'x'; // not a UTF-16 byte-order mark
    return b;
}

// Lines with '[' inside and '=' before the sections, up to Megas MB.
QByteArray Relleno(int Megas)
{
    const QByteArray linea = "texto [no es cabecera] = valor ; relleno 0123456789 abcdefghij\r\n";
    return linea.repeated(qsizetype(Megas) * 1024 * 1024 / linea.size());
}

QByteArray SemanasCon23(const QByteArray& Lineas)
{
    return Ayudas::SemanasDePrueba().replace("Semana23=Texto de la semana 23\r\n", Lineas);
}

} // namespace

class tst_ArchivosRotos : public QObject {
    Q_OBJECT
private slots:
    void init() { Ayudas::ReiniciarModales(); }
    void cleanup() { QCOMPARE(Ayudas::ModalesNoAbiertos(), 0); }
    void arranque_data();
    void arranque();
};

void tst_ArchivosRotos::arranque_data()
{
    QTest::addColumn<bool>("hayGeneral");
    QTest::addColumn<QByteArray>("general");
    QTest::addColumn<int>("megas");           // of filler before General.ini's text
    QTest::addColumn<bool>("haySemanas");
    QTest::addColumn<QByteArray>("semanas");
    QTest::addColumn<QString>("ventanas");    // opened by the start-up
    QTest::addColumn<QString>("mensaje");     // why the stored date was not used, if it says
    QTest::addColumn<QString>("fur");         // the FUR date the main window shows
    QTest::addColumn<QString>("texto");       // the week's text it shows
    QTest::addColumn<QByteArray>("alArrancar"); // General.ini until a date is accepted
    QTest::addColumn<QByteArray>("aceptada"); // General.ini once 20 June 2010 is accepted

    // Today is 15 August 2010: the default FUR date is 1 June 2010 (week 10), the stored
    // one 5 March 2010 (week 23).
    const QByteArray semanas = Ayudas::SemanasDePrueba();
    const QString porDefecto = u"1 de 6 de 2010"_s, guardada = u"5 de 3 de 2010"_s;
    const QString semana10 = u"Texto de la semana 10"_s, semana23 = u"Texto de la semana 23"_s;
    const auto fila = [&](const char* nombre, const QByteArray& general, const QString& ventanas,
                          const QString& fur, const QByteArray& alArrancar, const QByteArray& aceptada,
                          const QString& mensaje = QString()) {
        QTest::newRow(nombre) << true << general << 0 << true << semanas << ventanas << mensaje << fur
                              << (fur == guardada ? semana23 : semana10) << alArrancar << aceptada;
    };
    const QString noSirve = u"No he podido usar la fecha de tu última regla guardada en el archivo General.ini porque "_s;

    QTest::newRow("General.ini falta: primera vez, la marca lo crea")
        << false << QByteArray() << 0 << true << semanas << "bienvenida FUR" << QString() << porDefecto << semana10
        << QByteArray("[General]\r\nPrimeraEjecucion=0\r\n") << "[General]\r\nPrimeraEjecucion=0\r\n" + FURNueva;
    fila("vacio", "", "FUR", porDefecto, "", FURNueva);
    fila("basura binaria", Basura(), "FUR", porDefecto, Basura(), Basura() + "\r\n" + FURNueva);
    QTest::newRow("50 MB") << true << ConFUR << 50 << true << semanas << "" << QString() << guardada << semana23 << ConFUR
                           << ConFURAceptada;
    // The byte-order mark is part of the first line, as on Windows: "[General]" is no header there.
    fila("UTF-8 con BOM: el suministrado", "\xEF\xBB\xBF[General]\r\nPrimeraEjecucion=1\r\n", "FUR", porDefecto,
         "\xEF\xBB\xBF[General]\r\nPrimeraEjecucion=1\r\n",
         "\xEF\xBB\xBF[General]\r\nPrimeraEjecucion=1\r\n" + FURNueva);
    fila("UTF-8 con BOM: la FUR se lee", "\xEF\xBB\xBF" + ConFUR, "", guardada, "\xEF\xBB\xBF" + ConFUR,
         "\xEF\xBB\xBF" + ConFURAceptada);
    fila("UTF-16 de Notepad", ComoUtf16(QString::fromLatin1(ConFUR)), "", guardada,
         ComoUtf16(QString::fromLatin1(ConFUR)), ComoUtf16(QString::fromLatin1(ConFURAceptada)));
    fila("UTF-16 de Notepad, primera vez", ComoUtf16(u"[General]\r\nPrimeraEjecucion=1\r\n"_s), "bienvenida FUR",
         porDefecto, ComoUtf16(u"[General]\r\nPrimeraEjecucion=0\r\n"_s),
         ComoUtf16(u"[General]\r\nPrimeraEjecucion=0\r\n"_s + QString::fromLatin1(FURNueva)));
    fila("sin [FUR]", "[General]\r\nPrimeraEjecucion=0\r\n", "FUR", porDefecto, "[General]\r\nPrimeraEjecucion=0\r\n",
         "[General]\r\nPrimeraEjecucion=0\r\n" + FURNueva);
    const QByteArray texto = "[General]\r\nPrimeraEjecucion=0\r\n[FUR]\r\nFURD=cinco\r\nFURM=marzo\r\nFURA=2010\r\n";
    fila("claves FUR con texto", texto, "mensaje FUR", porDefecto, texto, ConFURAceptada,
         noSirve + u"su día, «cinco», no es un número."_s);
    const QByteArray treintaYUno = "[General]\r\nPrimeraEjecucion=0\r\n[FUR]\r\nFURD=31\r\nFURM=2\r\nFURA=2010\r\n";
    fila("31 de febrero", treintaYUno, "mensaje FUR", porDefecto, treintaYUno, ConFURAceptada,
         noSirve + u"el 31 de 2 de 2010 no existe en el calendario."_s);
    const QByteArray fuera = "[General]\r\nPrimeraEjecucion=0\r\n[FUR]\r\nFURD=5\r\nFURM=3\r\nFURA=99999\r\n";
    fila("año de mas de 16 bits", fuera, "mensaje FUR", porDefecto, fuera, ConFURAceptada,
         noSirve + u"su año, 99999, es un número demasiado grande."_s);
    // Read as the boxes read a number: "5.0" is day 5.
    const QByteArray decimal = "[General]\r\nPrimeraEjecucion=0\r\n[FUR]\r\nFURD=5.0\r\nFURM=3\r\nFURA=2010\r\n";
    fila("FURD=5.0 escrito a mano", decimal, "", guardada, decimal, ConFURAceptada);
    const QByteArray dosSecciones = ConFUR + "[fur]\r\nFURD=9\r\nFURM=4\r\nFURA=2010\r\n";
    fila("seccion repetida: cuenta la primera", dosSecciones, "", guardada, dosSecciones,
         ConFURAceptada + "[fur]\r\nFURD=9\r\nFURM=4\r\nFURA=2010\r\n");
    const QByteArray dosClaves = "[General]\r\nPrimeraEjecucion=0\r\n[FUR]\r\nFURD=5\r\nfurd=9\r\nFURM=3\r\nFURA=2010\r\n";
    fila("clave repetida: cuenta la primera", dosClaves, "", guardada, dosClaves,
         "[General]\r\nPrimeraEjecucion=0\r\n[FUR]\r\nFURD=20\r\nfurd=9\r\nFURM=6\r\nFURA=2010\r\n");
    const QByteArray marcaTexto = QByteArray(ConFUR).replace("PrimeraEjecucion=0", "PrimeraEjecucion=s\xED");
    fila("PrimeraEjecucion con texto", marcaTexto, "", guardada, marcaTexto,
         QByteArray(ConFURAceptada).replace("PrimeraEjecucion=0", "PrimeraEjecucion=s\xED"));

    const auto filaSemanas = [&](const char* nombre, bool hay, const QByteArray& s, const QString& visto) {
        QTest::newRow(nombre) << true << ConFUR << 0 << hay << s << "" << QString() << guardada << visto << ConFUR
                              << ConFURAceptada;
    };
    filaSemanas("Semanas.ini falta", false, {}, u" "_s);
    filaSemanas("Semanas.ini vacio", true, "", u"0"_s);
    QByteArray largo;
    for (int i = 0; i < 300; ++i) largo += char('a' + i % 26);
    filaSemanas("claves de mas de 254", true,
                SemanasCon23(largo + "=otra\r\nSemana23=" + largo + "\r\nSemana23b=" + largo.toUpper() + "\r\n"),
                QString::fromLatin1(largo.left(254) + ' ' + largo.toUpper().left(254)));
    const QByteArray marcado = "<b>negrita</b> &amp; <a href=\"http://x.test/\">enlace</a><br>\x01\x07\x1B[31m fin";
    filaSemanas("marcado y caracteres de control", true, SemanasCon23("Semana23=" + marcado + "\r\n"),
                QString::fromLatin1(marcado));
}

void tst_ArchivosRotos::arranque()
{
    QFETCH(bool, hayGeneral);
    QFETCH(QByteArray, general);
    QFETCH(int, megas);
    QFETCH(bool, haySemanas);
    QFETCH(QByteArray, semanas);
    QFETCH(QString, ventanas);
    QFETCH(QString, mensaje);
    QFETCH(QString, fur);
    QFETCH(QString, texto);
    QFETCH(QByteArray, alArrancar);
    QFETCH(QByteArray, aceptada);
    const QByteArray relleno = Relleno(megas);

    Ayudas::Escena s(hayGeneral ? std::optional(relleno + general) : std::nullopt, QDate(2010, 8, 15),
                     haySemanas ? std::optional(semanas) : std::nullopt, Ayudas::Arranque::Despues);
    const Entorno& e = s.e;
    frmMain& m = s.m;
    bool cargando = true;
    QStringList abiertas;
    QString dicho;
    QByteArray antesDeAceptar;
    QString vista, textoVisto;
    QStringList cajas;
    // The FUR entry, whoever opened it: what was on show and on disk, then accept 20/6/2010.
    const auto enLaFUR = [&](QWidget* v) {
        if (cargando) abiertas << QStringLiteral("FUR");
        antesDeAceptar = e.Leer("General.ini");
        vista = Texto(&m, "lblFecha01");
        textoVisto = Texto(&m, "txtInfo");
        cajas = Ayudas::Cajas(v);
        Ayudas::TeclearCajas(v, {"20", "6", "2010"});
        Ayudas::Clic(v, "imgAceptar");
    };
    Ayudas::AlAbrirseModal([&](QWidget* v) {
        if (v->inherits("frmFUR")) return enLaFUR(v);
        Ayudas::AlAbrirseModal(enLaFUR);
        if (v->inherits("QMessageBox")) {
            abiertas << QStringLiteral("mensaje");
            dicho = Ayudas::ResponderMensaje(v);
            return;
        }
        abiertas << QStringLiteral("bienvenida");
        Ayudas::Clic(v, "imgAceptar");
    });
    s.Cargar();
    cargando = false;
    QCOMPARE(abiertas.join(u' '), ventanas);
    QCOMPARE(dicho, mensaje);
    if (abiertas.isEmpty()) Ayudas::Clic(&m, "imgFUR");
    QVERIFY(!QApplication::activeModalWidget());

    QVERIFY2(vista.contains(u" fue "_s + fur + u"\r\n"_s), qPrintable(vista));
    QCOMPARE(textoVisto, texto);
    QVERIFY(antesDeAceptar == relleno + alArrancar);
    if (abiertas.contains(u"FUR"_s) && !abiertas.contains(u"bienvenida"_s))
        QCOMPARE(cajas, QStringList({"1", "6", "2010"}));

    // The date accepted is on show and on disk, complete, nothing else changed.
    QVERIFY2(Texto(&m, "lblFecha01").contains(u" fue 20 de 6 de 2010\r\n"_s), qPrintable(Texto(&m, "lblFecha01")));
    QCOMPARE(Texto(&m, "lblFecha02"), u"8+0"_s);
    const QByteArray despues = e.Leer("General.ini");
    QVERIFY2(despues == relleno + aceptada, despues.right(300).toPercentEncoding().constData());
}

QTEST_MAIN(tst_ArchivosRotos)
#include "tst_archivosrotos.moc"
