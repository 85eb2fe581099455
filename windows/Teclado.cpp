#include "windows/Teclado.h"

#include "windows/CajasFecha.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool SinModificadores(const QKeyEvent* e)
{
    return (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Sees the keys that reach a date box.
class Enter : public QObject {
public:
    Enter(QObject* parent, std::function<void()> Accion) : QObject(parent), accion_(std::move(Accion)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (!enter || !SinModificadores(k) || k->isAutoRepeat()) return false;
        k->accept();
        accion_();
        return true;
    }

private:
    std::function<void()> accion_;
};

} // namespace

namespace Teclado {

void EnterEnLasCajas(const CajasFecha& Cajas, std::function<void()> Accion)
{
    auto* filtro = new Enter(Cajas.parent(), std::move(Accion));
    for (QLineEdit* caja : Cajas.Todas()) caja->installEventFilter(filtro);
}

} // namespace Teclado
