#pragma once
// A keyboard convention of desktop programs, which a mouse user never sees: Enter in a
// date box acts as the window's main button. (Escape is the window base's: Ventana.)
#include <functional>

class CajasFecha;

namespace Teclado {

// Enter in any of the window's date boxes runs Accion.
void EnterEnLasCajas(const CajasFecha& Cajas, std::function<void()> Accion);

} // namespace Teclado
