#include "windows/Mensaje.h"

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
    caja.exec();
}
