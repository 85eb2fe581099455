#include "layouts/Plataforma.h"

#include <string>

#include <windows.h>

namespace Plataforma {

void AnunciarEnMarcha()
{
    // Never closed: Windows releases them when the process ends, however it ends. The
    // global name is seen from every session (another user's installer), the local one
    // where creating global objects is refused.
    CreateMutexW(nullptr, FALSE, MutexEnMarcha);
    CreateMutexW(nullptr, FALSE, (std::wstring(L"Global\\") + MutexEnMarcha).c_str());
}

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
