#include "layouts/PanelCreditos.h"
#include "ui_PanelCreditos.h"


#include "services/Enlaces.h"

#include <QStringList>

PanelCreditos::PanelCreditos(QWidget* parent) : QWidget(parent), ui(new Ui::PanelCreditos)
{
    ui->setupUi(this);
    // A link never closes the window it sits in.
    ui->imgBrontela->Enlazar(XF::DireccionBrontela());
    ui->lblBrontela->Enlazar(XF::DireccionBrontela());
    ui->imgTORNAVEX->Enlazar(XF::DireccionTORNAVEX());
    ui->lblTORNAVEX->Enlazar(XF::DireccionTORNAVEX());
    ui->lblContacto->Enlazar(XF::DireccionContacto());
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
