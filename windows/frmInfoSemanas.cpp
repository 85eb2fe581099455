#include "windows/frmInfoSemanas.h"
#include "ui_frmInfoSemanas.h"

#include "services/XF.h"

namespace {

EtiquetaSemana* EtiquetaDe(QWidget* Ventana, int Indice)
{
    return Ventana->findChild<EtiquetaSemana*>(QStringLiteral("lblEligeSemana_%1").arg(Indice));
}

} // namespace

frmInfoSemanas::frmInfoSemanas(QWidget* parent) : Ventana(parent), ui(new Ui::frmInfoSemanas)
{
    ui->setupUi(this);
    connect(ui->imgAnterior, &BotonImagen::clicked, this, &frmInfoSemanas::imgAnterior_Click);
    connect(ui->imgSiguiente, &BotonImagen::clicked, this, &frmInfoSemanas::imgSiguiente_Click);
    connect(ui->imgAceptar, &BotonImagen::clicked, this, &frmInfoSemanas::imgAceptar_Click);
    for (int16_t i = 0; i <= UltimaSemana; ++i)
        connect(EtiquetaDe(this, i), &EtiquetaClic::clicked, this, [this, i] { lblEligeSemana_Click(i); });
}

frmInfoSemanas::~frmInfoSemanas() = default;

void frmInfoSemanas::Form_Load()
{
    ui->cmdTrucoFoco->move(-500, -500);
    CopiarDeLaPrincipal(Aspecto::Marco::SoloCerrar);
    for (int i = 0; i <= UltimaSemana; ++i) {
        EtiquetaSemana* l = EtiquetaDe(this, i);
        l->setText(QString::number(i));
        l->setToolTip(QStringLiteral("Pulsa aquí para ver la información de la Semana %1").arg(i));
        l->resize(l->width(), 15);
    }
    // Out of range falls back to the first week, not to the nearer end.
    if (XF::SemanaElegida < 0 || XF::SemanaElegida > UltimaSemana) XF::SemanaElegida = 0;
    MostrarInfoSemana();
    ui->cmdTrucoFoco->setFocus();
}

void frmInfoSemanas::MostrarInfoSemana()
{
    ui->lblInfo01->setText(QStringLiteral("Información sobre la semana %1").arg(XF::SemanaElegida));
    ui->txtInfo->setPlainText(XF::InfoSemana.at(XF::SemanaElegida));
}

void frmInfoSemanas::imgAnterior_Click()
{
    if (XF::SemanaElegida > 0) --XF::SemanaElegida;
    MostrarInfoSemana();
}

void frmInfoSemanas::imgSiguiente_Click()
{
    if (XF::SemanaElegida < UltimaSemana) ++XF::SemanaElegida;
    MostrarInfoSemana();
}

void frmInfoSemanas::lblEligeSemana_Click(int16_t Index)
{
    XF::SemanaElegida = Index;
    MostrarInfoSemana();
}

void frmInfoSemanas::imgAceptar_Click() { accept(); }
