// Pictures decoded on the second thread at start-up: each is handed over once and is the
// same picture the window would read itself; the main window takes exactly the ones it
// shows; reading them loads no image decoder but the JPEG one.
#include "layouts/Aspecto.h"
#include "pictures/Precarga.h"
#include "windows/frmMain.h"

#include <QFile>
#include <QSet>
#include <QtTest>

class TstPrecarga : public QObject {
    Q_OBJECT

private slots:
    // First: it needs a process that has read no picture yet.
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
} // namespace

void TstPrecarga::CadaDibujoSeEntregaUnaVez()
{
    const QStringList rutas{QStringLiteral(":/puntero.ico"), QStringLiteral(":/fondo.jpg"),
                            QStringLiteral(":/botonAceptar.jpg")};
    {
        Aspecto::Precarga precarga(rutas);
        QCOMPARE(Aspecto::Precarga::Activa(), &precarga);
        // Taken out of order: the last one first.
        for (const QString& r : {rutas[2], rutas[0], rutas[1]}) {
            const std::optional<QImage> i = precarga.Tomar(r);
            QVERIFY2(i && !i->isNull(), qPrintable(r));
            QCOMPARE(*i, QImage(r));
            QVERIFY(!precarga.Tomar(r));
        }
        QVERIFY(!precarga.Tomar(QStringLiteral(":/logoLunavela.jpg")));
    }
    QCOMPARE(Aspecto::Precarga::Activa(), nullptr);
    // Destroyed with pictures nobody took: the thread is joined, nothing leaks.
    Aspecto::Precarga sinTomar(rutas);
}

void TstPrecarga::LaPrincipalTomaLosQueMuestra()
{
    QStringList vistos{QStringLiteral("fondo.jpg")};
    Aspecto::Precarga precarga(Aspecto::ImagenesDeArranque(frmMain::Imagenes()));
    frmMain principal;
    for (const Imagen* i : principal.findChildren<Imagen*>()) vistos << i->imagen();
    const QStringList pedidos = frmMain::Imagenes();
    QCOMPARE(QSet<QString>(pedidos.cbegin(), pedidos.cend()), QSet<QString>(vistos.cbegin(), vistos.cend()));
    for (const QString& n : pedidos)
        QVERIFY2(!precarga.Tomar(Aspecto::RutaImagen(n)), qPrintable(n + " was decoded and never shown"));
    QCOMPARE(Aspecto::Fondo(&principal).toImage(), QImage(QStringLiteral(":/fondo.jpg")));
}

void TstPrecarga::PintarLaVentanaNoArrancaHilos()
{
#ifndef Q_OS_LINUX
    QSKIP("reads /proc/self/task");
#endif
    // The window-sized picture behind the controls is copied, not filled span by span:
    // such fills are split across painting threads, which then stay half a minute.
    QCOMPARE(HilosDeReserva(), 0);
    frmMain principal;
    principal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&principal));
    principal.repaint();
    QCoreApplication::processEvents();
    QCOMPARE(HilosDeReserva(), 0);
    const QImage vista = principal.grab().toImage();
    QCOMPARE(vista.pixel(5, 5), QImage(QStringLiteral(":/fondo.jpg")).pixel(5, 5));
}

void TstPrecarga::SoloSeCarganLosDecodificadoresNombrados()
{
#ifndef Q_OS_LINUX
    QSKIP("reads /proc/self/maps");
#endif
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

QTEST_MAIN(TstPrecarga)
#include "tst_precarga.moc"
