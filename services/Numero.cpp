#include "services/Numero.h"

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <limits>

namespace XF {

namespace {

// For a number beyond a double's range, whether it is too large rather than too small:
// the place of its first significant digit, moved by the exponent, tells. The sign of the
// exponent alone does not ("1000…0e-1" is too large).
bool DemasiadoGrande(const QByteArray& Numero)
{
    const qsizetype e = Numero.indexOf('e');
    const QByteArray mantisa = e < 0 ? Numero : Numero.left(e);
    qint64 exponente = 0;
    if (e >= 0) {
        qsizetype i = e + 1;
        const bool negativo = i < Numero.size() && Numero[i] == '-';
        if (i < Numero.size() && (Numero[i] == '+' || Numero[i] == '-')) ++i;
        for (; i < Numero.size(); ++i)
            exponente = std::min<qint64>(exponente * 10 + (Numero[i] - '0'), 1'000'000'000);
        if (negativo) exponente = -exponente;
    }
    const qsizetype punto = mantisa.contains('.') ? mantisa.indexOf('.') : mantisa.size();
    for (qsizetype i = 0; i < mantisa.size(); ++i)
        if (mantisa[i] >= '1' && mantisa[i] <= '9')
            return (i < punto ? punto - 1 - i : punto - i) + exponente >= 0;
    return false;
}

// The longest leading decimal number: sign, digits with at most one point, and an
// exponent introduced by E or D. Anything else ends it.
double ValorInicial(const QString& Texto)
{
    QString t;
    for (QChar c : Texto)
        if (c != u' ' && c != u'\t' && c != u'\n') t.append(c);

    qsizetype i = 0;
    const auto digito = [&](qsizetype k) { return k < t.size() && t[k] >= u'0' && t[k] <= u'9'; };
    QString numero;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) numero.append(t[i++]);
    bool hayDigitos = false;
    while (digito(i)) { numero.append(t[i++]); hayDigitos = true; }
    if (i < t.size() && t[i] == u'.') {
        numero.append(t[i++]);
        while (digito(i)) { numero.append(t[i++]); hayDigitos = true; }
    }
    if (!hayDigitos) return 0.0;
    // The exponent counts only when digits follow it.
    if (i < t.size() && (t[i].toUpper() == u'E' || t[i].toUpper() == u'D')) {
        qsizetype j = i + 1;
        QString exponente = QStringLiteral("e");
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-')) exponente.append(t[j++]);
        if (digito(j)) {
            while (digito(j)) exponente.append(t[j++]);
            numero.append(exponente);
        }
    }
    const QByteArray b = numero.toLatin1();
    const char* inicio = b.constData() + (b.startsWith('+') ? 1 : 0);
    double v = 0.0;
    const auto [fin, error] = std::from_chars(inicio, b.constData() + b.size(), v);
    (void)fin;
    if (error == std::errc::result_out_of_range) {
        // Too small rounds to 0; too large cannot be held by any box.
        if (!DemasiadoGrande(b)) return 0.0;
        return b.startsWith('-') ? -HUGE_VAL : HUGE_VAL;
    }
    return v;
}

} // namespace

std::optional<int16_t> LeerNumero(const QString& Texto, Redondeo Modo)
{
    const double v = ValorInicial(Texto);
    const double r = Modo == Redondeo::HaciaAbajo ? std::floor(v) : std::nearbyint(v);
    if (!std::isfinite(r) || r < std::numeric_limits<int16_t>::min()
        || r > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(r);
}

} // namespace XF
