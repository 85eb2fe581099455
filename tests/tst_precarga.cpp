// Pictures decoded on the second thread at start-up: each is handed over once and is the
// same picture the window would read itself; the main window takes exactly the ones it
// shows; reading them loads no image decoder but the JPEG one.
#include "tests/ayudas/Ayudas.h"
#include "layouts/Aspecto.h"
#include "pictures/Precarga.h"
#include "windows/frmMain.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QtTest>

class tst_Precarga : public QObject {
    Q_OBJECT

private slots:
    void SoloSeCarganLosDecodificadoresNombrados();
    void CadaDibujoSeEntregaUnaVez();
    void LaPrincipalTomaLosQueMuestra();
    void PintarLaVentanaNoArrancaHilos();
};

namespace {
// Threads of this process with the name Qt gives to the threads of its pools.
int HilosDeReserva()
{
    int n = 0;
    for (const QFileInfo& t : QDir(QStringLiteral("/proc/self/task")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile nombre(t.filePath() + QStringLiteral("/comm"));
        if (nombre.open(QIODevice::ReadOnly) && nombre.readAll().startsWith("Thread (pooled)")) ++n;
    }
    return n;
}

// Runs the current test function again, alone, in a new process of this program: for the
// checks that need a process where nothing has read a picture or painted yet, whatever
// ran before them here. Empty when it passed there, else what it printed.
const char* const Solo = "LUNAVELA_PRUEBA_SOLA";
QString EnUnProcesoNuevo()
{
    QProcess hijo;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(Solo), QStringLiteral("1"));
    hijo.setProcessEnvironment(entorno);
    hijo.setProcessChannelMode(QProcess::MergedChannels);
    hijo.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(QTest::currentTestFunction())});
    if (!hijo.waitForFinished(120000)) return QStringLiteral("the new process did not end");
    if (hijo.exitStatus() == QProcess::NormalExit && hijo.exitCode() == 0) return {};
    return QString::fromLocal8Bit(hijo.readAll());
}
} // namespace

void tst_Precarga::CadaDibujoSeEntregaUnaVez()
{
    const QStringList rutas{QStringLiteral(":/puntero.ico"), QStringLiteral(":/fondo.jpg"),
                            QStringLiteral(":/botonAceptar.jpg")};
    {
        Dibujos::Precarga precarga(rutas);
        QCOMPARE(Dibujos::Precarga::Activa(), &precarga);
        // Taken out of order: the last one first.
        for (const QString& r : {rutas[2], rutas[0], rutas[1]}) {
            const std::optional<QImage> i = precarga.Tomar(r);
            QVERIFY2(i && !i->isNull(), qPrintable(r));
            QCOMPARE(*i, QImage(r));
            QVERIFY(!precarga.Tomar(r));
        }
        QVERIFY(!precarga.Tomar(QStringLiteral(":/logoLunavela.jpg")));
    }
    QCOMPARE(Dibujos::Precarga::Activa(), nullptr);
    // Destroyed with pictures nobody took: the thread is joined, nothing leaks.
    Dibujos::Precarga sinTomar(rutas);
}

void tst_Precarga::LaPrincipalTomaLosQueMuestra()
{
    QStringList vistos{QStringLiteral("fondo.jpg")};
    Dibujos::Precarga precarga(Aspecto::ImagenesDeArranque(frmMain::Imagenes()));
    Ayudas::Escena s(Ayudas::GeneralConFUR(QDate(2010, 6, 1)), QDate(2010, 8, 15), std::nullopt,
                     Ayudas::Arranque::Despues);
    frmMain& principal = s.m;
    // The logo and every picture button.
    for (const QWidget* w : principal.findChildren<QWidget*>())
        if (const QVariant i = w->property("imagen"); i.isValid()) vistos << i.toString();
    const QStringList pedidos = frmMain::Imagenes();
    QCOMPARE(QSet<QString>(pedidos.cbegin(), pedidos.cend()), QSet<QString>(vistos.cbegin(), vistos.cend()));
    for (const QString& n : pedidos)
        QVERIFY2(!precarga.Tomar(Aspecto::RutaImagen(n)), qPrintable(n + " was decoded and never shown"));
    QCOMPARE(Aspecto::Fondo(&principal).toImage(), QImage(QStringLiteral(":/fondo.jpg")));
}

void tst_Precarga::PintarLaVentanaNoArrancaHilos()
{
#ifndef Q_OS_LINUX
    QSKIP("reads /proc/self/task");
#endif
    if (!qEnvironmentVariableIsSet(Solo)) {
        QCOMPARE(EnUnProcesoNuevo(), QString());
        return;
    }
    // The window-sized picture behind the controls is copied, not filled span by span:
    // such fills are split across painting threads, which then stay half a minute.
    QCOMPARE(HilosDeReserva(), 0);
    Ayudas::Escena s(Ayudas::GeneralConFUR(QDate(2010, 6, 1)), QDate(2010, 8, 15));
    frmMain& principal = s.m;
    QVERIFY(QTest::qWaitForWindowExposed(&principal));
    principal.repaint();
    QCoreApplication::processEvents();
    QCOMPARE(HilosDeReserva(), 0);
    const QImage vista = principal.grab().toImage();
    QCOMPARE(vista.pixel(5, 5), QImage(QStringLiteral(":/fondo.jpg")).pixel(5, 5));
}

void tst_Precarga::SoloSeCarganLosDecodificadoresNombrados()
{
#ifndef Q_OS_LINUX
    QSKIP("reads /proc/self/maps");
#endif
    if (!qEnvironmentVariableIsSet(Solo)) {
        QCOMPARE(EnUnProcesoNuevo(), QString());
        return;
    }
    // Nothing in this process has read a picture yet: asking every plugin which one reads
    // a file would load them all; the icon files need no plugin at all.
    QVERIFY(!Aspecto::Icono().pixmap(32).isNull());
    QVERIFY(!Aspecto::Puntero().pixmap().isNull());
    QVERIFY(!Aspecto::Dibujo(QStringLiteral("fondo.jpg")).isNull());
    QFile mapas(QStringLiteral("/proc/self/maps"));
    QVERIFY(mapas.open(QIODevice::ReadOnly));
    const QByteArray cargados = mapas.readAll();
    QVERIFY(cargados.contains("imageformats/libqjpeg"));
    QVERIFY2(!cargados.contains("imageformats/libqico"), "the ICO decoder was loaded");
    QVERIFY2(!cargados.contains("imageformats/libqgif"), "the GIF decoder was loaded");
}

QTEST_MAIN(tst_Precarga)
#include "tst_precarga.moc"
