// The list in memory: its maxima, its orders, the places and new entries.
#include "HiScore.h"

#include "Text.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>

Feld<THighscoreEintrag, HighscorePlaetze> Highscoreliste;
std::int32_t TagesMaximum = 0;
std::int32_t GesamtMaximum = 0;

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
