#include "layouts/PanelCreditos.h"
#include "ui_PanelCreditos.h"

#include "services/Enlaces.h"

#include <QStringList>

PanelCreditos::PanelCreditos(QWidget* parent) : QWidget(parent), ui(new Ui::PanelCreditos)
{
    ui->setupUi(this);
    connect(ui->imgBrontela, &BotonImagen::clicked, this, &PanelCreditos::imgBrontela_Click);
    connect(ui->lblBrontela, &Enlace::clicked, this, &PanelCreditos::lblBrontela_Click);
    connect(ui->imgTORNAVEX, &BotonImagen::clicked, this, &PanelCreditos::imgTORNAVEX_Click);
    connect(ui->lblTORNAVEX, &Enlace::clicked, this, &PanelCreditos::lblTORNAVEX_Click);
    connect(ui->lblContacto, &Enlace::clicked, this, &PanelCreditos::lblContacto_Click);
    ui->imgBrontela->setDireccion(XF::DireccionBrontela());
    ui->lblBrontela->setDireccion(XF::DireccionBrontela());
    ui->imgTORNAVEX->setDireccion(XF::DireccionTORNAVEX());
    ui->lblTORNAVEX->setDireccion(XF::DireccionTORNAVEX());
    ui->lblContacto->setDireccion(XF::DireccionContacto());
}

PanelCreditos::~PanelCreditos() = default;

void PanelCreditos::ComponerTextos()
{
    const QString Salto = QStringLiteral("\r\n");
    ui->lblLunavela->setText(QStringList{
        QStringLiteral("Lunavela es una aplicación creada por Ordelio para Brontela."),
        QString(),
        QStringLiteral("Con ella puedes saber, con facilidad e inmediatez, en qué Semana de Embarazo estás hoy."),
        QStringLiteral("Pero más aún. Puedes saber en qué Semana estarás en cualquier otra fecha o en qué "
                       "fecha comenzarás una determinada Semana."),
        QStringLiteral("Además, te da información sobre los cambios más reseñables que experimentará tu "
                       "bebé en cada Semana de Embarazo."),
        QStringLiteral("Espero que os sea útil :)"),
    }.join(Salto));
    ui->lblBrontela->setText(QStringLiteral("Haz clic aquí para visitar Brontela."));
    ui->lblBrontela2->setText(QStringLiteral("Brontela es un Blog en el que Mami y Papi comentamos nuestras "
                                             "experiencias como padres primerizos.")
                              + Salto + QStringLiteral("Pasaréis un buen rato. ¡Os esperamos allí!"));
    ui->lblTORNAVEX->setText(QStringLiteral("Haz clic aquí para visitar TORNAVEX."));
    ui->lblTORNAVEX2->setText(QStringLiteral("Allí encontrarás juegos divertidos y aptos para todos los "
                                             "públicos, para que los disfrutéis toda la familia."));
}

// A link never closes the window it sits in.
void PanelCreditos::imgBrontela_Click() { XF::VisitarBrontela(); }
void PanelCreditos::lblBrontela_Click() { XF::VisitarBrontela(); }
void PanelCreditos::imgTORNAVEX_Click() { XF::VisitarTORNAVEX(); }
void PanelCreditos::lblTORNAVEX_Click() { XF::VisitarTORNAVEX(); }
void PanelCreditos::lblContacto_Click() { XF::VisitarContacto(); }
