// Start-up cost of the main window: build it, run the start-up load (51 week texts, the
// FUR date) and paint it once, as the program does before the user sees anything.
// Usage: QT_QPA_PLATFORM=offscreen build/bench_arranque [repetitions]
#include "windows/frmMain.h"
#include "services/XF.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    QElapsedTimer reloj;
    reloj.start();
    QApplication app(argc, argv);
    const double aplicacion = reloj.nsecsElapsed() / 1e6;
    const int veces = argc > 1 ? std::max(1, atoi(argv[1])) : 50;

    QTemporaryDir carpeta;
    QFile::copy(QStringLiteral(LUNAVELA_DATOS "/Semanas.ini"), carpeta.filePath(QStringLiteral("Semanas.ini")));
    QFile general(carpeta.filePath(QStringLiteral("General.ini")));
    general.open(QIODevice::WriteOnly);
    general.write("[General]\r\nPrimeraEjecucion=0\r\n[FUR]\r\nFURD=1\r\nFURM=6\r\nFURA=2010\r\n");
    general.close();
    XF::FijarCarpetaPrograma(carpeta.path());

    std::vector<double> carga, total;
    for (int i = 0; i < veces; ++i) {
        XF::ReiniciarEstado();
        reloj.restart();
        frmMain m;
        m.Form_Load();
        carga.push_back(reloj.nsecsElapsed() / 1e6);
        m.show();
        m.grab(); // one full paint
        total.push_back(reloj.nsecsElapsed() / 1e6);
    }
    auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("QApplication: %.2f ms (once)\n", aplicacion);
    std::printf("window + start-up load: median %.2f ms, min %.2f ms over %d runs\n", mediana(carga),
                *std::min_element(carga.begin(), carga.end()), veces);
    std::printf("... + first paint:      median %.2f ms, min %.2f ms\n", mediana(total),
                *std::min_element(total.begin(), total.end()));
    return 0;
}
