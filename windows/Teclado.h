#pragma once
// The keyboard conventions of desktop programs, which a mouse user never sees: Escape
// closes a window as its cancelling or closing button does, and Enter in a date box acts
// as the window's main button.
#include <functional>

class BotonImagen;
class QWidget;

namespace Teclado {

// Escape anywhere in Ventana presses Boton, as its click does.
void EscapeComo(QWidget* Ventana, BotonImagen* Boton);
// Enter in any of Ventana's date boxes runs Accion.
void EnterEnLasCajas(QWidget* Ventana, std::function<void()> Accion);

} // namespace Teclado
