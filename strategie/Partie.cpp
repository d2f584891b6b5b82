#include "Partie.h"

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

constexpr const char* Kennung = "knobix-partie";
constexpr const auto& Arten = ArtSchluesselListe; // by kind

std::string Angabe(std::string_view text) {
    return "„" + std::string(text) + "“";
}

// ------------------------------------------------------------ UTF-8

void AnhaengenUtf8(std::string& s, char32_t c) {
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
    const int laenge = b < 0x80                 ? 1
                       : b >= 0xC2 && b <= 0xDF ? 2
                       : b >= 0xE0 && b <= 0xEF ? 3
                       : b >= 0xF0 && b <= 0xF4 ? 4
                                                : 0;
    if (laenge == 0 || i + static_cast<std::size_t>(laenge) > s.size())
        return -1;
    char32_t c = laenge == 1 ? b : b & (0x7F >> laenge);
    for (int k = 1; k < laenge; ++k) {
        const auto f = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((f & 0xC0) != 0x80)
            return -1;
        c = (c << 6) | (f & 0x3F);
    }
    constexpr char32_t Kleinste[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < Kleinste[laenge] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return -1;
    i += static_cast<std::size_t>(laenge);
    return static_cast<long>(c);
}

// Empty when the name can be a player's name in the game, else why not.
std::string NamensFehler(std::string_view name) {
    if (name.empty())
        return "der Name ist leer";
    int zeichen = 0;
    for (std::size_t i = 0; i < name.size();) {
        const long c = NaechstesZeichen(name, i);
        if (c < 0)
            return "der Name ist kein gültiges UTF-8";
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

// ------------------------------------------------------------ checking a record

std::string Wuerfeltext(const TWuerfelAugen& a) {
    std::string s;
    for (int x : a)
        s.append(s.empty() ? "" : " ").append(std::to_string(x));
    return s;
}

void PruefenSpieler(const std::vector<TTeilnehmer>& spieler) {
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
        if (static_cast<unsigned>(t.Art) > static_cast<unsigned>(TSpielerArt::Stark))
            throw TPartieFehler("Spieler auf Platz " + std::to_string(t.Platz) +
                                ": unbekannte Art.");
    }
}

// The record is replayed through the rules of the game (spielzug.h): a
// move they refuse is refused with their reason. Beside that the record
// must agree with itself: the dice before a throw, the dice not thrown and
// the points of a booking are written down and must be what the rules give.
class TNachspiel {
public:
    explicit TNachspiel(const std::string& hier) : basis_(hier), hier_(hier + ": ") {}

    // Where in the turn the next failure is: `zusatz` after the turn's name.
    void Stelle(const std::string& zusatz) { hier_ = basis_ + zusatz; }

    [[noreturn]] void Fehler(const std::string& was) const { throw TPartieFehler(hier_ + was); }

    // The move; when the rules refuse it, their reason.
    void Ziehen(TSpielerLage& lage, const TZug& zug, const TWuerfelQuelle& quelle = {}) const {
        TZugFolge f = Anwenden(lage, zug, quelle);
        if (!f.Erlaubt())
            Fehler(f.Grund);
        lage = std::move(f.Lage);
    }

    void Wurf(TSpielerLage& lage, const TWurf& w, int nummer) {
        Stelle(", Wurf " + std::to_string(nummer) + ": ");
        for (int k = 0; k < WuerfelZahl; ++k)
            if (lage.Markiert[static_cast<std::size_t>(k)] !=
                w.Geworfen[static_cast<std::size_t>(k)])
                Ziehen(lage, TZug::Markieren(k));
        if (lage.Wurf == 0 && w.Vorher != TWuerfelAugen{})
            Fehler("vor dem ersten Wurf liegen keine Würfel.");
        if (lage.Wurf > 0 && w.Vorher != lage.Augen)
            Fehler("die Würfel vorher (" + Wuerfeltext(w.Vorher) +
                   ") sind nicht die des vorigen Wurfs (" + Wuerfeltext(lage.Augen) + ").");
        Ziehen(lage, TZug::Werfen(), [&](int k) { return w.Nachher[static_cast<std::size_t>(k)]; });
        for (int k = 0; k < WuerfelZahl; ++k)
            if (w.Nachher[static_cast<std::size_t>(k)] != lage.Augen[static_cast<std::size_t>(k)])
                Fehler("Würfel " + std::to_string(KnopfVon(k)) +
                       " wurde nicht geworfen und zeigt doch andere Augen.");
    }

    // The booking that ends turn z.
    void Buchung(TSpielerLage& lage, const TPartieZug& z) {
        Stelle(": ");
        const TWuerfelAugen augen = lage.Augen;
        Ziehen(lage, TZug::Waehlen(z.Slot));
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
    nachspiel.Stelle(": ");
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

std::string Utf8AusWindows1252(std::string_view text) {
    std::string s;
    for (char c : text)
        AnhaengenUtf8(s, windows1252::NachUnicode(static_cast<unsigned char>(c)));
    return s;
}

void PruefenPartie(const TPartie& partie) {
    PruefenSpieler(partie.Spieler);
    const std::size_t n = partie.Spieler.size();
    Feld<bool, SpielerZahl> aktiv;
    for (const TTeilnehmer& t : partie.Spieler)
        aktiv[t.Platz] = true;
    Feld<TSpielerLage, SpielerZahl> lagen;
    TAmZug am = NaechsterAmZug(aktiv, VorDemSpiel);
    for (std::size_t k = 0; k < partie.Zuege.size(); ++k) {
        const TPartieZug& z = partie.Zuege[k];
        if (SpielVorbei(am))
            throw TPartieFehler("Die Partie hat " + std::to_string(partie.Zuege.size()) +
                                " Züge; " + std::to_string(n) + " Spieler haben nur " +
                                std::to_string(n * Durchgaenge) + ".");
        const std::string wo = "Zug " + std::to_string(k + 1);
        if (z.Durchgang != am.Durchgang || z.Platz != am.Platz)
            throw TPartieFehler(wo + ": erwartet wird Durchgang " + std::to_string(am.Durchgang) +
                                ", Platz " + std::to_string(am.Platz) + ", nicht Durchgang " +
                                std::to_string(z.Durchgang) + ", Platz " + std::to_string(z.Platz) +
                                ".");
        NachspielenZug(z, lagen[am.Platz], k + 1 == partie.Zuege.size(),
                       wo + " (Durchgang " + std::to_string(am.Durchgang) + ", Platz " +
                           std::to_string(am.Platz) + ")");
        am = NaechsterAmZug(aktiv, am);
    }
}

bool Beendet(const TPartie& partie) {
    return !partie.Spieler.empty() &&
           partie.Zuege.size() == partie.Spieler.size() * PartieDurchgaenge &&
           partie.Zuege.back().Slot != 0;
}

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

// ------------------------------------------------------------ JSON

namespace {

// A JSON value as the reader found it, with the line and column where it
// starts. Numbers are whole numbers of at most nine digits; the format needs
// no others.
struct TJson {
    enum class TArt { Nichts, Wahrheit, Zahl, Text, Liste, Objekt };
    TArt Art = TArt::Nichts;
    bool Wahr = false;
    long Zahl = 0;
    std::string Text;
    std::vector<std::string> Schluessel; // of an object, beside its values
    std::vector<TJson> Werte;            // of a list or an object
    int Zeile = 1, Spalte = 1;
};

// Limits of the reader: far above any record, far below anything that
// could hurt.
constexpr int HoechsteTiefe = 8; // a record nests 6 deep
constexpr std::size_t HoechsteWerte = 100'000;
constexpr std::size_t HoechsteTextLaenge = 1000; // bytes of one string
constexpr int HoechsteZiffern = 9;

class TLeser {
public:
    explicit TLeser(std::string_view text) : s_(text) {}

    TJson Lesen() {
        Leerraum();
        TJson wert = Wert(1);
        Leerraum();
        if (i_ != s_.size())
            Fehler("nach dem Ende der Daten folgt noch etwas");
        return wert;
    }

private:
    [[noreturn]] void Fehler(const std::string& was) const {
        int zeile = 1, spalte = 1;
        for (std::size_t k = 0; k < i_ && k < s_.size(); ++k) {
            if (s_[k] == '\n') {
                ++zeile;
                spalte = 1;
            } else if ((static_cast<unsigned char>(s_[k]) & 0xC0) != 0x80) {
                ++spalte;
            }
        }
        throw TPartieFehler("kein gültiges JSON (Zeile " + std::to_string(zeile) + ", Spalte " +
                            std::to_string(spalte) + "): " + was + ".");
    }

    void Leerraum() {
        while (i_ < s_.size() &&
               (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r'))
            ++i_;
    }

    bool Ende() const { return i_ >= s_.size(); }

    void Erwarten(char c, const char* was) {
        if (Ende() || s_[i_] != c)
            Fehler(std::string("erwartet wird ") + was);
        ++i_;
    }

    // The line and column where the value at i_ starts (counted on from the
    // previous value, so that a long line costs no more than a short one).
    void Stelle(TJson& w) {
        for (; gezaehlt_ < i_; ++gezaehlt_) {
            if (s_[gezaehlt_] == '\n') {
                ++zeile_;
                spalte_ = 1;
            } else if ((static_cast<unsigned char>(s_[gezaehlt_]) & 0xC0) != 0x80) {
                ++spalte_;
            }
        }
        w.Zeile = zeile_;
        w.Spalte = spalte_;
    }

    TJson Wert(int tiefe) {
        if (tiefe > HoechsteTiefe)
            Fehler("zu tief verschachtelt (höchstens " + std::to_string(HoechsteTiefe) +
                   " Ebenen)");
        if (++werte_ > HoechsteWerte)
            Fehler("zu viele Werte");
        TJson w;
        Stelle(w);
        if (Ende())
            Fehler("die Daten enden mitten in einem Wert");
        const char c = s_[i_];
        if (c == '{')
            ObjektLesen(w, tiefe);
        else if (c == '[')
            ListeLesen(w, tiefe);
        else if (c == '"') {
            w.Art = TJson::TArt::Text;
            w.Text = TextLesen();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            w.Art = TJson::TArt::Zahl;
            w.Zahl = ZahlLesen();
        } else if (Wort("true")) {
            w.Art = TJson::TArt::Wahrheit;
            w.Wahr = true;
        } else if (Wort("false")) {
            w.Art = TJson::TArt::Wahrheit;
        } else if (!Wort("null")) {
            Fehler("unerwartetes Zeichen");
        }
        return w;
    }

    bool Wort(std::string_view wort) {
        if (s_.substr(i_, wort.size()) != wort)
            return false;
        i_ += wort.size();
        return true;
    }

    void ObjektLesen(TJson& w, int tiefe) {
        w.Art = TJson::TArt::Objekt;
        ++i_;
        Leerraum();
        if (!Ende() && s_[i_] == '}') {
            ++i_;
            return;
        }
        for (;;) {
            Leerraum();
            if (Ende() || s_[i_] != '"')
                Fehler("erwartet wird ein Name in Anführungszeichen");
            std::string name = TextLesen();
            if (std::find(w.Schluessel.begin(), w.Schluessel.end(), name) != w.Schluessel.end())
                Fehler("der Name " + Angabe(name) + " kommt doppelt vor");
            Leerraum();
            Erwarten(':', "„:“");
            Leerraum();
            w.Schluessel.push_back(std::move(name));
            w.Werte.push_back(Wert(tiefe + 1));
            Leerraum();
            if (!Ende() && s_[i_] == ',') {
                ++i_;
                continue;
            }
            Erwarten('}', "„,“ oder „}“");
            return;
        }
    }

    void ListeLesen(TJson& w, int tiefe) {
        w.Art = TJson::TArt::Liste;
        ++i_;
        Leerraum();
        if (!Ende() && s_[i_] == ']') {
            ++i_;
            return;
        }
        for (;;) {
            Leerraum();
            w.Werte.push_back(Wert(tiefe + 1));
            Leerraum();
            if (!Ende() && s_[i_] == ',') {
                ++i_;
                continue;
            }
            Erwarten(']', "„,“ oder „]“");
            return;
        }
    }

    long ZahlLesen() {
        const bool negativ = s_[i_] == '-';
        if (negativ)
            ++i_;
        const std::size_t anfang = i_;
        long zahl = 0;
        while (!Ende() && s_[i_] >= '0' && s_[i_] <= '9') {
            if (static_cast<int>(i_ - anfang) >= HoechsteZiffern)
                Fehler("Zahl mit mehr als " + std::to_string(HoechsteZiffern) + " Ziffern");
            zahl = zahl * 10 + (s_[i_] - '0');
            ++i_;
        }
        if (i_ == anfang)
            Fehler("nach „-“ fehlt die Zahl");
        if (s_[anfang] == '0' && i_ - anfang > 1)
            Fehler("Zahl mit führender Null");
        if (!Ende() && (s_[i_] == '.' || s_[i_] == 'e' || s_[i_] == 'E'))
            Fehler("nur ganze Zahlen sind erlaubt");
        return negativ ? -zahl : zahl;
    }

    unsigned Hex4() {
        unsigned wert = 0;
        for (int k = 0; k < 4; ++k, ++i_) {
            if (Ende())
                Fehler("die Daten enden mitten in einem Text");
            const char c = s_[i_];
            const int ziffer = c >= '0' && c <= '9'   ? c - '0'
                               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                      : -1;
            if (ziffer < 0)
                Fehler("„\\u“ braucht vier hexadezimale Ziffern");
            wert = wert * 16 + static_cast<unsigned>(ziffer);
        }
        return wert;
    }

    char32_t Escape() {
        ++i_; // the backslash
        if (Ende())
            Fehler("die Daten enden mitten in einem Text");
        const char c = s_[i_++];
        switch (c) {
        case '"':
        case '\\':
        case '/':
            return static_cast<char32_t>(c);
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case 'u': {
            const unsigned hoch = Hex4();
            if (hoch >= 0xDC00 && hoch <= 0xDFFF)
                Fehler("ein einzelnes zweites Ersatzzeichen (Surrogat)");
            if (hoch < 0xD800 || hoch > 0xDBFF)
                return hoch;
            if (!Wort("\\u"))
                Fehler("dem ersten Ersatzzeichen (Surrogat) fehlt das zweite");
            const unsigned tief = Hex4();
            if (tief < 0xDC00 || tief > 0xDFFF)
                Fehler("dem ersten Ersatzzeichen (Surrogat) fehlt das zweite");
            return 0x10000 + ((hoch - 0xD800) << 10) + (tief - 0xDC00);
        }
        default:
            --i_;
            Fehler("unbekannte Escape-Sequenz „\\" + std::string(1, c) + "“");
        }
    }

    std::string TextLesen() {
        ++i_; // the opening quote
        std::string text;
        for (;;) {
            if (Ende())
                Fehler("die Daten enden mitten in einem Text");
            if (text.size() > HoechsteTextLaenge)
                Fehler("Text länger als " + std::to_string(HoechsteTextLaenge) + " Bytes");
            const auto b = static_cast<unsigned char>(s_[i_]);
            if (b == '"') {
                ++i_;
                return text;
            }
            if (b < 0x20)
                Fehler("Steuerzeichen in einem Text");
            if (b == '\\') {
                AnhaengenUtf8(text, Escape());
                continue;
            }
            const std::size_t anfang = i_;
            if (NaechstesZeichen(s_, i_) < 0)
                Fehler("kein gültiges UTF-8");
            text.append(s_.substr(anfang, i_ - anfang));
        }
    }

    std::string_view s_;
    std::size_t i_ = 0;
    std::size_t werte_ = 0;
    std::size_t gezaehlt_ = 0;
    int zeile_ = 1, spalte_ = 1;
};

// ------------------------------------------------------------ JSON to a record

// The place of a value for messages: "Zeile 12, Spalte 5 (zuege[3].augen)".
struct TOrt {
    const TJson& Wert;
    std::string Pfad;
};

[[noreturn]] void Falsch(const TOrt& o, const std::string& was) {
    throw TPartieFehler("Zeile " + std::to_string(o.Wert.Zeile) + ", Spalte " +
                        std::to_string(o.Wert.Spalte) + " (" + o.Pfad + "): " + was + ".");
}

const char* JsonArt(TJson::TArt a) {
    switch (a) {
    case TJson::TArt::Nichts:
        return "null";
    case TJson::TArt::Wahrheit:
        return "ein Wahrheitswert";
    case TJson::TArt::Zahl:
        return "eine Zahl";
    case TJson::TArt::Text:
        return "ein Text";
    case TJson::TArt::Liste:
        return "eine Liste";
    case TJson::TArt::Objekt:
        return "ein Objekt";
    }
    return "?";
}

void Art(const TOrt& o, TJson::TArt art, const char* erwartet) {
    if (o.Wert.Art != art)
        Falsch(o, std::string("erwartet wird ") + erwartet + ", gefunden " + JsonArt(o.Wert.Art));
}

int Zahl(const TOrt& o, long min, long max) {
    Art(o, TJson::TArt::Zahl, "eine Zahl");
    if (o.Wert.Zahl < min || o.Wert.Zahl > max)
        Falsch(o, "erwartet wird eine Zahl von " + std::to_string(min) + " bis " +
                      std::to_string(max) + ", nicht " + std::to_string(o.Wert.Zahl));
    return static_cast<int>(o.Wert.Zahl);
}

const std::vector<TJson>& Liste(const TOrt& o, std::size_t min, std::size_t max) {
    Art(o, TJson::TArt::Liste, "eine Liste");
    const std::size_t n = o.Wert.Werte.size();
    if (n < min || n > max)
        Falsch(o, "die Liste hat " + std::to_string(n) + " Einträge statt " +
                      (min == max ? std::to_string(min)
                                  : std::to_string(min) + " bis " + std::to_string(max)));
    return o.Wert.Werte;
}

// The members of an object: the required ones must be there, the optional
// ones may, no other may.
class TObjekt {
public:
    TObjekt(const TOrt& o, std::initializer_list<const char*> noetig,
            std::initializer_list<const char*> moeglich = {})
        : o_(o) {
        Art(o, TJson::TArt::Objekt, "ein Objekt");
        for (const std::string& s : o.Wert.Schluessel) {
            const auto gleich = [&](const char* n) { return s == n; };
            if (std::none_of(noetig.begin(), noetig.end(), gleich) &&
                std::none_of(moeglich.begin(), moeglich.end(), gleich))
                Falsch(o, "unbekannter Eintrag " + Angabe(s));
        }
        for (const char* n : noetig)
            if (!Hat(n))
                Falsch(o, std::string("es fehlt der Eintrag „") + n + "“");
    }
    bool Hat(const char* name) const {
        const auto& s = o_.Wert.Schluessel;
        return std::find(s.begin(), s.end(), name) != s.end();
    }
    TOrt operator[](const char* name) const {
        const auto& s = o_.Wert.Schluessel;
        const auto k = static_cast<std::size_t>(std::find(s.begin(), s.end(), name) - s.begin());
        return {o_.Wert.Werte[k], o_.Pfad + "." + name};
    }

private:
    const TOrt& o_;
};

TOrt Element(const TOrt& liste, std::size_t i) {
    return {liste.Wert.Werte[i], liste.Pfad + "[" + std::to_string(i) + "]"};
}

TTeilnehmer TeilnehmerAusJson(const TOrt& o) {
    const TObjekt obj(o, {"platz", "name", "art"});
    TTeilnehmer t;
    t.Platz = Zahl(obj["platz"], 1, SpielerZahl);
    const TOrt name = obj["name"];
    Art(name, TJson::TArt::Text, "ein Text");
    t.Name = name.Wert.Text;
    const std::string fehler = NamensFehler(t.Name);
    if (!fehler.empty())
        Falsch(name, fehler);
    const TOrt art = obj["art"];
    Art(art, TJson::TArt::Text, "ein Text");
    const auto* gefunden = std::find(std::begin(Arten), std::end(Arten), art.Wert.Text);
    if (gefunden == std::end(Arten))
        Falsch(art, "unbekannte Art " + Angabe(art.Wert.Text) +
                        " (bekannt sind mensch, leicht, mittel und stark)");
    t.Art = static_cast<TSpielerArt>(gefunden - std::begin(Arten));
    return t;
}

TWurf WurfAusJson(const TOrt& o, const TWurf* voriger) {
    const TObjekt obj(o, {"werfen", "augen"});
    TWurf w;
    const TOrt werfen = obj["werfen"];
    const std::vector<TJson>& marken = Liste(werfen, 1, WuerfelZahl);
    int vorige = 0;
    for (std::size_t i = 0; i < marken.size(); ++i) {
        const int nummer = Zahl(Element(werfen, i), 1, WuerfelZahl);
        if (nummer <= vorige)
            Falsch(Element(werfen, i), "die geworfenen Würfel werden aufsteigend genannt, "
                                       "jeder nur einmal");
        vorige = nummer;
        w.Geworfen[static_cast<std::size_t>(WuerfelVon(nummer))] = true;
    }
    const TOrt augen = obj["augen"];
    Liste(augen, WuerfelZahl, WuerfelZahl);
    for (std::size_t i = 0; i < WuerfelZahl; ++i)
        w.Nachher[i] = Zahl(Element(augen, i), 1, 6);
    if (voriger)
        w.Vorher = voriger->Nachher;
    return w;
}

TPartieZug ZugAusJson(const TOrt& o) {
    const TObjekt obj(o, {"platz", "durchgang", "wuerfe"}, {"zeile", "punkte"});
    TPartieZug z;
    z.Platz = Zahl(obj["platz"], 1, SpielerZahl);
    z.Durchgang = Zahl(obj["durchgang"], 1, PartieDurchgaenge);
    const TOrt wuerfe = obj["wuerfe"];
    Liste(wuerfe, 1, 3);
    for (std::size_t i = 0; i < wuerfe.Wert.Werte.size(); ++i)
        z.Wuerfe.push_back(WurfAusJson(Element(wuerfe, i), i ? &z.Wuerfe.back() : nullptr));
    if (obj.Hat("zeile") != obj.Hat("punkte"))
        Falsch(o, "„zeile“ und „punkte“ stehen nur zusammen");
    if (obj.Hat("zeile")) {
        z.Slot = Zahl(obj["zeile"], 1, 22);
        z.Punkte = Zahl(obj["punkte"], 0, 100);
    }
    return z;
}

TPartie PartieAusBaum(const TJson& wurzel) {
    const TOrt o{wurzel, "Partie"};
    Art(o, TJson::TArt::Objekt, "ein Objekt");
    // The kind of file and its version first: a file of a later version is
    // named as such, whatever else it holds.
    const auto eintrag = [&](const char* name) -> const TJson* {
        const auto& s = wurzel.Schluessel;
        const auto it = std::find(s.begin(), s.end(), name);
        return it == s.end() ? nullptr : &wurzel.Werte[static_cast<std::size_t>(it - s.begin())];
    };
    const TJson* format = eintrag("format");
    if (!format || format->Art != TJson::TArt::Text || format->Text != Kennung)
        throw TPartieFehler(std::string("Das ist keine Knobix-Partie (es fehlt „\"format\": \"") +
                            Kennung + "\"“).");
    const TJson* version = eintrag("version");
    if (!version)
        Falsch(o, "es fehlt der Eintrag „version“");
    if (Zahl({*version, "Partie.version"}, 1, 999'999'999) != PartieFormat)
        throw TPartieFehler("Die Partie hat das Format " + std::to_string(version->Zahl) +
                            "; dieses Programm liest nur das Format " +
                            std::to_string(PartieFormat) + ".");
    const TObjekt obj(o, {"format", "version", "spieler", "zuege"});
    TPartie p;
    const TOrt spieler = obj["spieler"];
    Liste(spieler, 1, SpielerZahl);
    for (std::size_t i = 0; i < spieler.Wert.Werte.size(); ++i)
        p.Spieler.push_back(TeilnehmerAusJson(Element(spieler, i)));
    const TOrt zuege = obj["zuege"];
    Liste(zuege, 0, SpielerZahl * PartieDurchgaenge);
    for (std::size_t i = 0; i < zuege.Wert.Werte.size(); ++i)
        p.Zuege.push_back(ZugAusJson(Element(zuege, i)));
    return p;
}

// ------------------------------------------------------------ a record as JSON

std::string JsonText(std::string_view text) {
    std::string s = "\"";
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            s += '\\';
            s += c;
        } else if (b < 0x20 || b == 0x7F) {
            char puffer[8];
            std::snprintf(puffer, sizeof puffer, "\\u%04x", b);
            s += puffer;
        } else {
            s += c;
        }
    }
    return s + "\"";
}

std::string JsonListe(const TWuerfelAugen& a) {
    std::string s = "[";
    for (std::size_t i = 0; i < a.size(); ++i)
        s.append(i ? ", " : "").append(std::to_string(a[i]));
    return s + "]";
}

std::string JsonMarken(const TWuerfelMarken& m) {
    std::string s = "[";
    for (std::size_t i = 0; i < m.size(); ++i)
        if (m[i])
            s.append(s.size() > 1 ? ", " : "")
                .append(std::to_string(KnopfVon(static_cast<int>(i))));
    return s + "]";
}

} // namespace

std::string PartieAlsJson(const TPartie& partie) {
    std::string s = "{\n  \"format\": \"" + std::string(Kennung) +
                    "\",\n  \"version\": " + std::to_string(PartieFormat) + ",\n  \"spieler\": [";
    for (std::size_t i = 0; i < partie.Spieler.size(); ++i) {
        const TTeilnehmer& t = partie.Spieler[i];
        s += std::string(i ? "," : "") + "\n    {\"platz\": " + std::to_string(t.Platz) +
             ", \"name\": " + JsonText(t.Name) + ", \"art\": \"" + ArtSchluessel(t.Art) + "\"}";
    }
    s += "\n  ],\n  \"zuege\": [";
    for (std::size_t i = 0; i < partie.Zuege.size(); ++i) {
        const TPartieZug& z = partie.Zuege[i];
        s += std::string(i ? "," : "") + "\n    {\"platz\": " + std::to_string(z.Platz) +
             ", \"durchgang\": " + std::to_string(z.Durchgang) + ", \"wuerfe\": [";
        for (std::size_t w = 0; w < z.Wuerfe.size(); ++w)
            s += std::string(w ? ", " : "") + "{\"werfen\": " + JsonMarken(z.Wuerfe[w].Geworfen) +
                 ", \"augen\": " + JsonListe(z.Wuerfe[w].Nachher) + "}";
        s += "]";
        if (z.Slot != 0)
            s += ", \"zeile\": " + std::to_string(z.Slot) +
                 ", \"punkte\": " + std::to_string(z.Punkte);
        s += "}";
    }
    return s + (partie.Zuege.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

TPartie PartieAusJson(std::string_view text) {
    if (text.size() > PartieGroesse)
        throw TPartieFehler("Die Daten sind zu groß (" + std::to_string(text.size()) +
                            " Bytes, höchstens " + std::to_string(PartieGroesse) + ").");
    const TJson baum = TLeser(text).Lesen();
    TPartie p = PartieAusBaum(baum);
    PruefenPartie(p);
    return p;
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
        if (errno == ENOENT)
            throw TPartieFehler(Dateiname(pfad) + " gibt es nicht.");
        throw DateiFehler(pfad, "kann nicht geöffnet werden", errno);
    }
    struct stat st {};
    if (::fstat(datei.fd, &st) != 0)
        throw DateiFehler(pfad, "kann nicht gelesen werden", errno);
    if (!S_ISREG(st.st_mode))
        throw TPartieFehler(Dateiname(pfad) + " ist keine gewöhnliche Datei.");
    const std::string zuGross = Dateiname(pfad) + " ist zu groß für eine Partie (höchstens " +
                                std::to_string(PartieGroesse) + " Bytes).";
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > PartieGroesse)
        throw TPartieFehler(zuGross);
    // The file may grow meanwhile: read at most one byte beyond the limit.
    std::string text(PartieGroesse + 1, '\0');
    std::size_t gelesen = 0;
    while (gelesen < text.size()) {
        const ssize_t n = ::read(datei.fd, text.data() + gelesen, text.size() - gelesen);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw DateiFehler(pfad, "kann nicht gelesen werden", errno);
        if (n == 0)
            break;
        gelesen += static_cast<std::size_t>(n);
    }
    if (gelesen > PartieGroesse)
        throw TPartieFehler(zuGross);
    text.resize(gelesen);
    return text;
}

struct TDateiZu {
    void operator()(std::FILE* f) const {
        if (f)
            std::fclose(f);
    }
};

} // namespace

void SpeichernPartie(const TPartie& partie, const std::string& pfad) {
    try {
        PruefenPartie(partie);
    } catch (const TPartieFehler& f) {
        throw TPartieFehler(Dateiname(pfad) + " wird nicht geschrieben: " + f.what());
    }
    const std::string text = PartieAlsJson(partie);
    const std::string vorlaeufig = pfad + ".tmp";
    std::unique_ptr<std::FILE, TDateiZu> f(std::fopen(vorlaeufig.c_str(), "wb"));
    if (!f)
        throw DateiFehler(pfad, "kann nicht angelegt werden", errno);
    std::error_code ec;
    if (std::fwrite(text.data(), 1, text.size(), f.get()) != text.size() ||
        std::fflush(f.get()) != 0) {
        const int fehler = errno;
        f.reset();
        std::filesystem::remove(vorlaeufig, ec);
        throw DateiFehler(pfad, "konnte nicht geschrieben werden", fehler);
    }
    if (std::fclose(f.release()) != 0) {
        const int fehler = errno;
        std::filesystem::remove(vorlaeufig, ec);
        throw DateiFehler(pfad, "konnte nicht geschrieben werden", fehler);
    }
    std::filesystem::rename(vorlaeufig, pfad, ec);
    if (ec) {
        const int fehler = ec.value();
        std::filesystem::remove(vorlaeufig, ec);
        throw DateiFehler(pfad, "konnte nicht angelegt werden", fehler);
    }
}

TPartie LadenPartie(const std::string& pfad) {
    const std::string text = LesenDatei(pfad);
    try {
        return PartieAusJson(text);
    } catch (const TPartieFehler& f) {
        throw TPartieFehler(Dateiname(pfad) + " ist fehlerhaft: " + f.what());
    }
}

// ------------------------------------------------------------ the recorder

template <class F> void TAufzeichnung::Sicher(F&& f) {
    if (!intakt_)
        return;
    try {
        intakt_ = f();
    } catch (...) {
        intakt_ = false;
    }
}

void TAufzeichnung::SetzenArt(int platz, TSpielerArt art) {
    if (platz >= 1 && platz <= SpielerZahl)
        arten_[static_cast<std::size_t>(platz - 1)] = art;
}

void TAufzeichnung::SpielBegonnen(const TStellung&) {
    partie_ = TPartie{};
    intakt_ = true;
    Sicher([&] {
        for (int n = 1; n <= SpielerZahl; ++n)
            if (SpielerAktiv[n])
                partie_.Spieler.push_back({n, Utf8AusWindows1252(SpielerNamen[n]),
                                           arten_[static_cast<std::size_t>(n - 1)]});
        return !partie_.Spieler.empty();
    });
}

void TAufzeichnung::WurfBeginnt(const TStellung& vorher) {
    Sicher([&] {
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
            return false;
        }
        TWurf w;
        w.Geworfen = vorher.WuerfelMarken();
        if (vorher.Wurf > 0)
            w.Vorher = vorher.WuerfelAugen();
        partie_.Zuege.back().Wuerfe.push_back(w);
        return true;
    });
}

void TAufzeichnung::WurfGemacht(const TStellung& nachher) {
    Sicher([&] {
        if (partie_.Zuege.empty() || partie_.Zuege.back().Wuerfe.empty())
            return false;
        partie_.Zuege.back().Wuerfe.back().Nachher = nachher.WuerfelAugen();
        return true;
    });
}

void TAufzeichnung::ZeileGebucht(const TStellung& vorher, int slot, int punkte) {
    Sicher([&] {
        if (partie_.Zuege.empty() || partie_.Zuege.back().Slot != 0 ||
            partie_.Zuege.back().Platz != vorher.Spieler || !IstBuchbar(slot))
            return false;
        partie_.Zuege.back().Slot = slot;
        partie_.Zuege.back().Punkte = punkte;
        return true;
    });
}

void TAufzeichnung::SpielBeendet() {}

} // namespace strategie
