#pragma once
// The frame every window gets, and the base of the secondary windows.
#include <QDialog>

namespace Aspecto {

// Window styles.
enum class Marco { MinimizarYCerrar, SinBotones, SoloCerrar, Dialogo };
// Size, frame, icon, fonts of the controls, and what the keyboard and assistive technology
// need (Accesibilidad.h); called once the form is set up.
void PrepararVentana(QWidget* Ventana, Marco Tipo);

// The main window, whose title and background every other window copies.
QWidget* WidgetPrincipal();

} // namespace Aspecto

// Base of every secondary window: a modal dialog that takes the main window's title and
// background, where Enter and Escape do nothing the window's own controls do not.
class Ventana : public QDialog {
    Q_OBJECT
public:
    explicit Ventana(QWidget* parent = nullptr);
protected:
    // Title and picture of the main window; sizes, fonts, frame; centred on it.
    void CopiarDeLaPrincipal(Aspecto::Marco Tipo);
    void keyPressEvent(QKeyEvent* e) override;
};
