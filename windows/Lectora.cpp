#include "windows/Lectora.h"

#include "layouts/Accesibilidad.h"
#include "layouts/Controles.h"

#include <QAccessible>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

// Draws a label's text as a label that takes no focus draws it. Given the focus policy of a
// Tab stop, QLabel lays its text out in a text document instead, on other pixels.
class ComoSinFoco : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint) return false;
        auto* l = static_cast<QLabel*>(o);
        QPainter p(l);
        const int m = l->margin();
        const int alineacion = int(QStyle::visualAlignment(l->layoutDirection(), l->alignment()))
                               | (l->wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextForceLeftToRight;
        QStyleOption opcion;
        opcion.initFrom(l);
        l->style()->drawItemText(&p, l->contentsRect().adjusted(m, m, -m, -m), alineacion, opcion.palette,
                                 l->isEnabled(), l->text(), l->foregroundRole());
        return true;
    }
};

} // namespace

namespace Lectora {

void NombreCambiado(QWidget* Control)
{
    QAccessibleEvent e(Control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&e);
}

void ParadaDeResultado(QLabel* Resultado, QWidget* Tras)
{
    // Tab only: a click on the result never takes the focus from the boxes.
    Resultado->setFocusPolicy(Qt::TabFocus);
    Resultado->installEventFilter(new ComoSinFoco(Resultado));
    QWidget::setTabOrder(Tras, Resultado);
    Accesibilidad::ConAnillo(Resultado);
}

void MostrarResultado(QLabel* Resultado, bool DesdeElTeclado)
{
    if (DesdeElTeclado && Resultado->isVisible()) Resultado->setFocus(Qt::TabFocusReason);
}

} // namespace Lectora
