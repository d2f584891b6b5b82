// Arbitrary bytes as a game record: refused with TPartieFehler and a German
// message, or read as a record that keeps the rules of the game, is written
// back to JSON and read again unchanged. Never a crash, a hang or another
// exception.
#include "Partie.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

[[noreturn]] void Fehler(const char* was) {
    std::fprintf(stderr, "Partie: %s\n", was);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    // KNOBIX_FUZZ_ZEIGEN=1 prints what became of each input.
    static const bool zeigen = std::getenv("KNOBIX_FUZZ_ZEIGEN") != nullptr;
    const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    strategie::TPartie p;
    try {
        p = strategie::PartieAusJson(text);
    } catch (const strategie::TPartieFehler& f) {
        if (std::strlen(f.what()) == 0)
            Fehler("Ablehnung ohne Grund");
        if (zeigen)
            std::fprintf(stderr, "abgelehnt: %s\n", f.what());
        return 0;
    }
    try {
        strategie::PruefenPartie(p);
        if (!(strategie::PartieAusJson(strategie::PartieAlsJson(p)) == p))
            Fehler("nach Schreiben und Lesen nicht gleich");
    } catch (const strategie::TPartieFehler& f) {
        std::fprintf(stderr, "%s\n", f.what());
        Fehler("angenommene Partie verletzt die Regeln oder wird anders gelesen");
    }
    if (zeigen)
        std::fprintf(stderr, "angenommen: %zu Spieler, %zu Zuege\n", p.Spieler.size(),
                     p.Zuege.size());
    return 0;
}
