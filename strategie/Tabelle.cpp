#include "Tabelle.h"

#include "spiel.h"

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
        untenIndex_[static_cast<std::size_t>(unten)] =
            static_cast<std::int32_t>(untenMengen_.size());
        untenMengen_.push_back(static_cast<std::uint16_t>(unten));
    }
    for (int oben = 0; oben < ObenMengen; ++oben) {
        if ((oben & z.Oben) != z.Oben) {
            obenAnfang_[static_cast<std::size_t>(oben)] = -1;
            continue;
        }
        obenAnfang_[static_cast<std::size_t>(oben)] = obenAnzahl_;
        obenAnzahl_ += ObenStaende().Anzahl(oben);
    }
    daten_.assign(untenMengen_.size() * static_cast<std::size_t>(obenAnzahl_), 0.0f);
    assert(daten_.size() == Groesse(wurzel).Werte);
}

bool TWertTabelle::Enthaelt(const TZustand& z) const {
    return z.Unten <= AlleUnten && z.Oben <= AlleOben && untenIndex_[z.Unten] >= 0 &&
           obenAnfang_[z.Oben] >= 0 && ObenStaende().Erreichbar(z.Oben, z.Summe);
}

double TWertTabelle::StartWert() const {
    const double wert = startWert_ >= 0 ? startWert_ : static_cast<double>(Wert(wurzel_.Zustand));
    return static_cast<double>(wurzel_.Punkte) + wert;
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
        p[i] = static_cast<unsigned char>(zahl >> (8 * i));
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

struct TDateiZu {
    void operator()(std::FILE* f) const {
        if (f)
            std::fclose(f);
    }
};
using TDatei = std::unique_ptr<std::FILE, TDateiZu>;

constexpr std::size_t Stueck = 1 << 16; // values per read or write

} // namespace

std::string FehlerGrund(int fehler) {
    switch (fehler) {
    case ENOENT:
        return "das Verzeichnis gibt es nicht";
    case EACCES:
    case EPERM:
        return "keine Berechtigung";
    case EISDIR:
        return "das ist ein Verzeichnis";
    case ENOTDIR:
        return "ein Teil des Pfads ist kein Verzeichnis";
    case ENOSPC:
        return "kein Platz mehr auf dem Datenträger";
    case EROFS:
        return "das Dateisystem ist nur lesbar";
    case EIO:
        return "Ein-/Ausgabefehler";
    case EFBIG:
        return "die Datei überschreitet die erlaubte Größe";
    case EDQUOT:
        return "das Kontingent auf dem Datenträger ist erschöpft";
    case ENAMETOOLONG:
        return "der Name ist zu lang";
    case ELOOP:
        return "zu viele symbolische Verknüpfungen";
    case EMFILE:
    case ENFILE:
        return "zu viele offene Dateien";
    case ENOMEM:
        return "nicht genug Arbeitsspeicher";
    default:
        // a rare one: its number and the system's own (English) text
        return "Systemfehler " + std::to_string(fehler) + " (" +
               std::error_code(fehler, std::generic_category()).message() + ")";
    }
}

void Speichern(const TWertTabelle& tabelle, const std::string& pfad) {
    const std::vector<float>& daten = tabelle.Daten();
    TPruefsumme datenSumme;
    std::vector<float> puffer;
    for (std::size_t i = 0; i < daten.size(); i += Stueck) {
        const std::size_t n = std::min(Stueck, daten.size() - i);
        puffer.assign(daten.begin() + static_cast<std::ptrdiff_t>(i),
                      daten.begin() + static_cast<std::ptrdiff_t>(i + n));
        Umordnen(puffer.data(), n);
        datenSumme.Weiter(puffer.data(), n * sizeof(float));
    }

    unsigned char kopf[KopfLaenge] = {};
    std::memcpy(kopf, Kennung, sizeof Kennung);
    Schreiben(kopf + 8, TabellenFormat, 4);
    Schreiben(kopf + 12, KopfLaenge, 4);
    Schreiben(kopf + 16, Mengen().RegelPruefsumme(), 8);
    const TWurzel& w = tabelle.Wurzel();
    Schreiben(kopf + 24, w.Zustand.Unten, 2);
    Schreiben(kopf + 26, w.Zustand.Oben, 1);
    Schreiben(kopf + 27, w.Zustand.Summe, 1);
    Schreiben(kopf + 28, static_cast<std::uint32_t>(w.Punkte), 4);
    Schreiben(kopf + 32, static_cast<std::uint32_t>(tabelle.UntenAnzahl()), 4);
    Schreiben(kopf + 36, static_cast<std::uint32_t>(tabelle.ObenAnzahl()), 4);
    Schreiben(kopf + 40, daten.size(), 4);
    const double startWert = tabelle.StartWert() - static_cast<double>(w.Punkte);
    const auto korrektur =
        static_cast<float>(startWert - static_cast<double>(tabelle.Wert(w.Zustand)));
    Schreiben(kopf + 44, std::bit_cast<std::uint32_t>(korrektur), 4);
    Schreiben(kopf + 48, datenSumme.Ergebnis(), 8);
    TPruefsumme kopfSumme;
    kopfSumme.Weiter(kopf, 56);
    Schreiben(kopf + 56, kopfSumme.Ergebnis(), 8);

    const std::string vorlaeufig = pfad + ".tmp";
    TDatei f(std::fopen(vorlaeufig.c_str(), "wb"));
    if (!f)
        throw TTabellenFehler("Die Tabellendatei " + Name(pfad) +
                              " kann nicht angelegt werden: " + FehlerGrund(errno) + ".");
    auto fehlschlag = [&](int fehler) {
        f.reset();
        std::error_code ec;
        std::filesystem::remove(vorlaeufig, ec);
        throw TTabellenFehler("Die Tabellendatei " + Name(pfad) +
                              " konnte nicht geschrieben werden: " + FehlerGrund(fehler) + ".");
    };
    if (std::fwrite(kopf, 1, KopfLaenge, f.get()) != KopfLaenge)
        fehlschlag(errno);
    for (std::size_t i = 0; i < daten.size(); i += Stueck) {
        const std::size_t n = std::min(Stueck, daten.size() - i);
        puffer.assign(daten.begin() + static_cast<std::ptrdiff_t>(i),
                      daten.begin() + static_cast<std::ptrdiff_t>(i + n));
        Umordnen(puffer.data(), n);
        if (std::fwrite(puffer.data(), sizeof(float), n, f.get()) != n)
            fehlschlag(errno);
    }
    if (std::fflush(f.get()) != 0)
        fehlschlag(errno);
    if (std::fclose(f.release()) != 0)
        fehlschlag(errno);
    std::error_code ec;
    std::filesystem::rename(vorlaeufig, pfad, ec);
    if (ec) {
        const std::string grund = FehlerGrund(ec.value());
        std::filesystem::remove(vorlaeufig, ec);
        throw TTabellenFehler("Die Tabellendatei " + Name(pfad) +
                              " konnte nicht angelegt werden: " + grund + ".");
    }
}

void PruefenSchreibbar(const std::string& pfad) {
    std::error_code ec;
    if (std::filesystem::is_directory(pfad, ec))
        throw TTabellenFehler("Die Tabellendatei " + Name(pfad) +
                              " kann nicht angelegt werden: " + FehlerGrund(EISDIR) + ".");
    const std::string vorlaeufig = pfad + ".tmp";
    TDatei f(std::fopen(vorlaeufig.c_str(), "wb"));
    if (!f)
        throw TTabellenFehler("Die Tabellendatei " + Name(pfad) +
                              " kann nicht angelegt werden: " + FehlerGrund(errno) + ".");
    f.reset();
    std::filesystem::remove(vorlaeufig, ec);
}

TTabellenKopf PruefenKopf(const unsigned char (&kopf)[TabellenKopfLaenge],
                          std::uintmax_t dateiGroesse, const std::string& pfad) {
    const std::string name = "Die Tabellendatei " + Name(pfad);
    if (std::memcmp(kopf, Kennung, sizeof Kennung) != 0)
        throw TTabellenFehler(name + " ist keine Knobix-Werttabelle.");
    TPruefsumme kopfSumme;
    kopfSumme.Weiter(kopf, 56);
    if (kopfSumme.Ergebnis() != Lesen(kopf + 56, 8))
        throw TTabellenFehler("Der Kopf der Tabellendatei " + Name(pfad) + " ist beschädigt.");
    const std::uint64_t format = Lesen(kopf + 8, 4);
    if (format != TabellenFormat || Lesen(kopf + 12, 4) != KopfLaenge)
        throw TTabellenFehler(name + " hat das Format " + std::to_string(format) +
                              "; dieses Programm liest nur das Format " +
                              std::to_string(TabellenFormat) + ".");
    if (Lesen(kopf + 16, 8) != Mengen().RegelPruefsumme())
        throw TTabellenFehler(name + " wurde für andere Spielregeln berechnet und passt nicht zu "
                                     "diesem Programm.");
    TTabellenKopf k;
    TWurzel& w = k.Wurzel;
    w.Zustand.Unten = static_cast<std::uint16_t>(Lesen(kopf + 24, 2));
    w.Zustand.Oben = static_cast<std::uint8_t>(Lesen(kopf + 26, 1));
    w.Zustand.Summe = static_cast<std::uint8_t>(Lesen(kopf + 27, 1));
    w.Punkte = static_cast<std::int32_t>(static_cast<std::uint32_t>(Lesen(kopf + 28, 4)));
    const std::string widerspruch =
        "Der Kopf der Tabellendatei " + Name(pfad) + " ist widersprüchlich.";
    if (!GueltigeWurzel(w))
        throw TTabellenFehler(widerspruch);
    // The root fixes the table's shape; the counts must be the same.
    k.Groesse = Groesse(w);
    if (Lesen(kopf + 32, 4) != static_cast<std::uint64_t>(k.Groesse.UntenAnzahl) ||
        Lesen(kopf + 36, 4) != static_cast<std::uint64_t>(k.Groesse.ObenAnzahl) ||
        Lesen(kopf + 40, 4) != k.Groesse.Werte)
        throw TTabellenFehler(widerspruch);
    k.Korrektur = std::bit_cast<float>(static_cast<std::uint32_t>(Lesen(kopf + 44, 4)));
    if (!(std::fabs(k.Korrektur) <= HoechsteKorrektur))
        throw TTabellenFehler(widerspruch);
    // And the file must hold every value, no more.
    const std::uintmax_t erwartet = KopfLaenge + k.Groesse.Werte * sizeof(float);
    if (dateiGroesse < erwartet)
        throw TTabellenFehler(name + " ist unvollständig: " + std::to_string(dateiGroesse) +
                              " statt " + std::to_string(erwartet) + " Bytes.");
    if (dateiGroesse > erwartet)
        throw TTabellenFehler(name + " hat " + std::to_string(dateiGroesse - erwartet) +
                              " Bytes zu viel am Ende.");
    k.DatenSumme = Lesen(kopf + 48, 8);
    return k;
}

TWertTabelle Laden(const std::string& pfad) {
    const std::string name = "Die Tabellendatei " + Name(pfad);
    std::error_code ec;
    const auto status = std::filesystem::status(pfad, ec);
    if (ec || !std::filesystem::exists(status))
        throw TTabellenFehler(name + " gibt es nicht.");
    if (!std::filesystem::is_regular_file(status))
        throw TTabellenFehler(name + " ist keine gewöhnliche Datei.");
    const std::uintmax_t groesse = std::filesystem::file_size(pfad, ec);
    if (ec)
        throw TTabellenFehler(name + " kann nicht gelesen werden: " + FehlerGrund(ec.value()) +
                              ".");
    TDatei f(std::fopen(pfad.c_str(), "rb"));
    if (!f)
        throw TTabellenFehler(name + " kann nicht geöffnet werden: " + FehlerGrund(errno) + ".");

    unsigned char kopf[KopfLaenge];
    if (groesse < KopfLaenge || std::fread(kopf, 1, KopfLaenge, f.get()) != KopfLaenge)
        throw TTabellenFehler(name + " ist zu kurz für eine Knobix-Werttabelle.");
    // Everything about the header is checked before the table is allocated.
    const TTabellenKopf k = PruefenKopf(kopf, groesse, pfad);

    TWertTabelle tabelle(k.Wurzel);
    std::vector<float>& daten = tabelle.Daten();
    auto lesen = [&](void* ziel, std::size_t bytes) {
        if (std::fread(ziel, 1, bytes, f.get()) != bytes)
            throw TTabellenFehler(name + " kann nicht gelesen werden: " +
                                  (std::ferror(f.get()) ? FehlerGrund(errno) : "vorzeitiges Ende") +
                                  ".");
    };
    TPruefsumme datenSumme;
    for (std::size_t i = 0; i < daten.size(); i += Stueck) {
        const std::size_t n = std::min(Stueck, daten.size() - i);
        lesen(daten.data() + i, n * sizeof(float));
        datenSumme.Weiter(daten.data() + i, n * sizeof(float));
        Umordnen(daten.data() + i, n);
    }
    if (datenSumme.Ergebnis() != k.DatenSumme)
        throw TTabellenFehler("Die Werte in der Tabellendatei " + Name(pfad) +
                              " sind beschädigt (die Prüfsumme stimmt nicht).");
    for (float v : daten)
        if (!(v >= 0.0f && v <= static_cast<float>(HoechstePunktzahl)))
            throw TTabellenFehler(name + " enthält unmögliche Werte.");
    const double startWert =
        static_cast<double>(tabelle.Wert(k.Wurzel.Zustand)) + static_cast<double>(k.Korrektur);
    if (!(startWert >= 0.0 && startWert <= HoechstePunktzahl))
        throw TTabellenFehler(name + " enthält unmögliche Werte.");
    tabelle.SetzenStartWert(startWert);
    return tabelle;
}

} // namespace strategie
