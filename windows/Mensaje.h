#pragma once
#include <QString>

class QWidget;

// Every message to the user: title "Error", OK only, no icon, modal.
void MostrarMensaje(QWidget* Sobre, const QString& Texto);
