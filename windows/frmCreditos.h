#pragma once
#include "Aspecto.h"

namespace Ui { class frmCreditos; }

// Who made the program, with the same texts and links as the exit window.
class frmCreditos : public Ventana {
    Q_OBJECT
public:
    explicit frmCreditos(QWidget* parent = nullptr);
    ~frmCreditos() override;

    void Form_Load();

private:
    void imgAceptar_Click();

    Ui::frmCreditos* ui;
};
