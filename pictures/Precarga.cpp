#include "pictures/Precarga.h"

#include "pictures/Ico.h"

#include <QFileInfo>
#include <QImageReader>

#include <atomic>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <dlfcn.h>
#endif

namespace Dibujos {

void PrepararFuentes()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Qt's font database starts with FcInit(); fontconfig is already loaded as a
    // dependency of Qt Gui, so no header or link is needed here. Once done, Qt's call
    // finds the configuration ready.
    using Funcion = int (*)();
    if (auto fcInit = reinterpret_cast<Funcion>(dlsym(RTLD_DEFAULT, "FcInit"))) fcInit();
#endif
}

QImage LeerImagen(const QString& Ruta)
{
    const QByteArray formato = QFileInfo(Ruta).suffix().toLatin1();
    if (formato == "ico") return LeerIco(Ruta).value(0);
    QImageReader lector(Ruta, formato);
    lector.setAutoDetectImageFormat(false);
    return lector.read();
}

namespace {
std::atomic<Precarga*> activa{nullptr};
}

Precarga::Precarga(const QStringList& Rutas)
{
    piezas_.reserve(Rutas.size());
    for (const QString& r : Rutas) piezas_.push_back({r, {}, false, false});
    hilo_ = std::thread([this] {
        for (Pieza& p : piezas_) {
            QImage imagen = LeerImagen(p.ruta);
            const std::lock_guard<std::mutex> cerrojo(mutex_);
            p.imagen = std::move(imagen);
            p.lista = true;
            lista_.notify_all();
        }
    });
    activa = this;
}

Precarga::~Precarga()
{
    activa = nullptr;
    hilo_.join();
}

Precarga* Precarga::Activa() { return activa; }

std::optional<QImage> Precarga::Tomar(const QString& Ruta)
{
    for (Pieza& p : piezas_) {
        if (p.ruta != Ruta) continue;
        std::unique_lock<std::mutex> cerrojo(mutex_);
        if (p.tomada) return std::nullopt;
        lista_.wait(cerrojo, [&p] { return p.lista; });
        p.tomada = true;
        return std::move(p.imagen);
    }
    return std::nullopt;
}

} // namespace Dibujos
