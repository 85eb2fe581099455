#pragma once
// The FUR that a date given by the clinic stands for: a dating scan, a due date or an IVF
// transfer; and the difference clinicians accept between a scan and the FUR. Plain C++20,
// no Qt.
#include "calendar/Calendario.h"

#include <cstdint>
#include <optional>

namespace XF {

enum class OrigenFUR { Ecografia, FechaDeParto, Transferencia };

// Embryo ages at transfer, in days after fertilisation; an insemination counts as 0.
inline constexpr bool EdadDeEmbrionValida(int32_t Dias) { return Dias == 0 || Dias == 3 || Dias == 5; }
// The ages a scan may give: 4+0 to 42+6.
inline constexpr int32_t EdadMinimaEcografia = 4 * 7;
inline constexpr int32_t EdadMaximaEcografia = 42 * 7 + 6;

// The FUR that the date stands for, counted back in calendar days:
// - a scan of Semanas+Dias on Fecha: Fecha - (7 * Semanas + Dias);
// - a due date Fecha: Fecha - 280;
// - a transfer on Fecha of an embryo of Dias days (0, 3 or 5): Fecha - 14 - Dias.
// nullopt when the result is not a date FechaValida accepts.
std::optional<FechaCalendario> FURSegunEcografia(const FechaCalendario& Fecha, int32_t Semanas, int32_t Dias);
std::optional<FechaCalendario> FURSegunParto(const FechaCalendario& Fecha);
std::optional<FechaCalendario> FURSegunTransferencia(const FechaCalendario& Fecha, int32_t DiasEmbrion);

// The most days a scan done at EdadDias (by the FUR) may differ from the FUR before the
// dating is usually changed to the scan's (ACOG/AIUM/SMFM Committee Opinion 700):
// before 9+0, 5; to 15+6, 7; to 21+6, 10; to 27+6, 14; from 28+0, 21.
int32_t DiferenciaAdmitida(int32_t EdadDias);

} // namespace XF
