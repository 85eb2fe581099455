#pragma once
#include "layouts/Ventana.h"

#include <cstdint>
#include <memory>

namespace Ui { class frmInfoSemanas; }

// Pages through the texts of weeks 0 to 40, or to 50 when opened past 40.
class frmInfoSemanas : public Ventana {
    Q_OBJECT
public:
    explicit frmInfoSemanas(QWidget* parent = nullptr);
    ~frmInfoSemanas() override;
    void Form_Load();

    static constexpr int16_t UltimaSemana = 40;

protected:
    void keyPressEvent(QKeyEvent* e) override; // Left/Right and the page keys turn the weeks

private:
    void MostrarInfoSemana();
    void SeguirConElTeclado();
    void imgAnterior_Click();
    void imgSiguiente_Click();
    void lblEligeSemana_Click(int16_t Index);
    void imgAceptar_Click();
    std::unique_ptr<Ui::frmInfoSemanas> ui;
    int16_t tope_ = UltimaSemana; // the last week Siguiente reaches
};
