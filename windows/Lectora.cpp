#include "windows/Lectora.h"

#include <QAccessible>
#include <QLabel>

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
    QWidget::setTabOrder(Tras, Resultado);
    // The window's ring, which follows keyboard focus on the controls it watches.
    if (QWidget* anillo = Resultado->window()->findChild<QWidget*>(QStringLiteral("AnilloFoco")))
        Resultado->installEventFilter(anillo);
}

void MostrarResultado(QLabel* Resultado, bool DesdeElTeclado)
{
    if (DesdeElTeclado && Resultado->isVisible()) Resultado->setFocus(Qt::TabFocusReason);
}

} // namespace Lectora
