#include "calendar/Calendario.h"

#include <chrono>

namespace XF {
namespace {

using namespace std::chrono;

year_month_day Ymd(int16_t Dia, int16_t Mes, int16_t Anio)
{
    return year{Anio} / month{static_cast<unsigned>(Mes)} / day{static_cast<unsigned>(Dia)};
}

// Day and month already checked to be 1..31 and 1..12: sys_days of such a triple is
// well defined and rolls a day past the month's end on into the next month.
sys_days Dias(int16_t Dia, int16_t Mes, int16_t Anio)
{
    return sys_days{Ymd(Dia, Mes, Anio)};
}

bool DiaYMesEnRango(int16_t Dia, int16_t Mes)
{
    return Dia >= 1 && Dia <= 31 && Mes >= 1 && Mes <= 12;
}

} // namespace

bool EsDiaDelCalendario(int16_t Dia, int16_t Mes, int16_t Anio)
{
    return DiaYMesEnRango(Dia, Mes) && Ymd(Dia, Mes, Anio).ok();
}

bool FechaValida(int16_t Dia, int16_t Mes, int16_t Anio)
{
    if (Dia < 1 || Dia > 31) return false;
    if (Mes < 1 || Mes > 12) return false;
    if (Anio < 1900 || Anio > 2500) return false;
    return Ymd(Dia, Mes, Anio).ok();
}

int32_t DiferenciaDias(int16_t DiaDesde, int16_t MesDesde, int16_t AnioDesde,
                       int16_t DiaHasta, int16_t MesHasta, int16_t AnioHasta)
{
    return static_cast<int32_t>(
        (Dias(DiaHasta, MesHasta, AnioHasta) - Dias(DiaDesde, MesDesde, AnioDesde)).count());
}

FechaCalendario SumarDias(int16_t Dia, int16_t Mes, int16_t Anio, int32_t Dias)
{
    const year_month_day r{sys_days{Ymd(Dia, Mes, Anio)} + days{Dias}};
    return {static_cast<int16_t>(unsigned(r.day())), static_cast<int16_t>(unsigned(r.month())),
            static_cast<int16_t>(int(r.year()))};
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
