#pragma once
class QWidget;

namespace SinMinimizar {
// Brings a window with a close box only back as soon as it is minimised. Openbox draws a
// minimise box on every window whatever the window asks for, and minimising a dialog there
// also hides the window it belongs to: with no task bar the program would be gone.
void NoMinimizar(QWidget* Forma);
}
