#include "windows/frmSalir.h"
#include "ui_frmSalir.h"


#include <QCoreApplication>

frmSalir::frmSalir(QWidget* parent) : Ventana(parent), ui(new Ui::frmSalir)
{
    ui->setupUi(this);
    connect(ui->imgSalir, &BotonImagen::clicked, this, &frmSalir::imgSalir_Click);
    connect(ui->imgCancelar, &BotonImagen::clicked, this, &frmSalir::imgCancelar_Click);
    EscapeComo(ui->imgCancelar);
}

frmSalir::~frmSalir() = default;

void frmSalir::Form_Load()
{
    CopiarDeLaPrincipal(Ventanas::Marco::Dialogo);
    ui->Creditos->ComponerTextos();
    // Something a screen reader can announce, and the harmless choice: Enter at once
    // never ends the program.
    ui->imgCancelar->setFocus(Qt::OtherFocusReason);
}

void frmSalir::imgSalir_Click()
{
    // Leaves every running event loop, this window's included: main() returns without
    // any window being asked to close, so the main window cannot refuse or ask again.
    QCoreApplication::exit(0);
}

void frmSalir::imgCancelar_Click() { reject(); }
