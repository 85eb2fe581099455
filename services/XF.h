#pragma once
// The program's shared state and shared procedures.
#include "calendar/Calendario.h"
#include "services/Numero.h"
#include "services/VistaPrincipal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace XF {

// ---- Shared state -------------------------------------------------------------------
extern int16_t FURD, FURM, FURA;   // the FUR date
extern int16_t HoyD, HoyM, HoyA;   // today, as last read from the clock
extern TiempoEmbarazo EdadHoy;     // age reached today
extern std::array<QString, 51> InfoSemana;
extern int16_t SemanaElegida;      // week shown by the week browser

// Back to the state before the start-up load (tests).
void ReiniciarEstado();

// ---- Program folder and files --------------------------------------------------------
QString CarpetaPrograma();
void FijarCarpetaPrograma(const QString& Carpeta); // tests; empty restores the default
// Beside the program, or General.ini in the user's data folder for an installed program
// (Rutas.h decides).
QString RutaGeneral();
QString RutaSemanas();

// ---- Clock ----------------------------------------------------------------------------
QDate FechaDelReloj();
void FijarReloj(std::function<QDate()> Reloj); // tests; nullptr restores the system clock

// ---- Profile files --------------------------------------------------------------------
// "" when the file is missing, "0" when the section or key is absent, else the value
// (at most 254 characters).
QString LeerIni(const QString& Archivo, const QString& Seccion, const QString& Clave);
// LeerIni for several keys of one section, reading the file once.
QStringList LeerSeccionIni(const QString& Archivo, const QString& Seccion, const QStringList& Claves);
// True when the value reached the disk. On failure nothing changed and Motivo says why.
bool EscribirIni(const QString& Archivo, const QString& Seccion, const QString& Clave,
                 const QString& Valor, QString* Motivo = nullptr);

// ---- Calendar on the shared FUR date ---------------------------------------------------
TiempoEmbarazo CalcularSemanas(int16_t Dia, int16_t Mes, int16_t Anio);

// ---- Start-up load -----------------------------------------------------------------------
void CargarInfoSemanas();
void LeerFechaHoy();
// True when General.ini marks this start as the first run (or is missing).
bool EsPrimeraEjecucion();
// Reads the FUR date, or takes the default one on a first run or when the stored date
// names no calendar day. Returns true when the stored date had to be replaced that way.
bool CargarFUR();
// The FUR date that the next start would read from General.ini: false when it would
// take the default one (a first run, or no stored date that names a day).
bool FURQueSeLeeraAlAbrir(int16_t& Dia, int16_t& Mes, int16_t& Anio);
// Writes the first-run flag back as 0. True when written; otherwise Motivo says why.
bool CompletarPrimeraEjecucion(QString* Motivo = nullptr);
// Stores FURA, FURM and FURD in General.ini. On failure nothing is stored and Motivo
// says why.
bool GuardarFUR(QString* Motivo = nullptr);

} // namespace XF
