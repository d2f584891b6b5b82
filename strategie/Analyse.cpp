/*
 * Implements the knobix-analyse command line. Analyse takes the arguments with the verb first,
 * hands them to one handler per verb, and turns the two error kinds into a message on the error
 * stream and a return code. Each handler checks its argument count with Anzahl and parses its
 * arguments before it maps any table. It then maps the value table, through the cache note of
 * checked tables except for simulieren, and writes German text to the output stream. Argument
 * errors travel as TAufrufFehler up to Analyse, and a TTabellenFehler ends as a file error. Only
 * partie catches faults of the game file itself, and rat with "-" catches argument errors line by
 * line so the other lines are still answered.
 */
#include "Analyse.h"

#include "Auswertung.h"
#include "Berater.h"
#include "Computer.h"
#include "Loeser.h"
#include "Siegverlauf.h"
#include "Simulation.h"
#include "Streuung.h"
#include "Windows1252.h"
#include "spiel.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>

namespace strategie {

namespace {

// Wrong arguments: the text says what is wrong, in German.
class TAufrufFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text that --help, -h and hilfe print unchanged. It is a UTF-8 literal and goes to the output
// as it is, never through AusWindows1252.
constexpr const char* Hilfe =
    R"(knobix-analyse – die optimale Strategie für Knobix

Aufruf:
  knobix-analyse loesen DATEI [ZEILE=PUNKTE ...]
      Berechnet die Wertetabelle und schreibt sie in DATEI (Fortschritt auf
      der Fehlerausgabe). Ohne ZEILE=PUNKTE für das ganze Spiel, sonst nur für
      das Endspiel ab den angegebenen gebuchten Zeilen.
  knobix-analyse wert DATEI
      Der erwartete Endstand bei optimalem Spiel ab dem Beginn der Tabelle.
  knobix-analyse partie DATEI PARTIE [--zuege] [--siegchance ORDNER]
      Wertet eine aufgezeichnete Partie (PARTIE, eine JSON-Datei) mit der
      Tabelle DATEI aus, je Spieler: der Endstand, die Fehler (erwartete
      Punkte, die jede Entscheidung gegenüber der besten gekostet hat;
      ungenau ab 0,5, Fehler ab 2, grober Fehler ab 8), das Glück der Würfe
      und die drei teuersten Entscheidungen. Mit --zuege folgt jede
      Entscheidung der Partie in einer Zeile, in der Reihenfolge des Spiels:
      Platz, Durchgang (Dg), Wurf, Würfel, die Wahl (die behaltenen Würfel
      oder die gebuchte Zeile mit ihren Punkten), der beste Zug, wo er mehr
      bringt, die erwarteten Endstände nach beiden, die Kosten und das
      Urteil; danach je Spieler der mittlere Verlust je Entscheidung.
      Mit --siegchance ORDNER (der Ordner der acht Streuungstabellen
      knobix-rest-…-v1-….tab zur Tabelle DATEI) folgt bei zwei und mehr
      Spielern je Entscheidung eine Zeile: Platz, Durchgang (Dg), Wurf, die
      Siegchance jedes Spielers danach (in %, wenn von da an alle wie der
      Computer „stark“ spielen; Gleichstände geteilt) und die Kosten in
      Siegchance für den Entscheidenden (die Chance nach dem besten Zug nach
      erwarteten Punkten minus die nach dem gemachten, in Prozentpunkten);
      danach je Spieler die Siegchance am Anfang und am Ende.
  knobix-analyse rat DATEI WURF WUERFEL [ZEILE=PUNKTE ...]
      Der beste Zug in einer Lage: die zu behaltenden Würfel oder die zu
      buchende Zeile, mit den erwarteten Endständen der besten Alternativen
      (die schon gebuchten Punkte und der Bonus eingerechnet).
  knobix-analyse rat DATEI -
      Wie oben, eine Lage je Zeile der Standardeingabe: WURF WUERFEL [ZEILE=PUNKTE ...]
  knobix-analyse simulieren DATEI N [--saat ZAHL] [--stufe STUFE]
      Spielt N Spiele optimal und N Spiele gierig (in jedem Zug die meisten
      Punkte) und vergleicht die Endstände. Mit --stufe spielt nur ein
      Computerspieler der angegebenen Stufe die N Spiele.
  knobix-analyse verlauf [DATEI] [--mit-computern]
      Der Spielverlauf des Extras-Modus, je Spieler: die Zahl der Partien,
      der mittlere und der beste Endstand und der der letzten 20 Partien, wie
      oft er den Bonus erreicht (neben dem optimalen Spiel), die Fehler und
      das Glück je Partie, der Verlust je Entscheidung und die Zeilen, die ihn
      im Mittel am meisten gekostet haben. DATEI ist ohne Angabe
      $XDG_DATA_HOME/knobix/verlauf.sqlite (sonst ~/.local/share/knobix/...);
      sie wird nur gelesen. Ohne --mit-computern nur die Menschen.
  knobix-analyse --help
      Diese Hilfe (auch -h oder hilfe).
  knobix-analyse --version
      Die Version.

Angaben:
  WURF      1, 2 oder 3: der wievielte Wurf des Zuges gerade liegt
  WUERFEL   die sechs Augenzahlen, z. B. 335566 oder 3,3,5,5,6,6
  ZAHL      die Saat der Zufallszahlen, 0 bis 18446744073709551615 (ohne
            --saat 1)
  STUFE     die Stufe eines Computerspielers: leicht (in jedem Zug die
            meisten Punkte), mittel (optimal mit menschlichen Fehlern) oder
            stark (optimal)
  ZEILE=PUNKTE  eine gebuchte Zeile mit ihren Punkten, z. B. sechsen=24 chance=27;
            ZEILE ist einer der Namen
              einsen zweien dreien vieren fuenfen sechsen
              einpaar zweipaar dreipaar drilling vierling fuenfling
              unterestrasse oberestrasse grossestrasse huette haus schloss
              chance superknobix
            oder die Nummer der Zeile auf dem Spielblock (1 - 6, 9 - 22).

Beispiele:
  knobix-analyse loesen knobix.tab
  knobix-analyse rat knobix.tab 2 133566 sechsen=24 chance=27
  knobix-analyse partie knobix.tab partie.json --zuege
  knobix-analyse simulieren knobix.tab 100000
  knobix-analyse simulieren knobix.tab 100000 --stufe mittel

Die Befehle wert, partie und rat prüfen eine Tabelle beim ersten Mal ganz
(Prüfsumme und Bereich jedes Wertes) und vermerken das in
$XDG_CACHE_HOME/knobix/knobix-analyse-geprueft (sonst ~/.cache/knobix/...);
solange die Datei seither unverändert ist, lesen sie nur die Werte, die sie
brauchen.

Rückgabewert: 0 bei Erfolg, 1 bei einem Fehler mit einer Datei, 2 bei falschen Angaben.
)";

// True when the bytes hold a UTF-8 sequence of two or more bytes.
[[maybe_unused]] bool EnthaeltUtf8(const char* text) {
    // A lead byte from C2 to F4 followed by a continuation byte (80 to BF) marks a multi-byte
    // UTF-8 sequence. Reading p[1] stays inside the string: p[0] is not the terminator, so p[1] is
    // at worst the terminating zero, which fails the range test.
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        if (p[0] >= 0xC2 && p[0] <= 0xF4 && p[1] >= 0x80 && p[1] <= 0xBF)
            return true;
    // Used only inside an assert, hence [[maybe_unused]] for builds in which asserts vanish.
    return false;
}

// The row names are the game's own texts in Windows-1252; every other text
// of this program is a UTF-8 literal. Only the former may come through here:
// a UTF-8 text would come out encoded twice (each umlaut as two characters).
std::string AusWindows1252(const char* windows1252Text) {
    // Checked in debug builds only; a release build converts whatever it is given.
    assert(!EnthaeltUtf8(windows1252Text));
    std::string s;
    // Each byte is mapped to its code point and written out as UTF-8: one byte below U+0080, two
    // below U+0800, three otherwise, which covers every code point below U+10000. For example,
    // U+00FC gives 0xC0 | (0xFC >> 6) = 0xC3 and 0x80 | (0xFC & 0x3F) = 0xBC.
    for (const char* p = windows1252Text; *p; ++p) {
        const char32_t c = windows1252::NachUnicode(static_cast<unsigned char>(*p));
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return s;
}

// A row's name in German quotation marks, ready for messages.
std::string Zeile(int j) {
    return "„" + AusWindows1252(ZeilenName(j)) + "“";
}

// Formats with a number of decimals chosen at run time, e.g. Zahl(123.4567, 2) gives "123.46".
// snprintf truncates rather than overruns if a text exceeds the buffer.
std::string Zahl(double x, int stellen) {
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.*f", stellen, x);
    return puffer;
}

// Quotes a user's argument in the same German marks as row names, so messages show exactly what
// was typed.
std::string Angabe(const std::string& text) {
    return "„" + text + "“";
}

// A UTF-8 text padded with blanks to `breite` characters, left or right aligned.
std::string Breit(const std::string& text, std::size_t breite, bool rechts) {
    // Counts characters, not bytes: every byte that is not a UTF-8 continuation byte (10xxxxxx)
    // starts one. "Würfel" is 7 bytes but 6 characters, so Breit("Würfel", 10, true) puts 4 blanks
    // before it. A text already wider than `breite` comes back unchanged, never cut.
    std::size_t zeichen = 0;
    for (char c : text)
        zeichen += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    const std::string luecke(zeichen < breite ? breite - zeichen : 0, ' ');
    return rechts ? luecke + text : text + luecke;
}

// A whole decimal number in [min, max], or nothing: digits only, with an
// optional leading "+", of any length; a number beyond 64 bits is simply too
// big (nothing overflows).
bool LesenZahl(const std::string& text, std::uint64_t min, std::uint64_t max, std::uint64_t& zahl) {
    // A single leading "+" is skipped; "+" alone counts as no number, like the empty text.
    std::size_t i = !text.empty() && text[0] == '+' ? 1 : 0;
    if (i == text.size())
        return false;
    std::uint64_t z = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        const auto ziffer = static_cast<std::uint64_t>(text[i] - '0');
        // Refuses before multiplying, so z never wraps. With z = 1844674407370955161, the digit 5
        // gives exactly UINT64_MAX, while 6 is refused.
        if (z > (UINT64_MAX - ziffer) / 10)
            return false;
        z = z * 10 + ziffer;
    }
    // The range is checked only after all digits, so "007" counts as 7; `zahl` stays untouched on
    // every failure.
    if (z < min || z > max)
        return false;
    zahl = z;
    return true;
}

// ------------------------------------------------------------ situation

struct TLage {
    // The state after every booked row has been folded in through NachBuchung; the table is looked
    // up with it.
    TZustand Zustand;
    // Sum of all booked points; Raten adds it to each option's value to print an expected final
    // score.
    int Punkte = 0;
    // Sum of the booked upper rows only, those with an index below ObenZahl.
    int ObenSumme = 0;         // not capped
    // Also serves as the duplicate check in LesenLage. Lower rows sit at bits ObenZahl and up, the
    // layout Wurzeltext rebuilds.
    std::uint32_t Gebucht = 0; // bit j: row j
};

// Reads every argument from index `ab` on as ZEILE=PUNKTE and books the rows in the order given;
// no arguments give the default, empty situation. The first '=' splits the name from the points,
// so "sechsen=2=4" fails as a number.
TLage LesenLage(const std::vector<std::string>& argumente, std::size_t ab) {
    TLage lage;
    for (std::size_t i = ab; i < argumente.size(); ++i) {
        const std::string& a = argumente[i];
        const std::size_t gleich = a.find('=');
        if (gleich == std::string::npos)
            throw TAufrufFehler("Unverständliche Angabe " + Angabe(a) +
                                ": erwartet wird ZEILE=PUNKTE, z. B. sechsen=24.");
        const std::string name = a.substr(0, gleich);
        const int j = ZeileVonText(name);
        if (j < 0)
            throw TAufrufFehler("Unbekannte Zeile " + Angabe(name) +
                                ". Die Namen der Zeilen zeigt knobix-analyse --help.");
        // Points must be a whole number from 0 to HoechstePunktzahl, and one that MoeglichePunkte
        // allows for the row. "sechsen=" with nothing after it fails the same way.
        std::uint64_t p = 0;
        if (!LesenZahl(a.substr(gleich + 1), 0, HoechstePunktzahl, p) ||
            !MoeglichePunkte(j, static_cast<int>(p)))
            throw TAufrufFehler("Die Zeile " + Zeile(j) + " kann nicht " +
                                Angabe(a.substr(gleich + 1)) + " Punkte haben.");
        // Each row may be booked once; the bit set below turns a second mention into an error
        // instead of a second booking.
        if ((lage.Gebucht >> j) & 1)
            throw TAufrufFehler("Die Zeile " + Zeile(j) + " ist mehrfach angegeben.");
        lage.Gebucht |= 1u << j;
        lage.Zustand = NachBuchung(lage.Zustand, j, static_cast<int>(p));
        lage.Punkte += static_cast<int>(p);
        // Only upper rows count toward the printed upper sum.
        if (j < ObenZahl)
            lage.ObenSumme += static_cast<int>(p);
    }
    return lage;
}

// The throw must be a number from 1 to WuerfeJeZug; the message names 1, 2 or 3.
int LesenWurf(const std::string& text) {
    std::uint64_t w = 0;
    if (!LesenZahl(text, 1, WuerfeJeZug, w))
        throw TAufrufFehler("Der Wurf muss 1, 2 oder 3 sein, nicht " + Angabe(text) + ".");
    return static_cast<int>(w);
}

TAugen LesenWuerfel(const std::string& text) {
    // augen counts dice per face, from augen[0] for ones to augen[5] for sixes. "3,3,5,5,6,6" and
    // "335566" both give {0,0,2,0,2,2}.
    TAugen augen{};
    int n = 0;
    bool ok = true;
    // The scan stops at the first bad character. After a face only the end, a comma or another
    // face may follow, and a comma needs a face on both sides, so ",335566", "335566," and
    // "33,,5566" are all refused. Any other character, 0 and 7 included, is an error.
    for (std::size_t i = 0; i < text.size() && ok; ++i) {
        const char c = text[i];
        if (c >= '1' && c <= '6') {
            ++augen[static_cast<std::size_t>(c - '1')];
            ++n;
            // commas only between faces
            ok = i + 1 == text.size() || text[i + 1] == ',' ||
                 (text[i + 1] >= '1' && text[i + 1] <= '6');
        } else if (c == ',') {
            ok = i > 0 && i + 1 < text.size() && text[i + 1] != ',';
        } else {
            ok = false;
        }
    }
    // Exactly WuerfelZahl faces are needed, so five or seven valid faces fail as well.
    if (!ok || n != WuerfelZahl)
        throw TAufrufFehler("Die Würfel müssen sechs Augenzahlen von 1 bis 6 sein "
                            "(z. B. 335566), nicht " +
                            Angabe(text) + ".");
    return augen;
}

// Expands face counts into a blank-separated list in ascending order; {0,0,2,0,2,2} gives "3 3 5 5
// 6 6".
std::string Wuerfel(const TAugen& a) {
    std::string s;
    for (int f = 0; f < AugenZahl; ++f)
        for (int c = 0; c < a[static_cast<std::size_t>(f)]; ++c) {
            if (!s.empty())
                s += ' ';
            s += static_cast<char>('1' + f);
        }
    return s;
}

// Describes one option in words. A booking is given with its points, singular for 1; otherwise the
// dice kept, found by index Behalten in the Mengen() tables, and how many are thrown again.
std::string Beschreibung(const TOption& o) {
    const TWuerfelmengen& m = Mengen();
    if (o.Buchen)
        return Zeile(o.Zeile) + " buchen (" + std::to_string(o.Punkte) +
               (o.Punkte == 1 ? " Punkt)" : " Punkte)");
    // Groesse is the number of dice kept for that subset, so keeping three leaves 6 − 3 = 3 to
    // throw; keeping none has its own wording.
    const int neu = WuerfelZahl - m.Groesse[static_cast<std::size_t>(o.Behalten)];
    if (neu == WuerfelZahl)
        return "alle 6 Würfel neu werfen";
    return Wuerfel(m.Anzahl[static_cast<std::size_t>(o.Behalten)]) + " behalten, " +
           std::to_string(neu) + " Würfel neu werfen";
}

std::string Lagetext(const TLage& lage) {
    // The number of booked rows is the number of set bits in Gebucht; with none, no points are
    // shown.
    const int n = std::popcount(lage.Gebucht);
    std::string s = n == 0 ? std::string("keine Zeile gebucht")
                           : std::to_string(n) + (n == 1 ? " Zeile" : " Zeilen") + " gebucht, " +
                                 std::to_string(lage.Punkte) + " Punkte";
    s += ", obere Summe " + std::to_string(lage.ObenSumme);
    // The bonus note is decided by Zustand.Summe against ObenGrenze, not by the printed ObenSumme.
    if (lage.Zustand.Summe >= ObenGrenze)
        s += " (Bonus erreicht)";
    return s;
}

// Turns a table's root into a TLage so it is described like a typed situation. The upper sum comes
// from the state, and the booked mask joins the Oben bits with the Unten bits shifted up by
// ObenZahl, the same layout LesenLage builds.
std::string Wurzeltext(const TWurzel& w) {
    TLage lage;
    lage.Zustand = w.Zustand;
    lage.Punkte = w.Punkte;
    lage.ObenSumme = w.Zustand.Summe;
    lage.Gebucht = static_cast<std::uint32_t>(w.Zustand.Oben) |
                   static_cast<std::uint32_t>(w.Zustand.Unten) << ObenZahl;
    return Lagetext(lage);
}

// The advice for one situation, written to `aus`.
void Raten(const TWertTabelle& tabelle, int wurf, const TAugen& augen, const TLage& lage,
           std::ostream& aus) {
    const TZustand& z = lage.Zustand;
    // A finished card and a state outside the table are both argument errors. The second is
    // reported with the table's own starting situation, so the user sees which rows must be
    // booked.
    if (z.Ende())
        throw TAufrufFehler("Alle Zeilen sind schon gebucht; es gibt keinen Zug mehr.");
    if (!tabelle.Enthaelt(z))
        throw TAufrufFehler("Die Tabelle gilt nur für Lagen ab ihrer Ausgangslage (" +
                            Wurzeltext(tabelle.Wurzel()) +
                            "), in denen mindestens deren Zeilen gebucht sind.");
    // The move table for this state is built from the value table, and the options for this throw
    // are drawn from it; t is the index of the dice multiset in Mengen().
    TZugTabelle zug;
    ZugAusTabelle(tabelle, z, zug);
    const int t = Mengen().Index(augen);
    const std::vector<TOption> optionen = Optionen(zug, z, wurf, t);
    aus << "Lage: " << Lagetext(lage) << "; Wurf " << wurf << ", Würfel " << Wuerfel(augen) << "\n";
    // The first option is printed as the best move. Up to six follow, each with lage.Punkte added
    // so the booked points are included: with 27 booked points, an option whose Wert is 180.5
    // prints as 207.500.
    aus << "Bester Zug: " << Beschreibung(optionen.front()) << "\n";
    aus << "Erwarteter Endstand der besten Züge:\n";
    const std::size_t zeigen = std::min<std::size_t>(optionen.size(), 6);
    for (std::size_t i = 0; i < zeigen; ++i)
        aus << "  " << Breit(std::to_string(i + 1) + ".", 3, true)
            << Breit(Zahl(lage.Punkte + optionen[i].Wert, 3), 10, true) << "  "
            << Beschreibung(optionen[i]) << "\n";
}

// ------------------------------------------------------------ verbs

// The table for a few lookups: mapped, and checked in full only when the
// note of checked tables in the user's cache folder does not know it.
TWertTabelle Nachschlagen(const std::string& pfad) {
    // XDG_CACHE_HOME counts only when it is an absolute path; otherwise $HOME/.cache is used,
    // again only if absolute. With neither, an empty path goes to AbbildenVermerkt instead of a
    // file name.
    std::string ordner;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/')
        ordner = cache;
    else if (const char* heim = std::getenv("HOME"); heim && heim[0] == '/')
        ordner = std::string(heim) + "/.cache";
    return AbbildenVermerkt(pfad,
                            ordner.empty() ? ordner : ordner + "/knobix/knobix-analyse-geprueft");
}

// The count includes the verb, so "wert DATEI" needs exactly 2; `aufruf` is the usage shown in the
// message.
void Anzahl(const std::vector<std::string>& a, std::size_t min, std::size_t max,
            const char* aufruf) {
    if (a.size() < min || a.size() > max)
        throw TAufrufFehler(std::string(a.size() < min ? "Zu wenige" : "Zu viele") +
                            " Angaben. Aufruf: knobix-analyse " + aufruf);
}

// Arguments from index 2 on are the booked rows of the endgame to solve; none means the whole
// game.
int Loesen(const std::vector<std::string>& a, std::ostream& aus, std::ostream& fehler) {
    Anzahl(a, 2, a.size(), "loesen DATEI [ZEILE=PUNKTE ...]");
    const TLage lage = LesenLage(a, 2);
    TWurzel wurzel;
    wurzel.Zustand = lage.Zustand;
    wurzel.Punkte = lage.Punkte;
    // Runs before the solve starts, so a path it rejects stops the command before any of the long
    // computation.
    PruefenSchreibbar(a[1]);

    const auto anfang = std::chrono::steady_clock::now();
    int zuletzt = -1;
    // The callback gets the share done, from 0 to 1, and redraws only when the whole percent
    // changes, so repeated calls within one percent write nothing.
    const TWertTabelle tabelle = strategie::Loesen(wurzel, 0, [&](double anteil) {
        const int prozent = static_cast<int>(std::floor(anteil * 100));
        if (prozent == zuletzt)
            return;
        zuletzt = prozent;
        constexpr int Breite = 50;
        // 50 cells, one per two percent: at 37 % the bar has 18 '#' and 32 '.'. The leading \r
        // moves the cursor back, so each draw overwrites the last.
        const int voll = prozent * Breite / 100;
        char zeile[128];
        std::snprintf(zeile, sizeof zeile, "\rLösen [%s%s] %3d %%",
                      std::string(static_cast<std::size_t>(voll), '#').c_str(),
                      std::string(static_cast<std::size_t>(Breite - voll), '.').c_str(), prozent);
        fehler << zeile << std::flush;
    });
    // Ends the progress line so the summary starts on a line of its own.
    fehler << "\n";
    const double sekunden =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
    Speichern(tabelle, a[1]);
    // Size of the float values in decimal megabytes; 10,000,000 values make 40.0 MB.
    const double mb = static_cast<double>(tabelle.Daten().size() * sizeof(float)) / 1e6;
    aus << "Tabelle " << Angabe(a[1]) << " geschrieben: " << tabelle.Daten().size() << " Werte ("
        << Zahl(mb, 1) << " MB), berechnet in " << Zahl(sekunden, 1) << " s.\n";
    aus << "Erwarteter Endstand bei optimalem Spiel: " << Zahl(tabelle.StartWert(), 3) << "\n";
    return AnalyseOk;
}

int Wert(const std::vector<std::string>& a, std::ostream& aus) {
    Anzahl(a, 2, 2, "wert DATEI");
    const TWertTabelle tabelle = Nachschlagen(a[1]);
    // Only a root other than the default TWurzel is described before the value.
    if (!(tabelle.Wurzel() == TWurzel{}))
        aus << "Ausgangslage der Tabelle: " << Wurzeltext(tabelle.Wurzel()) << "\n";
    aus << "Erwarteter Endstand bei optimalem Spiel: " << Zahl(tabelle.StartWert(), 3) << "\n";
    return AnalyseOk;
}

// ------------------------------------------------------------ a recorded game

// An amount in hundredths of a point, with two decimals.
std::string Hundertstel(std::int64_t x) {
    // 1234 gives "12.34" and −50 gives "-0.50".
    return Zahl(static_cast<double>(x) / 100, 2);
}

// One decision as a sentence: the dice in their stored order, and the choice. The better move is
// added only when the cost is Sichtbar. Then the cost with Stellen decimals, and the verdict
// unless it is Gut.
std::string Entscheidungstext(const TEntscheidung& e) {
    std::string wuerfel;
    for (int a : e.Augen)
        wuerfel.append(wuerfel.empty() ? "" : " ").append(std::to_string(a));
    return "Durchgang " + std::to_string(e.Durchgang) + ", Wurf " + std::to_string(e.Wurf) +
           ", Würfel " + wuerfel + ": " + WahlText(e.Gewaehlt) +
           (Sichtbar(e.Kosten) ? "; besser: " + WahlText(e.Beste) : std::string()) + "; kostet " +
           Zahl(e.Kosten, Stellen) + " Punkte" +
           (e.Urteil == TUrteil::Gut ? std::string()
                                     : " (" + std::string(UrteilText(e.Urteil)) + ")");
}

void SchreibenZahlen(const TSpielerAuswertung& s, std::ostream& aus) {
    // A finished game shows the score as a whole number, an unfinished one an expected score with
    // two decimals.
    if (s.Fertig)
        aus << "  Endstand: " << Zahl(s.Endstand, 0) << "\n";
    else
        aus << "  Erwarteter Endstand: " << Zahl(s.Endstand, 2)
            << " (die Partie ist nicht zu Ende)\n";
    // The counts of verdicts are indexed by the TUrteil value.
    const auto anzahl = [&](TUrteil u) {
        return std::to_string(s.Anzahl[static_cast<std::size_t>(u)]);
    };
    // All further figures come from Gleichung in hundredths, so the printed identity holds to the
    // digit. Start 123.45, luck −2.10 and errors 3.35 print as 123.45 − 2.10 (Glück) − 3.35
    // (Fehler) = 118.00.
    const TGleichung g = Gleichung(s);
    aus << "  Fehler: " << Hundertstel(g.Fehler) << " Punkte (ungenau " << anzahl(TUrteil::Ungenau)
        << ", Fehler " << anzahl(TUrteil::Fehler) << ", grober Fehler " << anzahl(TUrteil::Grob)
        << ")\n";
    // the luck as the identity shows it: the printed numbers add up
    aus << "  Glück: " << (g.Glueck < 0 ? "−" : "+") << Hundertstel(std::abs(g.Glueck))
        << " Punkte\n";
    // The sign is printed on its own, as + or the minus sign U+2212, and the amount as its
    // absolute value, so a negative luck never shows as "+ -2.10".
    aus << "  " << Hundertstel(g.Start) << (g.Glueck < 0 ? " − " : " + ")
        << Hundertstel(std::abs(g.Glueck)) << " (Glück) − " << Hundertstel(g.Fehler)
        << " (Fehler) = " << Hundertstel(g.Endstand) << "\n";
}

void SchreibenSpieler(const TSpielerAuswertung& s, const TWertTabelle& tabelle, std::ostream& aus) {
    aus << "\nPlatz " << s.Spieler.Platz << ": " << s.Spieler.Name << " (" << ArtName(s.Spieler.Art)
        << ")\n";
    // A player who is not evaluated gets only this explanation; the figures and the list are
    // skipped.
    if (!s.Ausgewertet) {
        aus << "  Nicht ausgewertet: die Tabelle gilt nur für Lagen, in denen mindestens die "
               "Zeilen ihrer Ausgangslage („"
            << Wurzeltext(tabelle.Wurzel())
            << "“) gebucht sind, und so weit ist dieser Spieler nicht gekommen.\n";
        return;
    }
    if (s.Uebersprungen > 0)
        aus << "  Ausgewertet ab der Ausgangslage der Tabelle, nach " << s.Uebersprungen
            << (s.Uebersprungen == 1 ? " Zug.\n" : " Zügen.\n");
    SchreibenZahlen(s, aus);
    // An empty Teuerste prints the no-cost line in place of a list.
    if (s.Teuerste.empty()) {
        aus << "  Keine Entscheidung hat mehr als 0.00 Punkte gekostet.\n";
        return;
    }
    aus << "  Die teuersten Entscheidungen:\n";
    // Teuerste holds indices into Entscheidungen, listed in their stored order.
    for (std::size_t i = 0; i < s.Teuerste.size(); ++i)
        aus << "    " << i + 1 << ". " << Entscheidungstext(s.Entscheidungen[s.Teuerste[i]])
            << "\n";
}

// The dice as "rat" takes them: the faces in ascending order, e.g. 133566.
std::string WuerfelKurz(const TWuerfelAugen& augen) {
    // A sorted copy, so {6,1,3,5,3,6} becomes "133566", the form rat accepts; each face must be a
    // single digit.
    TWuerfelAugen a = augen;
    std::sort(a.begin(), a.end());
    std::string s;
    for (int x : a)
        s += static_cast<char>('0' + x);
    return s;
}

// One line of the listing: the columns padded to the header's widths.
std::string Listenzeile(const std::vector<std::string>& spalten) {
    // width and alignment (true: right) of each column
    static constexpr std::pair<std::size_t, bool> Form[] = {
        {5, true},   {4, true}, {5, true}, {6, false}, {20, false},
        {20, false}, {9, true}, {9, true}, {8, true},  {0, false}};
    // Right-aligned columns get their gap from the padding; left-aligned ones other than the first
    // get two blanks before them. Form has ten entries, so at most ten columns may be passed, and
    // the last is not padded (width 0).
    std::string zeile;
    for (std::size_t i = 0; i < spalten.size(); ++i)
        zeile += (Form[i].second || i == 0 ? "" : "  ") +
                 Breit(spalten[i], Form[i].first, Form[i].second);
    // Trailing blanks are removed, so an empty verdict or empty last columns leave no spaces at
    // the end of the line.
    while (!zeile.empty() && zeile.back() == ' ')
        zeile.pop_back();
    return zeile;
}

// "--zuege": every decision of the game in the order of play, then each
// player's mean cost of a decision.
void SchreibenZuege(const TAuswertung& a, std::ostream& aus) {
    aus << "\nAlle Entscheidungen (Wahl: die behaltenen Würfel oder die gebuchte Zeile; besser: "
           "der beste Zug, wo er mehr bringt; erwartet und bestens: der erwartete Endstand nach "
           "der Wahl und nach dem besten Zug):\n";
    aus << Listenzeile({"Platz", "Dg", "Wurf", "Würfel", "Wahl", "besser", "erwartet", "bestens",
                        "Kosten", "Urteil"})
        << "\n";
    // Spielfolge yields pairs of player index and decision index in the order the moves were made,
    // so the players' rows interleave.
    for (const auto& [s, i] : Spielfolge(a)) {
        const TSpielerAuswertung& sp = a.Spieler[s];
        const TEntscheidung& e = sp.Entscheidungen[i];
        // An open decision has no choice yet. Its choice, expectation and cost stay blank, but the
        // best move and its expectation are shown.
        const bool besser = e.Offen || Sichtbar(e.Kosten);
        aus << Listenzeile({std::to_string(sp.Spieler.Platz), std::to_string(e.Durchgang),
                            std::to_string(e.Wurf), WuerfelKurz(e.Augen),
                            e.Offen ? "(offen)" : WahlKurz(e.Gewaehlt),
                            besser ? WahlKurz(e.Beste) : "",
                            e.Offen ? "" : Zahl(e.Gewaehlt.Erwartet, Stellen),
                            Zahl(e.Beste.Erwartet, Stellen), e.Offen ? "" : Zahl(e.Kosten, Stellen),
                            UrteilText(e.Urteil)})
            << "\n";
    }
    aus << "\nMittlerer Verlust je Entscheidung:\n";
    // One line per player in the order of a.Spieler; a player who is not evaluated gets no mean.
    for (const TSpielerAuswertung& sp : a.Spieler) {
        aus << "  Platz " << sp.Spieler.Platz << " (" << sp.Spieler.Name << "): ";
        if (!sp.Ausgewertet) {
            aus << "nicht ausgewertet\n";
            continue;
        }
        const int n = Entschieden(sp);
        aus << Zahl(MittlererVerlust(sp), Stellen) << " (" << Zahl(sp.Fehler, Stellen)
            << " Punkte in " << n << (n == 1 ? " Entscheidung)\n" : " Entscheidungen)\n");
    }
}

// The tables of spreads in `ordner` that belong to the table of values.
TStreuung LadenStreuung(const std::string& ordner, const TWertTabelle& werte) {
    // Loads the StreuungsTeile tables named by StreuungsDateiname through Nachschlagen, the same
    // cache note as the value table. Each must have the same root and as many values as the value
    // table; the first that differs throws, and the tables already loaded are dropped.
    TStreuung s;
    for (int k = 0; k < StreuungsTeile; ++k) {
        s.Teile.push_back(Nachschlagen(ordner + "/" + StreuungsDateiname(k)));
        if (!(s.Teile.back().Wurzel() == werte.Wurzel()) ||
            s.Teile.back().Daten().size() != werte.Daten().size())
            throw TTabellenFehler("Die Streuungstabellen im Ordner " + Angabe(ordner) +
                                  " gehören nicht zur Tabelle der Werte (andere Ausgangslage).");
    }
    return s;
}

// A chance in percent with one decimal; a cost with its sign, never "-0.0".
std::string Prozent(double anteil) {
    // Adding 0.0 turns an exact negative zero into positive zero; 0.1234 prints as "12.3".
    return Zahl(anteil * 100 + 0.0, 1);
}
std::string Prozentpunkte(double anteil) {
    // Compares the text, not the number, so a small negative such as −0.0003 that rounds to "-0.0"
    // prints as "0.0"; −0.0006 still prints as "-0.1".
    const std::string z = Zahl(anteil * 100, 1);
    return z == "-0.0" ? "0.0" : z;
}

// "--siegchance": each player's chance to win after every decision and what
// the decision cost its player in chance, then each one's chance at the
// start and at the end.
void SchreibenSiegchance(const TPartie& partie, const TAuswertung& a, const TSiegTabellen& t,
                         std::ostream& aus) {
    aus << "\nSiegchance nach jeder Entscheidung (in %; von da an spielen alle wie der "
           "Computer „stark“, Gleichstände geteilt; Kosten: die Siegchance des Entscheidenden "
           "nach dem besten Zug nach erwarteten Punkten minus die nach seinem Zug, in "
           "Prozentpunkten):\n";
    // With one player nothing is computed; only the note is printed.
    if (partie.Spieler.size() < 2) {
        aus << "  Erst ab zwei Spielern.\n";
        return;
    }
    // Computed once for the whole game. The header has one column per player in partie.Spieler
    // order, and each step's Chancen fill those columns in turn.
    const TSiegverlauf v = VerfolgenSiegchance(partie, a, t);
    std::string kopf = "Platz  Dg  Wurf";
    for (const TTeilnehmer& s : partie.Spieler)
        kopf += "  Platz " + std::to_string(s.Platz);
    aus << kopf << "   Kosten\n";
    for (const TSiegSchritt& x : v.Schritte) {
        const TEntscheidung& e = a.Spieler[x.Spieler].Entscheidungen[x.Entscheidung];
        std::string zeile = Breit(std::to_string(a.Spieler[x.Spieler].Spieler.Platz), 5, true) +
                            Breit(std::to_string(e.Durchgang), 4, true) +
                            Breit(std::to_string(e.Wurf), 6, true);
        for (double c : x.Chancen)
            zeile += Breit(Prozent(c), 9, true);
        aus << zeile << Breit(Prozentpunkte(x.Kosten), 9, true) << "\n";
    }
    // Decisions missing from v.Schritte are only counted here.
    if (v.Ausgelassen > 0)
        aus << "(" << v.Ausgelassen
            << " Entscheidungen ausgelassen: noch offen oder außerhalb der Tabellen)\n";
    aus << "\nSiegchance am Anfang und am Ende:\n";
    // An empty Anfang or Ende prints "?" for every player; otherwise index i pairs with
    // partie.Spieler[i].
    for (std::size_t i = 0; i < partie.Spieler.size(); ++i)
        aus << "  Platz " << partie.Spieler[i].Platz << " (" << partie.Spieler[i].Name
            << "): " << (v.Anfang.empty() ? "?" : Prozent(v.Anfang[i])) << " % → "
            << (v.Ende.empty() ? "?" : Prozent(v.Ende[i])) << " %\n";
}

// Takes the arguments by value because the options are erased from them, leaving exactly the verb,
// DATEI and PARTIE. --zuege is removed first, so in "--siegchance --zuege" the flag is not taken
// as the folder, and --siegchance reports its folder missing.
int Partie(std::vector<std::string> a, std::ostream& aus, std::ostream& fehler) {
    const char* aufruf = "partie DATEI PARTIE [--zuege] [--siegchance ORDNER]";
    const auto option = std::find(a.begin(), a.end(), "--zuege");
    const bool zuege = option != a.end();
    if (zuege) {
        a.erase(option);
        if (std::find(a.begin(), a.end(), "--zuege") != a.end())
            throw TAufrufFehler("Die Angabe „--zuege“ ist mehrfach angegeben.");
    }
    std::optional<std::string> ordner;
    if (const auto sieg = std::find(a.begin(), a.end(), "--siegchance"); sieg != a.end()) {
        // The word after --siegchance is taken as the folder whatever it looks like; both words
        // are then removed, and a second --siegchance is an error.
        if (sieg + 1 == a.end())
            throw TAufrufFehler("Nach „--siegchance“ fehlt der Ordner der Streuungstabellen.");
        ordner = *(sieg + 1);
        a.erase(sieg, sieg + 2);
        if (std::find(a.begin(), a.end(), "--siegchance") != a.end())
            throw TAufrufFehler("Die Angabe „--siegchance“ ist mehrfach angegeben.");
    }
    // Exactly three must remain, so anything else, such as an unknown option, counts as too many.
    Anzahl(a, 3, 3, aufruf);
    try {
        // Game, table, spread tables and evaluation are all in hand before the first line is
        // written. Only faults of the game file are caught here; a table fault goes on to Analyse,
        // which gives the same result code.
        const TPartie partie = LadenPartie(a[2]);
        const TWertTabelle tabelle = Nachschlagen(a[1]);
        const TStreuung streuung = ordner ? LadenStreuung(*ordner, tabelle) : TStreuung{};
        const TAuswertung auswertung = AuswertenPartie(partie, tabelle);
        aus << "Partie " << Angabe(a[2]) << ": " << partie.Spieler.size() << " Spieler, "
            << partie.Zuege.size() << (partie.Zuege.size() == 1 ? " Zug" : " Züge")
            << (Beendet(partie) ? ", beendet" : ", nicht beendet") << "\n";
        aus << "Erwarteter Endstand bei optimalem Spiel ab dem Beginn der Tabelle: "
            << Zahl(tabelle.StartWert(), 2) << "\n";
        for (const TSpielerAuswertung& s : auswertung.Spieler)
            SchreibenSpieler(s, tabelle, aus);
        if (zuege)
            SchreibenZuege(auswertung, aus);
        if (ordner)
            SchreibenSiegchance(partie, auswertung, {tabelle, streuung}, aus);
    } catch (const TPartieFehler& e) {
        fehler << "knobix-analyse: " << e.what() << "\n";
        return AnalyseFehler;
    }
    return AnalyseOk;
}

// "rat DATEI -": one situation per line of `ein`; a wrong line is reported
// on `fehler` and the others are answered.
int RatenJeZeile(const TWertTabelle& tabelle, std::ostream& aus, std::ostream& fehler,
                 std::istream& ein) {
    std::string text;
    int nummer = 0;
    int ergebnis = AnalyseOk;
    bool erste = true;
    // nummer counts every line read, skipped ones too, so messages name each line as it stands in
    // the input.
    while (std::getline(ein, text)) {
        ++nummer;
        std::istringstream woerter(text);
        // Two empty words up front give the command line's layout, with WURF at index 2, WUERFEL
        // at 3 and rows from 4, so LesenLage(w, 4) serves both.
        std::vector<std::string> w{"", ""};
        for (std::string s; woerter >> s;)
            w.push_back(s);
        // Blank lines and lines whose first word starts with '#' are skipped; w[2] is never empty,
        // since >> yields only non-empty words.
        if (w.size() == 2 || w[2][0] == '#')
            continue;
        try {
            // A line with a single word is an error, not a skipped line.
            if (w.size() < 4)
                throw TAufrufFehler("erwartet wird WURF WUERFEL [ZEILE=PUNKTE ...].");
            const int wurf = LesenWurf(w[2]);
            const TAugen augen = LesenWuerfel(w[3]);
            const TLage lage = LesenLage(w, 4);
            // The answer is collected first and written whole, with a blank line before every
            // answer but the first.
            std::ostringstream antwort;
            Raten(tabelle, wurf, augen, lage, antwort);
            aus << (erste ? "" : "\n") << antwort.str();
            erste = false;
        } catch (const TAufrufFehler& e) {
            // Only argument errors are caught per line; any other exception ends the whole run.
            // One bad line makes the result AnalyseAufruf, while the other lines are still
            // answered.
            fehler << "knobix-analyse: Eingabezeile " << nummer << ": " << e.what() << "\n";
            ergebnis = AnalyseAufruf;
        }
    }
    return ergebnis;
}

int Rat(const std::vector<std::string>& a, std::ostream& aus, std::ostream& fehler,
        std::istream& ein) {
    // At least three arguments are required so a[2] can be read; with "-" no more are allowed, and
    // anything else also needs the dice.
    Anzahl(a, 3, a.size(), "rat DATEI WURF WUERFEL [ZEILE=PUNKTE ...]");
    if (a[2] == "-") {
        Anzahl(a, 3, 3, "rat DATEI -");
        return RatenJeZeile(Nachschlagen(a[1]), aus, fehler, ein);
    }
    Anzahl(a, 4, a.size(), "rat DATEI WURF WUERFEL [ZEILE=PUNKTE ...]");
    // Everything is parsed before the table is mapped, so a typing error is reported without
    // touching the file.
    const int wurf = LesenWurf(a[2]);
    const TAugen augen = LesenWuerfel(a[3]);
    const TLage lage = LesenLage(a, 4);
    Raten(Nachschlagen(a[1]), wurf, augen, lage, aus);
    return AnalyseOk;
}

// One column of the comparison: a strategy's name and its games.
struct TSpalte {
    // Heading printed right-aligned in 10 characters; a longer one is not cut and shifts the row.
    std::string Name;
    TStatistik Statistik;
};

// The strategies side by side: mean, spread, percentiles and shares.
void SchreibenVergleich(const std::vector<TSpalte>& spalten, std::int64_t spiele,
                        std::ostream& aus) {
    // Prints one row: the label left-aligned in 30 characters, then each column's value
    // right-aligned in 10.
    auto schreiben = [&](const std::string& name, auto&& wert) {
        aus << Breit(name, 30, false);
        for (const TSpalte& s : spalten)
            aus << Breit(wert(s.Statistik), 10, true);
        aus << "\n";
    };
    aus << Breit("", 30, false);
    for (const TSpalte& s : spalten)
        aus << Breit(s.Name, 10, true);
    aus << "\n";
    schreiben("Mittelwert", [](const TStatistik& s) { return Zahl(s.Mittelwert, 2); });
    schreiben("Standardabweichung",
              [](const TStatistik& s) { return Zahl(s.Standardabweichung, 2); });
    // The standard error of the mean, the standard deviation over √N: 40 points over 100,000 games
    // gives 40 / 316.2 ≈ 0.13.
    schreiben("Fehler des Mittelwerts", [&](const TStatistik& s) {
        return Zahl(s.Standardabweichung / std::sqrt(spiele), 2);
    });
    schreiben("Minimum", [](const TStatistik& s) { return std::to_string(s.Minimum); });
    // Nine percentile rows from TStatistik::Perzentile, each matched by index with Perzentil; the
    // 50th is labelled Median.
    for (int i = 0; i < 9; ++i) {
        const int p = TStatistik::Perzentile[i];
        schreiben(p == 50 ? std::string("Median") : std::to_string(p) + " %-Perzentil",
                  [i](const TStatistik& s) { return std::to_string(s.Perzentil[i]); });
    }
    schreiben("Maximum", [](const TStatistik& s) { return std::to_string(s.Maximum); });
    schreiben("Anteil mit Bonus",
              [](const TStatistik& s) { return Zahl(100 * s.AnteilBonus, 2) + " %"; });
    // The label uses the game's own name for the row of the SuperKnobix slot.
    schreiben("Anteil mit " + Zeile(ZeileVonSlot(Slot::SuperKnobix)),
              [](const TStatistik& s) { return Zahl(100 * s.AnteilSuperKnobix, 2) + " %"; });
}

struct TSimulation {
    std::int64_t Spiele = 0;
    // 1 when --saat is not given, as the help states.
    std::uint64_t Saat = 1;
    bool MitStufe = false; // otherwise optimal and greedy play side by side
    // Read only when MitStufe is set.
    TSpielerArt Stufe = TSpielerArt::Stark;
};

// "N [--saat ZAHL] [--stufe STUFE]": the options in any order, each once.
TSimulation LesenSimulation(const std::vector<std::string>& a, const char* aufruf) {
    // N runs from 1 to ten million; a[2] exists because Simulieren requires at least three
    // arguments.
    constexpr std::uint64_t HoechstensSpiele = 10'000'000;
    std::uint64_t zahl = 0;
    if (!LesenZahl(a[2], 1, HoechstensSpiele, zahl))
        throw TAufrufFehler("Die Zahl der Spiele muss eine ganze Zahl von 1 bis " +
                            std::to_string(HoechstensSpiele) + " sein, nicht " + Angabe(a[2]) +
                            ".");
    TSimulation sim;
    sim.Spiele = static_cast<std::int64_t>(zahl);
    bool mitSaat = false;
    // Options come in name–value pairs from index 3; a name without a value, or any other word, is
    // refused. Simulieren allows at most seven arguments, room for each option once.
    for (std::size_t i = 3; i < a.size(); i += 2) {
        const bool saat = a[i] == "--saat";
        if ((!saat && a[i] != "--stufe") || i + 1 == a.size())
            throw TAufrufFehler("Unverständliche Angabe " + Angabe(a[i]) +
                                ". Aufruf: knobix-analyse " + aufruf);
        // Each option may appear once; a second --saat or --stufe is refused even with the same
        // value.
        if (saat ? mitSaat : sim.MitStufe)
            throw TAufrufFehler("Die Angabe " + Angabe(a[i]) + " ist mehrfach angegeben.");
        const std::string& wert = a[i + 1];
        if (saat) {
            mitSaat = true;
            // Every 64-bit seed is allowed, 0 included.
            if (!LesenZahl(wert, 0, UINT64_MAX, sim.Saat))
                throw TAufrufFehler("Die Saat muss eine ganze Zahl von 0 bis " +
                                    std::to_string(UINT64_MAX) + " sein, nicht " + Angabe(wert) +
                                    ".");
            continue;
        }
        sim.MitStufe = true;
        const std::optional<TSpielerArt> stufe = ArtAusSchluessel(wert);
        // a game alone: Sieger, who plays against the others, plays as stark
        const bool sieger = stufe == TSpielerArt::Sieger;
        // Only computer kinds pass. An unknown key leaves stufe empty, which also makes the
        // comparison with Sieger false, and Sieger is refused with its own hint.
        if (!stufe || !IstComputer(*stufe) || sieger)
            throw TAufrufFehler("Die Stufe muss leicht, mittel oder stark sein, nicht " +
                                Angabe(wert) +
                                (sieger ? " (allein spielt Sieger wie stark)." : "."));
        sim.Stufe = *stufe;
    }
    return sim;
}

int Simulieren(const std::vector<std::string>& a, std::ostream& aus) {
    const char* aufruf = "simulieren DATEI N [--saat ZAHL] [--stufe STUFE]";
    Anzahl(a, 3, 7, aufruf);
    const TSimulation sim = LesenSimulation(a, aufruf);
    // Maps the table with Abbilden rather than through Nachschlagen and its note of checked
    // tables.
    const TWertTabelle tabelle = Abbilden(a[1]);
    // The time covers the simulations and their statistics, not the mapping.
    const auto anfang = std::chrono::steady_clock::now();
    std::vector<TSpalte> spalten;
    // Each run uses the same N and the same seed.
    auto spielen = [&](const char* name, TSpielerArt stufe) {
        spalten.push_back({name, Auswerten(Simulieren(tabelle, stufe, sim.Spiele, sim.Saat))});
    };
    if (sim.MitStufe) {
        spielen(ArtSchluessel(sim.Stufe), sim.Stufe);
    } else {
        spielen("optimal", TSpielerArt::Stark);
        spielen("gierig", TSpielerArt::Leicht);
    }
    const double sekunden =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();

    aus << "Simulation: " << sim.Spiele << (sim.Spiele == 1 ? " Spiel" : " Spiele")
        << (sim.MitStufe ? std::string(" der Stufe ") + ArtSchluessel(sim.Stufe)
                         : std::string(" je Strategie"))
        << ", Saat " << sim.Saat << ", " << Zahl(sekunden, 1) << " s\n";
    // Only a root other than the default TWurzel is described.
    if (!(tabelle.Wurzel() == TWurzel{}))
        aus << "Ausgangslage der Tabelle: " << Wurzeltext(tabelle.Wurzel()) << "\n";
    aus << "Erwarteter Endstand laut Tabelle: " << Zahl(tabelle.StartWert(), 3) << "\n";
    // the mean the game's dialog shows holds for whole games only
    if (sim.MitStufe && tabelle.Wurzel() == TWurzel{})
        aus << "Mittelwert im Dialog Computerspieler: " << Angaben(sim.Stufe).Mittel << "\n";
    aus << "\n";
    SchreibenVergleich(spalten, sim.Spiele, aus);
    return AnalyseOk;
}

} // namespace

// The verb is argumente[0]; each handler receives the whole vector, verb included, and returns its
// own code.
int Analyse(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler,
            std::istream& ein) {
    try {
        if (argumente.empty())
            throw TAufrufFehler(
                "Es fehlt ein Befehl (loesen, wert, partie, rat, simulieren oder verlauf).");
        const std::string& befehl = argumente[0];
        if (befehl == "--help" || befehl == "-h" || befehl == "hilfe") {
            aus << Hilfe;
            return AnalyseOk;
        }
        if (befehl == "loesen")
            return Loesen(argumente, aus, fehler);
        if (befehl == "wert")
            return Wert(argumente, aus);
        if (befehl == "partie")
            return Partie(argumente, aus, fehler);
        if (befehl == "rat")
            return Rat(argumente, aus, fehler, ein);
        if (befehl == "simulieren")
            return Simulieren(argumente, aus);
        throw TAufrufFehler("Unbekannter Befehl " + Angabe(befehl) +
                            " (bekannt sind loesen, wert, partie, rat, simulieren und verlauf).");
    } catch (const TAufrufFehler& e) {
        // Argument errors add a pointer to the help and return AnalyseAufruf, while table errors
        // return AnalyseFehler; any other exception leaves this function.
        fehler << "knobix-analyse: " << e.what() << "\nHilfe: knobix-analyse --help\n";
        return AnalyseAufruf;
    } catch (const TTabellenFehler& e) {
        fehler << "knobix-analyse: " << e.what() << "\n";
        return AnalyseFehler;
    }
}

} // namespace strategie
