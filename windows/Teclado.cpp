#include "windows/Teclado.h"

#include "layouts/Controles.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

bool SinModificadores(const QKeyEvent* e)
{
    return (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Sees the keys that no control of the window took.
class Escape : public QObject {
public:
    Escape(QWidget* Ventana, BotonImagen* Boton) : QObject(Ventana), boton_(Boton) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // A held key closes one window, not the one under it as well.
        if (k->key() != Qt::Key_Escape || !SinModificadores(k) || k->isAutoRepeat() || !boton_) return false;
        k->accept();
        boton_->click();
        return true;
    }

private:
    QPointer<BotonImagen> boton_;
};

class Enter : public QObject {
public:
    Enter(QWidget* Ventana, std::function<void()> Accion) : QObject(Ventana), accion_(std::move(Accion)) {}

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

void EscapeComo(QWidget* Ventana, BotonImagen* Boton)
{
    // On the window itself: a key the focused control leaves alone reaches it.
    Ventana->installEventFilter(new Escape(Ventana, Boton));
}

void EnterEnLasCajas(QWidget* Ventana, std::function<void()> Accion)
{
    auto* filtro = new Enter(Ventana, std::move(Accion));
    for (QLineEdit* caja : Ventana->findChildren<QLineEdit*>())
        if (caja->objectName().startsWith(QLatin1String("txtFecha_"))) caja->installEventFilter(filtro);
}

} // namespace Teclado
