#pragma once
#include "layouts/Ventana.h"

#include <QButtonGroup>

#include <cstdint>
#include <memory>

namespace Ui { class frmInfoSemanas; }

// Pages through the texts of weeks 0 to 50: the grid's boxes are weeks 0 to 40, and
// Siguiente goes past 40 only when the browser was opened there.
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
    void lblEligeSemana_Click(int Index);
    void imgAceptar_Click();
    std::unique_ptr<Ui::frmInfoSemanas> ui;
    QButtonGroup semanas_; // the grid's boxes, each with its week as id
    int16_t tope_ = UltimaSemana; // the last week Siguiente reaches
};
