// Arbitrary bytes as a value table file: refused with an error or loaded as a
// table whose values can be read, never a crash.
#include "Tabelle.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    static const std::string pfad = "fuzz_tabelle." + std::to_string(getpid()) + ".tab";
    std::FILE* f = std::fopen(pfad.c_str(), "wb");
    if (!f)
        return 0;
    if (groesse > 0)
        std::fwrite(daten, 1, groesse, f);
    std::fclose(f);
    try {
        const strategie::TWertTabelle tabelle = strategie::Laden(pfad);
        // a table that was accepted must be usable from its root
        volatile double wert = tabelle.StartWert();
        (void)wert;
    } catch (const strategie::TTabellenFehler&) {
    }
    std::remove(pfad.c_str());
    return 0;
}
