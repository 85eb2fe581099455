#include "calendar/Datacion.h"

namespace XF {

namespace {

std::optional<FechaCalendario> Atras(const FechaCalendario& Fecha, int32_t Dias)
{
    if (!FechaValida(Fecha.Dia, Fecha.Mes, Fecha.Anio)) return std::nullopt;
    const FechaCalendario r = SumarDias(Fecha.Dia, Fecha.Mes, Fecha.Anio, -Dias);
    if (!FechaValida(r.Dia, r.Mes, r.Anio)) return std::nullopt;
    return r;
}

} // namespace

std::optional<FechaCalendario> FURSegunEcografia(const FechaCalendario& Fecha, int32_t Semanas, int32_t Dias)
{
    return Atras(Fecha, 7 * Semanas + Dias);
}

std::optional<FechaCalendario> FURSegunParto(const FechaCalendario& Fecha) { return Atras(Fecha, 280); }

std::optional<FechaCalendario> FURSegunTransferencia(const FechaCalendario& Fecha, int32_t DiasEmbrion)
{
    return Atras(Fecha, 14 + DiasEmbrion);
}

int32_t DiferenciaAdmitida(int32_t EdadDias)
{
    if (EdadDias < 9 * 7) return 5;
    if (EdadDias < 16 * 7) return 7;
    if (EdadDias < 22 * 7) return 10;
    if (EdadDias < 28 * 7) return 14;
    return 21;
}

} // namespace XF
