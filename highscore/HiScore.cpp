#include "HiScore.h"

#include "HiScoreLeser.h"
#include "Text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string_view>
#include <utility>

Feld<THighscoreEintrag, HighscorePlaetze> Highscoreliste;
std::int32_t TagesMaximum = 0;
std::int32_t GesamtMaximum = 0;

// ---------------------------------------------------------------------------
// Reading the file

void THighscoreLeser::TStueck::Hinzu(char c) {
    ++roh_;
    if (!begonnen_) {
        if (c == ' ')
            return;
        begonnen_ = true;
    }
    if (anfang_.size() < kapazitaet_)
        anfang_.push_back(c);
    // Up to the last non-blank so far: trailing blanks are trimmed, but
    // blanks inside the kept bytes stay.
    if (c != ' ')
        genutzt_ = anfang_.size();
}

void THighscoreLeser::TStueck::Leeren() {
    anfang_.clear();
    genutzt_ = 0;
    roh_ = 0;
    begonnen_ = false;
}

bool THighscoreLeser::Zufuehren(std::string_view bytes) {
    for (const char c : bytes) {
        if (fertig_)
            break;
        if (nachCR_) {
            nachCR_ = false;
            if (c == '\n')
                continue;
        }
        if (c == '\r') {
            Zeilenende();
            nachCR_ = true;
        } else if (c == '\x1A') {
            Zeilenende();
            fertig_ = true;
        } else {
            Byte(c);
        }
    }
    return !fertig_;
}

void THighscoreLeser::Byte(char c) {
    switch (abschnitt_) {
    case Abschnitt::Punkte:
    case Abschnitt::Name:
        // A ';' is held back until the next byte shows whether it begins
        // the separator ";;".
        if (semikolon_) {
            semikolon_ = false;
            if (c == ';') {
                Trenner();
                return;
            }
            if (abschnitt_ == Abschnitt::Punkte)
                PunkteByte(';');
            else
                name_.Hinzu(';');
        }
        if (c == ';') {
            semikolon_ = true;
            return;
        }
        if (abschnitt_ == Abschnitt::Punkte)
            PunkteByte(c);
        else
            name_.Hinzu(c);
        return;
    case Abschnitt::Datum:
        datum_.Hinzu(c);
        return;
    case Abschnitt::Ueberlesen:
        return;
    }
}

// The points piece, trimmed, must be an optional sign followed by one or
// more decimal digits. Hexadecimal forms ("$1F", "x1F", "0x1F") are not
// accepted: the writer never produces them.
void THighscoreLeser::PunkteByte(char c) {
    const bool ziffer = c >= '0' && c <= '9';
    switch (zahl_) {
    case Zahl::Vor:
        if (c == ' ')
            return;
        if (c == '+' || c == '-') {
            negativ_ = c == '-';
            zahl_ = Zahl::Vorzeichen;
            return;
        }
        break;
    case Zahl::Vorzeichen:
        break;
    case Zahl::Ziffern:
        if (c == ' ') {
            zahl_ = Zahl::Nach;
            return;
        }
        break;
    case Zahl::Nach:
        if (c != ' ')
            zahl_ = Zahl::Fehler;
        return;
    case Zahl::Fehler:
        return;
    }
    if (!ziffer) {
        zahl_ = Zahl::Fehler;
        return;
    }
    zahl_ = Zahl::Ziffern;
    // Held just above the range, so that any number of digits stays linear
    // and cannot overflow.
    constexpr std::uint64_t ueberlauf = 2147483649u;
    betrag_ =
        std::min<std::uint64_t>(betrag_ * 10 + static_cast<std::uint64_t>(c - '0'), ueberlauf);
}

void THighscoreLeser::Trenner() {
    if (abschnitt_ == Abschnitt::Punkte) {
        const std::uint64_t grenze = negativ_ ? 2147483648u : 2147483647u;
        if ((zahl_ == Zahl::Ziffern || zahl_ == Zahl::Nach) && betrag_ <= grenze) {
            zeileGenommen_ = true;
            const std::int64_t wert =
                negativ_ ? -static_cast<std::int64_t>(betrag_) : static_cast<std::int64_t>(betrag_);
            punkte_ = static_cast<std::int32_t>(wert);
            abschnitt_ = Abschnitt::Name;
        } else {
            abschnitt_ = Abschnitt::Ueberlesen;
        }
    } else {
        // A ";;" right at the start of the rest leaves name and date empty.
        abschnitt_ = name_.Leer() ? Abschnitt::Ueberlesen : Abschnitt::Datum;
    }
}

void THighscoreLeser::Zeilenende() {
    if (zeileGenommen_) {
        ++genommen_;
        THighscoreEintrag& e = liste_[genommen_];
        e.Punkte = punkte_;
        if (abschnitt_ == Abschnitt::Datum) {
            e.Name = name_.Text();
            e.Datum = datum_.Text();
        } else {
            e.Name.clear();
            e.Datum.clear();
        }
        if (genommen_ == HighscorePlaetze)
            fertig_ = true;
    }
    abschnitt_ = Abschnitt::Punkte;
    semikolon_ = false;
    zeileGenommen_ = false;
    zahl_ = Zahl::Vor;
    negativ_ = false;
    betrag_ = 0;
    punkte_ = 0;
    name_.Leeren();
    datum_.Leeren();
}

void THighscoreLeser::Beenden() {
    // A last line without line end is read like any other; an empty file
    // gives one empty line, which is not taken.
    if (!fertig_) {
        Zeilenende();
        fertig_ = true;
    }
    for (int k = genommen_ + 1; k <= HighscorePlaetze; ++k) {
        liste_[k].Punkte = 0;
        liste_[k].Name.clear();
        liste_[k].Datum.clear();
    }
}

namespace {

// The reason of a failure in the player's language.
std::string Grund(int fehler) {
    switch (fehler) {
    case ENOSPC:
        return "kein Platz mehr auf dem Datenträger";
    case EDQUOT:
        return "das Speicherkontingent ist erschöpft";
    case EACCES:
    case EPERM:
        return "keine Berechtigung";
    case EROFS:
        return "das Dateisystem ist schreibgeschützt";
    case EFBIG:
        return "die Datei wird zu groß";
    case EIO:
        return "Ein-/Ausgabefehler";
    case EMFILE:
    case ENFILE:
        return "zu viele offene Dateien";
    default:
        return std::string("Ein-/Ausgabefehler (") + std::strerror(fehler) + ")";
    }
}

[[noreturn]] void AusgabeFehler(const std::string& datei, int fehler) {
    throw EAusgabeFehler(datei + " kann nicht gelesen werden: " + Grund(fehler) + ".");
}

[[noreturn]] void Schreibfehler(const std::string& datei, int fehler) {
    throw EAusgabeFehler(datei + " kann nicht geschrieben werden: " + Grund(fehler) +
                         ". Die Datei bleibt, wie sie war; der neue Eintrag gilt, bis Knobix "
                         "beendet wird.");
}

} // namespace

void LesenHighscore(std::string_view Inhalt) {
    THighscoreLeser leser(Highscoreliste);
    leser.Zufuehren(Inhalt);
    leser.Beenden();
    BerechnenPlaetze();
}

void LadenHighscore() {
    THighscoreLeser leser(Highscoreliste);
    // Non-blocking, so that a FIFO of that name cannot hang the start; only
    // a regular file is read, anything else counts as not there.
    const int fd = ::open(HighscoreDatei, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            constexpr std::size_t groesse = 64 * 1024;
            const auto puffer = std::make_unique_for_overwrite<char[]>(groesse);
            for (;;) {
                const ssize_t n = ::read(fd, puffer.get(), groesse);
                if (n < 0) {
                    if (errno == EINTR)
                        continue;
                    const int fehler = errno;
                    ::close(fd);
                    AusgabeFehler(HighscoreDatei, fehler);
                }
                if (n == 0 || !leser.Zufuehren({puffer.get(), static_cast<std::size_t>(n)}))
                    break;
            }
        }
        ::close(fd);
    }
    leser.Beenden();
    BerechnenPlaetze();
}

// ---------------------------------------------------------------------------
// Writing the file

std::string ErstellenHighscoreText() {
    std::string text;
    text.reserve(HighscorePlaetze * 48);
    for (const THighscoreEintrag& e : Highscoreliste) {
        text += Rechtsbuendig(e.Punkte, 5);
        text += " ;; ";
        text += e.Name;
        text += " ;; ";
        text += e.Datum;
        text += "\r\n";
    }
    return text;
}

namespace {

// Where the list really lies: a symbolic link "Hi_Score.dat" is followed, so
// that the file it points to is replaced and the link stays.
std::string Zieldatei() {
    struct stat st {};
    if (::lstat(HighscoreDatei, &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* echt = ::realpath(HighscoreDatei, nullptr)) {
            std::string ziel(echt);
            std::free(echt);
            return ziel;
        }
    }
    return HighscoreDatei;
}

// 0, or the error number of the failed write.
int SchreibenAlles(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Makes the rename itself durable; a failure here loses nothing that was
// written, so it is not reported.
void SichernVerzeichnis(const std::string& verzeichnis) {
    const int fd = ::open(verzeichnis.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string Verzeichnis(const std::string& pfad) {
    const std::size_t schraeg = pfad.rfind('/');
    return schraeg == std::string::npos ? "." : (schraeg == 0 ? "/" : pfad.substr(0, schraeg));
}

std::string Dateiname(const std::string& pfad) {
    const std::size_t schraeg = pfad.rfind('/');
    return schraeg == std::string::npos ? pfad : pfad.substr(schraeg + 1);
}

// Whether `name` is a temporary file of a save: "<list>.<process number>.neu".
bool IstTemporaer(std::string_view name, std::string_view liste) {
    constexpr std::string_view endung = ".neu";
    if (name.size() <= liste.size() + 1 + endung.size() || !name.starts_with(liste) ||
        name[liste.size()] != '.' || !name.ends_with(endung))
        return false;
    const std::string_view nummer =
        name.substr(liste.size() + 1, name.size() - liste.size() - 1 - endung.size());
    return std::all_of(nummer.begin(), nummer.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Removes the temporary files that saves of earlier runs left behind when
// they were ended midway. A save holds a lock on its temporary file from its
// creation to the rename, so one that is still being written is never
// touched.
void EntfernenReste(const std::string& verzeichnis, const std::string& liste) {
    DIR* dir = ::opendir(verzeichnis.c_str());
    if (!dir)
        return;
    const int dfd = ::dirfd(dir);
    while (const dirent* eintrag = ::readdir(dir)) {
        if (!IstTemporaer(eintrag->d_name, liste))
            continue;
        const int fd = ::openat(dfd, eintrag->d_name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dfd, eintrag->d_name, 0);
        ::close(fd); // releases the lock
    }
    ::closedir(dir);
}

// Creates the temporary file and locks it; -1 with errno when that fails.
// A cleaner of another instance may remove the file between its creation
// and the lock: then it is made anew.
int AnlegenTemporaer(const std::string& temp) {
    constexpr int art = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;
    for (int versuch = 0; versuch < 5; ++versuch) {
        const int fd = ::open(temp.c_str(), art, 0666);
        if (fd < 0)
            return -1;
        struct stat offen {
        }, benannt{};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &offen) == 0 &&
            ::lstat(temp.c_str(), &benannt) == 0 && offen.st_dev == benannt.st_dev &&
            offen.st_ino == benannt.st_ino)
            return fd;
        ::close(fd);
    }
    errno = EBUSY;
    return -1;
}

// 0, or the error number of the failed write, flush or close.
int SchreibenUndSichern(int fd, std::string_view text) {
    int fehler = SchreibenAlles(fd, text);
    if (fehler == 0 && ::fsync(fd) != 0)
        fehler = errno;
    if (::close(fd) != 0 && fehler == 0 && errno != EINTR)
        fehler = errno;
    return fehler;
}

} // namespace

void SpeichernHighscore() {
    const std::string text = ErstellenHighscoreText();
    const std::string ziel = Zieldatei();

    // An existing file that may not be written, or that is no regular file,
    // counts as a file that cannot be created: it is left as it is. A
    // replaced file keeps its permissions.
    bool vorhanden = false;
    mode_t modus = 0;
    struct stat st {};
    if (::stat(ziel.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return;
        const int probe = ::open(ziel.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (probe < 0)
            return;
        ::close(probe);
        vorhanden = true;
        modus = st.st_mode & 07777;
    }

    // The new list goes into a temporary file beside the old one and
    // replaces it in one step, so the old list stays whole until the new
    // one is complete: whatever happens, the file holds the one or the other.
    const std::string verzeichnis = Verzeichnis(ziel);
    EntfernenReste(verzeichnis, Dateiname(ziel));
    const std::string temp = ziel + "." + std::to_string(::getpid()) + ".neu";
    const int fd = AnlegenTemporaer(temp);
    if (fd < 0) {
        // Nothing can be made beside the list (a directory that may not be
        // written, no free inode). The only copy is never rewritten in place:
        // it stays as it is and the failure is reported. Without an old file
        // the list cannot be created at all, which passes silently.
        if (vorhanden)
            Schreibfehler(HighscoreDatei, errno);
        return;
    }
    if (vorhanden)
        ::fchmod(fd, modus);

    int fehler = SchreibenUndSichern(fd, text);
    if (fehler == 0 && ::rename(temp.c_str(), ziel.c_str()) != 0)
        fehler = errno;
    if (fehler != 0) {
        ::unlink(temp.c_str());
        Schreibfehler(HighscoreDatei, fehler);
    }
    SichernVerzeichnis(verzeichnis);
}

void BerechnenMaxima() {
    TagesMaximum = 0;
    GesamtMaximum = 0;
    for (const THighscoreEintrag& e : Highscoreliste)
        if (e.Punkte > GesamtMaximum)
            GesamtMaximum = e.Punkte;
}

// ---------------------------------------------------------------------------
// Orders

namespace {

// The capital of a Windows-1252 small letter whose capital the code page
// also holds; every other byte (the sharp s included) stays.
unsigned char Grossbuchstabe(unsigned char c) {
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) // à..þ without the division sign
        return static_cast<unsigned char>(c - 0x20);
    switch (c) {
    case 0x9A: // š
        return 0x8A;
    case 0x9C: // œ
        return 0x8C;
    case 0x9E: // ž
        return 0x8E;
    case 0xFF: // ÿ
        return 0x9F;
    default:
        return c;
    }
}

// One piece of a date text: leading blanks skipped, an optional sign, then
// the digits up to the first non-digit; no digits give 0.
std::int32_t LesenDatumsteil(const std::string& datum, std::size_t von) {
    if (von >= datum.size())
        return 0;
    const std::string_view teil = std::string_view(datum).substr(von, 2);
    std::size_t k = 0;
    while (k < teil.size() && teil[k] == ' ')
        ++k;
    bool negativ = false;
    if (k < teil.size() && (teil[k] == '+' || teil[k] == '-')) {
        negativ = teil[k] == '-';
        ++k;
    }
    std::int32_t wert = 0;
    while (k < teil.size() && teil[k] >= '0' && teil[k] <= '9') {
        wert = wert * 10 + (teil[k] - '0');
        ++k;
    }
    return negativ ? -wert : wert;
}

// Quicksort with Hoare's partitioning and the pivot taken from the middle
// as a copy before anything moves. The list window shows the order of
// equal entries exactly as this sort leaves it, so it must stay this sort.
template <class Vor> void Sortieren(std::int32_t L, std::int32_t R, const Vor& vor) {
    std::int32_t i = L;
    std::int32_t j = R;
    const THighscoreEintrag pivot = Highscoreliste[(L + R) / 2];
    do {
        while (vor(Highscoreliste[i], pivot))
            ++i;
        while (vor(pivot, Highscoreliste[j]))
            --j;
        if (i <= j) {
            if (i != j)
                std::swap(Highscoreliste[i], Highscoreliste[j]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (L < j)
        Sortieren(L, j, vor);
    if (i < R)
        Sortieren(i, R, vor);
}

// Positions outside 1..25 are left out; a range of one entry or none needs
// no sorting.
template <class Vor> void SortierenBereich(std::int32_t L, std::int32_t R, const Vor& vor) {
    L = std::max(L, 1);
    R = std::min(R, HighscorePlaetze);
    if (L < R)
        Sortieren(L, R, vor);
}

} // namespace

bool VergleichenPunkte(std::int32_t Punkte1, std::int32_t Punkte2) {
    return Punkte1 > Punkte2;
}

bool VergleichenName(const std::string& Name1, const std::string& Name2, std::int32_t Punkte1,
                     std::int32_t Punkte2) {
    const std::size_t n = std::min(Name1.size(), Name2.size());
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned char a = Grossbuchstabe(static_cast<unsigned char>(Name1[k]));
        const unsigned char b = Grossbuchstabe(static_cast<unsigned char>(Name2[k]));
        if (a != b)
            return a < b;
    }
    if (Name1.size() != Name2.size())
        return Name1.size() < Name2.size();
    return Punkte1 > Punkte2;
}

void ZerlegenDatum(const std::string& Datum, std::int32_t& Tag, std::int32_t& Monat,
                   std::int32_t& Jahr) {
    Tag = LesenDatumsteil(Datum, 0);
    Monat = LesenDatumsteil(Datum, 3);
    Jahr = LesenDatumsteil(Datum, 6);
    if (Jahr < 70)
        Jahr += 100; // two-digit years 00..69 are 2000..2069
}

bool VergleichenDatum(const std::string& Datum1, const std::string& Datum2, std::int32_t Punkte1,
                      std::int32_t Punkte2) {
    std::int32_t tag1 = 0, monat1 = 0, jahr1 = 0;
    std::int32_t tag2 = 0, monat2 = 0, jahr2 = 0;
    ZerlegenDatum(Datum1, tag1, monat1, jahr1);
    ZerlegenDatum(Datum2, tag2, monat2, jahr2);
    if (jahr1 != jahr2)
        return jahr1 > jahr2;
    if (monat1 != monat2)
        return monat1 > monat2;
    if (tag1 != tag2)
        return tag1 > tag2;
    return Punkte1 > Punkte2;
}

void SortierenPunkte(std::int32_t L, std::int32_t R) {
    SortierenBereich(L, R, [](const THighscoreEintrag& a, const THighscoreEintrag& b) {
        return VergleichenPunkte(a.Punkte, b.Punkte);
    });
}

void SortierenName(std::int32_t L, std::int32_t R) {
    SortierenBereich(L, R, [](const THighscoreEintrag& a, const THighscoreEintrag& b) {
        return VergleichenName(a.Name, b.Name, a.Punkte, b.Punkte);
    });
}

void SortierenDatum(std::int32_t L, std::int32_t R) {
    SortierenBereich(L, R, [](const THighscoreEintrag& a, const THighscoreEintrag& b) {
        return VergleichenDatum(a.Datum, b.Datum, a.Punkte, b.Punkte);
    });
}

// Standard competition ranking: equal points share the place of the first
// of them, the next lower score takes its own position (1, 2, 2, 4).
void BerechnenPlaetze() {
    SortierenPunkte(1, HighscorePlaetze);
    std::int32_t bezug = Highscoreliste[1].Punkte;
    std::int32_t platz = 1;
    Highscoreliste[1].Platz = 1;
    for (int k = 2; k <= HighscorePlaetze; ++k) {
        if (bezug > Highscoreliste[k].Punkte) {
            bezug = Highscoreliste[k].Punkte;
            platz = k;
        }
        Highscoreliste[k].Platz = platz;
    }
}

// ---------------------------------------------------------------------------
// New entries

namespace {

std::function<std::string()>& Datumsquelle() {
    static std::function<std::string()> quelle;
    return quelle;
}

// Day, month and two-digit year from the local clock, always "DD.MM.YY",
// so that the date order holds whatever the regional settings are.
std::string DatumDerUhr() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm zeit{};
    if (::localtime_r(&jetzt, &zeit) == nullptr)
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%02d", zeit.tm_mday, zeit.tm_mon + 1,
                  (zeit.tm_year + 1900) % 100);
    return text;
}

// A name must read back from the file as it is stored. The reader splits at
// the first ";;", so the second ';' of every ";;" becomes ','; a CR would
// end the line and a Ctrl-Z the whole file, so they become '?'. Every other
// name stays unchanged.
std::string SichernName(std::string name) {
    for (std::size_t k = 0; k < name.size(); ++k) {
        if (name[k] == '\r' || name[k] == '\x1A')
            name[k] = '?';
        else if (name[k] == ';' && k > 0 && name[k - 1] == ';')
            name[k] = ',';
    }
    return name;
}

} // namespace

std::string HeutigesDatum() {
    const std::function<std::string()>& quelle = Datumsquelle();
    return quelle ? quelle() : DatumDerUhr();
}

void SetzenDatumsquelle(std::function<std::string()> quelle) {
    Datumsquelle() = std::move(quelle);
}

void EintragenHighscore(std::int32_t Punkte, const std::string& Name, bool& Eingetragen) {
    // The table may stand in name or date order from the list window.
    SortierenPunkte(1, HighscorePlaetze);
    Eingetragen = Punkte > Highscoreliste[HighscorePlaetze].Punkte;
    if (Eingetragen) {
        THighscoreEintrag& neu = Highscoreliste[HighscorePlaetze];
        std::string name = SichernName(Abschneiden(Name, HighscoreNamenKapazitaet));
        std::string datum = Abschneiden(HeutigesDatum(), HighscoreDatumKapazitaet);
        neu.Punkte = Punkte;
        neu.Name = std::move(name);
        neu.Datum = std::move(datum);
        BerechnenPlaetze();
        // A write failure ends the entry here and reaches the caller; the
        // maxima are then left as they were.
        SpeichernHighscore();
        for (const THighscoreEintrag& e : Highscoreliste)
            if (e.Punkte > GesamtMaximum)
                GesamtMaximum = e.Punkte;
    }
    if (Punkte > TagesMaximum)
        TagesMaximum = Punkte;
}
