#pragma once
// Whole-file saves and why one failed, as the user is told it: shared by every save.
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

namespace XF {

enum class CausaDeFallo { DiscoLleno, SinPermiso, EnUso, Otra };

// The reason given when another program holds Archivo open.
QString EnUsoPorOtro(const QString& Archivo);

// Error is the device's message and Codigo the system's error code taken right after the
// failing call (Sistema.h): the message alone is not enough, as Qt reports a write cut
// short as "Unknown error".
// Necesario is what the write needed, measured against the free space of Carpeta.
CausaDeFallo CausaDeEscritura(const QString& Error, int Codigo, const QString& Carpeta, qsizetype Necesario);

struct FalloDeEscritura {
    QString Error;  // the device's message
    int Codigo = 0; // the system's error code, taken where the failing call was made
};

// Writes Archivo whole through a temporary file and an atomic replace: on any failure the
// old file, if any, is left as it was and no temporary remains. Escribir puts the bytes in.
std::optional<FalloDeEscritura> EscribirEntero(const QString& Archivo,
                                               const std::function<bool(QIODevice&)>& Escribir);

} // namespace XF
