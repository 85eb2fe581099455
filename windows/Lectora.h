#pragma once
// What a screen reader needs beyond the controls themselves: names that follow what is
// shown, and results that are heard when they appear.
class QLabel;
class QString;
class QWidget;

namespace Lectora {

// Control's name is taken from what another control shows (a title): tells assistive
// technology, which keeps names it has read, that it changed.
void NombreCambiado(QWidget* Control);
// A result label becomes a read-only Tab stop right after Tras, with the keyboard ring.
void ParadaDeResultado(QLabel* Resultado, QWidget* Tras);
// The result has just been shown: when the keyboard asked for it, the focus moves to it,
// so that a screen reader speaks it. After a click the focus stays where it was.
void MostrarResultado(QLabel* Resultado, bool DesdeElTeclado);

} // namespace Lectora
