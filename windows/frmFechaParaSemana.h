#pragma once
#include "layouts/Ventana.h"

#include <memory>

class CajasFecha;
namespace Ui { class frmFechaParaSemana; }

// On which date a given week and day of pregnancy falls.
class frmFechaParaSemana : public Ventana {
    Q_OBJECT
public:
    explicit frmFechaParaSemana(QWidget* parent = nullptr);
    ~frmFechaParaSemana() override;
    void Form_Load();

private:
    void imgCalcular_Click();
    void Calcular(bool DesdeElTeclado);
    void imgAceptar_Click();
    std::unique_ptr<Ui::frmFechaParaSemana> ui;
    CajasFecha* txtFecha;
};
