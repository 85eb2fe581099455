#include "windows/frmFUR.h"
#include "ui_frmFUR.h"

#include "windows/CajasFecha.h"
#include "windows/Teclado.h"
#include "windows/Mensaje.h"
#include "services/XF.h"

namespace {

// What the user will find at the next start, since the new date could not be kept.
QString AvisoNoGuardada(const QString& Motivo)
{
    const QString primera = QStringLiteral("No he podido guardar la fecha en el archivo General.ini: %1.\r\n").arg(Motivo);
    const XF::LecturaGeneral siguiente = XF::LeerGeneral();
    if (siguiente.Que == XF::LecturaGeneral::Caso::FechaGuardada)
        return primera + QStringLiteral(
            "La usaré mientras el programa siga abierto, pero la próxima vez que lo abras "
            "volverá a aparecer la fecha guardada antes, el %1 de %2 de %3.")
            .arg(siguiente.Fecha.Dia).arg(siguiente.Fecha.Mes).arg(siguiente.Fecha.Anio);
    return primera + QStringLiteral(
        "La usaré mientras el programa siga abierto, pero la próxima vez que lo abras tendrás "
        "que introducirla de nuevo.");
}

} // namespace

frmFUR::frmFUR(QWidget* parent) : Ventana(parent), ui(new Ui::frmFUR)
{
    ui->setupUi(this);
    txtFecha = new CajasFecha(this);
    connect(ui->imgAceptar, &BotonImagen::clicked, this, &frmFUR::imgAceptar_Click);
    connect(ui->imgCancelar, &BotonImagen::clicked, this, &frmFUR::imgCancelar_Click);
    EscapeComo(ui->imgCancelar);
    Teclado::EnterEnLasCajas(this, [this] { imgAceptar_Click(); });
}

frmFUR::~frmFUR() = default;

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
    const auto fecha = txtFecha->LeerFechaOAvisar();
    if (!fecha) return;

    // Checked before the shared date changes: the main window's timer may redraw it
    // while the message is open.
    const TiempoEmbarazo edad = CalcularSemanasDesde(fecha->Dia, fecha->Mes, fecha->Anio, HoyD, HoyM, HoyA);
    if (edad.NumDias == CodigoFueraDePeriodo) {
        MostrarMensaje(this, QStringLiteral(
            "La fecha introducida no puede corresponder a un embarazo actual.\r\n"
            "O es posterior al día de hoy (el embarazo aún no ha comenzado)\r\n"
            " o es de hace más de 45 semanas (el embarazo debe haber finalizado ya).\r\n"
            "Por favor, comprueba dónde te has equivocado."));
        return;
    }

    FURD = fecha->Dia;
    FURM = fecha->Mes;
    FURA = fecha->Anio;
    QString motivo;
    const bool guardada = GuardarFUR(&motivo);
    XF::MostrarSemanaActual();
    if (!guardada) MostrarMensaje(this, AvisoNoGuardada(motivo));
    accept();
}

void frmFUR::imgCancelar_Click() { reject(); }
