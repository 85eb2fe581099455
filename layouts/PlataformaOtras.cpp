#include "layouts/Plataforma.h"

namespace Plataforma {

void AnunciarEnMarcha() {}

Qt::WindowFlags MarcoFijo() { return {}; }

} // namespace Plataforma
