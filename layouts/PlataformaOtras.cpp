#include "layouts/Plataforma.h"

namespace Plataforma {

void AnunciarEnMarcha() {}

Qt::WindowFlags MarcoFijo() { return {}; }

QPoint PuntoCaliente(QPoint Punto, int Escala) { return Punto * Escala; }

} // namespace Plataforma
