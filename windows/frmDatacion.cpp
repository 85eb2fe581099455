#include "windows/frmDatacion.h"
#include "ui_frmDatacion.h"

#include "windows/CajasFecha.h"
#include "windows/Lectora.h"
#include "windows/Mensaje.h"
#include "windows/Teclado.h"
#include "services/XF.h"

#include <QButtonGroup>

using XF::OrigenFUR;

frmDatacion::frmDatacion(Uso Modo, QWidget* parent) : Ventana(parent), ui(new Ui::frmDatacion), uso_(Modo)
{
    ui->setupUi(this);
    txtFecha = new CajasFecha(this);
    modos_ = new QButtonGroup(this);
    modos_->addButton(ui->optEcografia, int(OrigenFUR::Ecografia));
    modos_->addButton(ui->optParto, int(OrigenFUR::FechaDeParto));
    modos_->addButton(ui->optFIV, int(OrigenFUR::Transferencia));
    for (QAbstractButton* b : modos_->buttons()) b->setFocusPolicy(Qt::ClickFocus);
    connect(modos_, &QButtonGroup::idToggled, this, [this](int, bool Marcado) {
        if (Marcado) CambiarModo();
    });
    // One Tab stop for the three ways, on the one chosen; the arrows choose another.
    for (QAbstractButton* b : modos_->buttons())
        connect(b, &QAbstractButton::toggled, b, [b](bool Marcado) {
            b->setFocusPolicy(Marcado ? Qt::StrongFocus : Qt::ClickFocus);
        });
    ui->optEcografia->setChecked(true);
    connect(ui->imgCalcular, &BotonImagen::clicked, this, &frmDatacion::imgCalcular_Click);
    connect(ui->imgUsar, &BotonImagen::clicked, this, &frmDatacion::imgUsar_Click);
    connect(ui->imgCancelar, &BotonImagen::clicked, this, &frmDatacion::imgCancelar_Click);
    EscapeComo(ui->imgCancelar);
    Teclado::EnterEnLasCajas(*txtFecha, [this] { Calcular(true); });
}

frmDatacion::~frmDatacion() = default;

void frmDatacion::Form_Load()
{
    CopiarDeLaPrincipal(Ventanas::Marco::SoloCerrar);
    Lectora::ParadaDeResultado(ui->lblResultado, ui->imgCalcular);
    XF::LeerFechaHoy();
    (*txtFecha)[0]->setText(QString::number(XF::HoyD));
    (*txtFecha)[1]->setText(QString::number(XF::HoyM));
    (*txtFecha)[2]->setText(QString::number(XF::HoyA));
    CambiarModo();
    // As in the other windows that ask for a date; the ways are one Shift+Tab back.
    (*txtFecha)[0]->setFocus(Qt::OtherFocusReason);
}

void frmDatacion::CambiarModo()
{
    const auto modo = OrigenFUR(modos_->checkedId());
    const bool ecografia = modo == OrigenFUR::Ecografia, fiv = modo == OrigenFUR::Transferencia;
    switch (modo) {
    case OrigenFUR::Ecografia:
        ui->lblFecha->setText(QStringLiteral("Fecha de la ecografía"));
        ui->lblEdad->setText(QStringLiteral("De cuántas semanas te dijeron que estabas"));
        break;
    case OrigenFUR::FechaDeParto:
        ui->lblFecha->setText(QStringLiteral("Fecha probable de parto que te dieron"));
        break;
    case OrigenFUR::Transferencia:
        ui->lblFecha->setText(QStringLiteral("Fecha de la transferencia"));
        ui->lblEdad->setText(QStringLiteral("Días del embrión: 3 o 5 (0 si fue una inseminación)"));
        break;
    }
    ui->lblEdad->setVisible(modo != OrigenFUR::FechaDeParto);
    ui->Label3_0->setVisible(ecografia);
    ui->Label3_1->setVisible(ecografia);
    ui->txtFecha_4->setVisible(ecografia);
    ui->txtFecha_3->setVisible(ecografia || fiv);
    ui->txtFecha_3->setAccessibleName(fiv ? QStringLiteral("Días del embrión") : QStringLiteral("Semanas"));
    // The embryo's days stand right under their label, centred.
    ui->txtFecha_3->move(fiv ? 304 : 272, fiv ? 208 : 224);
    // A result for another way no longer holds.
    ui->lblResultado->setVisible(false);
    mostrado_.reset();
}

std::optional<XF::OrigenDeLaFUR> frmDatacion::LeerOAvisar()
{
    using namespace XF;
    const auto fecha = txtFecha->LeerFechaOAvisar();
    if (!fecha) return std::nullopt;
    OrigenDeLaFUR o;
    o.Que = OrigenFUR(modos_->checkedId());
    o.Fecha = *fecha;
    LeerFechaHoy();
    const bool futura = DiferenciaDias(HoyD, HoyM, HoyA, fecha->Dia, fecha->Mes, fecha->Anio) > 0;
    const auto avisar = [this](const char* Texto) {
        MostrarMensaje(this, QString::fromUtf8(Texto));
        return std::nullopt;
    };
    switch (o.Que) {
    case OrigenFUR::Ecografia: {
        const auto semanas = txtFecha->Leer(3, Redondeo::HaciaAbajo);
        const auto dias = txtFecha->Leer(4, Redondeo::HaciaAbajo);
        if (!semanas || *semanas < EdadMinimaEcografia / 7 || *semanas > EdadMaximaEcografia / 7)
            return avisar("Las semanas que te dieron en la ecografía deben ir de 4 a 42.");
        if (!dias || *dias < 0 || *dias > 6) return avisar("Los días deben ir de 0 a 6.");
        if (futura) return avisar("La fecha de la ecografía no puede ser posterior a hoy.");
        o.Semanas = *semanas;
        o.Dias = *dias;
        break;
    }
    case OrigenFUR::FechaDeParto: break;
    case OrigenFUR::Transferencia: {
        const auto embrion = txtFecha->Leer(3, Redondeo::HaciaAbajo);
        if (!embrion || !EdadDeEmbrionValida(*embrion))
            return avisar("Los días del embrión deben ser 3 o 5, o 0 si fue una inseminación.");
        if (futura) return avisar("La fecha de la transferencia no puede ser posterior a hoy.");
        o.Dias = *embrion;
        break;
    }
    }
    // The same checks as a FUR typed in the FUR entry.
    const auto fur = FURDe(o);
    if (!fur) return avisar("Con esos datos tu FUR quedaría fuera de las fechas que puedo contar.");
    if (CalcularSemanasDesde(fur->Dia, fur->Mes, fur->Anio, HoyD, HoyM, HoyA).NumDias == CodigoFueraDePeriodo)
        return avisar("Con esos datos tu FUR no corresponde a un embarazo actual: revisa las fechas.");
    return o;
}

// A click never gives the picture the focus: with the focus on it, it was pressed from
// the keyboard.
void frmDatacion::imgCalcular_Click() { Calcular(ui->imgCalcular->hasFocus()); }

void frmDatacion::Calcular(bool DesdeElTeclado)
{
    const auto o = LeerOAvisar();
    if (!o) return;
    mostrado_ = o;
    ui->lblResultado->setText(XF::ExplicarDatacion(*o, {XF::FURD, XF::FURM, XF::FURA}));
    ui->lblResultado->setVisible(true);
    Lectora::MostrarResultado(ui->lblResultado, DesdeElTeclado);
}

void frmDatacion::imgUsar_Click()
{
    const auto o = LeerOAvisar();
    if (!o) return;
    // Nothing is stored before she has seen what it means.
    if (o != mostrado_) {
        Calcular(ui->imgUsar->hasFocus());
        return;
    }
    if (uso_ == Uso::Guardar) {
        const auto fur = XF::FURDe(*o);
        XF::FURD = fur->Dia;
        XF::FURM = fur->Mes;
        XF::FURA = fur->Anio;
        QString motivo;
        const bool guardada = XF::GuardarFURConOrigen(*o, &motivo);
        XF::MostrarSemanaActual();
        if (!guardada) MostrarMensaje(this, AvisoFURNoGuardada(motivo));
    }
    aceptado_ = o;
    accept();
}

void frmDatacion::imgCancelar_Click() { reject(); }
