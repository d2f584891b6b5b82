// SHA-256 of a text, as 64 lower-case hex digits: the history tells two
// records apart by it (the same game is kept once, however often it is
// imported).
#pragma once

#include <string>
#include <string_view>

namespace verlauf {

std::string Sha256(std::string_view daten);

} // namespace verlauf
