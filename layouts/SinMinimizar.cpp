#include "layouts/SinMinimizar.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace Aspecto {
namespace {

class Restaurar : public QObject {
public:
    explicit Restaurar(QWidget* Ventana) : QObject(Ventana), ventana_(Ventana) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == ventana_ && e->type() == QEvent::WindowStateChange && ventana_->isMinimized()) {
            // After the change has been handled, or the window manager's state and Qt's
            // disagree.
            QTimer::singleShot(0, this, [this] {
                if (!ventana_->isMinimized()) return;
                ventana_->setWindowState(ventana_->windowState() & ~Qt::WindowMinimized);
                ventana_->activateWindow();
            });
        }
        return false;
    }

private:
    QWidget* ventana_;
};

} // namespace

void NoMinimizar(QWidget* Ventana) { Ventana->installEventFilter(new Restaurar(Ventana)); }

} // namespace Aspecto
