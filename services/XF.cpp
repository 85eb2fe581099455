#include "services/XF.h"

#include "services/PerfilIni.h"
#include "services/Rutas.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <limits>

namespace XF {

int16_t FURD = 0, FURM = 0, FURA = 0;
int16_t HoyD = 0, HoyM = 0, HoyA = 0;
TiempoEmbarazo EdadHoy;
std::array<QString, 51> InfoSemana;
int16_t SemanaElegida = 0;

namespace {
QString& CarpetaFijada()
{
    static QString carpeta;
    return carpeta;
}
std::function<QDate()>& RelojFijado()
{
    static std::function<QDate()> reloj;
    return reloj;
}
} // namespace

void ReiniciarEstado()
{
    FURD = FURM = FURA = 0;
    HoyD = HoyM = HoyA = 0;
    EdadHoy = {};
    InfoSemana.fill(QString());
    SemanaElegida = 0;
}

// ---- Program folder --------------------------------------------------------------------

QString CarpetaPrograma()
{
    if (!CarpetaFijada().isEmpty()) return CarpetaFijada();
    return QCoreApplication::applicationDirPath();
}

void FijarCarpetaPrograma(const QString& Carpeta) { CarpetaFijada() = Carpeta; }

namespace {
// Decided once for each program folder and data folder: General.ini is made in the data
// folder at the first start, never again in the middle of a run.
const RutasPerfiles& Rutas()
{
    struct Decision {
        QString Programa, Datos;
        RutasPerfiles Rutas;
    };
    static std::optional<Decision> decision;
    const QString programa = CarpetaPrograma();
    const QString datos = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!decision || decision->Programa != programa || decision->Datos != datos)
        decision = Decision{programa, datos, DecidirRutas(programa, datos, SePuedeEscribirEn(programa))};
    return decision->Rutas;
}
} // namespace

QString RutaGeneral() { return Rutas().General; }
QString RutaSemanas() { return Rutas().Semanas; }

// ---- Clock ----------------------------------------------------------------------------------

QDate FechaDelReloj()
{
    if (RelojFijado()) return RelojFijado()();
    return QDate::currentDate();
}

void FijarReloj(std::function<QDate()> Reloj) { RelojFijado() = std::move(Reloj); }

// ---- Profile files --------------------------------------------------------------------------

namespace {
QString TextoLeido(const LecturaPerfil& l)
{
    switch (l.Estado) {
    case EstadoLectura::SinArchivo: return QString();
    case EstadoLectura::SinClave: return QStringLiteral("0");
    case EstadoLectura::Encontrada: break;
    }
    return DesdeAnsi(l.Valor);
}
} // namespace

QString LeerIni(const QString& Archivo, const QString& Seccion, const QString& Clave)
{
    return TextoLeido(LeerPerfil(Archivo, Seccion, Clave));
}

QStringList LeerSeccionIni(const QString& Archivo, const QString& Seccion, const QStringList& Claves)
{
    QStringList r;
    for (const LecturaPerfil& l : LeerSeccion(Archivo, Seccion, Claves)) r.append(TextoLeido(l));
    return r;
}

bool EscribirIni(const QString& Archivo, const QString& Seccion, const QString& Clave,
                 const QString& Valor, QString* Motivo)
{
    return EscribirPerfil(Archivo, Seccion, Clave, HaciaAnsi(Valor), Motivo);
}

// ---- Calendar on the shared FUR ---------------------------------------------------------------

TiempoEmbarazo CalcularSemanas(int16_t Dia, int16_t Mes, int16_t Anio)
{
    return CalcularSemanasDesde(FURD, FURM, FURA, Dia, Mes, Anio);
}

// ---- Start-up load ----------------------------------------------------------------------------

void CargarInfoSemanas()
{
    QStringList claves;
    for (int w = 0; w <= 50; ++w) {
        const QString clave = QStringLiteral("Semana%1").arg(w, 2, 10, QLatin1Char('0'));
        claves << clave << clave + u'b';
    }
    const QStringList valores = LeerSeccionIni(RutaSemanas(), QStringLiteral("Semanas"), claves);
    for (int w = 0; w <= 50; ++w) {
        InfoSemana[w] = valores[2 * w];
        const QString& continuacion = valores[2 * w + 1];
        if (continuacion != QLatin1String("0")) InfoSemana[w] += u' ' + continuacion;
    }
}

void LeerFechaHoy()
{
    const QDate hoy = FechaDelReloj();
    HoyD = static_cast<int16_t>(hoy.day());
    HoyM = static_cast<int16_t>(hoy.month());
    HoyA = static_cast<int16_t>(hoy.year());
}

namespace {

// The flag as a number, the way a numeric conversion of its text would see it.
double LeerPrimeraEjecucion()
{
    bool ok = false;
    const double v = LeerIni(RutaGeneral(), QStringLiteral("General"),
                             QStringLiteral("PrimeraEjecucion")).trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

std::optional<int16_t> NumeroFUR(const QString& Texto)
{
    bool ok = false;
    const int v = Texto.trimmed().toInt(&ok);
    if (!ok || v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(v);
}

void UsarFURPorDefecto()
{
    FURD = 1;
    FURM = static_cast<int16_t>(HoyM - 2 < 1 ? 1 : HoyM - 2);
    FURA = HoyA;
}

} // namespace

bool EsPrimeraEjecucion()
{
    // A missing General.ini is a first run too: the flag write then creates it.
    if (!QFileInfo(RutaGeneral()).isFile()) return true;
    return LeerPrimeraEjecucion() == 1.0;
}

namespace {

// The three FUR keys, when they name a calendar day.
bool LeerFURGuardada(int16_t& Dia, int16_t& Mes, int16_t& Anio)
{
    const QStringList fur = LeerSeccionIni(RutaGeneral(), QStringLiteral("FUR"),
                                           {QStringLiteral("FURD"), QStringLiteral("FURM"),
                                            QStringLiteral("FURA")});
    const auto d = NumeroFUR(fur[0]);
    const auto m = NumeroFUR(fur[1]);
    const auto a = NumeroFUR(fur[2]);
    if (!d || !m || !a || !EsDiaDelCalendario(*d, *m, *a)) return false;
    Dia = *d;
    Mes = *m;
    Anio = *a;
    return true;
}

} // namespace

bool FURQueSeLeeraAlAbrir(int16_t& Dia, int16_t& Mes, int16_t& Anio)
{
    return !EsPrimeraEjecucion() && LeerFURGuardada(Dia, Mes, Anio);
}

bool CargarFUR()
{
    if (EsPrimeraEjecucion()) {
        UsarFURPorDefecto();
        return false;
    }
    int16_t d = 0, m = 0, a = 0;
    if (LeerFURGuardada(d, m, a)) {
        FURD = d;
        FURM = m;
        FURA = a;
        return false;
    }
    // Hand-edited or never stored: count from the default date and let the user fix it.
    UsarFURPorDefecto();
    return true;
}

bool CompletarPrimeraEjecucion(QString* Motivo)
{
    return EscribirIni(RutaGeneral(), QStringLiteral("General"), QStringLiteral("PrimeraEjecucion"),
                       QStringLiteral("0"), Motivo);
}

bool GuardarFUR(QString* Motivo)
{
    // One write for the three keys: the file never holds half of a new date.
    return EscribirPerfil(RutaGeneral(), QStringLiteral("FUR"),
                          {{QStringLiteral("FURA"), QByteArray::number(FURA)},
                           {QStringLiteral("FURM"), QByteArray::number(FURM)},
                           {QStringLiteral("FURD"), QByteArray::number(FURD)}},
                          Motivo);
}

} // namespace XF
