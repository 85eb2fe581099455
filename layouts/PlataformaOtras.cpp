#include "layouts/Plataforma.h"

namespace Plataforma {

Qt::WindowFlags MarcoFijo() { return {}; }

QPoint PuntoCaliente(QPoint Punto, int Escala) { return Punto * Escala; }

// X servers wait 660 ms by default.
int RetrasoDeRepeticionMs() { return 660 + 250; }

} // namespace Plataforma
