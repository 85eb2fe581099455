#include "windows/Mensaje.h"

#include "layouts/Plataforma.h"
#include "layouts/SinMinimizar.h"

#include <QAbstractButton>
#include <QMessageBox>

void MostrarMensaje(QWidget* Sobre, const QString& Texto)
{
    QMessageBox caja(QMessageBox::NoIcon, QStringLiteral("Error"), Texto, QMessageBox::Ok, Sobre);
    caja.setObjectName(QStringLiteral("Mensaje"));
    caja.setTextFormat(Qt::PlainText);
    // The interface is Spanish: Qt's standard button would read "OK".
    caja.button(QMessageBox::Ok)->setText(QStringLiteral("Aceptar"));
    caja.setWindowModality(Qt::ApplicationModal);
    // Last: set before the calls above, it was gone by the time the box showed, and
    // Windows gave the box a sizing frame.
    if (const Qt::WindowFlags fijo = Plataforma::MarcoFijo()) caja.setWindowFlags(caja.windowFlags() | fijo);
    Aspecto::NoMinimizar(&caja);
    caja.exec();
}
