#include "windows/frmInfoSemanas.h"
#include "ui_frmInfoSemanas.h"

#include "windows/Lectora.h"

#include "services/XF.h"

#include <QKeyEvent>

#include <algorithm>
#include <utility>

frmInfoSemanas::frmInfoSemanas(QWidget* parent) : Ventana(parent), ui(new Ui::frmInfoSemanas)
{
    ui->setupUi(this);
    connect(ui->imgAnterior, &BotonImagen::clicked, this, &frmInfoSemanas::imgAnterior_Click);
    connect(ui->imgSiguiente, &BotonImagen::clicked, this, &frmInfoSemanas::imgSiguiente_Click);
    connect(ui->imgAceptar, &BotonImagen::clicked, this, &frmInfoSemanas::imgAceptar_Click);
    EscapeComo(ui->imgAceptar);
    // The boxes in reading order are weeks 0 to 40.
    QList<CasillaSemana*> casillas = findChildren<CasillaSemana*>();
    std::stable_sort(casillas.begin(), casillas.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    Q_ASSERT(casillas.size() == UltimaSemana + 1);
    for (int i = 0; i < casillas.size(); ++i) semanas_.addButton(casillas[i], i);
    connect(&semanas_, &QButtonGroup::idClicked, this, &frmInfoSemanas::lblEligeSemana_Click);
}

frmInfoSemanas::~frmInfoSemanas() = default;

void frmInfoSemanas::Form_Load()
{
    ui->cmdTrucoFoco->move(-500, -500);
    CopiarDeLaPrincipal(Ventanas::Marco::SoloCerrar);
    for (int i = 0; i <= UltimaSemana; ++i) {
        QAbstractButton* l = semanas_.button(i);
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
    // The box of the week shown is checked; past week 40 none is, and the last box keeps the
    // grid on the Tab path. The grid is one Tab stop, that box, and while the focus is in
    // the grid it follows the week shown.
    QAbstractButton* actual = semanas_.button(std::min<int>(XF::SemanaElegida, UltimaSemana));
    if (XF::SemanaElegida <= UltimaSemana) {
        actual->setChecked(true);
    } else if (QAbstractButton* marcada = semanas_.checkedButton()) {
        semanas_.setExclusive(false);
        marcada->setChecked(false);
        semanas_.setExclusive(true);
    }
    for (QAbstractButton* b : semanas_.buttons()) b->setFocusPolicy(b == actual ? Qt::TabFocus : Qt::NoFocus);
    if (semanas_.buttons().contains(focusWidget()) && focusWidget() != actual) actual->setFocus(Qt::TabFocusReason);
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
            // On a box, Qt's arrows have moved to the other row's nearest box; on the row
            // that has none, the key stops here.
            if (semanas_.buttons().contains(focusWidget())) {
                e->accept();
                return;
            }
            break;
        case Qt::Key_Home:
        case Qt::Key_End:
            if (semanas_.buttons().contains(focusWidget())) {
                e->accept();
                semanas_.button(e->key() == Qt::Key_Home ? 0 : UltimaSemana)->click();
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

void frmInfoSemanas::lblEligeSemana_Click(int Index)
{
    XF::SemanaElegida = int16_t(Index);
    MostrarInfoSemana();
}

void frmInfoSemanas::imgAceptar_Click() { accept(); }
