#pragma once
// The frame every window gets, and the base of the secondary windows.
#include <QAbstractButton>
#include <QDialog>
#include <QPointer>

namespace Ventanas {

// Window styles.
enum class Marco { MinimizarYCerrar, SinBotones, SoloCerrar, Dialogo };
// Size, frame, icon, fonts of the controls, and what the keyboard and assistive technology
// need (Accesibilidad.h); called once the form is set up.
void PrepararVentana(QWidget* Forma, Marco Tipo);

// The main window, whose title and background every other window copies.
QWidget* WidgetPrincipal();

} // namespace Ventanas

// Base of every secondary window: a modal dialog that takes the main window's title and
// background, where Enter does nothing the window's own controls do not, and Escape
// presses the window's cancelling or closing button.
class Ventana : public QDialog {
    Q_OBJECT
public:
    explicit Ventana(QWidget* parent = nullptr);
protected:
    // Title and picture of the main window; sizes, fonts, frame; centred on it.
    void CopiarDeLaPrincipal(Ventanas::Marco Tipo);
    // The button Escape presses, as its click does.
    void EscapeComo(QAbstractButton* Boton) { escape_ = Boton; }
    void keyPressEvent(QKeyEvent* e) override;
private:
    QPointer<QAbstractButton> escape_;
};
