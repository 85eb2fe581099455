#include "services/Fallos.h"

#include "services/Sistema.h"

#include <QSaveFile>
#include <QStorageInfo>

namespace XF {

CausaDeFallo CausaDeEscritura(const QString& Error, int Codigo, const QString& Carpeta, qsizetype Necesario)
{
    if (const CausaDeFallo c = CausaDelCodigo(Codigo, Error); c != CausaDeFallo::Otra) return c;
    const QStorageInfo disco(Carpeta);
    if (disco.isValid() && disco.bytesAvailable() >= 0 && disco.bytesAvailable() < Necesario)
        return CausaDeFallo::DiscoLleno;
    return CausaDeFallo::Otra;
}

std::optional<FalloDeEscritura> EscribirEntero(const QString& Archivo,
                                               const std::function<bool(QIODevice&)>& Escribir)
{
    QSaveFile f(Archivo);
    OlvidarError();
    bool bien = f.open(QIODevice::WriteOnly);
    // Flushed and checked here: Qt's own buffered flush inside commit() can lose a failed write.
    bien = bien && Escribir(f) && f.flush();
    if (bien) {
        OlvidarError();
        bien = f.commit();
    }
    if (bien) return std::nullopt;
    FalloDeEscritura fallo{f.errorString(), UltimoError()};
    f.cancelWriting();
    return fallo;
}

} // namespace XF
