#pragma once
// Why a file could not be written, as the user is told it: shared by every save.
#include <QString>

namespace XF {

enum class CausaDeFallo { DiscoLleno, SinPermiso, Otra };

// Error is the device's message and Codigo the errno taken right after the failure: the
// message alone is not enough, as Qt reports a write cut short as "Unknown error".
// Necesario is what the write needed, measured against the free space of Carpeta.
CausaDeFallo CausaDeEscritura(const QString& Error, int Codigo, const QString& Carpeta, qsizetype Necesario);

} // namespace XF
