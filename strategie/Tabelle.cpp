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
}

bool TWertTabelle::Enthaelt(const TZustand& z) const {
    return z.Unten <= AlleUnten && z.Oben <= AlleOben && untenIndex_[z.Unten] >= 0 &&
           obenAnfang_[z.Oben] >= 0 && ObenStaende().Erreichbar(z.Oben, z.Summe);
}

double TWertTabelle::StartWert() const {
    return static_cast<double>(wurzel_.Punkte) + static_cast<double>(Wert(wurzel_.Zustand));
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
//  40  8  number of values
//  48  8  checksum of the values
//  56  8  checksum of bytes 0..55
//  64     the values, 32-bit floats
constexpr char Kennung[8] = {'K', 'N', 'X', 'W', 'E', 'R', 'T', 'E'};
constexpr std::size_t KopfLaenge = 64;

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

// The reason of a failed file operation, in German where it is a common one.
std::string Grund(int fehler) {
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
        return "kein Platz mehr auf dem DatentrÃ¤ger";
    case EROFS:
        return "das Dateisystem ist nur lesbar";
    case EIO:
        return "Ein-/Ausgabefehler";
    default:
        return std::error_code(fehler, std::generic_category()).message();
    }
}

constexpr std::size_t Stueck = 1 << 16; // values per read or write

} // namespace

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
    Schreiben(kopf + 40, daten.size(), 8);
    Schreiben(kopf + 48, datenSumme.Ergebnis(), 8);
    TPruefsumme kopfSumme;
    kopfSumme.Weiter(kopf, 56);
    Schreiben(kopf + 56, kopfSumme.Ergebnis(), 8);

    const std::string vorlaeufig = pfad + ".tmp";
    TDatei f(std::fopen(vorlaeufig.c_str(), "wb"));
    if (!f)
        throw TTabellenFehler("Die Tabellendatei " + Name(pfad) +
                              " kann nicht angelegt werden: " + Grund(errno) + ".");
    auto fehlschlag = [&](int fehler) {
        f.reset();
        std::error_code ec;
        std::filesystem::remove(vorlaeufig, ec);
        throw TTabellenFehler("Die Tabellendatei " + Name(pfad) +
                              " konnte nicht geschrieben werden: " + Grund(fehler) + ".");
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
        const std::string grund = Grund(ec.value());
        std::filesystem::remove(vorlaeufig, ec);
        throw TTabellenFehler("Die Tabellendatei " + Name(pfad) +
                              " konnte nicht angelegt werden: " + grund + ".");
    }
}

void PruefenSchreibbar(const std::string& pfad) {
    std::error_code ec;
    if (std::filesystem::is_directory(pfad, ec))
        throw TTabellenFehler("Die Tabellendatei " + Name(pfad) +
                              " kann nicht angelegt werden: " + Grund(EISDIR) + ".");
    const std::string vorlaeufig = pfad + ".tmp";
    TDatei f(std::fopen(vorlaeufig.c_str(), "wb"));
    if (!f)
        throw TTabellenFehler("Die Tabellendatei " + Name(pfad) +
                              " kann nicht angelegt werden: " + Grund(errno) + ".");
    f.reset();
    std::filesystem::remove(vorlaeufig, ec);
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
        throw TTabellenFehler(name + " kann nicht gelesen werden: " + Grund(ec.value()) + ".");
    TDatei f(std::fopen(pfad.c_str(), "rb"));
    if (!f)
        throw TTabellenFehler(name + " kann nicht geöffnet werden: " + Grund(errno) + ".");

    unsigned char kopf[KopfLaenge];
    if (groesse < KopfLaenge || std::fread(kopf, 1, KopfLaenge, f.get()) != KopfLaenge)
        throw TTabellenFehler(name + " ist zu kurz für eine Knobix-Werttabelle.");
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
    TWurzel w;
    w.Zustand.Unten = static_cast<std::uint16_t>(Lesen(kopf + 24, 2));
    w.Zustand.Oben = static_cast<std::uint8_t>(Lesen(kopf + 26, 1));
    w.Zustand.Summe = static_cast<std::uint8_t>(Lesen(kopf + 27, 1));
    w.Punkte = static_cast<std::int32_t>(static_cast<std::uint32_t>(Lesen(kopf + 28, 4)));
    const std::string widerspruch =
        "Der Kopf der Tabellendatei " + Name(pfad) + " ist widersprüchlich.";
    if (!GueltigeWurzel(w))
        throw TTabellenFehler(widerspruch);
    TWertTabelle tabelle(w);
    std::vector<float>& daten = tabelle.Daten();
    if (Lesen(kopf + 32, 4) != static_cast<std::uint64_t>(tabelle.UntenAnzahl()) ||
        Lesen(kopf + 36, 4) != static_cast<std::uint64_t>(tabelle.ObenAnzahl()) ||
        Lesen(kopf + 40, 8) != daten.size())
        throw TTabellenFehler(widerspruch);
    const std::uintmax_t erwartet = KopfLaenge + daten.size() * sizeof(float);
    if (groesse < erwartet)
        throw TTabellenFehler(name + " ist unvollständig: " + std::to_string(groesse) + " statt " +
                              std::to_string(erwartet) + " Bytes.");
    if (groesse > erwartet)
        throw TTabellenFehler(name + " hat " + std::to_string(groesse - erwartet) +
                              " Bytes zu viel am Ende.");

    TPruefsumme datenSumme;
    for (std::size_t i = 0; i < daten.size(); i += Stueck) {
        const std::size_t n = std::min(Stueck, daten.size() - i);
        if (std::fread(daten.data() + i, sizeof(float), n, f.get()) != n)
            throw TTabellenFehler(name + " kann nicht gelesen werden: " +
                                  (std::ferror(f.get()) ? Grund(errno) : "vorzeitiges Ende") + ".");
        datenSumme.Weiter(daten.data() + i, n * sizeof(float));
        Umordnen(daten.data() + i, n);
    }
    if (datenSumme.Ergebnis() != Lesen(kopf + 48, 8))
        throw TTabellenFehler("Die Werte in der Tabellendatei " + Name(pfad) +
                              " sind beschädigt (die Prüfsumme stimmt nicht).");
    for (float v : daten)
        if (!(v >= 0.0f && v <= static_cast<float>(HoechstePunktzahl)))
            throw TTabellenFehler(name + " enthält unmögliche Werte.");
    return tabelle;
}

} // namespace strategie
