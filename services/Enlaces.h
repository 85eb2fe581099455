#pragma once
// The three web pages of the makers, handed to the desktop to open in the browser.
#include <QString>
#include <QtGlobal>

#include <functional>

namespace XF {

struct PeticionEnlace {
    QString Direccion;      // full http address
    QString CarpetaTrabajo; // the program's folder
    quintptr Propietario = 0; // always the main window's native handle
};

using Abridor = std::function<void(const PeticionEnlace&)>;
void FijarAbridor(Abridor Nuevo);                // tests; nullptr restores the desktop's

QString DireccionBrontela();
QString DireccionTORNAVEX();
QString DireccionContacto();

// Opens Direccion (one of the three) in the browser.
void Visitar(const QString& Direccion);

} // namespace XF
