#include "layouts/Ventana.h"

#include "layouts/Accesibilidad.h"
#include "layouts/Aspecto.h"
#include "layouts/Colocacion.h"
#include "layouts/Plataforma.h"
#include "layouts/SinMinimizar.h"
#include "services/XF.h"

#include <QKeyEvent>

namespace Ventanas {

void PrepararVentana(QWidget* Forma, Marco Tipo)
{
    Qt::WindowFlags f = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Plataforma::MarcoFijo();
    switch (Tipo) {
    case Marco::MinimizarYCerrar:
        f |= Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
             | Qt::WindowCloseButtonHint;
        break;
    case Marco::SinBotones: f |= Qt::Window; break;
    case Marco::SoloCerrar: f |= Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint; break;
    case Marco::Dialogo: f |= Qt::Dialog | Qt::WindowCloseButtonHint; break;
    }
    Forma->setWindowFlags(f);
    Forma->setFixedSize(Aspecto::Ancho, Aspecto::Alto);
    Forma->setWindowIcon(Tipo == Marco::Dialogo ? Aspecto::SinIcono() : Aspecto::Icono());
    if (Tipo != Marco::MinimizarYCerrar) SinMinimizar::NoMinimizar(Forma);
    Aspecto::Vestir(Forma);
    Accesibilidad::PrepararTeclado(Forma);
}

QWidget* WidgetPrincipal() { return dynamic_cast<QWidget*>(XF::VentanaPrincipal()); }

} // namespace Ventanas

Ventana::Ventana(QWidget* parent) : QDialog(parent) {}

void Ventana::CopiarDeLaPrincipal(Ventanas::Marco Tipo)
{
    Ventanas::PrepararVentana(this, Tipo);
    if (const QWidget* principal = Ventanas::WidgetPrincipal()) {
        Aspecto::PonerFondo(this, Aspecto::Fondo(principal));
        setWindowTitle(principal->windowTitle());
        setAccessibleDescription(windowTitle()); // the name says which window it is
        Colocacion::Centrar(this, principal);
    } else {
        Colocacion::Centrar(this, nullptr);
    }
}

void Ventana::keyPressEvent(QKeyEvent* e)
{
    // QDialog would close on Escape and press a default button on Enter.
    switch (e->key()) {
    case Qt::Key_Escape:
        e->accept();
        // A held key closes one window, not the one under it as well.
        if (escape_ && !e->isAutoRepeat() && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            escape_->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}
