#include "windows/frmPrimeraVez.h"
#include "ui_frmPrimeraVez.h"


#include "windows/Modal.h"
#include "windows/frmFUR.h"

#include <QCloseEvent>

frmPrimeraVez::frmPrimeraVez(QWidget* parent) : Ventana(parent), ui(new Ui::frmPrimeraVez)
{
    ui->setupUi(this);
    connect(ui->imgAceptar, &BotonImagen::clicked, this, &frmPrimeraVez::imgAceptar_Click);
    EscapeComo(ui->imgAceptar);
}

frmPrimeraVez::~frmPrimeraVez() = default;

void frmPrimeraVez::Form_Load()
{
    CopiarDeLaPrincipal(Ventanas::Marco::SinBotones);
    ui->Label1->setText(QStringLiteral(
        "¡Bienvenido/a!\r\n\r\n"
        "Como esta es la primera vez que entras, necesito saber un dato sobre vuestro embarazo.\r\n"
        "Por favor, en la siguiente pantalla introduce la fecha en que comenzó tu última regla, "
        "para que pueda calcular las Semanas de Embarazo.\r\n\r\n"
        "¡Gracias!"));
    ui->imgAceptar->setFocus(Qt::OtherFocusReason);
}

void frmPrimeraVez::closeEvent(QCloseEvent* e)
{
    // The window has no close box, but a window manager may close it all the same (Alt+F4):
    // that acts as its Aceptar, so the FUR entry is never skipped.
    e->ignore();
    imgAceptar_Click();
}

void frmPrimeraVez::imgAceptar_Click()
{
    // Gone before the FUR entry opens.
    accept();
    MostrarModal<frmFUR>();
}
