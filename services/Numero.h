#pragma once
// How the program reads a number that a person typed into a box, or wrote by hand into a
// profile file.
#include <QString>

#include <cstdint>
#include <optional>

namespace XF {

enum class Redondeo { HaciaAbajo, AlPar };
// The leading decimal number of Texto (blanks removed), rounded; nullopt when the result
// does not fit a signed 16-bit number.
std::optional<int16_t> LeerNumero(const QString& Texto, Redondeo Modo);

} // namespace XF
