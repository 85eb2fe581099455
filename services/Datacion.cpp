#include "services/Datacion.h"

#include "services/TextosFechasClave.h"
#include "services/PerfilIni.h"
#include "services/XF.h"

#include <cstdlib>

namespace XF {

namespace {

const QString Seccion = QStringLiteral("Datacion");
const QString SeccionCalendario = QStringLiteral("Calendario");
const QStringList Claves{QStringLiteral("Origen"), QStringLiteral("FechaD"), QStringLiteral("FechaM"),
                         QStringLiteral("FechaA"), QStringLiteral("Semanas"), QStringLiteral("Dias")};

const char* Nombre(OrigenFUR Que)
{
    switch (Que) {
    case OrigenFUR::Ecografia: return "ecografia";
    case OrigenFUR::FechaDeParto: return "parto";
    case OrigenFUR::Transferencia: return "transferencia";
    }
    return "";
}

std::optional<int16_t> Entero(const QString& Texto)
{
    bool bien = false;
    const int v = Texto.trimmed().toInt(&bien);
    if (!bien || v < -32768 || v > 32767) return std::nullopt;
    return int16_t(v);
}

QString Fecha(const FechaCalendario& f) { return TextoFecha({f.Dia, f.Mes, f.Anio}); }

bool MismaFecha(const FechaCalendario& a, int16_t D, int16_t M, int16_t A)
{
    return a.Dia == D && a.Mes == M && a.Anio == A;
}

} // namespace

std::optional<FechaCalendario> FURDe(const OrigenDeLaFUR& Origen)
{
    switch (Origen.Que) {
    case OrigenFUR::Ecografia:
        if (Origen.Dias < 0 || Origen.Dias > 6) return std::nullopt;
        if (7 * Origen.Semanas + Origen.Dias < EdadMinimaEcografia ||
            7 * Origen.Semanas + Origen.Dias > EdadMaximaEcografia)
            return std::nullopt;
        return FURSegunEcografia(Origen.Fecha, Origen.Semanas, Origen.Dias);
    case OrigenFUR::FechaDeParto: return FURSegunParto(Origen.Fecha);
    case OrigenFUR::Transferencia:
        if (!EdadDeEmbrionValida(Origen.Dias)) return std::nullopt;
        return FURSegunTransferencia(Origen.Fecha, Origen.Dias);
    }
    return std::nullopt;
}

std::optional<OrigenDeLaFUR> LeerOrigenFUR()
{
    const QStringList v = LeerSeccionIni(RutaGeneral(), Seccion, Claves);
    if (v.size() != Claves.size()) return std::nullopt;
    OrigenDeLaFUR o;
    const QString que = v[0].trimmed().toLower();
    if (que == QLatin1String(Nombre(OrigenFUR::Ecografia))) o.Que = OrigenFUR::Ecografia;
    else if (que == QLatin1String(Nombre(OrigenFUR::FechaDeParto))) o.Que = OrigenFUR::FechaDeParto;
    else if (que == QLatin1String(Nombre(OrigenFUR::Transferencia))) o.Que = OrigenFUR::Transferencia;
    else return std::nullopt;
    const auto d = Entero(v[1]), m = Entero(v[2]), a = Entero(v[3]), s = Entero(v[4]), dias = Entero(v[5]);
    if (!d || !m || !a || !s || !dias) return std::nullopt;
    o.Fecha = {*d, *m, *a};
    o.Semanas = *s;
    o.Dias = *dias;
    const auto fur = FURDe(o);
    if (!fur || !MismaFecha(*fur, FURD, FURM, FURA)) return std::nullopt;
    return o;
}

bool GuardarFURConOrigen(const std::optional<OrigenDeLaFUR>& Origen, QString* Motivo)
{
    // One write for the three keys: the file never holds half of a new date.
    QList<SeccionPerfil> secciones{{QStringLiteral("FUR"),
                                    {{QStringLiteral("FURA"), QByteArray::number(FURA)},
                                     {QStringLiteral("FURM"), QByteArray::number(FURM)},
                                     {QStringLiteral("FURD"), QByteArray::number(FURD)}}}};
    if (Origen) {
        secciones.append({Seccion,
                          {{Claves[0], QByteArray(Nombre(Origen->Que))},
                           {Claves[1], QByteArray::number(Origen->Fecha.Dia)},
                           {Claves[2], QByteArray::number(Origen->Fecha.Mes)},
                           {Claves[3], QByteArray::number(Origen->Fecha.Anio)},
                           {Claves[4], QByteArray::number(Origen->Semanas)},
                           {Claves[5], QByteArray::number(Origen->Dias)}}});
    } else {
        const QString antes = LeerIni(RutaGeneral(), Seccion, Claves[0]);
        if (!antes.isEmpty() && antes != QLatin1String("0")) secciones.append({Seccion, {{Claves[0], QByteArray()}}});
    }
    return EscribirPerfil(RutaGeneral(), secciones, Motivo);
}

QString TextoOrigen(const OrigenDeLaFUR& Origen)
{
    switch (Origen.Que) {
    case OrigenFUR::Ecografia: return QStringLiteral("corregida por la ecografía del %1").arg(Fecha(Origen.Fecha));
    case OrigenFUR::FechaDeParto:
        return QStringLiteral("según la fecha de parto que te dieron, el %1").arg(Fecha(Origen.Fecha));
    case OrigenFUR::Transferencia: return QStringLiteral("según la transferencia del %1").arg(Fecha(Origen.Fecha));
    }
    return {};
}

QString ExplicarDatacion(const OrigenDeLaFUR& Origen, const FechaCalendario& Antes)
{
    const auto fur = FURDe(Origen);
    if (!fur) return {};
    const int32_t diferencia = DiferenciaDias(Antes.Dia, Antes.Mes, Antes.Anio, fur->Dia, fur->Mes, fur->Anio);
    const int32_t n = std::abs(diferencia);
    const QString dias = n == 1 ? QStringLiteral("1 día") : QStringLiteral("%1 días").arg(n);
    const QString comparada =
        diferencia == 0 ? QStringLiteral("la misma que tenías, así que tus fechas no cambian")
        : QStringLiteral("%1 %2 que la que tenías (%3), así que tus semanas irán %1 %4")
              .arg(dias, diferencia < 0 ? QStringLiteral("antes") : QStringLiteral("después"), Fecha(Antes),
                   diferencia < 0 ? QStringLiteral("por delante") : QStringLiteral("por detrás"));
    QString r = QStringLiteral("Tu FUR sería el %1: %2.").arg(Fecha(*fur), comparada);
    switch (Origen.Que) {
    case OrigenFUR::Ecografia: {
        if (diferencia == 0) break;
        // The band is the age by the FUR she had, as the guidance reads it.
        const int32_t edad = DiferenciaDias(Antes.Dia, Antes.Mes, Antes.Anio, Origen.Fecha.Dia, Origen.Fecha.Mes,
                                            Origen.Fecha.Anio);
        const int32_t umbral = DiferenciaAdmitida(edad >= 0 ? edad : 7 * Origen.Semanas + Origen.Dias);
        r += QStringLiteral(" En una ecografía de esas semanas, la fecha se suele corregir solo si la diferencia pasa "
                            "de %1 días, %2; tu matrona te dirá cuál cuenta.")
                 .arg(umbral)
                 .arg(n > umbral ? QStringLiteral("y aquí pasa") : QStringLiteral("y aquí no pasa"));
        break;
    }
    case OrigenFUR::FechaDeParto:
        r += QStringLiteral(" Usa esta fecha si te la han dado tu matrona o tu médico.");
        break;
    case OrigenFUR::Transferencia:
        r += QStringLiteral(" En un embarazo por FIV, las semanas se cuentan desde la transferencia.");
        break;
    }
    return r;
}

FechaCalendario InicioDelEmbarazo()
{
    const QStringList v = LeerSeccionIni(RutaGeneral(), SeccionCalendario,
                                         {QStringLiteral("InicioD"), QStringLiteral("InicioM"), QStringLiteral("InicioA")});
    const FechaCalendario fur{FURD, FURM, FURA};
    if (v.size() != 3) return fur;
    const auto d = Entero(v[0]), m = Entero(v[1]), a = Entero(v[2]);
    if (!d || !m || !a || !EsDiaDelCalendario(*d, *m, *a) || !EsDiaDelCalendario(FURD, FURM, FURA)) return fur;
    // A FUR past 50+6 of the first one is another pregnancy.
    if (std::abs(DiferenciaDias(*d, *m, *a, FURD, FURM, FURA)) > 7 * 51 - 1) return fur;
    return {*d, *m, *a};
}

void RecordarInicioDelEmbarazo(const FechaCalendario& Inicio)
{
    EscribirPerfil(RutaGeneral(), SeccionCalendario,
                   {{QStringLiteral("InicioD"), QByteArray::number(Inicio.Dia)},
                    {QStringLiteral("InicioM"), QByteArray::number(Inicio.Mes)},
                    {QStringLiteral("InicioA"), QByteArray::number(Inicio.Anio)}});
}

} // namespace XF
