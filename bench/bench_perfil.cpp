// Cost of the profile files: the start-up reads (week texts, first-run flag, FUR date) and
// one FUR save, on the shipped files and on two hand-edited General.ini files of 10 MB
// (5 M blank CRLF lines, and 10 M blank LF lines, before the keys). Each case runs in a
// process of its own so that its peak memory is its own.
// Usage: build-rel/bench_perfil [repetitions]
#include "services/XF.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Caso {
    const char* Nombre;
    QByteArray Relleno; // one blank line, repeated before the keys
    qsizetype Lineas;
    QByteArray Salto;
};

double MaximaMemoriaMB()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024.0;
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool EscribirGeneral(const QString& Ruta, const Caso& c)
{
    QFile f(Ruta);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray bloque = c.Relleno.repeated(1 << 16);
    qsizetype quedan = c.Lineas;
    while (quedan > 0) {
        const qsizetype n = std::min<qsizetype>(quedan, 1 << 16);
        f.write(bloque.constData(), n * c.Relleno.size());
        quedan -= n;
    }
    const QByteArray s = c.Salto;
    f.write("[General]" + s + "PrimeraEjecucion=0" + s + "[FUR]" + s + "FURD=1" + s + "FURM=6" + s
            + "FURA=2010" + s);
    return f.error() == QFileDevice::NoError;
}

// Runs in the child: the folder already holds both files.
int Medir(const QString& Carpeta, int Veces)
{
    XF::FijarCarpetaPrograma(Carpeta);
    const double base = MaximaMemoriaMB();
    const qint64 tamano = QFile(XF::RutaGeneral()).size();
    XF::LeerFechaHoy();

    QElapsedTimer reloj;
    std::vector<double> semanas, arranque, guardar;
    for (int i = 0; i < Veces; ++i) {
        XF::ReiniciarEstado();
        XF::LeerFechaHoy();
        reloj.start();
        XF::CargarInfoSemanas();
        semanas.push_back(reloj.nsecsElapsed() / 1e6);
        XF::CargarFUR(XF::LeerGeneral());
        arranque.push_back(reloj.nsecsElapsed() / 1e6);
        if (XF::InfoSemana[10].size() < 2 || XF::FURM != (i == 0 ? 6 : 7)) {
            std::fprintf(stderr, "start-up load read the wrong values\n");
            return 1;
        }

        // A real change every time: the day moves between 1 and 2.
        XF::FURD = static_cast<int16_t>(i % 2 + 1);
        XF::FURM = 7;
        reloj.start();
        QString motivo;
        if (!XF::GuardarFUR(&motivo)) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(motivo));
            return 1;
        }
        guardar.push_back(reloj.nsecsElapsed() / 1e6);
    }
    if (XF::LeerIni(XF::RutaGeneral(), QStringLiteral("FUR"), QStringLiteral("FURD"))
        != QString::number((Veces - 1) % 2 + 1)) {
        std::fprintf(stderr, "the saved date did not read back\n");
        return 1;
    }

    const double pico = MaximaMemoriaMB();
    std::printf("  General.ini %.2f MB, %d runs\n", tamano / 1048576.0, Veces);
    std::printf("  Semanas.ini load:   median %8.3f ms, max %8.3f ms\n", Mediana(semanas),
                *std::max_element(semanas.begin(), semanas.end()));
    std::printf("  start-up load:      median %8.3f ms, max %8.3f ms\n", Mediana(arranque),
                *std::max_element(arranque.begin(), arranque.end()));
    std::printf("  FUR save:           median %8.3f ms, max %8.3f ms\n", Mediana(guardar),
                *std::max_element(guardar.begin(), guardar.end()));
    std::printf("  peak memory:        %.1f MB (%.1f MB before the first read", pico, base);
    // Against a file of a few bytes the ratio says nothing.
    if (tamano > 1048576) std::printf(", %.2f x the file above that", (pico - base) * 1048576.0 / tamano);
    std::printf(")\n");
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 4 && a[1] == QLatin1String("--medir")) return Medir(a[2], a[3].toInt());

    const int veces = a.size() > 1 ? std::max(1, a[1].toInt()) : 5;
    const std::vector<Caso> casos = {
        {"shipped files", "", 0, "\r\n"},
        {"10 MB General.ini, 5 M blank CRLF lines", "\r\n", 5'000'000, "\r\n"},
        {"10 MB General.ini, 10 M blank LF lines", "\n", 10'000'000, "\n"},
    };
    for (const Caso& c : casos) {
        QTemporaryDir carpeta;
        if (!QFile::copy(QStringLiteral(LUNAVELA_DATOS "/Semanas.ini"),
                         carpeta.filePath(QStringLiteral("Semanas.ini")))
            || !EscribirGeneral(carpeta.filePath(QStringLiteral("General.ini")), c)) {
            std::fprintf(stderr, "could not prepare %s\n", carpeta.path().toLocal8Bit().constData());
            return 1;
        }
        std::printf("%s\n", c.Nombre);
        std::fflush(stdout);
        QProcess hijo;
        hijo.setProcessChannelMode(QProcess::ForwardedChannels);
        hijo.start(app.applicationFilePath(), {QStringLiteral("--medir"), carpeta.path(), QString::number(veces)});
        if (!hijo.waitForFinished(-1) || hijo.exitCode() != 0) return 1;
    }
    return 0;
}
