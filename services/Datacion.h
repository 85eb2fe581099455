#pragma once
// A FUR given by the clinic (a dating scan, a due date, an IVF transfer): where it came
// from, kept in General.ini beside the FUR it stands for, and what the difference from
// the FUR she had means.
#include "calendar/Datacion.h"

#include <QString>

#include <optional>

namespace XF {

struct OrigenDeLaFUR {
    OrigenFUR Que = OrigenFUR::Ecografia;
    FechaCalendario Fecha; // of the scan, the due date or the transfer
    int32_t Semanas = 0;   // the age the scan gave
    int32_t Dias = 0;      // its days, or the embryo's age at transfer
    friend bool operator==(const OrigenDeLaFUR&, const OrigenDeLaFUR&) = default;
};

// The FUR it stands for; nullopt when that is no date the FUR entry accepts.
std::optional<FechaCalendario> FURDe(const OrigenDeLaFUR& Origen);

// The stored origin of the stored FUR; nullopt when there is none, or when what is stored
// is broken, unknown or gives another FUR (the date was typed by hand since).
std::optional<OrigenDeLaFUR> LeerOrigenFUR();
// Stores FURD, FURM and FURA and, in the same atomic write, where they came from; without
// an origin a stored one is cleared (a General.ini without one is written as before).
bool GuardarFURConOrigen(const std::optional<OrigenDeLaFUR>& Origen, QString* Motivo = nullptr);

// "corregida por la ecografía del 3 de 4 de 2026", "según la fecha de parto que te dieron,
// el 8 de 3 de 2027", "según la transferencia del 20 de 1 de 2026".
QString TextoOrigen(const OrigenDeLaFUR& Origen);
// One or two sentences before she stores it: the FUR it gives, how it differs from Antes
// (the FUR she has), and what clinicians do with that difference.
QString ExplicarDatacion(const OrigenDeLaFUR& Origen, const FechaCalendario& Antes);

// The first FUR of this pregnancy that a calendar file was made for: the calendar's
// events belong to it, so that a corrected FUR replaces them. The stored one while the
// FUR is within 50+6 of it, else the FUR itself.
FechaCalendario InicioDelEmbarazo();
// Remembers it after a calendar file was saved; a failure only loses that memory.
void RecordarInicioDelEmbarazo(const FechaCalendario& Inicio);

} // namespace XF
