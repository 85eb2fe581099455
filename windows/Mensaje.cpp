#include "Mensaje.h"

#include <QMessageBox>

void MostrarMensaje(QWidget* Sobre, const QString& Texto)
{
    QMessageBox caja(QMessageBox::NoIcon, QStringLiteral("Error"), Texto, QMessageBox::Ok, Sobre);
    caja.setObjectName(QStringLiteral("Mensaje"));
    caja.setTextFormat(Qt::PlainText);
    caja.setWindowModality(Qt::ApplicationModal);
    caja.exec();
}
