#include "layouts/Ventana.h"

#include "layouts/Accesibilidad.h"
#include "layouts/Aspecto.h"
#include "layouts/Colocacion.h"
#include "layouts/Controles.h"
#include "layouts/Plataforma.h"
#include "layouts/SinMinimizar.h"
#include "services/XF.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace Aspecto {
namespace {

// The date boxes' flat look: a thin grey single-line border, white inside, one pixel of room
// on each side of the text. Drawn exactly as a style sheet rule
// "border: 1px solid #7a7a7a; background: white; padding: 0px 1px" would draw it, without
// the style sheet machinery the rule would bring into the program.
class CajaPlana : public QProxyStyle {
public:
    static void Aplicar(QLineEdit* Caja)
    {
        static QPointer<CajaPlana> estilo;
        if (!estilo) {
            estilo = new CajaPlana; // over the application's style, whichever it is
            estilo->setParent(QCoreApplication::instance());
        }
        // White behind the text in every state; the text keeps the palette's own colour.
        QPalette p = Caja->palette();
        const QBrush texto = p.brush(QPalette::Text);
        for (auto grupo : {QPalette::Active, QPalette::Disabled, QPalette::Inactive}) {
            for (auto papel : {QPalette::Base, QPalette::Button, QPalette::Window})
                p.setBrush(grupo, papel, Qt::white);
            for (auto papel : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
                p.setBrush(grupo, papel, texto);
        }
        Caja->setPalette(p);
        Caja->setStyle(estilo);
    }

    void drawPrimitive(PrimitiveElement Que, const QStyleOption* Op, QPainter* P,
                       const QWidget* W) const override
    {
        if (Que != PE_PanelLineEdit) return QProxyStyle::drawPrimitive(Que, Op, P, W);
        const QRectF r(Op->rect);
        P->fillRect(Op->rect, Qt::white);
        // Each edge a filled rectangle, antialiased, bottom, right, left and top in turn:
        // the same pixels at any scale.
        const bool suave = P->testRenderHint(QPainter::Antialiasing);
        P->setRenderHint(QPainter::Antialiasing);
        P->setPen(Qt::NoPen);
        P->setBrush(QColor(0x7a, 0x7a, 0x7a));
        P->drawRect(QRectF(r.x(), r.y() + r.height() - 1, r.width(), 1));
        P->drawRect(QRectF(r.x() + r.width() - 1, r.y(), 1, r.height()));
        P->drawRect(QRectF(r.x(), r.y(), 1, r.height()));
        P->drawRect(QRectF(r.x(), r.y(), r.width(), 1));
        P->setRenderHint(QPainter::Antialiasing, suave);
    }

    QRect subElementRect(SubElement Que, const QStyleOption* Op, const QWidget* W) const override
    {
        if (Que != SE_LineEditContents) return QProxyStyle::subElementRect(Que, Op, W);
        // Inside the border, one pixel of padding left and right.
        return visualRect(Op->direction, Op->rect, Op->rect.adjusted(2, 1, -2, -1));
    }
};

} // namespace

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
            CajaPlana::Aplicar(caja);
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
