#include "layouts/SinMinimizar.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace SinMinimizar {
namespace {

class Restaurar : public QObject {
public:
    explicit Restaurar(QWidget* Forma) : QObject(Forma), ventana_(Forma) {}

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

void NoMinimizar(QWidget* Forma) { Forma->installEventFilter(new Restaurar(Forma)); }

} // namespace SinMinimizar
