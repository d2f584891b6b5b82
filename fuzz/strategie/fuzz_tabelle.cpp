// Arbitrary bytes as a value table file: refused with TTabellenFehler, or
// loaded as a table that holds exactly the root, the sizes and the values
// the file names. Never a crash, never another exception.
//
// Arbitrary bytes almost never carry the right checksums, and the loader
// looks at nothing behind a wrong one. So the two lowest bits of byte 63 (the
// last byte of the header checksum) choose what the harness puts right before
// the bytes are loaded:
//   0  nothing: the bytes as they are
//   1  the header checksum (bytes 56..63)
//   2  the checksum of the values (48..55), then the header checksum
//   3  also the checksum of the rules (16..23) first
// A file that is already right stays as it is in every case.
//
// The loader reads a path; the bytes go to a file in memory (memfd), reached
// through /proc/self/fd, so no input touches a disk.
#include "Tabelle.h"
#include "Wuerfelmengen.h"
#include "spiel.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

// The layout as Tabelle.cpp writes it (little-endian throughout).
constexpr std::size_t KopfLaenge = 64;
constexpr std::size_t RegelSumme = 16;
constexpr std::size_t WerteSumme = 48;
constexpr std::size_t KopfSumme = 56;

std::uint64_t Lesen(const std::uint8_t* p, int bytes) {
    std::uint64_t zahl = 0;
    for (int i = bytes - 1; i >= 0; --i)
        zahl = (zahl << 8) | p[i];
    return zahl;
}

void Schreiben(std::uint8_t* p, std::uint64_t zahl) {
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<std::uint8_t>(zahl >> (8 * i));
}

std::uint64_t Summe(const std::uint8_t* p, std::size_t laenge) {
    strategie::TPruefsumme summe;
    summe.Weiter(p, laenge);
    return summe.Ergebnis();
}

[[noreturn]] void Fehler(const char* was) {
    std::fprintf(stderr, "Werttabelle: %s\n", was);
    std::abort();
}

// The file the loader reads: in memory when the system allows, else a file
// in the working directory.
class TDatei {
public:
    TDatei() {
        fd_ = ::memfd_create("fuzz_tabelle", MFD_CLOEXEC);
        if (fd_ >= 0) {
            pfad_ = "/proc/self/fd/" + std::to_string(fd_);
            if (::access(pfad_.c_str(), R_OK) == 0)
                return;
            ::close(fd_);
        }
        pfad_ = "fuzz_tabelle." + std::to_string(::getpid()) + ".tab";
        fd_ = ::open(pfad_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd_ < 0)
            Fehler("keine Datei fuer die Eingaben");
    }

    void Fuellen(const std::uint8_t* daten, std::size_t groesse) {
        if (::ftruncate(fd_, 0) != 0)
            Fehler("ftruncate");
        std::size_t geschrieben = 0;
        while (geschrieben < groesse) {
            const ssize_t n = ::pwrite(fd_, daten + geschrieben, groesse - geschrieben,
                                       static_cast<off_t>(geschrieben));
            if (n <= 0)
                Fehler("pwrite");
            geschrieben += static_cast<std::size_t>(n);
        }
    }

    ~TDatei() {
        if (pfad_.rfind("/proc/", 0) != 0)
            ::unlink(pfad_.c_str());
    }

    const std::string& Pfad() const { return pfad_; }

private:
    int fd_ = -1;
    std::string pfad_;
};

// What a table that was accepted must agree with: the bytes it came from.
void PruefenAngenommen(const strategie::TWertTabelle& tabelle, const std::vector<std::uint8_t>& b) {
    if (b.size() < KopfLaenge)
        Fehler("zu kurze Datei angenommen");
    if (Lesen(b.data() + KopfSumme, 8) != Summe(b.data(), KopfSumme))
        Fehler("falsche Kopfpruefsumme angenommen");
    if (Lesen(b.data() + WerteSumme, 8) != Summe(b.data() + KopfLaenge, b.size() - KopfLaenge))
        Fehler("falsche Pruefsumme der Werte angenommen");
    if (Lesen(b.data() + RegelSumme, 8) != strategie::Mengen().RegelPruefsumme())
        Fehler("Tabelle fuer andere Regeln angenommen");
    const strategie::TWurzel& w = tabelle.Wurzel();
    if (w.Zustand.Unten != Lesen(b.data() + 24, 2) || w.Zustand.Oben != b[26] ||
        w.Zustand.Summe != b[27] || static_cast<std::uint32_t>(w.Punkte) != Lesen(b.data() + 28, 4))
        Fehler("Wurzel nicht wie in der Datei");
    if (!strategie::GueltigeWurzel(w) || !tabelle.Enthaelt(w.Zustand))
        Fehler("Wurzel angenommen, die es nicht gibt");
    const std::span<const float> daten = tabelle.Daten();
    if (static_cast<std::uint64_t>(tabelle.UntenAnzahl()) != Lesen(b.data() + 32, 4) ||
        static_cast<std::uint64_t>(tabelle.ObenAnzahl()) != Lesen(b.data() + 36, 4) ||
        daten.size() != Lesen(b.data() + 40, 4) ||
        daten.size() * sizeof(float) != b.size() - KopfLaenge)
        Fehler("Groessen nicht wie in der Datei");
    if constexpr (std::endian::native == std::endian::little)
        if (std::memcmp(daten.data(), b.data() + KopfLaenge, daten.size() * sizeof(float)) != 0)
            Fehler("Werte nicht wie in der Datei");
    for (const float v : daten)
        if (!(v >= 0.0f && v <= static_cast<float>(HoechstePunktzahl)))
            Fehler("unmoeglicher Wert angenommen");
    const double start = tabelle.StartWert();
    if (!std::isfinite(start) || start < 0 || start > 2.0 * HoechstePunktzahl)
        Fehler("unmoeglicher Startwert");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    static TDatei datei;
    static const std::uint64_t regeln = strategie::Mengen().RegelPruefsumme();
    static std::vector<std::uint8_t> bytes;
    // KNOBIX_FUZZ_ZEIGEN=1 prints what became of each input (to see how deep
    // a corpus gets, e.g. with -runs=0).
    static const bool zeigen = std::getenv("KNOBIX_FUZZ_ZEIGEN") != nullptr;
    bytes.assign(daten, daten + groesse);

    if (groesse >= KopfLaenge) {
        const int richten = daten[KopfLaenge - 1] & 3;
        if (richten >= 3)
            Schreiben(bytes.data() + RegelSumme, regeln);
        if (richten >= 2)
            Schreiben(bytes.data() + WerteSumme,
                      Summe(bytes.data() + KopfLaenge, groesse - KopfLaenge));
        if (richten >= 1)
            Schreiben(bytes.data() + KopfSumme, Summe(bytes.data(), KopfSumme));
    }
    datei.Fuellen(bytes.data(), bytes.size());

    try {
        PruefenAngenommen(strategie::Laden(datei.Pfad()), bytes);
        if (zeigen)
            std::fprintf(stderr, "angenommen\n");
    } catch (const strategie::TTabellenFehler& f) {
        if (std::strlen(f.what()) == 0)
            Fehler("Ablehnung ohne Grund");
        if (zeigen)
            std::fprintf(stderr, "abgelehnt: %s\n", f.what());
    }
    return 0;
}
