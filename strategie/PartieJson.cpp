// The game record as JSON text and back (the format: Partie.md).
//
// The library nlohmann/json reads the text through its SAX interface and
// checks its syntax (strings with their escapes and UTF-8 included). The
// handler here adds what the format asks beyond JSON: the limits of size,
// depth, count of values and string length, whole numbers of at most nine
// digits, no name twice in an object. It notes where each value starts and
// builds a small tree, which is then read as a record; every refusal names
// its line and column.
#include "Partie.h"

#include "spiel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <unordered_set>

namespace strategie {

namespace {

constexpr const char* Kennung = "knobix-partie";

std::string Angabe(std::string_view text) {
    return "„" + std::string(text) + "“";
}

// ------------------------------------------------------------ reading JSON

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
constexpr std::size_t HoechsteTiefe = 8; // a record nests 6 deep
constexpr std::size_t HoechsteWerte = 100'000;
constexpr std::size_t HoechsteTextLaenge = 1000; // bytes of one string
constexpr std::size_t HoechsteZiffern = 9;

// The text as the library reads it, one character at a time; each step
// leaves in `stand` how far the library has read.
class TLesezeiger {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TLesezeiger(const char* p, const char** stand) : p_(p), stand_(stand) {}
    reference operator*() const { return *p_; }
    TLesezeiger& operator++() {
        *stand_ = ++p_;
        return *this;
    }
    TLesezeiger operator++(int) {
        TLesezeiger vorher = *this;
        ++*this;
        return vorher;
    }
    friend bool operator==(const TLesezeiger& a, const TLesezeiger& b) { return a.p_ == b.p_; }

private:
    const char* p_;
    const char** stand_;
};

// The handler of the library's SAX events. An event comes when the library
// has read a token; between two events lie only blanks, „,“ and „:“ (a
// number's event comes after one character more). So a value starts at the
// first other character after the end of the previous event, and where the
// library refuses the text, the last event tells what was expected there.
class TLeser {
public:
    explicit TLeser(std::string_view text) : s_(text), stand_(text.data()) {}

    TJson Lesen() {
        // The library would skip a byte order mark; the format has none.
        if (s_.starts_with("\xEF\xBB\xBF"))
            Fehler(0, "unerwartetes Zeichen");
        const char* anfang = s_.data();
        nlohmann::json::sax_parse(TLesezeiger(anfang, &stand_),
                                  TLesezeiger(anfang + s_.size(), &stand_), this);
        // The library takes a NUL byte for the end of the text.
        const std::size_t rest = NachLeerraum(ende_);
        if (rest != s_.size())
            Fehler(rest, "nach dem Ende der Daten folgt noch etwas");
        return std::move(wurzel_);
    }

    // ---- the SAX events
    bool null() {
        Einfach(TJson::TArt::Nichts);
        return true;
    }
    bool boolean(bool wahr) {
        Einfach(TJson::TArt::Wahrheit).Wahr = wahr;
        return true;
    }
    bool number_integer(std::int64_t zahl) { return Ganz(zahl); }
    bool number_unsigned(std::uint64_t zahl) { return Ganz(zahl); }
    bool number_float(double, const std::string&) {
        const std::size_t a = Anfang();
        Neu(a, TJson::TArt::Zahl);
        ZahlEnde(a); // refuses a fraction, an exponent and too many digits
        Fehler(a, "nur ganze Zahlen sind erlaubt");
    }
    bool string(std::string& text) {
        const std::size_t a = Anfang();
        TJson& w = Neu(a, TJson::TArt::Text);
        TextLaenge(a, text);
        w.Text = std::move(text);
        Gelesen(TZuletzt::Wert);
        return true;
    }
    bool binary(nlohmann::json::binary_t&) { return false; } // not in JSON text
    bool start_object(std::size_t) {
        offen_.push_back(&Neu(Anfang(), TJson::TArt::Objekt));
        Gelesen(TZuletzt::Offen);
        return true;
    }
    bool key(std::string& name) {
        TextLaenge(Anfang(), name);
        Gelesen(TZuletzt::Schluessel);
        if (Doppelt(name))
            Fehler(ende_, "der Name " + Angabe(name) + " kommt doppelt vor");
        offen_.back()->Schluessel.push_back(std::move(name));
        return true;
    }
    bool end_object() { return Schliessen(); }
    bool start_array(std::size_t) {
        offen_.push_back(&Neu(Anfang(), TJson::TArt::Liste));
        Gelesen(TZuletzt::Offen);
        return true;
    }
    bool end_array() { return Schliessen(); }
    bool parse_error(std::size_t stelle, const std::string&, const nlohmann::json::exception& e) {
        Abgelehnt(stelle, e.what());
    }

private:
    enum class TZuletzt { Nichts, Offen, Schluessel, Wert }; // the last event

    [[noreturn]] void Fehler(std::size_t stelle, const std::string& was) const {
        int zeile = 1, spalte = 1;
        for (std::size_t k = 0; k < stelle && k < s_.size(); ++k) {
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

    std::size_t NachLeerraum(std::size_t i) const {
        while (i < s_.size() && (s_[i] == ' ' || s_[i] == '\t' || s_[i] == '\n' || s_[i] == '\r'))
            ++i;
        return i;
    }

    // Where the value or name of the current event starts.
    std::size_t Anfang() const {
        std::size_t i = NachLeerraum(ende_);
        if (i < s_.size() && (s_[i] == ',' || s_[i] == ':'))
            i = NachLeerraum(i + 1);
        return i;
    }

    void Gelesen(TZuletzt was) {
        ende_ = static_cast<std::size_t>(stand_ - s_.data());
        zuletzt_ = was;
    }

    // The line and column where the value at `stelle` starts (counted on
    // from the previous value, so that a long line costs no more than a
    // short one).
    void Stelle(TJson& w, std::size_t stelle) {
        for (; gezaehlt_ < stelle; ++gezaehlt_) {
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

    void Grenzen(std::size_t stelle) {
        if (offen_.size() >= HoechsteTiefe)
            Fehler(stelle, "zu tief verschachtelt (höchstens " + std::to_string(HoechsteTiefe) +
                               " Ebenen)");
        if (++werte_ > HoechsteWerte)
            Fehler(stelle, "zu viele Werte");
    }

    // A new value starting at `stelle`, in the list or object open, or the
    // whole text's.
    TJson& Neu(std::size_t stelle, TJson::TArt art) {
        Grenzen(stelle);
        TJson* w = &wurzel_;
        if (!offen_.empty()) {
            offen_.back()->Werte.emplace_back();
            w = &offen_.back()->Werte.back();
        }
        w->Art = art;
        Stelle(*w, stelle);
        return *w;
    }

    TJson& Einfach(TJson::TArt art) {
        TJson& w = Neu(Anfang(), art);
        Gelesen(TZuletzt::Wert);
        return w;
    }

    // Whether the object open has the name already: looked up one by one in
    // a small object, through a hash set in a large one (so that a text of
    // many names takes no time that grows with their square).
    bool Doppelt(const std::string& name) {
        const std::vector<std::string>& alle = offen_.back()->Schluessel;
        constexpr std::size_t Klein = 16;
        if (alle.size() < Klein)
            return std::find(alle.begin(), alle.end(), name) != alle.end();
        std::unordered_set<std::string>& namen = namen_[offen_.size() - 1];
        if (alle.size() == Klein)
            namen = {alle.begin(), alle.end()};
        return !namen.insert(name).second;
    }

    bool Schliessen() {
        offen_.pop_back();
        Gelesen(TZuletzt::Wert);
        return true;
    }

    void TextLaenge(std::size_t stelle, const std::string& text) const {
        if (text.size() > HoechsteTextLaenge)
            Fehler(stelle, "Text länger als " + std::to_string(HoechsteTextLaenge) + " Bytes");
    }

    // The end of the number at `a`; refuses one that is not a whole number
    // of at most nine digits without a leading zero.
    std::size_t ZahlEnde(std::size_t a) const {
        const std::size_t d = a + (s_[a] == '-' ? 1 : 0);
        std::size_t e = d;
        while (e < s_.size() && s_[e] >= '0' && s_[e] <= '9')
            ++e;
        if (e - d > HoechsteZiffern)
            Fehler(d + HoechsteZiffern,
                   "Zahl mit mehr als " + std::to_string(HoechsteZiffern) + " Ziffern");
        if (e == d)
            Fehler(d, "nach „-“ fehlt die Zahl");
        if (s_[d] == '0' && e - d > 1)
            Fehler(e, "Zahl mit führender Null");
        if (e < s_.size() && (s_[e] == '.' || s_[e] == 'e' || s_[e] == 'E'))
            Fehler(e, "nur ganze Zahlen sind erlaubt");
        return e;
    }

    template <class T> bool Ganz(T zahl) {
        const std::size_t a = Anfang();
        TJson& w = Neu(a, TJson::TArt::Zahl);
        ende_ = ZahlEnde(a);
        w.Zahl = static_cast<long>(zahl); // at most nine digits: it fits
        zuletzt_ = TZuletzt::Wert;
        return true;
    }

    // The library refused the text: what was expected where it stopped.
    [[noreturn]] void Abgelehnt(std::size_t stelle, std::string_view meldung) {
        const std::size_t hier = NachLeerraum(ende_);
        const bool objekt = !offen_.empty() && offen_.back()->Art == TJson::TArt::Objekt;
        const auto zeichen = [&](std::size_t i, char c) { return i < s_.size() && s_[i] == c; };
        switch (zuletzt_) {
        case TZuletzt::Nichts:
            WertFehlt(hier, stelle, meldung);
        case TZuletzt::Offen:
            if (objekt)
                NameFehlt(hier, stelle, meldung);
            WertFehlt(hier, stelle, meldung);
        case TZuletzt::Schluessel:
            if (!zeichen(hier, ':'))
                Fehler(hier, "erwartet wird „:“");
            WertFehlt(NachLeerraum(hier + 1), stelle, meldung);
        case TZuletzt::Wert:
            break;
        }
        if (offen_.empty())
            Fehler(hier, "nach dem Ende der Daten folgt noch etwas");
        if (!zeichen(hier, ','))
            Fehler(hier, objekt ? "erwartet wird „,“ oder „}“" : "erwartet wird „,“ oder „]“");
        if (objekt)
            NameFehlt(NachLeerraum(hier + 1), stelle, meldung);
        WertFehlt(NachLeerraum(hier + 1), stelle, meldung);
    }

    [[noreturn]] void NameFehlt(std::size_t a, std::size_t stelle, std::string_view meldung) {
        if (a < s_.size() && s_[a] == '"')
            TextFehler(stelle, meldung);
        Fehler(a, "erwartet wird ein Name in Anführungszeichen");
    }

    [[noreturn]] void WertFehlt(std::size_t a, std::size_t stelle, std::string_view meldung) {
        Grenzen(a);
        if (a >= s_.size())
            Fehler(a, "die Daten enden mitten in einem Wert");
        if (s_[a] == '"')
            TextFehler(stelle, meldung);
        if (s_[a] == '-' || (s_[a] >= '0' && s_[a] <= '9'))
            ZahlEnde(a);
        Fehler(a, "unerwartetes Zeichen");
    }

    // A string the library refused at `stelle` (one past the character it
    // stopped at), in German.
    [[noreturn]] void TextFehler(std::size_t stelle, std::string_view meldung) const {
        const std::size_t p = std::min(stelle > 0 ? stelle - 1 : 0, s_.size());
        meldung = meldung.substr(0, meldung.find("; last read")); // not what the text holds
        const auto steht = [&](std::string_view englisch) {
            return meldung.find(englisch) != std::string_view::npos;
        };
        // a surrogate is refused when its four digits have been read
        if (steht("must follow U+D800"))
            Fehler(std::min(stelle, s_.size()), "ein einzelnes zweites Ersatzzeichen (Surrogat)");
        if (steht("must be followed by U+DC00")) {
            // after the second escape when there is one, else where it is missing
            std::size_t q = stelle;
            if (stelle < 6 || s_.substr(stelle - 6, 2) != "\\u")
                q = stelle >= 2 && s_[stelle - 2] == '\\' ? stelle - 2 : stelle - 1;
            Fehler(q, "dem ersten Ersatzzeichen (Surrogat) fehlt das zweite");
        }
        if (steht("ill-formed UTF-8"))
            Fehler(ZeichenAnfang(p), "kein gültiges UTF-8");
        if (p == s_.size())
            Fehler(p, "die Daten enden mitten in einem Text");
        if (steht("control character"))
            Fehler(p, "Steuerzeichen in einem Text");
        if (steht("4 hex digits"))
            Fehler(p, "„\\u“ braucht vier hexadezimale Ziffern");
        if (steht("after backslash"))
            Fehler(p, "unbekannte Escape-Sequenz „\\" + std::string(1, s_[p]) + "“");
        Fehler(p, "ungültiger Text");
    }

    // Where the UTF-8 sequence that byte p breaks starts: at an unfinished
    // sequence just before it, else at p.
    std::size_t ZeichenAnfang(std::size_t p) const {
        for (std::size_t j = p; j > 0 && p - j < 3;) {
            const auto b = static_cast<unsigned char>(s_[--j]);
            if (b < 0x80)
                break;
            if (b >= 0xC0) {
                const std::size_t laenge = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
                return p - j < laenge ? j : p;
            }
        }
        return p;
    }

    std::string_view s_;
    const char* stand_;    // how far the library has read
    std::size_t ende_ = 0; // where the last event's token ends
    TZuletzt zuletzt_ = TZuletzt::Nichts;
    TJson wurzel_;
    std::vector<TJson*> offen_;                                        // the lists and objects open
    std::array<std::unordered_set<std::string>, HoechsteTiefe> namen_; // of a large object open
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
    const TObjekt obj(o, {"platz", "name", "art"}, {"zurueckgenommen"});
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
    const std::optional<TSpielerArt> gefunden = ArtAusSchluessel(art.Wert.Text);
    if (!gefunden)
        Falsch(art, "unbekannte Art " + Angabe(art.Wert.Text) +
                        " (bekannt sind mensch, leicht, mittel, stark und sieger)");
    t.Art = *gefunden;
    if (obj.Hat("zurueckgenommen"))
        t.Zurueckgenommen = Zahl(obj["zurueckgenommen"], 0, 999'999'999);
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
    // another program's file, or a later rule set's, is named by its format
    if (format && format->Art == TJson::TArt::Text && format->Text != Kennung)
        throw TPartieFehler("Das ist keine Knobix-Partie: die Datei hat das Format „" +
                            format->Text + "“, dieses Programm liest nur das Format „" + Kennung +
                            "“.");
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

// A string as JSON; the library escapes it. Bytes that are not UTF-8 (a
// record with such a name breaks the rules) become U+FFFD.
std::string JsonText(std::string_view text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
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
             ", \"name\": " + JsonText(t.Name) + ", \"art\": \"" + ArtSchluessel(t.Art) + "\"" +
             (t.Zurueckgenommen > 0 ? ", \"zurueckgenommen\": " + std::to_string(t.Zurueckgenommen)
                                    : std::string()) +
             "}";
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

} // namespace strategie
