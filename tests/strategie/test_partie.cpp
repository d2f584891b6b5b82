// The game record: built by the recorder from games played through the game
// core, written to JSON and read back unchanged, and every kind of broken or
// hostile file refused with a German message.
#include "Auswertung.h"
#include "Beratung.h"
#include "Kodierung.h"
#include "Mitschrift.h"
#include "Partie.h"
#include "Partien.h"
#include "ablauf.h"
#include "spielstand.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace strategie;

namespace {

// Finds teil anywhere in text. An empty teil always matches, so each expected fragment below has
// to be non-empty to test anything.
bool Enthaelt(const std::string& text, const std::string& teil) {
    return text.find(teil) != std::string::npos;
}

// The message a broken text is refused with ("" when it is not refused).
std::string Ablehnung(const std::string& text) {
    // Only TPartieFehler is caught and turned into its message. Any other exception leaves the
    // test as an error, and a text that parses is thrown away and reported as "".
    try {
        PartieAusJson(text);
    } catch (const TPartieFehler& f) {
        return f.what();
    }
    return "";
}

// Replaces only the first occurrence of alt. When alt is missing, the case is marked failed and
// the text comes back unchanged, so a mistyped pattern cannot quietly test the unbroken record.
std::string Ersetzt(std::string text, const std::string& alt, const std::string& neu) {
    const std::size_t i = text.find(alt);
    EXPECT_NE(i, std::string::npos) << alt;
    if (i != std::string::npos)
        text.replace(i, alt.size(), neu);
    return text;
}

// ------------------------------------------------------------ JSON

TEST(Partie, JsonHinUndZurueck) {
    TPartieSpieler spieler(nullptr, 17);
    std::vector<TPartie> partien;
    // One finished random game for each number of players from one to four, at indices 0 to 3.
    for (std::size_t n = 1; n <= 4; ++n)
        partien.push_back(spieler.Spielen(std::vector<TSpielweise>(n, TSpielweise::Zufall)));
    // cut after a booking, and after each throw of a turn
    for (int wuerfe : {0, 1, 2, 3})
        partien.push_back(
            spieler.Spielen({TSpielweise::Gierig, TSpielweise::Zufall}, {}, 7, wuerfe));
    // Index 8, cut with a last argument of 0. Indices 4 to 7 are the cut games with 0 to 3 throws
    // of the open turn.
    partien.push_back(spieler.Spielen({TSpielweise::Zufall}, {}, 0));
    // A name with a quote, a backslash, multibyte UTF-8 letters and a slash, so the writer must
    // escape and encode it and the reader must undo both.
    partien[1].Spieler[0].Name = "J\"ü\\rgen € / ß";
    // Two seats get kinds they were not played as, so those kinds also pass through writing and
    // reading.
    partien[2].Spieler[1].Art = TSpielerArt::Mittel;
    partien[3].Spieler[3].Art = TSpielerArt::Sieger;
    // Each record must pass the rule check, encode to valid text, come back equal from the JSON
    // text, and come back equal through a file.
    for (const TPartie& p : partien) {
        ASSERT_NO_THROW(PruefenPartie(p));
        const std::string json = PartieAlsJson(p);
        EXPECT_EQ(KodierungsFehler(json), "");
        EXPECT_EQ(PartieAusJson(json), p) << json;
        SpeichernPartie(p, "partie.json");
        EXPECT_EQ(LadenPartie("partie.json"), p);
        // After a successful save, no "partie.json.tmp" is left next to the target.
        EXPECT_FALSE(std::filesystem::exists("partie.json.tmp"));
    }
    EXPECT_TRUE(Beendet(partien[0]));
    // Index 5 was cut after the first throw of an open turn, so it is not finished.
    EXPECT_FALSE(Beendet(partien[5]));
    // the moves a player took back: written only when there are any, so a
    // game without reads as in older records
    EXPECT_FALSE(Enthaelt(PartieAlsJson(partien[3]), "zurueckgenommen"));
    // Index 3 is the four-player game, so seat index 2 exists. The count then shows up under its
    // key and survives a round trip.
    partien[3].Spieler[2].Zurueckgenommen = 3;
    EXPECT_TRUE(Enthaelt(PartieAlsJson(partien[3]), "\"zurueckgenommen\": 3"));
    EXPECT_EQ(PartieAusJson(PartieAlsJson(partien[3])), partien[3]);
}

// A record of one player and two turns, each piece easy to break.
const std::string Gut =
    R"({"format": "knobix-partie", "version": 1,
 "spieler": [{"platz": 1, "name": "Anna", "art": "mensch"}],
 "zuege": [
  {"platz": 1, "durchgang": 1, "wuerfe": [{"werfen": [1, 2, 3, 4, 5, 6], "augen": [6, 6, 6, 1, 2, 3]},
    {"werfen": [4, 5, 6], "augen": [6, 6, 6, 6, 2, 5]}], "zeile": 6, "punkte": 24},
  {"platz": 1, "durchgang": 2, "wuerfe": [{"werfen": [1, 2, 3, 4, 5, 6], "augen": [1, 1, 2, 2, 3, 3]}], "zeile": 21, "punkte": 12}
 ]})";

// Every kind of seat under its key, both ways; the keys of older records
// read as before.
TEST(Partie, ArtenHinUndZurueck) {
    for (const auto& [art, schluessel] :
         std::vector<std::pair<TSpielerArt, std::string>>{{TSpielerArt::Mensch, "mensch"},
                                                          {TSpielerArt::Leicht, "leicht"},
                                                          {TSpielerArt::Mittel, "mittel"},
                                                          {TSpielerArt::Stark, "stark"},
                                                          {TSpielerArt::Sieger, "sieger"}}) {
        // In Gut the only "mensch" is the seat's kind, so this swaps in each key and checks that
        // reading maps it to the kind.
        const std::string json = Ersetzt(Gut, "\"mensch\"", "\"" + schluessel + "\"");
        EXPECT_EQ(PartieAusJson(json).Spieler[0].Art, art) << schluessel;
        // The other way round: a record given the kind must write exactly this key.
        TPartie p = PartieAusJson(Gut);
        p.Spieler[0].Art = art;
        EXPECT_TRUE(Enthaelt(PartieAlsJson(p), "\"art\": \"" + schluessel + "\"")) << schluessel;
    }
}

TEST(Partie, FeindlichesJsonWirdAbgelehnt) {
    // Gut itself must be accepted; otherwise every refusal below would prove nothing.
    ASSERT_EQ(Ablehnung(Gut), "");
    // Forty nested lists, far past the eight levels allowed (see JsonLeserNenntFehlerUndStelle).
    const std::string tief = std::string(40, '[') + std::string(40, ']');
    // Each case holds a broken text and one fragment its message must contain. The
    // "knobix-tabelle" text appears twice so that two fragments of one message are checked.
    const struct {
        std::string text;
        const char* meldung;
    } faelle[] = {
        // values against the rules of the game
        {Ersetzt(Gut, "[6, 6, 6, 1, 2, 3]", "[6, 6, 7, 1, 2, 3]"), "von 1 bis 6, nicht 7"},
        {Ersetzt(Gut, "\"punkte\": 24", "\"punkte\": 18"), "geben in Zeile 6 24 Punkte, nicht 18"},
        {Ersetzt(Gut, "\"zeile\": 21, \"punkte\": 12", "\"zeile\": 6, \"punkte\": 0"),
         "die Zeile 6 ist schon gebucht"},
        {Ersetzt(Gut, "\"zeile\": 21", "\"zeile\": 7"), "keine Zeile, die man buchen kann"},
        {Ersetzt(Gut, "\"durchgang\": 2", "\"durchgang\": 3"),
         "erwartet wird Durchgang 2, Platz 1"},
        {Ersetzt(Gut, "\"durchgang\": 2", "\"durchgang\": 21"), "von 1 bis 20, nicht 21"},
        {Ersetzt(Gut, "\"platz\": 1, \"durchgang\": 2", "\"platz\": 2, \"durchgang\": 2"),
         "erwartet wird Durchgang 2, Platz 1"},
        {Ersetzt(Gut, "[1, 2, 3, 4, 5, 6], \"augen\": [6", "[1, 2, 3], \"augen\": [6"),
         "wirft alle sechs Würfel"},
        {Ersetzt(Gut, "[6, 6, 6, 6, 2, 5]", "[5, 6, 6, 6, 2, 5]"),
         "Würfel 1 wurde nicht geworfen und zeigt doch andere Augen"},
        {Ersetzt(Gut, "\"werfen\": [4, 5, 6]", "\"werfen\": [5, 4, 6]"), "aufsteigend"},
        {Ersetzt(Gut, "\"werfen\": [4, 5, 6]", "\"werfen\": []"), "0 Einträge statt 1 bis 6"},
        {Ersetzt(Gut, "[1, 1, 2, 2, 3, 3]}]",
                 "[1, 1, 2, 2, 3, 3]}, {\"werfen\": [1], \"augen\": [2, 1, 2, 2, 3, 3]}, "
                 "{\"werfen\": [1], \"augen\": [3, 1, 2, 2, 3, 3]}, "
                 "{\"werfen\": [1], \"augen\": [4, 1, 2, 2, 3, 3]}]"),
         "4 Einträge statt 1 bis 3"},
        {Ersetzt(Gut, ", \"zeile\": 6, \"punkte\": 24", ""), "es fehlt die gebuchte Zeile"},
        {Ersetzt(Gut, ", \"punkte\": 24", ""), "„zeile“ und „punkte“ stehen nur zusammen"},
        // players
        {Ersetzt(Gut, "\"art\": \"mensch\"", "\"art\": \"gott\""), "unbekannte Art „gott“"},
        {Ersetzt(Gut, "\"art\": \"mensch\"", "\"art\": \"mensch\", \"zurueckgenommen\": -1"),
         "von 0 bis 999999999, nicht -1"},
        {Ersetzt(Gut, "\"art\": \"mensch\"", "\"art\": \"stark\", \"zurueckgenommen\": 2"),
         "2 zurückgenommene Züge; nur ein Mensch nimmt Züge zurück"},
        {Ersetzt(Gut, "\"Anna\"", "\"\""), "der Name ist leer"},
        {Ersetzt(Gut, "\"Anna\"", "\"An\\u0001na\""), "Steuerzeichen"},
        {Ersetzt(Gut, "\"Anna\"", "\"An\\u4e2dna\""), "nicht darstellen"},
        {Ersetzt(Gut, "\"Anna\"", "\"" + std::string(61, 'a') + "\""), "länger als 60 Zeichen"},
        {Ersetzt(Gut, "\"Anna\"", "\"An\xC3na\""), "kein gültiges UTF-8"},
        {Ersetzt(Gut, "\"Anna\"", "\"An\\ud800na\""), "Ersatzzeichen"},
        {Ersetzt(Gut, "[{\"platz\": 1, \"name\"",
                 "[{\"platz\": 1, \"name\": \"Bo\", \"art\": \"stark\"}, {\"platz\": 1, \"name\""),
         "nach ihrem Platz geordnet"},
        {Ersetzt(Gut, "\"spieler\": [{\"platz\": 1, \"name\": \"Anna\", \"art\": \"mensch\"}]",
                 "\"spieler\": []"),
         "0 Einträge statt 1 bis 4"},
        // the shape of the file
        {Ersetzt(Gut, "\"version\": 1", "\"version\": 2"),
         "Format 2; dieses Programm liest nur das Format 1"},
        {Ersetzt(Gut, "\"knobix-partie\"", "\"knobix-tabelle\""), "keine Knobix-Partie"},
        // another kind of file is named by the format it gives
        {Ersetzt(Gut, "\"knobix-partie\"", "\"knobix-tabelle\""), "das Format „knobix-tabelle“"},
        {"[]", "(Partie): erwartet wird ein Objekt, gefunden eine Liste"},
        {Ersetzt(Gut, "\"art\": \"mensch\"", "\"art\": \"mensch\", \"farbe\": \"rot\""),
         "unbekannter Eintrag „farbe“"},
        {Ersetzt(Gut, ", \"art\": \"mensch\"", ""), "es fehlt der Eintrag „art“"},
        {Ersetzt(Gut, "\"version\": 1", "\"version\": 1, \"version\": 1"), "kommt doppelt vor"},
        {Ersetzt(Gut, "{\"platz\": 1, \"name\"", "{\"platz\": \"1\", \"name\""),
         "erwartet wird eine Zahl, gefunden ein Text"},
        {Ersetzt(Gut, "\"zeile\": 21", "\"zeile\": 99999999999999999999"), "mehr als 9 Ziffern"},
        {Ersetzt(Gut, "\"zeile\": 21", "\"zeile\": 21.0"), "nur ganze Zahlen"},
        {Ersetzt(Gut, "\"zeile\": 21", "\"zeile\": 2e1"), "nur ganze Zahlen"},
        {Ersetzt(Gut, "\"zeile\": 21", "\"zeile\": 021"), "führender Null"},
        {Ersetzt(Gut, "\"zeile\": 21", "\"zeile\": -21"), "von 1 bis 22, nicht -21"},
        {Ersetzt(Gut, "\"Anna\"", tief), "zu tief verschachtelt"},
        {Ersetzt(Gut, "\"Anna\"", "\"An\tna\""), "Steuerzeichen in einem Text"},
        {Ersetzt(Gut, "\"Anna\"", "\"An\\xna\""), "unbekannte Escape-Sequenz"},
        {Gut.substr(0, Gut.size() / 2), "kein gültiges JSON"},
        {Gut.substr(0, Gut.size() - 1), "erwartet wird „,“ oder „}“"},
        {Gut + "x", "nach dem Ende der Daten folgt noch etwas"},
        {"", "die Daten enden mitten in einem Wert"},
        {"\xEF\xBB\xBF" + Gut, "unerwartetes Zeichen"},
        {std::string(PartieGroesse + 1, ' '), "zu groß"},
    };
    // Besides containing the fragment, the message itself has to be valid text, since it carries
    // umlauts and German quotation marks.
    for (const auto& f : faelle) {
        const std::string m = Ablehnung(f.text);
        EXPECT_TRUE(Enthaelt(m, f.meldung)) << "erwartet: " << f.meldung << "\nbekommen: " << m;
        EXPECT_EQ(KodierungsFehler(m), "") << m;
    }
    // a message names the place in the text
    EXPECT_TRUE(Enthaelt(Ablehnung(Ersetzt(Gut, "\"zeile\": 21", "\"zeile\": 23")),
                         "Zeile 6, Spalte 114 (Partie.zuege[1].zeile): erwartet wird eine Zahl "
                         "von 1 bis 22, nicht 23."));
    // a hundred thousand values are all a file may hold
    std::string viele = "[0";
    // "[0" plus 100,000 times ",0" gives 100,001 numbers inside the list, one over the limit
    // before the list itself is counted.
    for (int i = 0; i < 100'000; ++i)
        viele += ",0";
    EXPECT_TRUE(Enthaelt(Ablehnung(viele + "]"), "zu viele Werte"));
}

// The syntax of the text is checked by the JSON library; what the format
// adds (whole numbers of at most nine digits, the limits, no name twice) and
// the words and place of each refusal are the reader's own. Where the library
// stops on its own terms (a NUL byte taken for the end, a byte order mark
// skipped, a number that is not whole, a bad escape) the reader still names
// the fault and its place.
TEST(Partie, JsonLeserNenntFehlerUndStelle) {
    // The same record as Gut on a single line with no blanks, so a column number locates a value
    // exactly.
    const std::string kompakt =
        R"({"format":"knobix-partie","version":1,)"
        R"("spieler":[{"platz":1,"name":"Anna","art":"mensch"}],"zuege":[)"
        R"({"platz":1,"durchgang":1,"wuerfe":[{"werfen":[1,2,3,4,5,6],)"
        R"("augen":[6,6,6,1,2,3]},{"werfen":[4,5,6],"augen":[6,6,6,6,2,5]}],)"
        R"("zeile":6,"punkte":24},{"platz":1,"durchgang":2,"wuerfe":[{"werfen":)"
        R"([1,2,3,4,5,6],"augen":[1,1,2,2,3,3]}],"zeile":21,"punkte":12}]})";
    // Wraps innen in n opening and n closing brackets. For example, liste(2, "1") is "[[1]]".
    const auto liste = [](int n, const std::string& innen) {
        return std::string(static_cast<std::size_t>(n), '[') + innen +
               std::string(static_cast<std::size_t>(n), ']');
    };
    // "0" plus 99,998 times ",0" gives 99,999 numbers. Inside one list that makes 100,000 values,
    // exactly the limit.
    std::string nullen = "0";
    for (int i = 1; i < 99'999; ++i)
        nullen += ",0";
    // The refusal a text gets once it passes every syntax limit and fails only because it is not
    // an object. It marks the "just kept" side of each limit.
    const std::string keinObjekt = "Zeile 1, Spalte 1 (Partie): erwartet wird ein Objekt, gefunden "
                                   "eine Liste.";
    // Common start of every syntax refusal; each case adds line, column and words.
    const std::string json = "kein gültiges JSON (Zeile ";
    // An empty meldung means the text must be read without a refusal.
    const struct {
        std::string text;
        std::string meldung; // "" : read
    } faelle[] = {
        // read as before: no blanks, other blanks, escapes
        {kompakt, ""},
        {Ersetzt(Gut, "\n", "\r\n\t"), ""},
        {Ersetzt(Gut, "\"Anna\"", "\"\\u0041nna\""), ""},
        // a value's place, also right after a number
        {Ersetzt(kompakt, "\"zeile\":21", "\"zeile\":23"),
         "Zeile 1, Spalte 339 (Partie.zuege[1].zeile): erwartet wird eine Zahl von 1 bis 22, "
         "nicht 23."},
        {Ersetzt(kompakt, "[6,6,6,1,2,3]", "[6,6,6,1,2,7]"),
         "Zeile 1, Spalte 179 (Partie.zuege[0].wuerfe[0].augen[5]): erwartet wird eine Zahl von 1 "
         "bis 6, nicht 7."},
        // what the library would take
        {Gut + std::string(1, '\0'),
         json + "7, Spalte 4): nach dem Ende der Daten folgt noch etwas."},
        {Ersetzt(Gut, "\"zuege\"", std::string("\0\"zuege\"", 8)),
         json + "3, Spalte 2): erwartet wird ein Name in Anführungszeichen."},
        {"\xEF\xBB\xBF" + Gut, json + "1, Spalte 1): unerwartetes Zeichen."},
        {"[1234567890]", json + "1, Spalte 11): Zahl mit mehr als 9 Ziffern."},
        {"[123456789012345678901234]", json + "1, Spalte 11): Zahl mit mehr als 9 Ziffern."},
        {"[1.5]", json + "1, Spalte 3): nur ganze Zahlen sind erlaubt."},
        {"[1E+5]", json + "1, Spalte 3): nur ganze Zahlen sind erlaubt."},
        {"[1.]", json + "1, Spalte 3): nur ganze Zahlen sind erlaubt."},
        {"[-01]", json + "1, Spalte 5): Zahl mit führender Null."},
        {"[-]", json + "1, Spalte 3): nach „-“ fehlt die Zahl."},
        {R"({"a":1,"\u0061":2})", json + "1, Spalte 16): der Name „a“ kommt doppelt vor."},
        // the library's refusals in the reader's words
        {"[1,]", json + "1, Spalte 4): unerwartetes Zeichen."},
        {R"({"a":1,})", json + "1, Spalte 8): erwartet wird ein Name in Anführungszeichen."},
        {R"({"a" 1})", json + "1, Spalte 6): erwartet wird „:“."},
        {"[1 2]", json + "1, Spalte 4): erwartet wird „,“ oder „]“."},
        {R"({"a":1 "b":2})", json + "1, Spalte 8): erwartet wird „,“ oder „}“."},
        {" \n ", json + "2, Spalte 2): die Daten enden mitten in einem Wert."},
        {R"({"a":)", json + "1, Spalte 6): die Daten enden mitten in einem Wert."},
        {"1x", json + "1, Spalte 2): nach dem Ende der Daten folgt noch etwas."},
        {"{}}", json + "1, Spalte 3): nach dem Ende der Daten folgt noch etwas."},
        {"/*c*/{}", json + "1, Spalte 1): unerwartetes Zeichen."},
        {"\"abc", json + "1, Spalte 5): die Daten enden mitten in einem Text."},
        {R"(["\u00g0"])", json + "1, Spalte 7): „\\u“ braucht vier hexadezimale Ziffern."},
        {R"(["\udc00"])", json + "1, Spalte 9): ein einzelnes zweites Ersatzzeichen (Surrogat)."},
        {R"(["\ud800"])",
         json + "1, Spalte 9): dem ersten Ersatzzeichen (Surrogat) fehlt das zweite."},
        {R"(["\ud800)",
         json + "1, Spalte 9): dem ersten Ersatzzeichen (Surrogat) fehlt das zweite."},
        {R"(["\ud800\u0041"])",
         json + "1, Spalte 15): dem ersten Ersatzzeichen (Surrogat) fehlt das zweite."},
        {"[\"a\tb\"]", json + "1, Spalte 4): Steuerzeichen in einem Text."},
        {R"(["\q"])", json + "1, Spalte 4): unbekannte Escape-Sequenz „\\q“."},
        {"[\"\xC3\"]", json + "1, Spalte 3): kein gültiges UTF-8."},
        {"\"\xC3", json + "1, Spalte 2): kein gültiges UTF-8."},
        {"[\"\xE0\x80\x80\"]", json + "1, Spalte 3): kein gültiges UTF-8."},
        {"[\"\xED\xA0\x80\"]", json + "1, Spalte 3): kein gültiges UTF-8."},
        // the limits, each just kept and just broken
        {liste(8, ""), keinObjekt},
        {liste(9, ""), json + "1, Spalte 9): zu tief verschachtelt (höchstens 8 Ebenen)."},
        {liste(8, "1"), json + "1, Spalte 9): zu tief verschachtelt (höchstens 8 Ebenen)."},
        {std::string(8, '[') + "x",
         json + "1, Spalte 9): zu tief verschachtelt (höchstens 8 Ebenen)."},
        {"[" + nullen + "]", keinObjekt},
        {"[" + nullen + ",0]", json + "1, Spalte 200000): zu viele Werte."},
        {"[\"" + std::string(1000, 'x') + "\"]", keinObjekt},
        {"[\"" + std::string(1001, 'x') + "\"]",
         json + "1, Spalte 2): Text länger als 1000 Bytes."},
        {"{\"" + std::string(1001, 'x') + "\":1}",
         json + "1, Spalte 2): Text länger als 1000 Bytes."},
    };
    // Compares the whole message. The case is shown cut to 80 characters, because some texts are
    // huge.
    for (const auto& f : faelle)
        EXPECT_EQ(Ablehnung(f.text), f.meldung) << f.text.substr(0, 80);
}

// Files are created in the working directory. A 64u << 20 file is 67,108,864 bytes and stays
// sparse, so the size refusal costs no disk.
TEST(Partie, FeindlicheDateienWerdenAbgelehnt) {
    std::ofstream("gut.json") << Gut;
    ASSERT_NO_THROW(LadenPartie("gut.json"));
    // A named pipe: it exists but is not an ordinary file, like the directory and /dev/zero below.
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    std::filesystem::create_directory("ordner");
    { std::ofstream gross("gross.json"); }
    std::filesystem::resize_file("gross.json", 64u << 20); // sparse
    const struct {
        const char* pfad;
        const char* meldung;
    } faelle[] = {
        {"fehlt.json", "Die Partiedatei „fehlt.json“ gibt es nicht."},
        {"fifo", "ist keine gewöhnliche Datei"},
        {"ordner", "ist keine gewöhnliche Datei"},
        {"/dev/zero", "ist keine gewöhnliche Datei"},
        {"gross.json", "ist zu groß für eine Partie"},
    };
    // Every path must be refused with TPartieFehler. A load that succeeds is a failure, and any
    // other exception ends the test as an error.
    for (const auto& f : faelle) {
        try {
            LadenPartie(f.pfad);
            ADD_FAILURE() << f.pfad << " angenommen";
        } catch (const TPartieFehler& e) {
            EXPECT_TRUE(Enthaelt(e.what(), f.meldung)) << e.what();
        }
    }
    // a record that breaks the rules is not written
    TPartie p = LadenPartie("gut.json");
    p.Zuege[0].Punkte = 7;
    EXPECT_THROW(SpeichernPartie(p, "falsch.json"), TPartieFehler);
    EXPECT_FALSE(std::filesystem::exists("falsch.json"));
    try {
        // The parent directory "ordner/fehlt" does not exist, so the file cannot be created and
        // the message has to say so.
        SpeichernPartie(LadenPartie("gut.json"), "ordner/fehlt/p.json");
        ADD_FAILURE() << "in einen fehlenden Ordner geschrieben";
    } catch (const TPartieFehler& e) {
        EXPECT_TRUE(Enthaelt(e.what(), "kann nicht angelegt werden")) << e.what();
    }
}

// ------------------------------------------------------------ the recorder

class Aufzeichnung : public TMitschrift<::testing::Test> {
protected:
    Aufzeichnung() : TMitschrift(4711u, 99u) {}

    // One decision with the clicks of a player: some dice thrown again, or a
    // row booked, at times after choosing another row first.
    void Entscheiden(const TWertTabelle* tabelle) {
        // With a table, the advised move is played: book the best row, or toggle each die the best
        // keep marks for throwing and throw. The Werfen flags are 0-based, while UmschaltenWuerfel
        // takes 1 to WuerfelZahl.
        const TStellung s = AktuelleStellung();
        if (tabelle) {
            const TBeratung b = Beraten(*tabelle, s);
            ASSERT_TRUE(b.Gueltig);
            if (b.BuchenBesser) {
                WaehlenZeile(b.Zeilen.front().Slot);
                NaechsterClick();
            } else {
                for (int i = 0; i < WuerfelZahl; ++i)
                    if (b.Behalten.front().Werfen[static_cast<std::size_t>(i)])
                        UmschaltenWuerfel(i + 1);
                wuerfelnClick();
            }
            return;
        }
        // Free rows are the bookable slots whose bit in Gebucht is clear. For example, with bit 6
        // set, slot 6 is left out. While a player is in turn at least one row is free, so frei is
        // not empty.
        std::vector<int> frei;
        for (int slot = 1; slot <= 22; ++slot)
            if (IstBuchbar(slot) && ((s.Gebucht >> slot) & 1) == 0)
                frei.push_back(slot);
        const int slot = frei[static_cast<std::size_t>(Zahl(0, static_cast<int>(frei.size()) - 1))];
        // Sometimes the first free row is chosen first and then replaced by slot. This covers the
        // recorder handling a changed choice before the booking.
        if (Zahl(0, 3) == 0)
            WaehlenZeile(frei.front()); // chosen, then thought better of
        // After the third throw only booking is left; before that, booking happens at random.
        if (s.Wurf == 3 || Zahl(0, 2) == 0) {
            WaehlenZeile(slot);
            NaechsterClick();
            return;
        }
        for (int i = 1; i <= WuerfelZahl; ++i)
            if (Zahl(0, 1) == 0)
                UmschaltenWuerfel(i);
        // The random toggles may leave nothing to throw. Toggling one more die makes the throw
        // possible again.
        if (!AktuelleStellung().WerfenMoeglich)
            UmschaltenWuerfel(Zahl(1, WuerfelZahl));
        wuerfelnClick();
    }

    // Plays decisions until nobody is in turn. The cap of 1000 steps ends a game that would
    // otherwise never finish, and only seat 3 gets the table.
    void Spielen(const TWertTabelle* stark) {
        for (int schritte = 0; AktuelleStellung().ImZug; ++schritte) {
            ASSERT_LT(schritte, 1000);
            Entscheiden(AktuelleStellung().Spieler == 3 ? stark : nullptr);
        }
    }
};

// A booking taken back through the game core: the record drops the turn
// "Nächster Zug" opened and clears the booking, counts the move, and stays a
// game the rules accept; a copy of another game, or none, is refused.
TEST_F(Aufzeichnung, ZurueckgenommeneBuchung) {
    // Seats with an empty name take no part, so this game has two players.
    fenster.Namen = {{"Anna", "Bert", "", ""}};
    NeuesSpiel();
    // A default-constructed state belongs to no game and must be refused.
    EXPECT_FALSE(WiederherstellenSpielstand(TSpielstand{}));
    // Die 2 is thrown again, then Chance is chosen but not yet booked. The saved state and
    // position capture the turn just before the booking.
    UmschaltenWuerfel(2);
    wuerfelnClick();
    WaehlenZeile(Slot::Chance);
    const TSpielstand vorBuchung = SichernSpielstand();
    const TStellung vorher = AktuelleStellung();
    // Booking also opens the next turn, so the record now holds two turns.
    NaechsterClick();
    ASSERT_EQ(aufzeichnung.Partie().Zuege.size(), 2u);
    // Restoring drops the opened turn and clears the booking (slot 0), but keeps both throws. The
    // take-back is counted only for seat 1.
    ASSERT_TRUE(WiederherstellenSpielstand(vorBuchung));
    EXPECT_EQ(AktuelleStellung(), vorher);
    const TPartie& p = aufzeichnung.Partie();
    EXPECT_TRUE(aufzeichnung.Intakt());
    ASSERT_EQ(p.Zuege.size(), 1u);
    EXPECT_EQ(p.Zuege[0].Slot, 0);
    EXPECT_EQ(p.Zuege[0].Wuerfe.size(), 2u);
    EXPECT_EQ(p.Spieler[0].Zurueckgenommen, 1);
    EXPECT_EQ(p.Spieler[1].Zurueckgenommen, 0);
    EXPECT_NO_THROW(PruefenPartie(p));
    // booked anew, and the game goes on
    WaehlenZeile(Slot::Einsen);
    NaechsterClick();
    EXPECT_EQ(p.Zuege[0].Slot, Slot::Einsen);
    EXPECT_NO_THROW(PruefenPartie(p));
    // a copy of the game before is no copy of this one
    NeuesSpiel();
    const TStellung neu = AktuelleStellung();
    EXPECT_FALSE(WiederherstellenSpielstand(vorBuchung));
    EXPECT_EQ(AktuelleStellung(), neu);
}

TEST_F(Aufzeichnung, ZeichnetDiePartieDesSpielkernsAuf) {
    // the whole game's table, when KNOBIX_TABELLE names it, plays seat 3 optimally
    std::optional<TWertTabelle> tabelle;
    // Without KNOBIX_TABELLE, seat 3 also plays randomly, and the evaluation at the end is
    // skipped.
    if (const char* pfad = std::getenv("KNOBIX_TABELLE"))
        tabelle.emplace(Laden(pfad));
    aufzeichnung.SetzenArt(3, TSpielerArt::Stark);
    // The window supplies the name with the single byte 0xFC, while the record is expected to hold
    // "Jürgen". Seats 2 and 4 stay empty and take no part.
    fenster.Namen = {{"J\xFCrgen", "", "Computer", ""}};
    NeuesSpiel();

    // during the game: a valid record whose last turn has no booking yet
    for (int k = 0; k < 7; ++k)
        Entscheiden(nullptr);
    EXPECT_TRUE(aufzeichnung.Intakt());
    EXPECT_NO_THROW(PruefenPartie(aufzeichnung.Partie()));

    // a new game starts a new record
    NeuesSpiel();
    // A fresh record holds only the turn that has just been opened.
    EXPECT_TRUE(aufzeichnung.Partie().Zuege.size() == 1);
    Spielen(tabelle ? &*tabelle : nullptr);

    const TPartie& p = aufzeichnung.Partie();
    EXPECT_TRUE(aufzeichnung.Intakt());
    ASSERT_NO_THROW(PruefenPartie(p));
    ASSERT_EQ(p.Spieler.size(), 2u);
    EXPECT_EQ(p.Spieler[0], (TTeilnehmer{1, "Jürgen", TSpielerArt::Mensch}));
    EXPECT_EQ(p.Spieler[1], (TTeilnehmer{3, "Computer", TSpielerArt::Stark}));
    EXPECT_TRUE(Beendet(p));
    for (const TTeilnehmer& t : p.Spieler)
        EXPECT_EQ(Endstand(p, t.Platz), Spielblock[t.Platz][Slot::Gesamt].Wert);
    int wuerfe = 0;
    for (const TPartieZug& z : p.Zuege)
        wuerfe += static_cast<int>(z.Wuerfe.size());
    // Two players with 20 rounds each make 40 turns and at least 40 throws. More than 60 needs at
    // least 21 throws beyond the first of a turn.
    EXPECT_GT(wuerfe, 60); // some turns with more than one throw
    EXPECT_EQ(PartieAusJson(PartieAlsJson(p)), p);

    if (tabelle) {
        // The random seat loses value somewhere, while the seat played from the table makes no
        // mistake. For each seat, start value plus luck minus mistakes equals the final score to
        // within 1e-9.
        const TAuswertung a = AuswertenPartie(p, *tabelle);
        EXPECT_GT(a.Spieler[0].Fehler, 0.0);
        EXPECT_EQ(a.Spieler[1].Fehler, 0.0);
        for (const TSpielerAuswertung& s : a.Spieler)
            EXPECT_NEAR(s.Start + s.Glueck - s.Fehler, s.Endstand, 1e-9);
    }
}

} // namespace
