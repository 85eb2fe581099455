#pragma once
#include "layouts/Ventana.h"

#include <memory>

namespace Ui { class frmSalir; }

// The exit confirmation: the program's only regular way out.
class frmSalir : public Ventana {
    Q_OBJECT
public:
    explicit frmSalir(QWidget* parent = nullptr);
    ~frmSalir() override;

    void Form_Load();

private:
    void imgSalir_Click();
    void imgCancelar_Click();

    std::unique_ptr<Ui::frmSalir> ui;
};
