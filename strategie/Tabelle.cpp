#include "Tabelle.h"

#include "Systemfehler.h"
#include "spiel.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace strategie {

bool GueltigeWurzel(const TWurzel& w) {
    const TZustand& z = w.Zustand;
    return z.Unten <= AlleUnten && z.Oben <= AlleOben &&
           ObenStaende().Erreichbar(z.Oben, z.Summe) && w.Punkte >= 0 &&
           w.Punkte <= HoechstePunktzahl;
}

TTabellenGroesse Groesse(const TWurzel& w) {
    TTabellenGroesse g;
    g.UntenAnzahl = 1 << (UntenZahl - std::popcount(static_cast<unsigned>(w.Zustand.Unten)));
    for (int oben = 0; oben < ObenMengen; ++oben)
        if ((oben & w.Zustand.Oben) == w.Zustand.Oben)
            g.ObenAnzahl += ObenStaende().Anzahl(oben);
    g.Werte = static_cast<std::uint64_t>(g.UntenAnzahl) * static_cast<std::uint64_t>(g.ObenAnzahl);
    return g;
}

TWertTabelle::TWertTabelle(const TWurzel& wurzel) : wurzel_(wurzel) {
    if (!GueltigeWurzel(wurzel))
        throw std::invalid_argument("TWertTabelle: invalid root");
    const TZustand& z = wurzel.Zustand;
    untenIndex_.assign(UntenMengen, -1);
    for (int unten = 0; unten < UntenMengen; ++unten) {
        if ((unten & z.Unten) != z.Unten)
            continue;
        untenIndex_[unten] = untenMengen_.size();
        untenMengen_.push_back(unten);
    }
    for (int oben = 0; oben < ObenMengen; ++oben) {
        if ((oben & z.Oben) != z.Oben) {
            obenAnfang_[oben] = -1;
            continue;
        }
        obenAnfang_[oben] = obenAnzahl_;
        obenAnzahl_ += ObenStaende().Anzahl(oben);
    }
    daten_.assign(untenMengen_.size() * obenAnzahl_, 0.0f);
    assert(daten_.size() == Groesse(wurzel).Werte);
}

bool TWertTabelle::Enthaelt(const TZustand& z) const {
    return z.Unten <= AlleUnten && z.Oben <= AlleOben && untenIndex_[z.Unten] >= 0 &&
           obenAnfang_[z.Oben] >= 0 && ObenStaende().Erreichbar(z.Oben, z.Summe);
}

double TWertTabelle::StartWert() const {
    const double wert = startWert_ >= 0 ? startWert_ : static_cast<double>(Wert(wurzel_.Zustand));
    return wurzel_.Punkte + wert;
}

// ------------------------------------------------------------ the file

namespace {

// Layout, all numbers little-endian:
//   0  8  "KNXWERTE"
//   8  4  format version
//  12  4  header length (64)
//  16  8  checksum of the rules
//  24  2  root: booked lower rows   26 1 booked upper rows   27 1 upper sum
//  28  4  root: points booked
//  32  4  number of sets of lower rows   36 4 upper states per set
//  40  4  number of values
//  44  4  the root's value in double precision minus its float among the
//         values, as a float (so the start value keeps its double digits;
//         0 in tables written before this field)
//  48  8  checksum of the values
//  56  8  checksum of bytes 0..55
//  64     the values, 32-bit floats
constexpr char Kennung[8] = {'K', 'N', 'X', 'W', 'E', 'R', 'T', 'E'};
constexpr std::size_t KopfLaenge = TabellenKopfLaenge;
// The most the root's double may differ from its float: far more than the
// float's rounding, far less than the digits the start value is shown with.
constexpr float HoechsteKorrektur = 1e-3f;

void Schreiben(unsigned char* p, std::uint64_t zahl, int bytes) {
    for (int i = 0; i < bytes; ++i)
        p[i] = zahl >> (8 * i);
}

std::uint64_t Lesen(const unsigned char* p, int bytes) {
    std::uint64_t zahl = 0;
    for (int i = bytes - 1; i >= 0; --i)
        zahl = (zahl << 8) | p[i];
    return zahl;
}

// Values are stored little-endian; on a big-endian machine the bytes of
// each float are turned round in place (the call is its own inverse).
void Umordnen(float* werte, std::size_t anzahl) {
    if constexpr (std::endian::native == std::endian::big) {
        auto* b = reinterpret_cast<unsigned char*>(werte);
        for (std::size_t i = 0; i < anzahl; ++i) {
            std::swap(b[4 * i], b[4 * i + 3]);
            std::swap(b[4 * i + 1], b[4 * i + 2]);
        }
    } else {
        (void)werte;
        (void)anzahl;
    }
}

std::string Name(const std::string& pfad) {
    return "„" + pfad + "“";
}

// "Die Tabellendatei „pfad“ <was>: <the reason of errno value fehler>."
TTabellenFehler Fehler(const std::string& pfad, const char* was, int fehler) {
    return TTabellenFehler("Die Tabellendatei " + Name(pfad) + " " + was + ": " +
                           FehlerGrund(fehler) + ".");
}

struct TDateiZu {
    void operator()(std::FILE* f) const {
        if (f)
            std::fclose(f);
    }
};
using TDatei = std::unique_ptr<std::FILE, TDateiZu>;

constexpr std::size_t Stueck = 1 << 16; // values per read or write

// Calls f(werte, n) for the table's values in pieces of at most Stueck,
// each piece in the file's byte order.
template <class F> void JeStueck(const std::vector<float>& daten, F&& f) {
    std::vector<float> puffer;
    for (std::size_t i = 0; i < daten.size(); i += Stueck) {
        const std::size_t n = std::min(Stueck, daten.size() - i);
        puffer.assign(daten.begin() + i, daten.begin() + i + n);
        Umordnen(puffer.data(), n);
        f(puffer.data(), n);
    }
}

void KopfSchreiben(const TWertTabelle& tabelle, std::uint64_t datenSumme,
                   unsigned char (&kopf)[KopfLaenge]) {
    std::memset(kopf, 0, KopfLaenge);
    std::memcpy(kopf, Kennung, sizeof Kennung);
    Schreiben(kopf + 8, TabellenFormat, 4);
    Schreiben(kopf + 12, KopfLaenge, 4);
    Schreiben(kopf + 16, Mengen().RegelPruefsumme(), 8);
    const TWurzel& w = tabelle.Wurzel();
    Schreiben(kopf + 24, w.Zustand.Unten, 2);
    Schreiben(kopf + 26, w.Zustand.Oben, 1);
    Schreiben(kopf + 27, w.Zustand.Summe, 1);
    Schreiben(kopf + 28, static_cast<std::uint32_t>(w.Punkte), 4);
    Schreiben(kopf + 32, tabelle.UntenAnzahl(), 4);
    Schreiben(kopf + 36, tabelle.ObenAnzahl(), 4);
    Schreiben(kopf + 40, tabelle.Daten().size(), 4);
    const double startWert = tabelle.StartWert() - w.Punkte;
    const auto korrektur = static_cast<float>(startWert - tabelle.Wert(w.Zustand));
    Schreiben(kopf + 44, std::bit_cast<std::uint32_t>(korrektur), 4);
    Schreiben(kopf + 48, datenSumme, 8);
    TPruefsumme kopfSumme;
    kopfSumme.Weiter(kopf, 56);
    Schreiben(kopf + 56, kopfSumme.Ergebnis(), 8);
}

// A file written under a temporary name next to its place, and renamed to
// it once it is complete. A failure removes the temporary file.
class TNeueDatei {
public:
    explicit TNeueDatei(const std::string& pfad)
        : pfad_(pfad), vorlaeufig_(pfad + ".tmp"), f_(std::fopen(vorlaeufig_.c_str(), "wb")) {
        if (!f_)
            throw Fehler(pfad_, "kann nicht angelegt werden", errno);
    }

    void Schreiben(const void* daten, std::size_t bytes) {
        if (std::fwrite(daten, 1, bytes, f_.get()) != bytes)
            Fehlschlag(errno);
    }

    void Abschliessen() {
        if (std::fflush(f_.get()) != 0)
            Fehlschlag(errno);
        if (std::fclose(f_.release()) != 0)
            Fehlschlag(errno);
        std::error_code ec;
        std::filesystem::rename(vorlaeufig_, pfad_, ec);
        if (ec) {
            const int fehler = ec.value();
            std::filesystem::remove(vorlaeufig_, ec);
            throw Fehler(pfad_, "konnte nicht angelegt werden", fehler);
        }
    }

    // Closes and removes the file, leaving nothing behind.
    void Verwerfen() {
        f_.reset();
        std::error_code ec;
        std::filesystem::remove(vorlaeufig_, ec);
    }

private:
    [[noreturn]] void Fehlschlag(int fehler) {
        Verwerfen();
        throw Fehler(pfad_, "konnte nicht geschrieben werden", fehler);
    }

    std::string pfad_;
    std::string vorlaeufig_;
    TDatei f_;
};

} // namespace

std::string FehlerGrund(int fehler) {
    return SystemfehlerText(fehler);
}

void Speichern(const TWertTabelle& tabelle, const std::string& pfad) {
    TPruefsumme datenSumme;
    JeStueck(tabelle.Daten(), [&](const float* werte, std::size_t n) {
        datenSumme.Weiter(werte, n * sizeof(float));
    });
    unsigned char kopf[KopfLaenge];
    KopfSchreiben(tabelle, datenSumme.Ergebnis(), kopf);

    TNeueDatei datei(pfad);
    datei.Schreiben(kopf, KopfLaenge);
    JeStueck(tabelle.Daten(),
             [&](const float* werte, std::size_t n) { datei.Schreiben(werte, n * sizeof(float)); });
    datei.Abschliessen();
}

void PruefenSchreibbar(const std::string& pfad) {
    std::error_code ec;
    if (std::filesystem::is_directory(pfad, ec))
        throw Fehler(pfad, "kann nicht angelegt werden", EISDIR);
    TNeueDatei(pfad).Verwerfen();
}

namespace {

// The parts of the header that say whose file it is: the mark, the header's
// checksum, the format and the rules it was computed under.
void PruefenHerkunft(const unsigned char (&kopf)[TabellenKopfLaenge], const std::string& pfad) {
    const std::string name = "Die Tabellendatei " + Name(pfad);
    if (std::memcmp(kopf, Kennung, sizeof Kennung) != 0)
        throw TTabellenFehler(name + " ist keine Knobix-Werttabelle.");
    TPruefsumme kopfSumme;
    kopfSumme.Weiter(kopf, 56);
    if (kopfSumme.Ergebnis() != Lesen(kopf + 56, 8))
        throw TTabellenFehler("Der Kopf der Tabellendatei " + Name(pfad) + " ist beschädigt.");
    const std::uint64_t format = Lesen(kopf + 8, 4);
    if (format != TabellenFormat)
        throw TTabellenFehler(name + " hat das Format " + std::to_string(format) +
                              "; dieses Programm liest nur das Format " +
                              std::to_string(TabellenFormat) + ".");
    if (Lesen(kopf + 12, 4) != KopfLaenge)
        throw TTabellenFehler(name + " hat einen Kopf von " + std::to_string(Lesen(kopf + 12, 4)) +
                              " statt " + std::to_string(KopfLaenge) + " Bytes.");
    if (Lesen(kopf + 16, 8) != Mengen().RegelPruefsumme())
        throw TTabellenFehler(name + " wurde für andere Spielregeln berechnet und passt nicht zu "
                                     "diesem Programm.");
}

// The file holds every value of the table the header describes, no more.
void PruefenGroesse(std::uintmax_t dateiGroesse, std::uint64_t werte, const std::string& pfad) {
    const std::string name = "Die Tabellendatei " + Name(pfad);
    const std::uintmax_t erwartet = KopfLaenge + werte * sizeof(float);
    if (dateiGroesse < erwartet)
        throw TTabellenFehler(name + " ist unvollständig: " + std::to_string(dateiGroesse) +
                              " statt " + std::to_string(erwartet) + " Bytes.");
    if (dateiGroesse > erwartet)
        throw TTabellenFehler(name + " hat " + std::to_string(dateiGroesse - erwartet) +
                              " Bytes zu viel am Ende.");
}

} // namespace

TTabellenKopf PruefenKopf(const unsigned char (&kopf)[TabellenKopfLaenge],
                          std::uintmax_t dateiGroesse, const std::string& pfad) {
    PruefenHerkunft(kopf, pfad);
    TTabellenKopf k;
    TWurzel& w = k.Wurzel;
    w.Zustand.Unten = Lesen(kopf + 24, 2);
    w.Zustand.Oben = Lesen(kopf + 26, 1);
    w.Zustand.Summe = Lesen(kopf + 27, 1);
    w.Punkte = static_cast<std::int32_t>(static_cast<std::uint32_t>(Lesen(kopf + 28, 4)));
    const TTabellenFehler widerspruch("Der Kopf der Tabellendatei " + Name(pfad) +
                                      " ist widersprüchlich.");
    if (!GueltigeWurzel(w))
        throw widerspruch;
    // The root fixes the table's shape; the counts must be the same.
    k.Groesse = Groesse(w);
    if (Lesen(kopf + 32, 4) != static_cast<std::uint64_t>(k.Groesse.UntenAnzahl) ||
        Lesen(kopf + 36, 4) != static_cast<std::uint64_t>(k.Groesse.ObenAnzahl) ||
        Lesen(kopf + 40, 4) != k.Groesse.Werte)
        throw widerspruch;
    k.Korrektur = std::bit_cast<float>(static_cast<std::uint32_t>(Lesen(kopf + 44, 4)));
    if (!(std::fabs(k.Korrektur) <= HoechsteKorrektur))
        throw widerspruch;
    PruefenGroesse(dateiGroesse, k.Groesse.Werte, pfad);
    k.DatenSumme = Lesen(kopf + 48, 8);
    return k;
}

namespace {

// Opens a table file for reading and gives its size; a missing file, a
// directory or a device is refused.
TDatei Oeffnen(const std::string& pfad, std::uintmax_t& groesse) {
    const std::string name = "Die Tabellendatei " + Name(pfad);
    std::error_code ec;
    const auto status = std::filesystem::status(pfad, ec);
    if (ec || !std::filesystem::exists(status))
        throw TTabellenFehler(name + " gibt es nicht.");
    if (!std::filesystem::is_regular_file(status))
        throw TTabellenFehler(name + " ist keine gewöhnliche Datei.");
    groesse = std::filesystem::file_size(pfad, ec);
    if (ec)
        throw Fehler(pfad, "kann nicht gelesen werden", ec.value());
    TDatei f(std::fopen(pfad.c_str(), "rb"));
    if (!f)
        throw Fehler(pfad, "kann nicht geöffnet werden", errno);
    return f;
}

// Reads the values into the table, checks them against the header's
// checksum and the range of points.
void LesenWerte(std::FILE* f, TWertTabelle& tabelle, std::uint64_t datenSumme,
                const std::string& pfad) {
    const std::string name = "Die Tabellendatei " + Name(pfad);
    std::vector<float>& daten = tabelle.Daten();
    TPruefsumme summe;
    for (std::size_t i = 0; i < daten.size(); i += Stueck) {
        const std::size_t bytes = std::min(Stueck, daten.size() - i) * sizeof(float);
        if (std::fread(daten.data() + i, 1, bytes, f) != bytes)
            throw TTabellenFehler(name + " kann nicht gelesen werden: " +
                                  (std::ferror(f) ? FehlerGrund(errno) : "vorzeitiges Ende") + ".");
        summe.Weiter(daten.data() + i, bytes);
        Umordnen(daten.data() + i, bytes / sizeof(float));
    }
    if (summe.Ergebnis() != datenSumme)
        throw TTabellenFehler("Die Werte in der Tabellendatei " + Name(pfad) +
                              " sind beschädigt (die Prüfsumme stimmt nicht).");
    for (float v : daten)
        if (!(v >= 0.0f && v <= static_cast<float>(HoechstePunktzahl)))
            throw TTabellenFehler(name + " enthält unmögliche Werte.");
}

} // namespace

TWertTabelle Laden(const std::string& pfad) {
    std::uintmax_t groesse = 0;
    const TDatei f = Oeffnen(pfad, groesse);
    unsigned char kopf[KopfLaenge];
    if (groesse < KopfLaenge || std::fread(kopf, 1, KopfLaenge, f.get()) != KopfLaenge)
        throw TTabellenFehler("Die Tabellendatei " + Name(pfad) +
                              " ist zu kurz für eine Knobix-Werttabelle.");
    // Everything about the header is checked before the table is allocated.
    const TTabellenKopf k = PruefenKopf(kopf, groesse, pfad);

    TWertTabelle tabelle(k.Wurzel);
    LesenWerte(f.get(), tabelle, k.DatenSumme, pfad);
    const double startWert = tabelle.Wert(k.Wurzel.Zustand) + static_cast<double>(k.Korrektur);
    if (!(startWert >= 0.0 && startWert <= HoechstePunktzahl))
        throw TTabellenFehler("Die Tabellendatei " + Name(pfad) + " enthält unmögliche Werte.");
    tabelle.SetzenStartWert(startWert);
    return tabelle;
}

} // namespace strategie
