// Reading "Hi_Score.dat": the streaming reader of its lines and the loader.
#include "HiScoreLeser.h"

#include "Dateifehler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string_view>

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
                    Lesefehler(HighscoreDatei, fehler);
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
