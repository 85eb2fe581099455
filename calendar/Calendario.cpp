#include "calendar/Calendario.h"

namespace XF {

// The civil-calendar conversions of H. Hinnant's "chrono-compatible low-level date
// algorithms", in 64-bit arithmetic so that no year of a stored date can overflow.
int64_t DiasDesdeEpoca(int32_t Dia, int32_t Mes, int32_t Anio)
{
    const int64_t a = int64_t(Anio) - (Mes <= 2);
    const int64_t era = (a >= 0 ? a : a - 399) / 400;
    const int64_t ade = a - era * 400;
    const int64_t mp = (Mes + 9) % 12;
    const int64_t dda = (153 * mp + 2) / 5 + Dia - 1;
    const int64_t dde = ade * 365 + ade / 4 - ade / 100 + dda;
    return era * 146097 + dde - 719468;
}

FechaAmplia FechaDesdeEpoca(int64_t Dias)
{
    const int64_t z = Dias + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dde = z - era * 146097;
    const int64_t ade = (dde - dde / 1460 + dde / 36524 - dde / 146096) / 365;
    const int64_t dda = dde - (365 * ade + ade / 4 - ade / 100);
    const int64_t mp = (5 * dda + 2) / 153;
    const int64_t d = dda - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    return {int32_t(d), int32_t(m), int32_t(ade + era * 400 + (m <= 2))};
}

namespace {

bool DiaYMesEnRango(int16_t Dia, int16_t Mes)
{
    return Dia >= 1 && Dia <= 31 && Mes >= 1 && Mes <= 12;
}

} // namespace

bool EsDiaDelCalendario(int16_t Dia, int16_t Mes, int16_t Anio)
{
    // Years -32767 to 32767, as std::chrono::year has them.
    return DiaYMesEnRango(Dia, Mes) && Anio >= -32767 &&
           FechaDesdeEpoca(DiasDesdeEpoca(Dia, Mes, Anio)) == FechaAmplia{Dia, Mes, Anio};
}

bool FechaValida(int16_t Dia, int16_t Mes, int16_t Anio)
{
    return Anio >= 1900 && Anio <= 2500 && EsDiaDelCalendario(Dia, Mes, Anio);
}

int32_t DiferenciaDias(int16_t DiaDesde, int16_t MesDesde, int16_t AnioDesde,
                       int16_t DiaHasta, int16_t MesHasta, int16_t AnioHasta)
{
    // A day past the end of a month counts on into the next month.
    return static_cast<int32_t>(DiasDesdeEpoca(DiaHasta, MesHasta, AnioHasta) -
                                DiasDesdeEpoca(DiaDesde, MesDesde, AnioDesde));
}

FechaCalendario SumarDias(int16_t Dia, int16_t Mes, int16_t Anio, int32_t Dias)
{
    const FechaAmplia r = FechaDesdeEpoca(DiasDesdeEpoca(Dia, Mes, Anio) + Dias);
    return {static_cast<int16_t>(r.Dia), static_cast<int16_t>(r.Mes), static_cast<int16_t>(r.Anio)};
}

TiempoEmbarazo CalcularSemanasDesde(int16_t FurD, int16_t FurM, int16_t FurA,
                                    int16_t Dia, int16_t Mes, int16_t Anio)
{
    if (!DiaYMesEnRango(Dia, Mes)) return {0, CodigoFueraDeRango};
    // A FUR that names no day cannot be counted from; report it like a bad date.
    if (!EsDiaDelCalendario(FurD, FurM, FurA)) return {0, CodigoFueraDeRango};
    const int32_t diferencia = DiferenciaDias(FurD, FurM, FurA, Dia, Mes, Anio);
    if (diferencia < 0 || diferencia / 7 > 50) return {0, CodigoFueraDePeriodo};
    return {diferencia / 7, diferencia % 7};
}

} // namespace XF
