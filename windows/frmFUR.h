#pragma once
#include "layouts/Ventana.h"

#include <memory>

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
    std::unique_ptr<Ui::frmFUR> ui;
    CajasFecha* txtFecha;
};
