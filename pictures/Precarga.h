#pragma once
// Start-up work that needs no window, done on the second core while the first one
// connects to the display and builds the main window.
#include <QImage>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Dibujos {

// Reads the font configuration, the slowest step before the first window that needs
// nothing from Qt. Run it on a thread started before the QApplication.
void PrepararFuentes();

// Decodes pictures of the resources on its own thread, in the order given. While one
// exists, Dibujo(), Icono() and Puntero() take their pictures from it.
class Precarga {
public:
    explicit Precarga(const QStringList& Rutas); // e.g. ":/fondo.jpg"
    ~Precarga();
    Precarga(const Precarga&) = delete;
    Precarga& operator=(const Precarga&) = delete;

    // The picture decoded from Ruta, waiting for it if it is not ready yet; nothing if
    // Ruta is not in the list or was already taken (each is handed over once).
    std::optional<QImage> Tomar(const QString& Ruta);
    static Precarga* Activa();

private:
    struct Pieza {
        QString ruta;
        QImage imagen;
        bool lista = false;
        bool tomada = false;
    };
    std::vector<Pieza> piezas_;
    std::mutex mutex_;
    std::condition_variable lista_;
    std::thread hilo_;
};

// A picture of the resources read with the decoder its name's extension names, without
// probing the other decoders (which would load every image plugin); of an icon file, the
// first image.
QImage LeerImagen(const QString& Ruta);

} // namespace Dibujos
