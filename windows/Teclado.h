#pragma once
// A keyboard convention of desktop programs, which a mouse user never sees: Enter in a
// date box acts as the window's main button. (Escape is the window base's: Ventana.)
#include <functional>

class QWidget;

namespace Teclado {

// Enter in any of Ventana's date boxes runs Accion.
void EnterEnLasCajas(QWidget* Ventana, std::function<void()> Accion);

} // namespace Teclado
