/*
 * Checks, stores and loads game records, and builds them while a game runs. A name is decoded
 * character by character from UTF-8, and each character must have a Windows-1252 form.
 * PruefenPartie first checks the seats, then replays every turn through TNachspiel in the order
 * NaechsterAmZug gives, keeping one TSpielerLage per seat across that player's turns. Loading
 * reads at most PartieGroesse bytes from a regular file, and saving checks the record before
 * anything is written. TAufzeichnung routes each observer call through Sicher, so after one misfit
 * call the record stays unchanged until SpielBegonnen resets it.
 */
#include "Partie.h"

#include "NeueDatei.h"
#include "Systemfehler.h"
#include "Windows1252.h"
#include "spiel.h"
#include "spielzug.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace strategie {

namespace {

std::string Angabe(std::string_view text) {
    return "„" + std::string(text) + "“";
}

// ------------------------------------------------------------ UTF-8

void AnhaengenUtf8(std::string& s, char32_t c) {
    // Encodes the code point in 1 to 4 bytes by its size; for example, U+00E4 gives 0xC0|3 = 0xC3
    // and then 0x80|0x24 = 0xA4.
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The next character of UTF-8 text at i (i moves past it); -1 for bytes that
// are not UTF-8 (overlong forms, surrogates and code points beyond U+10FFFF
// included).
long NaechstesZeichen(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte fixes the length. Continuation bytes 0x80..0xBF, 0xC0, 0xC1 and 0xF5..0xFF get
    // length 0, because they can only start overlong forms or values above U+10FFFF.
    const int laenge = b < 0x80                 ? 1
                       : b >= 0xC2 && b <= 0xDF ? 2
                       : b >= 0xE0 && b <= 0xEF ? 3
                       : b >= 0xF0 && b <= 0xF4 ? 4
                                                : 0;
    // A sequence cut off by the end of the text is refused like a bad byte.
    if (laenge == 0 || i + static_cast<std::size_t>(laenge) > s.size())
        return -1;
    // Keeps the payload bits of the lead byte: 0x7F >> 2 = 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    char32_t c = laenge == 1 ? b : b & (0x7F >> laenge);
    for (int k = 1; k < laenge; ++k) {
        const auto f = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((f & 0xC0) != 0x80)
            return -1;
        // Each continuation byte adds 6 bits; for example, C3 A4 gives (3 << 6) | 0x24 = 0xE4.
        c = (c << 6) | (f & 0x3F);
    }
    // The smallest code point each length may carry, indexed by length; anything smaller is
    // overlong. For example, E0 80 80 decodes to 0, which is below 0x800.
    constexpr char32_t Kleinste[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < Kleinste[laenge] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return -1;
    // i moves only on success, so a caller must stop at -1 or it would loop on the same byte.
    i += static_cast<std::size_t>(laenge);
    return static_cast<long>(c);
}

} // namespace

std::string NamensFehler(std::string_view name) {
    if (name.empty())
        return "der Name ist leer";
    // Counts characters, not bytes: "ä" is two bytes but one character. The first failing check in
    // text order decides the message, and the length is judged only after every character has
    // passed.
    int zeichen = 0;
    for (std::size_t i = 0; i < name.size();) {
        const long c = NaechstesZeichen(name, i);
        if (c < 0)
            return "der Name ist kein gültiges UTF-8";
        // Refuses the C0 controls below 0x20 and DEL.
        if (c < 0x20 || c == 0x7F)
            return "der Name enthält ein Steuerzeichen";
        if (windows1252::AusUnicode(static_cast<char32_t>(c)) < 0)
            return "der Name enthält ein Zeichen, das das Spiel nicht darstellen kann";
        ++zeichen;
    }
    if (zeichen > PartieNamenZeichen)
        return "der Name ist länger als " + std::to_string(PartieNamenZeichen) + " Zeichen";
    return {};
}

namespace {

// ------------------------------------------------------------ checking a record

std::string Wuerfeltext(const TWuerfelAugen& a) {
    // Joins the stored values with single spaces and no leading space.
    std::string s;
    for (int x : a)
        s.append(s.empty() ? "" : " ").append(std::to_string(x));
    return s;
}

void PruefenSpieler(const std::vector<TTeilnehmer>& spieler) {
    // Seats must be 1..SpielerZahl and strictly rising. Because vorige starts at 0, seats 1, 3, 3
    // fail at the second 3, which rules out both disorder and duplicates.
    if (spieler.empty() || spieler.size() > SpielerZahl)
        throw TPartieFehler("Eine Partie hat 1 bis 4 Spieler, nicht " +
                            std::to_string(spieler.size()) + ".");
    int vorige = 0;
    for (const TTeilnehmer& t : spieler) {
        if (t.Platz < 1 || t.Platz > SpielerZahl)
            throw TPartieFehler("Spieler " + Angabe(t.Name) + ": Platz " + std::to_string(t.Platz) +
                                " statt 1 bis 4.");
        if (t.Platz <= vorige)
            throw TPartieFehler("Die Spieler müssen nach ihrem Platz geordnet sein, jeder Platz "
                                "nur einmal (Platz " +
                                std::to_string(t.Platz) + ").");
        vorige = t.Platz;
        const std::string fehler = NamensFehler(t.Name);
        if (!fehler.empty())
            throw TPartieFehler("Spieler auf Platz " + std::to_string(t.Platz) + ": " + fehler +
                                ".");
        // Casting to unsigned also catches negative values, which wrap to large numbers above
        // Sieger.
        if (static_cast<unsigned>(t.Art) > static_cast<unsigned>(TSpielerArt::Sieger))
            throw TPartieFehler("Spieler auf Platz " + std::to_string(t.Platz) +
                                ": unbekannte Art.");
        // Only humans may have taken moves back, and the count is never negative.
        if (t.Zurueckgenommen < 0 || (t.Zurueckgenommen > 0 && IstComputer(t.Art)))
            throw TPartieFehler("Spieler auf Platz " + std::to_string(t.Platz) + ": " +
                                std::to_string(t.Zurueckgenommen) +
                                " zurückgenommene Züge; nur ein Mensch nimmt Züge zurück.");
    }
}

// The record is replayed through the rules of the game (spielzug.h): a
// move they refuse is refused with their reason. Beside that the record
// must agree with itself: the dice before a throw, the dice not thrown and
// the points of a booking are written down and must be what the rules give.
class TNachspiel {
public:
    // hier_ starts as the turn name plus ": " for failures before any Stelle call; basis_ stays
    // without a separator so that Stelle can append its own.
    explicit TNachspiel(const std::string& hier) : basis_(hier), hier_(hier + ": ") {}

    // Where in the turn the next failure is: `zusatz` after the turn's name.
    void Stelle(const std::string& zusatz) { hier_ = basis_ + zusatz; }

    [[noreturn]] void Fehler(const std::string& was) const { throw TPartieFehler(hier_ + was); }

    // The move; when the rules refuse it, their reason.
    void Ziehen(TSpielerLage& lage, const TZug& zug, const TWuerfelQuelle& quelle = {}) const {
        // lage changes only when the rules allow the move, because Fehler throws before the
        // assignment.
        TZugFolge f = Anwenden(lage, zug, quelle);
        if (!f.Erlaubt())
            Fehler(f.Grund);
        lage = std::move(f.Lage);
    }

    void Wurf(TSpielerLage& lage, const TWurf& w, int nummer) {
        Stelle(", Wurf " + std::to_string(nummer) + ": ");
        // Before the throw, a mark move goes through the rules for each die whose mark differs
        // from Geworfen, so the rules can refuse an invalid selection.
        for (int k = 0; k < WuerfelZahl; ++k)
            if (lage.Markiert[static_cast<std::size_t>(k)] !=
                w.Geworfen[static_cast<std::size_t>(k)])
                Ziehen(lage, TZug::Markieren(k));
        // At the first throw of a turn Vorher must be all zeros; at later throws it must equal the
        // dice the previous throw left.
        if (lage.Wurf == 0 && w.Vorher != TWuerfelAugen{})
            Fehler("vor dem ersten Wurf liegen keine Würfel.");
        if (lage.Wurf > 0 && w.Vorher != lage.Augen)
            Fehler("die Würfel vorher (" + Wuerfeltext(w.Vorher) +
                   ") sind nicht die des vorigen Wurfs (" + Wuerfeltext(lage.Augen) + ").");
        // The dice source feeds the recorded Nachher values to the throw, so the rules take the
        // recorded result for the dice they throw.
        Ziehen(lage, TZug::Werfen(), [&](int k) { return w.Nachher[static_cast<std::size_t>(k)]; });
        // Dice the rules did not throw keep their old values in lage, so a recorded Nachher that
        // differs on such a die is reported here.
        for (int k = 0; k < WuerfelZahl; ++k)
            if (w.Nachher[static_cast<std::size_t>(k)] != lage.Augen[static_cast<std::size_t>(k)])
                Fehler("Würfel " + std::to_string(KnopfVon(k)) +
                       " wurde nicht geworfen und zeigt doch andere Augen.");
    }

    // The booking that ends turn z.
    void Buchung(TSpielerLage& lage, const TPartieZug& z) {
        Stelle(": ");
        // Kept for the message, because Waehlen and Buchen move lage on.
        const TWuerfelAugen augen = lage.Augen;
        Ziehen(lage, TZug::Waehlen(z.Slot));
        // Points are taken after the row is chosen but before it is booked, and then compared with
        // the recorded ones.
        const int punkte = Vorlaeufig(lage);
        Ziehen(lage, TZug::Buchen());
        if (z.Punkte != punkte)
            Fehler("die Würfel " + Wuerfeltext(augen) + " geben in Zeile " +
                   std::to_string(z.Slot) + " " + std::to_string(punkte) + " Punkte, nicht " +
                   std::to_string(z.Punkte) + ".");
    }

private:
    std::string basis_;
    std::string hier_;
};

void NachspielenZug(const TPartieZug& z, TSpielerLage& lage, bool letzter,
                    const std::string& hier) {
    TNachspiel nachspiel(hier);
    if (z.Wuerfe.empty()) // a turn is written down from its first throw on
        nachspiel.Fehler("der Zug hat keinen Wurf.");
    for (std::size_t w = 0; w < z.Wuerfe.size(); ++w)
        nachspiel.Wurf(lage, z.Wuerfe[w], static_cast<int>(w) + 1);
    // Booking failures are reported as "Zug k (...): ...", without a throw number.
    nachspiel.Stelle(": ");
    // Slot 0 means an unbooked turn, which is allowed only for the last turn in the record and
    // only with 0 points; nothing is replayed for it.
    if (z.Slot == 0) {
        if (!letzter)
            nachspiel.Fehler("es fehlt die gebuchte Zeile.");
        if (z.Punkte != 0)
            nachspiel.Fehler("Punkte ohne gebuchte Zeile.");
        return;
    }
    nachspiel.Buchung(lage, z);
}

} // namespace

// Every byte maps to a code point, so this conversion has no failure path.
std::string Utf8AusWindows1252(std::string_view text) {
    std::string s;
    for (char c : text)
        AnhaengenUtf8(s, windows1252::NachUnicode(static_cast<unsigned char>(c)));
    return s;
}

void PruefenPartie(const TPartie& partie) {
    PruefenSpieler(partie.Spieler);
    const std::size_t n = partie.Spieler.size();
    // Indexed by seat; only the seats of the listed players are active.
    Feld<bool, SpielerZahl> aktiv;
    for (const TTeilnehmer& t : partie.Spieler)
        aktiv[t.Platz] = true;
    Feld<TSpielerLage, SpielerZahl> lagen;
    // Starting from VorDemSpiel, the rules give the first seat and round to play; each later call
    // gives the next.
    TAmZug am = NaechsterAmZug(aktiv, VorDemSpiel);
    for (std::size_t k = 0; k < partie.Zuege.size(); ++k) {
        const TPartieZug& z = partie.Zuege[k];
        // A turn after the game has ended is refused. For example, two players have only 2 *
        // Durchgaenge turns.
        if (SpielVorbei(am))
            throw TPartieFehler("Die Partie hat " + std::to_string(partie.Zuege.size()) +
                                " Züge; " + std::to_string(n) + " Spieler haben nur " +
                                std::to_string(n * Durchgaenge) + ".");
        const std::string wo = "Zug " + std::to_string(k + 1);
        // Each recorded turn must name exactly the seat and round the rules expect next.
        if (z.Durchgang != am.Durchgang || z.Platz != am.Platz)
            throw TPartieFehler(wo + ": erwartet wird Durchgang " + std::to_string(am.Durchgang) +
                                ", Platz " + std::to_string(am.Platz) + ", nicht Durchgang " +
                                std::to_string(z.Durchgang) + ", Platz " + std::to_string(z.Platz) +
                                ".");
        // lagen[am.Platz] carries that player's state from one of his turns to the next; only the
        // final turn may lack its booking.
        NachspielenZug(z, lagen[am.Platz], k + 1 == partie.Zuege.size(),
                       wo + " (Durchgang " + std::to_string(am.Durchgang) + ", Platz " +
                           std::to_string(am.Platz) + ")");
        am = NaechsterAmZug(aktiv, am);
    }
}

// Decided by count and final booking only. For example, two players need 40 turns, and the 40th
// must have a booked row.
bool Beendet(const TPartie& partie) {
    return !partie.Spieler.empty() &&
           partie.Zuege.size() == partie.Spieler.size() * PartieDurchgaenge &&
           partie.Zuege.back().Slot != 0;
}

// Adds up the booked points of the seat and keeps a separate sum of the upper rows, from which
// Bonus is derived; an unbooked turn adds nothing.
int Endstand(const TPartie& partie, int platz) {
    int punkte = 0, oben = 0;
    for (const TPartieZug& z : partie.Zuege) {
        if (z.Platz != platz || z.Slot == 0)
            continue;
        punkte += z.Punkte;
        if (IstOben(z.Slot))
            oben += z.Punkte;
    }
    return punkte + Bonus(oben);
}

// ------------------------------------------------------------ the file

namespace {

std::string Dateiname(const std::string& pfad) {
    return "Die Partiedatei " + Angabe(pfad);
}

TPartieFehler DateiFehler(const std::string& pfad, const char* was, int fehler) {
    return TPartieFehler(Dateiname(pfad) + " " + was + ": " + SystemfehlerText(fehler) + ".");
}

struct TZu {
    int fd;
    // Closes the descriptor on every path out of LesenDatei, throws included.
    ~TZu() {
        if (fd >= 0)
            ::close(fd);
    }
};

std::string LesenDatei(const std::string& pfad) {
    // Non-blocking, so that a FIFO without a writer cannot make us wait;
    // read only from a regular file.
    const TZu datei{::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (datei.fd < 0) {
        // errno is read right after open fails, before any other call can change it.
        if (errno == ENOENT)
            throw TPartieFehler(Dateiname(pfad) + " gibt es nicht.");
        throw DateiFehler(pfad, "kann nicht geöffnet werden", errno);
    }
    struct stat st {};
    if (::fstat(datei.fd, &st) != 0)
        throw DateiFehler(pfad, "kann nicht gelesen werden", errno);
    // A FIFO or device is refused here, after the non-blocking open and before any read.
    if (!S_ISREG(st.st_mode))
        throw TPartieFehler(Dateiname(pfad) + " ist keine gewöhnliche Datei.");
    const std::string zuGross = Dateiname(pfad) + " ist zu groß für eine Partie (höchstens " +
                                std::to_string(PartieGroesse) + " Bytes).";
    // Rejects by the size fstat reports before anything is read.
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > PartieGroesse)
        throw TPartieFehler(zuGross);
    // The file may grow meanwhile: read at most one byte beyond the limit.
    std::string text(PartieGroesse + 1, '\0');
    std::size_t gelesen = 0;
    while (gelesen < text.size()) {
        const ssize_t n = ::read(datei.fd, text.data() + gelesen, text.size() - gelesen);
        // A read interrupted by a signal is simply retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw DateiFehler(pfad, "kann nicht gelesen werden", errno);
        if (n == 0)
            break;
        gelesen += static_cast<std::size_t>(n);
    }
    // Reaching PartieGroesse + 1 bytes means the file grew past the limit after fstat.
    if (gelesen > PartieGroesse)
        throw TPartieFehler(zuGross);
    // Drops the unused zero bytes of the buffer.
    text.resize(gelesen);
    return text;
}

} // namespace

void SpeichernPartie(const TPartie& partie, const std::string& pfad) {
    try {
        // An invalid record is refused before any file is created, and the message is prefixed
        // with the file name.
        PruefenPartie(partie);
    } catch (const TPartieFehler& f) {
        throw TPartieFehler(Dateiname(pfad) + " wird nicht geschrieben: " + f.what());
    }
    const std::string text = PartieAlsJson(partie);
    TNeueDatei datei(pfad, ".tmp", 0666);
    // Abschliessen runs only after Schreiben succeeded; either failure is reported with what the
    // file object says went wrong.
    if (!datei.Schreiben(text) || !datei.Abschliessen())
        throw DateiFehler(pfad, datei.Was(), datei.Fehler());
}

TPartie LadenPartie(const std::string& pfad) {
    const std::string text = LesenDatei(pfad);
    try {
        // Only format errors get the "ist fehlerhaft" prefix; errors from LesenDatei pass through
        // unchanged.
        return PartieAusJson(text);
    } catch (const TPartieFehler& f) {
        throw TPartieFehler(Dateiname(pfad) + " ist fehlerhaft: " + f.what());
    }
}

// ------------------------------------------------------------ the recorder

template <class F> void TAufzeichnung::Sicher(F&& f) {
    // Once the record is broken, no later call changes it.
    if (!intakt_)
        return;
    try {
        // f returns whether the call fit the game; an exception thrown inside f also marks the
        // record broken.
        intakt_ = f();
    } catch (...) {
        intakt_ = false;
    }
}

void TAufzeichnung::SetzenArt(int platz, TSpielerArt art) {
    // Seats outside 1..SpielerZahl are ignored; arten_ is indexed by seat minus one.
    if (platz >= 1 && platz <= SpielerZahl)
        arten_[static_cast<std::size_t>(platz - 1)] = art;
}

void TAufzeichnung::SpielBegonnen(const TStellung&) {
    // The record is reset and intakt_ set again before Sicher, so a broken earlier game does not
    // block the new one.
    partie_ = TPartie{};
    intakt_ = true;
    Sicher([&] {
        // Seats are visited in rising order, so the players come out ordered the way
        // PruefenSpieler demands.
        for (int n = 1; n <= SpielerZahl; ++n)
            if (SpielerAktiv[n])
                partie_.Spieler.push_back({n, Utf8AusWindows1252(SpielerNamen[n]),
                                           arten_[static_cast<std::size_t>(n - 1)]});
        // A game with no active seat leaves the record broken.
        return !partie_.Spieler.empty();
    });
}

void TAufzeichnung::WurfBeginnt(const TStellung& vorher) {
    Sicher([&] {
        // Wurf 0 opens a new turn, which the previous turn must have booked first.
        if (vorher.Wurf == 0) {
            if (!partie_.Zuege.empty() && partie_.Zuege.back().Slot == 0)
                return false; // a turn without its booking
            TPartieZug zug;
            zug.Platz = vorher.Spieler;
            zug.Durchgang = vorher.Durchgang;
            partie_.Zuege.push_back(std::move(zug));
        } else if (partie_.Zuege.empty() || partie_.Zuege.back().Slot != 0 ||
                   static_cast<int>(partie_.Zuege.back().Wuerfe.size()) != vorher.Wurf ||
                   partie_.Zuege.back().Platz != vorher.Spieler) {
            // A later throw must continue the open turn of the same seat, whose throw count equals
            // vorher.Wurf; for example, the second throw sees Wurf 1 with one recorded throw.
            return false;
        }
        TWurf w;
        w.Geworfen = vorher.WuerfelMarken();
        // Vorher is set only after the first throw, so it stays all zeros at the first throw, as
        // PruefenPartie requires.
        if (vorher.Wurf > 0)
            w.Vorher = vorher.WuerfelAugen();
        partie_.Zuege.back().Wuerfe.push_back(w);
        return true;
    });
}

void TAufzeichnung::WurfGemacht(const TStellung& nachher) {
    Sicher([&] {
        // Fills in the result of the throw that WurfBeginnt last opened.
        if (partie_.Zuege.empty() || partie_.Zuege.back().Wuerfe.empty())
            return false;
        partie_.Zuege.back().Wuerfe.back().Nachher = nachher.WuerfelAugen();
        return true;
    });
}

void TAufzeichnung::ZeileGebucht(const TStellung& vorher, int slot, int punkte) {
    Sicher([&] {
        // A booking must close the open turn of the same seat with a row IstBuchbar accepts.
        if (partie_.Zuege.empty() || partie_.Zuege.back().Slot != 0 ||
            partie_.Zuege.back().Platz != vorher.Spieler || !IstBuchbar(slot))
            return false;
        partie_.Zuege.back().Slot = slot;
        partie_.Zuege.back().Punkte = punkte;
        return true;
    });
}

void TAufzeichnung::SpielBeendet() {}

void TAufzeichnung::Zurueckgenommen(const TStellung& jetzt, bool buchung) {
    Sicher([&] {
        // The take-back is counted for the seat now on turn; a seat not in the record breaks it.
        const auto t = std::find_if(partie_.Spieler.begin(), partie_.Spieler.end(),
                                    [&](const TTeilnehmer& t) { return t.Platz == jetzt.Spieler; });
        if (t == partie_.Spieler.end())
            return false;
        ++t->Zurueckgenommen;
        if (!buchung)
            return true; // marks and a row chosen are not recorded
        // the turn "Nächster Zug" opened with its first throw
        if (!partie_.Zuege.empty() && partie_.Zuege.back().Slot == 0)
            partie_.Zuege.pop_back();
        // No turn is left to take the booking back from.
        if (partie_.Zuege.empty())
            return false;
        TPartieZug& zug = partie_.Zuege.back();
        // The state after the take-back must be that turn again: same seat, same round and as many
        // throws as recorded. Clearing the slot reopens the turn.
        if (zug.Slot == 0 || zug.Platz != jetzt.Spieler || zug.Durchgang != jetzt.Durchgang ||
            static_cast<int>(zug.Wuerfe.size()) != jetzt.Wurf)
            return false;
        zug.Slot = 0;
        zug.Punkte = 0;
        return true;
    });
}

} // namespace strategie
