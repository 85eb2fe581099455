#include "windows/frmOtraFecha.h"
#include "ui_frmOtraFecha.h"

#include "windows/CajasFecha.h"
#include "windows/Lectora.h"
#include "windows/Teclado.h"
#include "windows/Mensaje.h"
#include "windows/Modal.h"
#include "windows/frmInfoSemanas.h"

frmOtraFecha::frmOtraFecha(QWidget* parent) : Ventana(parent), ui(new Ui::frmOtraFecha)
{
    ui->setupUi(this);
    txtFecha = new CajasFecha(this);
    connect(ui->imgCalcular, &BotonImagen::clicked, this, &frmOtraFecha::imgCalcular_Click);
    connect(ui->imgVerInfo, &BotonImagen::clicked, this, &frmOtraFecha::imgVerInfo_Click);
    connect(ui->imgAceptar, &BotonImagen::clicked, this, &frmOtraFecha::imgAceptar_Click);
    EscapeComo(ui->imgAceptar);
    Teclado::EnterEnLasCajas(*txtFecha, [this] { Calcular(true); });
}

frmOtraFecha::~frmOtraFecha() = default;

void frmOtraFecha::Form_Load()
{
    CopiarDeLaPrincipal(Ventanas::Marco::SoloCerrar);
    Lectora::ParadaDeResultado(ui->lblFechaCalculada, ui->imgCalcular);
    (*txtFecha)[0]->setFocus(Qt::OtherFocusReason);
}

// A click never gives the picture the focus: with the focus on it, it was pressed from
// the keyboard.
void frmOtraFecha::imgCalcular_Click() { Calcular(ui->imgCalcular->hasFocus()); }

void frmOtraFecha::Calcular(bool DesdeElTeclado)
{
    using namespace XF;
    const auto fecha = txtFecha->LeerFechaOAvisar();
    if (!fecha) return;
    const TiempoEmbarazo edad = CalcularSemanas(fecha->Dia, fecha->Mes, fecha->Anio);
    if (edad.NumDias == CodigoFueraDePeriodo) {
        // The previous result stays, and so does the week that imgVerInfo opens.
        MostrarMensaje(this, QStringLiteral("La fecha introducida no está en el período de embarazo"));
        return;
    }
    EdadCalculada = edad;
    ui->lblFechaCalculada->setText(QStringLiteral("SEMANA \r\n%1+%2\r\nDE EMBARAZO")
                                       .arg(EdadCalculada.NumSemanas).arg(EdadCalculada.NumDias));
    ui->lblFechaCalculada->setVisible(true);
    ui->imgVerInfo->setVisible(true);
    Lectora::MostrarResultado(ui->lblFechaCalculada, DesdeElTeclado);
}

void frmOtraFecha::imgVerInfo_Click()
{
    XF::SemanaElegida = static_cast<int16_t>(EdadCalculada.NumSemanas);
    MostrarModal<frmInfoSemanas>();
}

void frmOtraFecha::imgAceptar_Click() { accept(); }
