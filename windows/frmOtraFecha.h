#pragma once
#include "layouts/Ventana.h"
#include "services/XF.h"

#include <memory>

class CajasFecha;
namespace Ui { class frmOtraFecha; }

// In which week and day of pregnancy a given date falls.
class frmOtraFecha : public Ventana {
    Q_OBJECT
public:
    explicit frmOtraFecha(QWidget* parent = nullptr);
    ~frmOtraFecha() override;
    void Form_Load();

private:
    void imgCalcular_Click();
    void Calcular(bool DesdeElTeclado);
    void imgVerInfo_Click();
    void imgAceptar_Click();
    std::unique_ptr<Ui::frmOtraFecha> ui;
    CajasFecha* txtFecha;
    // The age shown in lblFechaCalculada, which imgVerInfo opens.
    XF::TiempoEmbarazo EdadCalculada;
};
