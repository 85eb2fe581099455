#include "windows/frmPrimeraVez.h"
#include "ui_frmPrimeraVez.h"

#include "windows/Modal.h"
#include "windows/frmFUR.h"

frmPrimeraVez::frmPrimeraVez(QWidget* parent) : Ventana(parent), ui(new Ui::frmPrimeraVez)
{
    ui->setupUi(this);
    connect(ui->imgAceptar, &BotonImagen::clicked, this, &frmPrimeraVez::imgAceptar_Click);
}

frmPrimeraVez::~frmPrimeraVez() = default;

void frmPrimeraVez::Form_Load()
{
    CopiarDeLaPrincipal(Aspecto::Marco::SinBotones);
    ui->Label1->setText(QStringLiteral(
        "¡Bienvenido/a!\r\n\r\n"
        "Como esta es la primera vez que entras, necesito saber un dato sobre vuestro embarazo.\r\n"
        "Por favor, en la siguiente pantalla introduce la fecha en que comenzó tu última regla, "
        "para que pueda calcular las Semanas de Embarazo.\r\n\r\n"
        "¡Gracias!"));
}

void frmPrimeraVez::imgAceptar_Click()
{
    // Gone before the FUR entry opens; closed any other way, the entry is skipped.
    accept();
    MostrarModal<frmFUR>();
}
