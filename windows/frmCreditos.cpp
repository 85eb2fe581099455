#include "windows/frmCreditos.h"
#include "ui_frmCreditos.h"


frmCreditos::frmCreditos(QWidget* parent) : Ventana(parent), ui(new Ui::frmCreditos)
{
    ui->setupUi(this);
    connect(ui->imgAceptar, &BotonImagen::clicked, this, &frmCreditos::imgAceptar_Click);
    EscapeComo(ui->imgAceptar);
}

frmCreditos::~frmCreditos() = default;

void frmCreditos::Form_Load()
{
    CopiarDeLaPrincipal(Ventanas::Marco::SoloCerrar);
    ui->Creditos->ComponerTextos();
    // Something a screen reader can announce; Enter then closes, as the button says.
    ui->imgAceptar->setFocus(Qt::OtherFocusReason);
}

void frmCreditos::imgAceptar_Click() { accept(); }
