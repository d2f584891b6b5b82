#include "Tabelle.h"

#include "NeueDatei.h"
#include "Systemfehler.h"
#include "spiel.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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

TWertTabelle::TWertTabelle(const TWurzel& wurzel) : TWertTabelle(wurzel, true) {}

TWertTabelle::TWertTabelle(const TWurzel& wurzel, bool anlegen) : wurzel_(wurzel) {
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
    anzahl_ = untenMengen_.size() * obenAnzahl_;
    assert(anzahl_ == Groesse(wurzel).Werte);
    if (anlegen) {
        eigene_ = TNullFeld<float>(anzahl_);
        werte_ = eigene_.data();
    }
}

std::span<float> TWertTabelle::DatenZumFuellen() {
    if (abbildung_)
        throw std::logic_error("TWertTabelle: the values of a mapped table are read-only");
    return {eigene_.data(), anzahl_};
}

void TWertTabelle::TFreigabe::operator()(const unsigned char* adresse) const {
    if (adresse)
        munmap(const_cast<unsigned char*>(adresse), Laenge);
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
// the ending of the temporary file a save writes: "<table>.<process number>.tmp"
constexpr std::string_view TabellenZwischenendung = ".tmp";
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

// A file descriptor, closed when it goes.
class TFd {
public:
    explicit TFd(int fd) : fd_(fd) {}
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    ~TFd() { Schliessen(); }
    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes it now; false (with errno) when closing failed.
    bool Schliessen() {
        if (fd_ < 0)
            return true;
        const int fd = std::exchange(fd_, -1);
        return close(fd) == 0;
    }

private:
    int fd_;
};

constexpr std::size_t Stueck = 1 << 16; // values per read, write or check

// Calls f(werte, n) for the table's values in pieces of at most Stueck,
// each piece in the file's byte order.
template <class F> void JeStueck(std::span<const float> daten, F&& f) {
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

// The table's file, saved the one safe way (TNeueDatei); a failure throws,
// naming the file, and leaves nothing behind.
class TTabellenDatei {
public:
    explicit TTabellenDatei(const std::string& pfad)
        : pfad_(pfad), datei_(pfad, TabellenZwischenendung, 0644) {
        Pruefen(datei_.Offen());
    }
    void Schreiben(const void* daten, std::size_t bytes) {
        Pruefen(datei_.Schreiben(daten, bytes));
    }
    void Abschliessen() { Pruefen(datei_.Abschliessen()); }
    void Verwerfen() { datei_.Verwerfen(); }

private:
    void Pruefen(bool gelungen) {
        if (!gelungen)
            throw Fehler(pfad_, datei_.Was(), datei_.Fehler());
    }

    std::string pfad_;
    TNeueDatei datei_;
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

    TTabellenDatei datei(pfad);
    datei.Schreiben(kopf, KopfLaenge);
    JeStueck(tabelle.Daten(),
             [&](const float* werte, std::size_t n) { datei.Schreiben(werte, n * sizeof(float)); });
    datei.Abschliessen();
}

void EntfernenTabellenReste(const std::string& pfad) {
    EntfernenReste(TNeueDatei::Ordner(pfad), TNeueDatei::Dateiname(pfad), TabellenZwischenendung);
}

void PruefenSchreibbar(const std::string& pfad) {
    std::error_code ec;
    if (std::filesystem::is_directory(pfad, ec))
        throw Fehler(pfad, "kann nicht angelegt werden", EISDIR);
    TTabellenDatei(pfad).Verwerfen();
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

// A table file opened for reading, with its size: only a regular file. The
// file is opened without waiting (a FIFO would wait for a writer) and
// examined through the open descriptor, so what is checked is what is read.
class TLeseDatei {
public:
    explicit TLeseDatei(const std::string& pfad)
        : pfad_(pfad), fd_(open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        const std::string name = "Die Tabellendatei " + Name(pfad);
        if (!fd_) {
            if (errno == ENOENT)
                throw TTabellenFehler(name + " gibt es nicht.");
            throw Fehler(pfad, "kann nicht geöffnet werden", errno);
        }
        struct stat info {};
        if (fstat(fd_.Get(), &info) != 0)
            throw Fehler(pfad, "kann nicht gelesen werden", errno);
        if (!S_ISREG(info.st_mode))
            throw TTabellenFehler(name + " ist keine gewöhnliche Datei.");
        groesse_ = static_cast<std::uintmax_t>(info.st_size);
    }

    int Fd() const { return fd_.Get(); }
    std::uintmax_t Groesse() const { return groesse_; }

    // Reads `bytes` bytes from position `stelle`.
    void Lesen(void* ziel, std::size_t bytes, std::uintmax_t stelle) const {
        auto* p = static_cast<unsigned char*>(ziel);
        while (bytes > 0) {
            const ssize_t n = pread(fd_.Get(), p, bytes, static_cast<off_t>(stelle));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw Fehler(pfad_, "kann nicht gelesen werden", errno);
            if (n == 0)
                throw TTabellenFehler("Die Tabellendatei " + Name(pfad_) +
                                      " kann nicht gelesen werden: vorzeitiges Ende.");
            p += n;
            stelle += static_cast<std::uintmax_t>(n);
            bytes -= static_cast<std::size_t>(n);
        }
    }

    // The header, checked against the rules and the file's size before
    // anything is allocated.
    TTabellenKopf Kopf(unsigned char (&kopf)[KopfLaenge]) const {
        if (groesse_ < KopfLaenge)
            throw TTabellenFehler("Die Tabellendatei " + Name(pfad_) +
                                  " ist zu kurz für eine Knobix-Werttabelle.");
        Lesen(kopf, KopfLaenge, 0);
        return PruefenKopf(kopf, groesse_, pfad_);
    }

private:
    std::string pfad_;
    TFd fd_;
    std::uintmax_t groesse_ = 0;
};

// True when every value lies between 0 and the highest total of the game.
bool ImBereich(const float* werte, std::size_t anzahl) {
    bool gut = true;
    for (std::size_t i = 0; i < anzahl; ++i)
        gut &= werte[i] >= 0.0f && werte[i] <= static_cast<float>(HoechstePunktzahl);
    return gut;
}

// The verdict on the values: first their checksum, then their range.
void PruefenWerte(std::uint64_t summe, const TTabellenKopf& k, bool imBereich,
                  const std::string& pfad) {
    if (summe != k.DatenSumme)
        throw TTabellenFehler("Die Werte in der Tabellendatei " + Name(pfad) +
                              " sind beschädigt (die Prüfsumme stimmt nicht).");
    if (!imBereich)
        throw TTabellenFehler("Die Tabellendatei " + Name(pfad) + " enthält unmögliche Werte.");
}

// The start value from the root's entry and the header's correction.
void SetzenStartWert(TWertTabelle& tabelle, const TTabellenKopf& k, const std::string& pfad) {
    const double startWert = tabelle.Wert(k.Wurzel.Zustand) + static_cast<double>(k.Korrektur);
    if (!(startWert >= 0.0 && startWert <= HoechstePunktzahl))
        throw TTabellenFehler("Die Tabellendatei " + Name(pfad) + " enthält unmögliche Werte.");
    tabelle.SetzenStartWert(startWert);
}

} // namespace

TWertTabelle Laden(const std::string& pfad) {
    const TLeseDatei datei(pfad);
    unsigned char kopf[KopfLaenge];
    const TTabellenKopf k = datei.Kopf(kopf);

    TWertTabelle tabelle(k.Wurzel);
    const std::span<float> daten = tabelle.DatenZumFuellen();
    TPruefsumme summe;
    bool imBereich = true;
    for (std::size_t i = 0; i < daten.size(); i += Stueck) {
        const std::size_t n = std::min(Stueck, daten.size() - i);
        datei.Lesen(daten.data() + i, n * sizeof(float), KopfLaenge + i * sizeof(float));
        summe.Weiter(daten.data() + i, n * sizeof(float));
        Umordnen(daten.data() + i, n);
        imBereich &= ImBereich(daten.data() + i, n);
    }
    PruefenWerte(summe.Ergebnis(), k, imBereich, pfad);
    SetzenStartWert(tabelle, k, pfad);
    return tabelle;
}

// Maps a table file: the open descriptor `fd` of `laenge` bytes, its header
// `kopf` checked as `k`. Checks every value when `pruefen`; else the pages
// are read only where they are looked up.
struct TAbbilder {
    static TWertTabelle Abbilden(int fd, std::size_t laenge,
                                 const unsigned char (&kopf)[KopfLaenge], const TTabellenKopf& k,
                                 const std::string& pfad, bool pruefen) {
        int art = MAP_SHARED;
#ifdef MAP_POPULATE
        if (pruefen)
            art |= MAP_POPULATE; // every page is read for the checksum at once anyway
#endif
        void* adresse = mmap(nullptr, laenge, PROT_READ, art, fd, 0);
        if (adresse == MAP_FAILED)
            throw Fehler(pfad, "kann nicht gelesen werden", errno);
        TWertTabelle::TAbbildung abbildung(static_cast<const unsigned char*>(adresse),
                                           TWertTabelle::TFreigabe{laenge});
        // what was checked must be what is mapped
        if (std::memcmp(abbildung.get(), kopf, KopfLaenge) != 0)
            throw TTabellenFehler("Die Tabellendatei " + Name(pfad) +
                                  " wurde beim Lesen verändert.");

        TWertTabelle tabelle(k.Wurzel, false);
        tabelle.werte_ = reinterpret_cast<const float*>(abbildung.get() + KopfLaenge);
        tabelle.abbildung_ = std::move(abbildung);
        if (pruefen) {
            // piece by piece, each while it is in the cache
            TPruefsumme summe;
            bool imBereich = true;
            for (std::size_t i = 0; i < tabelle.anzahl_; i += Stueck) {
                const std::size_t n = std::min(Stueck, tabelle.anzahl_ - i);
                summe.Weiter(tabelle.werte_ + i, n * sizeof(float));
                imBereich &= ImBereich(tabelle.werte_ + i, n);
            }
            PruefenWerte(summe.Ergebnis(), k, imBereich, pfad);
        }
        SetzenStartWert(tabelle, k, pfad);
        return tabelle;
    }
};

TWertTabelle Abbilden(const std::string& pfad) {
    // The file holds the values little-endian; elsewhere they must be turned round.
    if constexpr (std::endian::native != std::endian::little)
        return Laden(pfad);

    const TLeseDatei datei(pfad);
    unsigned char kopf[KopfLaenge];
    const TTabellenKopf k = datei.Kopf(kopf); // the size is exact from here on
    return TAbbilder::Abbilden(datei.Fd(), static_cast<std::size_t>(datei.Groesse()), kopf, k, pfad,
                               true);
}

namespace {

constexpr std::size_t VermerkGroesse = 4096; // bytes read of a note, at most
constexpr std::size_t VermerkDateien = 4;    // files noted, at most
constexpr std::int64_t VermerkAbstand =
    1'000'000'000; // ns a file must be unchanged before its check

std::int64_t Nanosekunden(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::int64_t Systemuhr() {
    timespec jetzt{};
    return clock_gettime(CLOCK_REALTIME, &jetzt) == 0 ? Nanosekunden(jetzt) : -1;
}

std::atomic<TVermerkUhr> VermerkUhr{&Systemuhr};

// The line of a note for the open file: "knobix-tabelle DEVICE INODE SIZE
// MTIME CTIME HEADERSUM". Empty when the file cannot be examined or has
// changed less than VermerkAbstand before.
std::string Merkmal(int fd, const unsigned char (&kopf)[KopfLaenge]) {
    struct stat info {};
    const std::int64_t jetzt = VermerkUhr.load()();
    if (fstat(fd, &info) != 0 || jetzt < 0 ||
        jetzt - std::max(Nanosekunden(info.st_mtim), Nanosekunden(info.st_ctim)) < VermerkAbstand)
        return {};
    char zeile[256];
    std::snprintf(
        zeile, sizeof zeile, "knobix-tabelle %llu %llu %llu %lld.%09ld %lld.%09ld %016llx",
        static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
        static_cast<unsigned long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
        info.st_mtim.tv_nsec, static_cast<long long>(info.st_ctim.tv_sec), info.st_ctim.tv_nsec,
        static_cast<unsigned long long>(Lesen(kopf + 56, 8)));
    return zeile;
}

// The whole lines of the note; none when it cannot be read (only a regular
// file is read, and only its first VermerkGroesse bytes).
std::vector<std::string> LesenVermerk(const std::string& vermerk) {
    std::vector<std::string> zeilen;
    try {
        const TLeseDatei datei(vermerk);
        std::string text(
            static_cast<std::size_t>(std::min<std::uintmax_t>(datei.Groesse(), VermerkGroesse)),
            '\0');
        datei.Lesen(text.data(), text.size(), 0);
        for (std::size_t anfang = 0, ende; (ende = text.find('\n', anfang)) != std::string::npos;
             anfang = ende + 1)
            zeilen.push_back(text.substr(anfang, ende - anfang));
    } catch (const TTabellenFehler&) {
        zeilen.clear();
    }
    return zeilen;
}

// The note with `merkmal` first, then the other files it held; nothing
// happens when it cannot be written.
void Vermerken(const std::string& vermerk, const std::string& merkmal,
               const std::vector<std::string>& bisher) {
    std::string text = merkmal + "\n";
    std::size_t dateien = 1;
    for (const std::string& zeile : bisher)
        if (dateien < VermerkDateien && zeile != merkmal &&
            zeile.rfind("knobix-tabelle ", 0) == 0) {
            text += zeile + "\n";
            ++dateien;
        }
    try {
        std::error_code ec;
        std::filesystem::create_directories(TNeueDatei::Ordner(vermerk), ec);
        TTabellenDatei datei(vermerk);
        datei.Schreiben(text.data(), text.size());
        datei.Abschliessen();
    } catch (const TTabellenFehler&) {
        // checked in full next time
    }
}

} // namespace

void SetzenVermerkUhr(TVermerkUhr uhr) {
    VermerkUhr.store(uhr ? uhr : &Systemuhr);
}

TWertTabelle AbbildenVermerkt(const std::string& pfad, const std::string& vermerk) {
    if constexpr (std::endian::native != std::endian::little)
        return Laden(pfad);

    const TLeseDatei datei(pfad);
    unsigned char kopf[KopfLaenge];
    const TTabellenKopf k = datei.Kopf(kopf);
    const std::string merkmal = vermerk.empty() ? std::string() : Merkmal(datei.Fd(), kopf);
    const std::vector<std::string> zeilen =
        merkmal.empty() ? std::vector<std::string>() : LesenVermerk(vermerk);
    const bool bekannt = std::find(zeilen.begin(), zeilen.end(), merkmal) != zeilen.end();
    TWertTabelle tabelle = TAbbilder::Abbilden(
        datei.Fd(), static_cast<std::size_t>(datei.Groesse()), kopf, k, pfad, !bekannt);
    // noted only when the file has not changed while it was checked
    if (!merkmal.empty() && !bekannt && Merkmal(datei.Fd(), kopf) == merkmal)
        Vermerken(vermerk, merkmal, zeilen);
    return tabelle;
}

std::string TabellenDateiname() {
    char name[64];
    std::snprintf(name, sizeof name, "knobix-werte-v%u-%016llx.tab",
                  static_cast<unsigned>(TabellenFormat),
                  static_cast<unsigned long long>(Mengen().RegelPruefsumme()));
    return name;
}

} // namespace strategie
