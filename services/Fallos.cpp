#include "services/Fallos.h"

#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>
#include <initializer_list>

namespace XF {

CausaDeFallo CausaDeEscritura(const QString& Error, int Codigo, const QString& Carpeta, qsizetype Necesario)
{
#ifdef Q_OS_WIN
    // Qt's message there comes from Windows' own error code, which errno does not hold.
    Q_UNUSED(Codigo);
    const auto es = [&](std::initializer_list<int> codigos) {
        for (int c : codigos)
            if (Error == qt_error_string(c)) return true;
        return false;
    };
    // ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL; ERROR_ACCESS_DENIED, ERROR_WRITE_PROTECT
    if (es({112, 39})) return CausaDeFallo::DiscoLleno;
    if (es({5, 19})) return CausaDeFallo::SinPermiso;
#else
    const auto es = [&](std::initializer_list<int> codigos) {
        for (int c : codigos)
            if (Codigo == c || Error == qt_error_string(c)) return true;
        return false;
    };
    if (es({ENOSPC, EDQUOT, EFBIG})) return CausaDeFallo::DiscoLleno;
    if (es({EACCES, EPERM, EROFS})) return CausaDeFallo::SinPermiso;
#endif
    const QStorageInfo disco(Carpeta);
    if (disco.isValid() && disco.bytesAvailable() >= 0 && disco.bytesAvailable() < Necesario)
        return CausaDeFallo::DiscoLleno;
    return CausaDeFallo::Otra;
}

std::optional<FalloDeEscritura> EscribirEntero(const QString& Archivo,
                                               const std::function<bool(QIODevice&)>& Escribir)
{
    QSaveFile f(Archivo);
    errno = 0;
    bool bien = f.open(QIODevice::WriteOnly);
    // Flushed and checked here: Qt's own buffered flush inside commit() can lose a failed write.
    bien = bien && Escribir(f) && f.flush();
    if (bien) {
        errno = 0;
        bien = f.commit();
    }
    if (bien) return std::nullopt;
    FalloDeEscritura fallo{f.errorString(), errno};
    f.cancelWriting();
    return fallo;
}

} // namespace XF
