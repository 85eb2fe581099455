#include "frmFUR.h"
#include "ui_frmFUR.h"

#include "CajasFecha.h"
#include "Mensaje.h"
#include "frmMain.h"
#include "services/XF.h"

frmFUR::frmFUR(QWidget* parent) : Ventana(parent), ui(new Ui::frmFUR)
{
    ui->setupUi(this);
    txtFecha = new CajasFecha(this);
    connect(ui->imgAceptar, &BotonImagen::clicked, this, &frmFUR::imgAceptar_Click);
    connect(ui->imgCancelar, &BotonImagen::clicked, this, &frmFUR::imgCancelar_Click);
}

frmFUR::~frmFUR() { delete ui; }

void frmFUR::Form_Load()
{
    (*txtFecha)[0]->setText(QString::number(XF::FURD));
    (*txtFecha)[1]->setText(QString::number(XF::FURM));
    (*txtFecha)[2]->setText(QString::number(XF::FURA));
    CopiarDeLaPrincipal(Aspecto::Marco::SoloCerrar);
    (*txtFecha)[0]->setFocus(Qt::OtherFocusReason);
}

void frmFUR::imgAceptar_Click()
{
    using namespace XF;
    const auto dia = txtFecha->Leer(0, Redondeo::HaciaAbajo);
    const auto mes = txtFecha->Leer(1, Redondeo::HaciaAbajo);
    const auto anio = txtFecha->Leer(2, Redondeo::HaciaAbajo);
    if (!dia || !mes || !anio || !FechaValida(*dia, *mes, *anio)) {
        MostrarMensaje(this, QStringLiteral("No has introducido una fecha válida"));
        return;
    }

    const int16_t antesD = FURD, antesM = FURM, antesA = FURA;
    FURD = *dia;
    FURM = *mes;
    FURA = *anio;
    const TiempoEmbarazo edad = CalcularSemanas(HoyD, HoyM, HoyA);
    if (edad.NumDias == CodigoFueraDePeriodo) {
        MostrarMensaje(this, QStringLiteral(
            "La fecha introducida no puede corresponder a un embarazo actual.\r\n"
            "O es posterior al día de hoy (el embarazo aún no ha comenzado)\r\n"
            " o es de hace más de 45 semanas (el embarazo debe haber finalizado ya).\r\n"
            "Por favor, comprueba dónde te has equivocado."));
        FURD = antesD;
        FURM = antesM;
        FURA = antesA;
        return;
    }

    QString motivo;
    const bool guardada = GuardarFUR(&motivo);
    XF::MostrarSemanaActual();
    if (!guardada) {
        MostrarMensaje(this, QStringLiteral(
            "No he podido guardar la fecha en el archivo General.ini: %1.\r\n"
            "La usaré mientras el programa siga abierto, pero la próxima vez tendrás que "
            "introducirla de nuevo.").arg(motivo));
    }
    accept();
}

void frmFUR::imgCancelar_Click() { reject(); }
