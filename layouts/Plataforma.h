#pragma once
// What the program does differently on Windows; CMake builds one of PlataformaWindows.cpp
// and PlataformaOtras.cpp.
#include <QPoint>
#include <Qt>

namespace Plataforma {

// Flags added to every window's: on Windows they give the fixed single border, with no
// sizing frame and no maximise box.
Qt::WindowFlags MarcoFijo();

// The hot spot to give a QCursor made from a picture Escala times the size of its design,
// whose hot spot is Punto: Qt takes it in the picture's own pixels on X11, in the design's
// (and scales it with the picture) on Windows.
QPoint PuntoCaliente(QPoint Punto, int Escala);

// How long a held key waits before it repeats, with room for a busy event loop: repeats
// of one key-down come no further apart.
int RetrasoDeRepeticionMs();

} // namespace Plataforma
