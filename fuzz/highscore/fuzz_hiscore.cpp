// Arbitrary bytes as "Hi_Score.dat": the reader must never crash or read out
// of bounds, and must always leave 25 entries in points order with valid
// places (see Pruefung.h for everything that is checked).
#include "Pruefung.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string fehler = pruefung::PruefenEingabe(
        {reinterpret_cast<const char*>(daten), groesse}, pruefung::Umfang::Schnell);
    if (!fehler.empty()) {
        std::fprintf(stderr, "Hi_Score.dat: %s\n", fehler.c_str());
        std::abort();
    }
    return 0;
}
