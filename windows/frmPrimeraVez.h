#pragma once
#include "layouts/Ventana.h"

#include <memory>

namespace Ui { class frmPrimeraVez; }

class frmPrimeraVez : public Ventana {
    Q_OBJECT
public:
    explicit frmPrimeraVez(QWidget* parent = nullptr);
    ~frmPrimeraVez() override;
    void Form_Load();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void imgAceptar_Click();
    std::unique_ptr<Ui::frmPrimeraVez> ui;
};
