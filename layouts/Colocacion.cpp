#include "layouts/Colocacion.h"

#include "layouts/Aspecto.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
// QWindow places a window on whole pixels only; its platform window reaches every device
// pixel. Qt has no public route to that, so this is the program's one private header.
#include <qpa/qplatformwindow.h>

namespace Colocacion {

void Centrar(QWidget* Forma, const QWidget* Sobre)
{
    const auto centrada = [](const QRect& Zona) {
        return Zona.topLeft() + QPoint((Zona.width() - Aspecto::Ancho) / 2, (Zona.height() - Aspecto::Alto) / 2);
    };
    if (Sobre && Sobre->isVisible()) {
        // Client area over client area, so that it covers its owner exactly even where
        // the two frames differ (move() would place the frame).
        Forma->setGeometry(QRect(centrada(Sobre->geometry()), QSize(Aspecto::Ancho, Aspecto::Alto)));
        // Above one device pixel per pixel the owner can stand on a device pixel that no
        // whole pixel reaches (an odd one at 2x, where the window manager's frame put it):
        // the window is then placed on the owner's own device pixel.
        const QWindow* suya = Sobre->windowHandle();
        if (suya && suya->handle() && suya->devicePixelRatio() != 1.0)
            PonerEnElDispositivo(Forma, GeometriaEnElDispositivo(Sobre).topLeft());
        return;
    }
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        Forma->move(centrada(pantalla->availableGeometry()));
}

QRect GeometriaEnElDispositivo(const QWidget* Forma)
{
    const QWindow* w = Forma->windowHandle();
    return w && w->handle() ? w->handle()->geometry() : QRect();
}

void PonerEnElDispositivo(QWidget* Forma, QPoint Esquina)
{
    Forma->winId();
    if (QPlatformWindow* mia = Forma->windowHandle()->handle())
        mia->setGeometry(QRect(Esquina, mia->geometry().size()));
}

} // namespace Colocacion
