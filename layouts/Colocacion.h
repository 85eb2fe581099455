#pragma once
// Where a window opens. The one user of Qt's private API (its platform window), kept here.
#include <QPoint>
#include <QRect>

class QWidget;

namespace Colocacion {

// Centre on the window it is opened from, or on the screen.
void Centrar(QWidget* Forma, const QWidget* Sobre);

// The client area in device pixels, as the window system has it (empty before the window
// exists), and the window moved to a device pixel.
QRect GeometriaEnElDispositivo(const QWidget* Forma);
void PonerEnElDispositivo(QWidget* Forma, QPoint Esquina);

} // namespace Colocacion
