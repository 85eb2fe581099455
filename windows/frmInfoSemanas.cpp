#include "windows/frmInfoSemanas.h"
#include "ui_frmInfoSemanas.h"

#include "windows/Lectora.h"

#include "services/XF.h"

#include <QKeyEvent>

#include <algorithm>
#include <cstdlib>

namespace {

CasillaSemana* EtiquetaDe(QWidget* Ventana, int Indice)
{
    return Ventana->findChild<CasillaSemana*>(QStringLiteral("lblEligeSemana_%1").arg(Indice));
}

// The week that Up, Down, Home or End reach from the week box Desde: Home and End the ends
// of the grid, Up and Down the box of the other row straight above or below (the nearest
// one), or Desde itself on the row that has none.
int16_t SemanaConTecla(QWidget* Desde, int Tecla)
{
    QWidget* ventana = Desde->window();
    if (Tecla == Qt::Key_Home) return 0;
    if (Tecla == Qt::Key_End) return frmInfoSemanas::UltimaSemana;
    const QRect caja = Desde->geometry();
    int16_t mejor = -1;
    int distancia = 0;
    for (int16_t i = 0; i <= frmInfoSemanas::UltimaSemana; ++i) {
        const QRect otra = EtiquetaDe(ventana, i)->geometry();
        const bool fila = Tecla == Qt::Key_Up ? otra.bottom() < caja.top() : otra.top() > caja.bottom();
        if (!fila) continue;
        const int d = std::abs(otra.center().y() - caja.center().y()) * 1000 + std::abs(otra.center().x() - caja.center().x());
        if (mejor < 0 || d < distancia) {
            mejor = i;
            distancia = d;
        }
    }
    return mejor >= 0 ? mejor : int16_t(Desde->objectName().section(u'_', 1).toInt());
}

} // namespace

frmInfoSemanas::frmInfoSemanas(QWidget* parent) : Ventana(parent), ui(new Ui::frmInfoSemanas)
{
    ui->setupUi(this);
    connect(ui->imgAnterior, &BotonImagen::clicked, this, &frmInfoSemanas::imgAnterior_Click);
    connect(ui->imgSiguiente, &BotonImagen::clicked, this, &frmInfoSemanas::imgSiguiente_Click);
    connect(ui->imgAceptar, &BotonImagen::clicked, this, &frmInfoSemanas::imgAceptar_Click);
    EscapeComo(ui->imgAceptar);
    for (int16_t i = 0; i <= UltimaSemana; ++i)
        connect(EtiquetaDe(this, i), &CasillaSemana::clicked, this, [this, i] { lblEligeSemana_Click(i); });
}

frmInfoSemanas::~frmInfoSemanas() = default;

void frmInfoSemanas::Form_Load()
{
    ui->cmdTrucoFoco->move(-500, -500);
    CopiarDeLaPrincipal(Aspecto::Marco::SoloCerrar);
    for (int i = 0; i <= UltimaSemana; ++i) {
        CasillaSemana* l = EtiquetaDe(this, i);
        l->setText(QString::number(i));
        l->setToolTip(QStringLiteral("Pulsa aquí para ver la información de la Semana %1").arg(i));
        l->resize(l->width(), 15);
    }
    // Weeks 41 to 50 have their own texts though no box of the grid: a reader past her due
    // date is shown her week, never the text for before the pregnancy. Outside the pregnancy
    // period, week 0.
    if (XF::SemanaElegida < 0 || XF::SemanaElegida >= int(XF::InfoSemana.size())) XF::SemanaElegida = 0;
    // Opened past the grid, Siguiente must lead back to her own week from the ones before it.
    tope_ = XF::SemanaElegida > UltimaSemana ? int16_t(XF::InfoSemana.size() - 1) : UltimaSemana;
    MostrarInfoSemana();
    // The read-only text shows no caret: a screen reader announces it, a mouse user sees
    // nothing.
    ui->txtInfo->setFocus(Qt::OtherFocusReason);
}

void frmInfoSemanas::MostrarInfoSemana()
{
    ui->lblInfo01->setText(QStringLiteral("Información sobre la semana %1").arg(XF::SemanaElegida));
    ui->txtInfo->setPlainText(XF::InfoSemana.at(XF::SemanaElegida));
    // The text box is named by the title above it.
    Lectora::NombreCambiado(ui->txtInfo);
    SeguirConElTeclado();
}

void frmInfoSemanas::SeguirConElTeclado()
{
    // The week grid is one stop of the Tab key, the box of the week shown; while the focus
    // is in the grid it follows the week shown.
    // Past week 40 no box is the week shown; the last one keeps the grid on the Tab path.
    CasillaSemana* actual = EtiquetaDe(this, std::min<int>(XF::SemanaElegida, UltimaSemana));
    const bool enLaRejilla = qobject_cast<CasillaSemana*>(focusWidget()) != nullptr;
    actual->setFocusPolicy(Qt::TabFocus);
    if (enLaRejilla && focusWidget() != actual) actual->setFocus(Qt::TabFocusReason);
    for (int i = 0; i <= UltimaSemana; ++i)
        if (EtiquetaDe(this, i) != actual) EtiquetaDe(this, i)->setFocusPolicy(Qt::NoFocus);
}

void frmInfoSemanas::keyPressEvent(QKeyEvent* e)
{
    // Keys the focused control leaves alone: the text box keeps its own (they scroll it).
    if ((e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_PageUp:
            e->accept();
            imgAnterior_Click();
            return;
        case Qt::Key_Right:
        case Qt::Key_PageDown:
            e->accept();
            imgSiguiente_Click();
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
            if (auto* semana = qobject_cast<CasillaSemana*>(focusWidget())) {
                e->accept();
                lblEligeSemana_Click(SemanaConTecla(semana, e->key()));
                return;
            }
            break;
        default:
            break;
        }
    }
    Ventana::keyPressEvent(e);
}

void frmInfoSemanas::imgAnterior_Click()
{
    if (XF::SemanaElegida > 0) --XF::SemanaElegida;
    MostrarInfoSemana();
}

void frmInfoSemanas::imgSiguiente_Click()
{
    if (XF::SemanaElegida < tope_) ++XF::SemanaElegida;
    MostrarInfoSemana();
}

void frmInfoSemanas::lblEligeSemana_Click(int16_t Index)
{
    XF::SemanaElegida = Index;
    MostrarInfoSemana();
}

void frmInfoSemanas::imgAceptar_Click() { accept(); }
