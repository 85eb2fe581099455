// The number read from a date box, against an independent reading: the longest leading
// decimal number (sign, digits with at most one point, an E or D exponent) matched by a
// regular expression and converted by the C library, then rounded each way.
#include "services/XF.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace {

// The box's text: odd first byte, the rest as UTF-16 units; even, as Latin-1.
QString Texto(const uint8_t* Datos, size_t Largo)
{
    if (Largo == 0) return {};
    if (Datos[0] & 1) {
        std::u16string t((Largo - 1) / 2, u'\0');
        std::memcpy(t.data(), Datos + 1, t.size() * 2);
        return QString::fromStdU16String(t);
    }
    return QString::fromLatin1(reinterpret_cast<const char*>(Datos + 1), qsizetype(Largo - 1));
}

std::optional<int16_t> Esperado(const QString& Texto, XF::Redondeo Modo)
{
    QString t = Texto;
    t.remove(u' ').remove(u'\t').remove(u'\n');
    // Only ASCII can be part of the number; the expression needs valid UTF-16.
    for (QChar& c : t)
        if (c.unicode() > 0x7F) c = u'?';
    static const QRegularExpression numero(
        QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[EeDd][+-]?[0-9]+)?"));
    const QRegularExpressionMatch m = numero.match(t);
    double v = 0.0;
    if (m.hasMatch()) {
        QByteArray b = m.captured(0).toLatin1();
        b.replace('D', 'e').replace('d', 'e');
        v = std::strtod(b.constData(), nullptr);
    }
    const double r = Modo == XF::Redondeo::HaciaAbajo ? std::floor(v) : std::nearbyint(v);
    if (!std::isfinite(r) || r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(r);
}

QByteArray Mostrar(const std::optional<int16_t>& v) { return v ? QByteArray::number(*v) : QByteArray("unusable"); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Largo)
{
    const QString t = Texto(Datos, Largo);
    for (const auto modo : {XF::Redondeo::HaciaAbajo, XF::Redondeo::AlPar}) {
        const auto leido = XF::LeerNumero(t, modo);
        const auto esperado = Esperado(t, modo);
        if (leido != esperado) {
            std::fprintf(stderr, "LeerNumero(\"%s\", %s) = %s, expected %s\n", t.toUtf8().constData(),
                         modo == XF::Redondeo::HaciaAbajo ? "down" : "even", Mostrar(leido).constData(),
                         Mostrar(esperado).constData());
            std::abort();
        }
    }
    return 0;
}
