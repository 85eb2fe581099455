#include "windows/CajasFecha.h"

#include "windows/Mensaje.h"

#include <QEvent>
#include <QFocusEvent>
#include <QTimer>

CajasFecha::CajasFecha(QWidget* Forma) : QObject(Forma), ventana_(Forma)
{
    for (int i = 0;; ++i) {
        auto* caja = Forma->findChild<QLineEdit*>(QStringLiteral("txtFecha_%1").arg(i));
        if (!caja) break;
        caja->installEventFilter(this);
        cajas_.append(caja);
    }
}

std::optional<int16_t> CajasFecha::Leer(int Indice, XF::Redondeo Modo) const
{
    return XF::LeerNumero(cajas_.at(Indice)->text(), Modo);
}

std::optional<XF::FechaCalendario> CajasFecha::LeerFecha() const
{
    const auto dia = Leer(0, XF::Redondeo::HaciaAbajo);
    const auto mes = Leer(1, XF::Redondeo::HaciaAbajo);
    const auto anio = Leer(2, XF::Redondeo::HaciaAbajo);
    if (!dia || !mes || !anio || !XF::FechaValida(*dia, *mes, *anio)) return std::nullopt;
    return XF::FechaCalendario{*dia, *mes, *anio};
}

std::optional<XF::FechaCalendario> CajasFecha::LeerFechaOAvisar() const
{
    const auto fecha = LeerFecha();
    if (!fecha) MostrarMensaje(ventana_, QStringLiteral("No has introducido una fecha válida"));
    return fecha;
}

void CajasFecha::txtFecha_GotFocus(int Index)
{
    QLineEdit* caja = cajas_.at(Index);
    caja->setSelection(0, int(caja->text().size()));
}

bool CajasFecha::eventFilter(QObject* o, QEvent* e)
{
    int i = 0;
    while (i < cajas_.size() && static_cast<QObject*>(cajas_[i]) != o) ++i;
    if (i == cajas_.size()) return false;
    if (e->type() == QEvent::FocusIn) {
        // After QLineEdit's own handling, which would place the cursor instead.
        QTimer::singleShot(0, this, [this, i] { if (cajas_.at(i)->hasFocus()) txtFecha_GotFocus(i); });
    } else if (e->type() == QEvent::MouseButtonPress && !cajas_.at(i)->hasFocus()) {
        // A click that brings the focus selects everything rather than placing the cursor.
        cajas_.at(i)->setFocus(Qt::MouseFocusReason);
        ignorarArrastre_ = true;
        return true;
    } else if (ignorarArrastre_ && e->type() == QEvent::MouseMove) {
        return true;
    } else if (ignorarArrastre_ && e->type() == QEvent::MouseButtonRelease) {
        ignorarArrastre_ = false;
        return true;
    }
    return false;
}
