#include "layouts/Ventana.h"

#include "layouts/Accesibilidad.h"
#include "layouts/Aspecto.h"
#include "layouts/Colocacion.h"
#include "layouts/Controles.h"
#include "layouts/Plataforma.h"
#include "layouts/SinMinimizar.h"
#include "services/XF.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace Aspecto {

void PrepararVentana(QWidget* Ventana, Marco Tipo)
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
    Ventana->setWindowFlags(f);
    Ventana->setFixedSize(Ancho, Alto);
    Ventana->setWindowIcon(Tipo == Marco::Dialogo ? SinIcono() : Icono());
    if (Tipo != Marco::MinimizarYCerrar) NoMinimizar(Ventana);
    Ventana->setFont(Fuente(Estilo::Normal));

    for (QWidget* w : Ventana->findChildren<QWidget*>()) {
        if (w->property("estilo").isValid() || qobject_cast<QLabel*>(w) || qobject_cast<Pulsable*>(w))
            w->setFont(FuenteDe(w));
        if (w->property("opaco").toBool()) {
            // An opaque white label: a palette, not a style sheet, which would bring in
            // the whole style sheet machinery for one colour.
            QPalette p = w->palette();
            p.setColor(QPalette::Window, Qt::white);
            w->setPalette(p);
            w->setAutoFillBackground(true);
        }
        if (auto* caja = qobject_cast<QLineEdit*>(w)) {
            caja->setFont(Fuente(Estilo::Caja));
            caja->setFrame(true);
            // The flat look: a thin single-line border, white inside.
            caja->setStyleSheet(QStringLiteral(
                "QLineEdit { border: 1px solid #7a7a7a; background: #ffffff; color: palette(text);"
                " padding: 0px 1px; }"));
        }
        if (auto* texto = qobject_cast<QPlainTextEdit*>(w)) {
            texto->setFont(Fuente(Estilo::Texto));
            texto->setFrameShape(QFrame::NoFrame);
            texto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            texto->setReadOnly(true);
            QPalette p = texto->palette();
            p.setColor(QPalette::Base, Qt::white);
            texto->setPalette(p);
        }
    }
    PrepararTeclado(Ventana);
}

QWidget* WidgetPrincipal() { return dynamic_cast<QWidget*>(XF::VentanaPrincipal()); }

} // namespace Aspecto

Ventana::Ventana(QWidget* parent) : QDialog(parent) {}

void Ventana::CopiarDeLaPrincipal(Aspecto::Marco Tipo)
{
    Aspecto::PrepararVentana(this, Tipo);
    if (const QWidget* principal = Aspecto::WidgetPrincipal()) {
        Aspecto::PonerFondo(this, Aspecto::Fondo(principal));
        setWindowTitle(principal->windowTitle());
        setAccessibleDescription(windowTitle()); // the name says which window it is
        Aspecto::Centrar(this, principal);
    } else {
        Aspecto::Centrar(this, nullptr);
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
