#pragma once
#include "layouts/Ventana.h"

#include <memory>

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

    std::unique_ptr<Ui::frmCreditos> ui;
};
