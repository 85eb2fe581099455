#include "layouts/Plataforma.h"

#include <windows.h>

namespace Plataforma {

Qt::WindowFlags MarcoFijo() { return Qt::MSWindowsFixedSizeDialogHint; }

QPoint PuntoCaliente(QPoint Punto, int) { return Punto; }

int RetrasoDeRepeticionMs()
{
    // 0 to 3: 250 ms to 1 s.
    int retraso = 1;
    SystemParametersInfoW(SPI_GETKEYBOARDDELAY, 0, &retraso, 0);
    return (retraso + 1) * 250 + 250;
}

} // namespace Plataforma
