// The three orders, the date reading and the places. The list window shows
// the order of tied entries exactly as the sort leaves it, so the tie orders
// below are part of what is tested.
#include "HiScore.h"
#include "Hilfen.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace hilfen;

namespace {

// Fixture for the sorts that work on the shared list. The Vergleichen tests need no list and use
// plain TEST.
class Ordnung : public HighscoreTest {};

using TNamen = std::vector<std::string>;

// Points order is a plain greater-than over the full 32-bit range: ties are false, and INT_MIN
// never goes before INT_MAX.
TEST(Vergleichen, Punkte) {
    EXPECT_TRUE(VergleichenPunkte(5, 4));
    EXPECT_FALSE(VergleichenPunkte(5, 5));
    EXPECT_TRUE(VergleichenPunkte(0, -1));
    EXPECT_FALSE(VergleichenPunkte(INT_MIN, INT_MAX));
}

// Names compare without regard to case, byte by byte in the single-byte code page, so bytes above
// 127 follow Z. A name goes before any longer name it begins. On equal names the higher score goes
// first, and equal name and score give false.
TEST(Vergleichen, Name) {
    const struct {
        std::string name1;
        std::int32_t punkte1;
        std::string name2;
        std::int32_t punkte2;
        bool vor;
    } faelle[] = {
        {"a", 0, "B", 0, true}, // without regard to case
        {"anna", 100, "ANNA", 200, false},
        {"ANNA", 200, "anna", 100, true},
        {"Anna", 5, "ANNA", 5, false}, // strict
        {"Zoe", 0, "\xC4rger", 0, true},
        {"\xC4rger", 0, "Zoe", 0, false},
        {" x", 0, "Zoe", 0, true},
        {" x", 0, "\xC4rger", 0, true},
        {"", 0, "a", 0, true},
        {"a", 0, "", 0, false},
        {"a", 0, "ab", 0, true},
        {"ab", 0, "a", 0, false},
        {"Zz", 0, "\xDF", 0, true},    // ß after Z
        {"\xDC", 0, "\xDF", 0, true},  // Ü before ß
        {"\xFC", 1, "\xDC", 2, false}, // ü equals Ü: the higher score first
        {"\xDC", 2, "\xFC", 1, true},  //
        {"\xE9", 5, "\xC9", 3, true},  // é equals É
        {"\x9A", 5, "\x8A", 3, true},  // š equals Š
        {"\x9C", 5, "\x8C", 3, true},  // œ equals Œ
        {"\x9E", 5, "\x8E", 3, true},  // ž equals Ž
        {"\xFF", 5, "\x9F", 3, true},  // ÿ equals Ÿ
        {"\xDF", 5, "\xBF", 3, false}, // ß stays ß
        {"\xD7", 0, "\xF7", 0, true},  // the division sign is no small letter
        {"\xF7", 0, "\xD7", 0, false}, //
        {"\xB5", 0, "\xCC", 0, true},  // µ has no capital in the code page
    };
    for (const auto& f : faelle)
        EXPECT_EQ(VergleichenName(f.name1, f.name2, f.punkte1, f.punkte2), f.vor)
            << "'" << f.name1 << "' " << f.punkte1 << " vor '" << f.name2 << "' " << f.punkte2;
}

// Day, month and year come from the two-character fields at offsets 0, 3 and 6. Signs, a leading
// blank and trailing junk are tolerated, and an empty or unreadable field gives 0. A year below 70
// gets 100 added: "-5" gives 95, "26" gives 126, "70" stays 70, and "2003" reads "20", giving 120.
TEST(Vergleichen, ZerlegenDatum) {
    const struct {
        std::string datum;
        std::int32_t tag, monat, jahr;
    } faelle[] = {
        {"14.12.26", 14, 12, 126}, {"31.12.99", 31, 12, 99},
        {"05.06.70", 5, 6, 70},    {"", 0, 0, 100},
        {"1", 1, 0, 100},          {"12.1", 12, 1, 100},
        {"5.6.7", 5, 0, 100},      {"24.12.2003", 24, 12, 120},
        {"01.02.-5", 1, 2, 95},    {"+1.+2.+3", 1, 2, 103},
        {" 5. 6. 7", 5, 6, 107},   {"ab.cd.ef", 0, 0, 100},
        {"- .--.7x", 0, 0, 107},
    };
    for (const auto& f : faelle) {
        std::int32_t tag = -1, monat = -1, jahr = -1;
        ZerlegenDatum(f.datum, tag, monat, jahr);
        EXPECT_EQ(tag, f.tag) << "'" << f.datum << "'";
        EXPECT_EQ(monat, f.monat) << "'" << f.datum << "'";
        EXPECT_EQ(jahr, f.jahr) << "'" << f.datum << "'";
    }
}

// Newest first: year, then month, then day, then the higher score. Equal date and score give
// false. An empty date is year 100 with month 0, so it falls between "01.01.00" and "31.12.99".
TEST(Vergleichen, Datum) {
    const struct {
        std::string datum1;
        std::int32_t punkte1;
        std::string datum2;
        std::int32_t punkte2;
        bool vor;
    } faelle[] = {
        {"01.02.03", 0, "31.12.99", 0, true},   {"31.12.99", 0, "01.02.03", 0, false},
        {"05.06.69", 0, "05.06.70", 0, true},   {"01.01.20", 10, "01.01.20", 20, false},
        {"01.01.20", 20, "01.01.20", 10, true}, {"01.01.20", 10, "01.01.20", 10, false},
        {"02.01.20", 0, "01.01.20", 100, true}, {"01.02.20", 0, "31.01.20", 0, true},
        {"01.01.00", 0, "", 0, true},           {"", 0, "31.12.99", 0, true},
        {"24.12.2003", 0, "01.01.20", 0, true}, // year 20, then the month decides
    };
    for (const auto& f : faelle)
        EXPECT_EQ(VergleichenDatum(f.datum1, f.datum2, f.punkte1, f.punkte2), f.vor)
            << "'" << f.datum1 << "' " << f.punkte1 << " vor '" << f.datum2 << "' " << f.punkte2;
}

// Anna and Bert, tied at 5, swap on every call, so sorting an unchanged list still changes what
// the list window shows.
TEST_F(Ordnung, PunkteGleichstandWechseltMitJedemSortieren) {
    SetzenListe({{7, "Carl", ""}, {5, "Bert", ""}, {5, "Anna", ""}});
    const TNamen folge[] = {
        {"Carl", "Anna", "Bert"}, {"Carl", "Bert", "Anna"}, {"Carl", "Anna", "Bert"}};
    for (const TNamen& erwartet : folge) {
        SortierenPunkte(1, HighscorePlaetze);
        EXPECT_EQ(Namen(1, 3), erwartet);
    }
}

// Sorting part of the list keeps tied entries in an order that depends on the range's size: with
// three entries Bert precedes Anna, and with four Dora leads the 5s.
TEST_F(Ordnung, PunkteTeilbereiche) {
    SetzenListe({{5, "Anna", ""}, {5, "Bert", ""}, {7, "Carl", ""}});
    SortierenPunkte(1, 3);
    EXPECT_EQ(Namen(1, 3), (TNamen{"Carl", "Bert", "Anna"}));

    SetzenListe({{5, "Anna", ""}, {5, "Bert", ""}, {7, "Carl", ""}, {5, "Dora", ""}});
    SortierenPunkte(1, 4);
    EXPECT_EQ(Namen(1, 4), (TNamen{"Carl", "Dora", "Anna", "Bert"}));
}

// The 22 empty names sort first. Among real names, the leading blank comes first, the higher score
// wins between ANNA and anna, and Ä follows Z.
TEST_F(Ordnung, NameLeereZuerstGleicheNamenMitHoeheremWertZuerst) {
    SetzenListe({{7, "Carl", ""}, {5, "Bert", ""}, {5, "Anna", ""}});
    SortierenName(1, HighscorePlaetze);
    EXPECT_EQ(Namen(1, 22), TNamen(22, ""));
    EXPECT_EQ(Namen(23, 25), (TNamen{"Anna", "Bert", "Carl"}));

    SetzenListe({{100, "anna", ""},
                 {200, "ANNA", ""},
                 {1, "\xC4rger", ""},
                 {1, "Zoe", ""},
                 {1, " Blank", ""}});
    SortierenName(1, 5);
    EXPECT_EQ(Namen(1, 5), (TNamen{" Blank", "ANNA", "anna", "Zoe", "\xC4rger"}));

    // Equal names with equal scores: the sort swaps them.
    SetzenListe({{5, "anna", ""}, {5, "ANNA", ""}, {1, "Bert", ""}});
    SortierenName(1, 3);
    EXPECT_EQ(Namen(1, 3), (TNamen{"ANNA", "anna", "Bert"}));
}

// Years 69 and 00 count as 169 and 100, so B and A lead. The 21 empty dates come next and 99 and
// 70 come last.
TEST_F(Ordnung, DatumNeuestesZuerstLeereZwischenJahrhunderten) {
    SetzenListe(
        {{1, "A", "01.01.00"}, {2, "B", "31.12.69"}, {3, "C", "01.01.70"}, {4, "D", "31.12.99"}});
    SortierenDatum(1, HighscorePlaetze);
    EXPECT_EQ(Namen(1, 2), (TNamen{"B", "A"}));
    EXPECT_EQ(Namen(3, 23), TNamen(21, ""));
    EXPECT_EQ(Namen(24, 25), (TNamen{"D", "C"}));

    // Same day and score: the sort swaps them.
    SetzenListe({{5, "Anna", "01.01.20"}, {5, "Bert", "01.01.20"}, {9, "Carl", "01.01.19"}});
    SortierenDatum(1, 3);
    EXPECT_EQ(Namen(1, 3), (TNamen{"Bert", "Anna", "Carl"}));

    // Same day: the higher score first.
    SetzenListe({{5, "Anna", "01.01.20"}, {9, "Bert", "01.01.20"}});
    SortierenDatum(1, 2);
    EXPECT_EQ(Namen(1, 2), (TNamen{"Bert", "Anna"}));
}

// Platz travels with its entry through the name and date sorts. Only BerechnenPlaetze assigns it,
// so Anna keeps place 1 at position 23.
TEST_F(Ordnung, PlatzWandertMitSeinemEintrag) {
    SetzenListe({{100, "Carl", "01.01.20"}, {300, "Anna", "03.01.20"}, {200, "Bert", "02.01.20"}});
    BerechnenPlaetze();
    SortierenName(1, HighscorePlaetze);
    EXPECT_EQ(Highscoreliste[23].Name, "Anna");
    EXPECT_EQ(Highscoreliste[23].Platz, 1);
    EXPECT_EQ(Highscoreliste[24].Platz, 2);
    EXPECT_EQ(Highscoreliste[25].Platz, 3);
    SortierenDatum(1, HighscorePlaetze);
    EXPECT_EQ(Namen(1, 3), (TNamen{"Anna", "Bert", "Carl"}));
    EXPECT_EQ(Highscoreliste[3].Platz, 3);
}

// The range is clamped to 1..25, and a start past the end leaves the list untouched.
TEST_F(Ordnung, BereichAusserhalbDerListeWirdBegrenzt) {
    SetzenListe({{1, "A", ""}, {3, "C", ""}, {2, "B", ""}});
    SortierenPunkte(-5, 100);
    EXPECT_EQ(Namen(1, 3), (TNamen{"C", "B", "A"}));
    SortierenName(7, 3); // empty range: nothing moves
    EXPECT_EQ(Namen(1, 3), (TNamen{"C", "B", "A"}));
}

// BerechnenPlaetze also sorts by points. Tied entries share a place and the next one skips: 300 is
// 1, the two 250s are 2, 200 is 4, and the 21 zeros are 5.
TEST_F(Ordnung, Plaetze) {
    SetzenListe({{0, "", ""}, {250, "b", ""}, {200, "d", ""}, {300, "a", ""}, {250, "c", ""}});
    BerechnenPlaetze();
    std::vector<std::int32_t> erwartet = {1, 2, 2, 4};
    erwartet.insert(erwartet.end(), 21, 5);
    EXPECT_EQ(Plaetze(), erwartet);
    EXPECT_EQ(Highscoreliste[1].Punkte, 300);
    EXPECT_EQ(Highscoreliste[4].Punkte, 200);

    // An empty list gives every entry place 1.
    SetzenListe({});
    BerechnenPlaetze();
    EXPECT_EQ(Plaetze(), std::vector<std::int32_t>(HighscorePlaetze, 1));
}

} // namespace
