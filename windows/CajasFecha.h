#pragma once
// The date boxes txtFecha_0, txtFecha_1 … of a window: their whole text is selected
// whenever one gets the focus (opening, Tab or a click), so typing replaces it.
#include "services/XF.h"

#include <QLineEdit>
#include <QObject>
#include <QVector>

#include <optional>

class CajasFecha : public QObject {
    Q_OBJECT
public:
    explicit CajasFecha(QWidget* Forma);
    QLineEdit* operator[](int Indice) const { return cajas_.at(Indice); }
    const QVector<QLineEdit*>& Todas() const { return cajas_; }
    std::optional<int16_t> Leer(int Indice, XF::Redondeo Modo) const;
    // Day, month and year from the first three boxes, rounded down; nullopt unless they
    // make a valid date.
    std::optional<XF::FechaCalendario> LeerFecha() const;
    // LeerFecha, or nullopt after the message "No has introducido una fecha válida".
    std::optional<XF::FechaCalendario> LeerFechaOAvisar() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void txtFecha_GotFocus(int Index);
    QWidget* ventana_;
    QVector<QLineEdit*> cajas_;
    bool ignorarArrastre_ = false;
};
