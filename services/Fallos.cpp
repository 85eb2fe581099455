#include "services/Fallos.h"

#include "services/Sistema.h"

#include <QFileInfo>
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

QString EnUsoPorOtro(const QString& Archivo)
{
    return QStringLiteral("otro programa está usando el archivo %1; ciérralo y vuelve a intentarlo")
        .arg(QFileInfo(Archivo).fileName());
}

std::optional<FalloDeEscritura> EscribirEntero(const QString& Archivo,
                                               const std::function<bool(QIODevice&)>& Escribir)
{
    QSaveFile f(Archivo);
    const auto fallo = [&](int Codigo) {
        FalloDeEscritura r{f.errorString(), Codigo};
        f.cancelWriting();
        return r;
    };
    OlvidarError();
    if (!f.open(QIODevice::WriteOnly)) return fallo(UltimoError());
    // Flushed and checked here: Qt's own buffered flush inside commit() can lose a failed write.
    if (!Escribir(f) || !f.flush()) return fallo(UltimoError());
    OlvidarError();
    if (!f.commit()) return fallo(CodigoDelReemplazo(Archivo, UltimoError()));
    return std::nullopt;
}

} // namespace XF
