#pragma once
#include "layouts/Ventana.h"

#include "services/Datacion.h"

#include <memory>
#include <optional>

class CajasFecha;
namespace Ui { class frmFUR; }

class frmFUR : public Ventana {
    Q_OBJECT
public:
    explicit frmFUR(QWidget* parent = nullptr);
    ~frmFUR() override;
    void Form_Load();

private:
    void imgAceptar_Click();
    void imgCancelar_Click();
    void lblDatacion_Click();
    std::unique_ptr<Ui::frmFUR> ui;
    // Where the date in the boxes came from, while they still hold it.
    std::optional<XF::OrigenDeLaFUR> origen_;
    CajasFecha* txtFecha;
};
