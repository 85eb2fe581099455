#include "layouts/Colocacion.h"

#include "layouts/Aspecto.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
// QWindow places a window on whole pixels only; its platform window reaches every device
// pixel. Qt has no public route to that, so this is the program's one private header.
#include <qpa/qplatformwindow.h>

namespace Aspecto {

void Centrar(QWidget* Ventana, const QWidget* Sobre)
{
    const auto centrada = [](const QRect& Zona) {
        return Zona.topLeft() + QPoint((Zona.width() - Ancho) / 2, (Zona.height() - Alto) / 2);
    };
    if (Sobre && Sobre->isVisible()) {
        // Client area over client area, so that it covers its owner exactly even where
        // the two frames differ (move() would place the frame).
        Ventana->setGeometry(QRect(centrada(Sobre->geometry()), QSize(Ancho, Alto)));
        // Above one device pixel per pixel the owner can stand on a device pixel that no
        // whole pixel reaches (an odd one at 2x, where the window manager's frame put it):
        // the window is then placed on the owner's own device pixel.
        const QWindow* suya = Sobre->windowHandle();
        if (suya && suya->handle() && suya->devicePixelRatio() != 1.0)
            PonerEnElDispositivo(Ventana, GeometriaEnElDispositivo(Sobre).topLeft());
        return;
    }
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        Ventana->move(centrada(pantalla->availableGeometry()));
}

QRect GeometriaEnElDispositivo(const QWidget* Ventana)
{
    const QWindow* w = Ventana->windowHandle();
    return w && w->handle() ? w->handle()->geometry() : QRect();
}

void PonerEnElDispositivo(QWidget* Ventana, QPoint Esquina)
{
    Ventana->winId();
    if (QPlatformWindow* mia = Ventana->windowHandle()->handle())
        mia->setGeometry(QRect(Esquina, mia->geometry().size()));
}

} // namespace Aspecto
