#pragma once
// What the keyboard and assistive technology need on top of the look: Tab goes through the
// text boxes, then the picture buttons and links in reading order, and a ring marks the one
// that has the focus from the keyboard (never after a click); the controls are announced
// as push buttons or links, the off-screen focus holder not at all.
class QWidget;

namespace Accesibilidad {

// Tab order and focus ring of a window whose form is set up.
void PrepararTeclado(QWidget* Forma);
// A control the window's ring marks as well when it has the keyboard focus (a read-only
// stop added after PrepararTeclado).
void ConAnillo(QWidget* Control);

// The application's main window: announced as a frame, as any main window. Call before
// the form is set up, so that the first question already finds it.
void AnunciarComoPrincipal(QWidget* Forma);

} // namespace Accesibilidad
