// What must hold after reading any bytes whatever as "Hi_Score.dat". Used
// by the fuzz target and, on the kept inputs, by the tests.
#pragma once

#include "Funktion.h"
#include "HiScore.h"
#include "HiScoreLeser.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace pruefung {

// The reading rules in their plainest form: whole lines in memory, split at
// ";;", trimmed with EntfernenLeerzeichen, then cut. The streaming reader
// must take exactly the same entries.
inline std::optional<std::int32_t> UmwandelnEinfach(const std::string& text) {
    std::size_t k = 0;
    bool negativ = false;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
        negativ = text[k] == '-';
        ++k;
    }
    if (k == text.size())
        return std::nullopt;
    for (std::size_t z = k; z < text.size(); ++z)
        if (text[z] < '0' || text[z] > '9')
            return std::nullopt;
    std::int64_t wert = 0;
    const auto [ende, fehler] = std::from_chars(text.data() + k, text.data() + text.size(), wert);
    if (fehler != std::errc() || ende != text.data() + text.size())
        return std::nullopt;
    if (negativ)
        wert = -wert;
    if (wert < INT32_MIN || wert > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(wert);
}

inline std::vector<THighscoreEintrag> LesenEinfach(std::string_view bytes) {
    std::vector<THighscoreEintrag> genommen;
    std::size_t p = 0;
    bool ende = false;
    while (!ende && genommen.size() < HighscorePlaetze) {
        std::size_t q = p;
        while (q < bytes.size() && bytes[q] != '\r' && bytes[q] != '\x1A')
            ++q;
        const std::string zeile(bytes.substr(p, q - p));
        if (q >= bytes.size() || bytes[q] == '\x1A') {
            ende = true;
        } else {
            p = q + 1;
            if (p < bytes.size() && bytes[p] == '\n')
                ++p;
            ende = p >= bytes.size();
        }
        const std::size_t a = zeile.find(";;");
        if (a == std::string::npos || a == 0)
            continue;
        std::string punkte = zeile.substr(0, a);
        EntfernenLeerzeichen(punkte);
        const auto wert = UmwandelnEinfach(punkte);
        if (!wert)
            continue;
        THighscoreEintrag e;
        e.Punkte = *wert;
        const std::string rest = zeile.substr(a + 2);
        const std::size_t b = rest.find(";;");
        if (b != std::string::npos && b != 0) {
            e.Name = rest.substr(0, b);
            e.Datum = rest.substr(b + 2);
            EntfernenLeerzeichen(e.Name);
            EntfernenLeerzeichen(e.Datum);
            e.Name = e.Name.substr(0, HighscoreNamenKapazitaet);
            e.Datum = e.Datum.substr(0, HighscoreDatumKapazitaet);
        }
        genommen.push_back(e);
    }
    return genommen;
}

inline THighscoreTabelle LesenInStuecken(std::string_view bytes, std::size_t stueck) {
    THighscoreTabelle liste;
    THighscoreLeser leser(liste);
    for (std::size_t von = 0; von < bytes.size(); von += stueck)
        if (!leser.Zufuehren(bytes.substr(von, stueck)))
            break;
    leser.Beenden();
    return liste;
}

inline std::string Getrimmt(std::string text) {
    EntfernenLeerzeichen(text);
    return text;
}

using TInhalt = std::vector<std::tuple<std::int32_t, std::string, std::string>>;

// The entries without their order and places, names and dates trimmed.
inline TInhalt Inhalt(const THighscoreTabelle& liste) {
    TInhalt inhalt;
    for (const THighscoreEintrag& e : liste)
        inhalt.emplace_back(e.Punkte, Getrimmt(e.Name), Getrimmt(e.Datum));
    std::sort(inhalt.begin(), inhalt.end());
    return inhalt;
}

// An empty text, or what is wrong.
inline std::string PruefenEingabe(std::string_view bytes) {
    // Leftovers from before must not survive the reading.
    for (THighscoreEintrag& e : Highscoreliste)
        e = THighscoreEintrag{12345, 99, "alt", "alt"};
    LesenHighscore(bytes);
    const THighscoreTabelle gelesen = Highscoreliste;

    for (int k = 1; k <= HighscorePlaetze; ++k) {
        const THighscoreEintrag& e = gelesen[k];
        if (e.Name.size() > HighscoreNamenKapazitaet || e.Datum.size() > HighscoreDatumKapazitaet)
            return "Name oder Datum zu lang an Position " + std::to_string(k);
        if (e.Name.find(";;") != std::string::npos)
            return "\";;\" im Namen an Position " + std::to_string(k);
        if (e.Name.find_first_of("\r\x1A") != std::string::npos ||
            e.Datum.find_first_of("\r\x1A") != std::string::npos)
            return "Zeilen- oder Dateiende im Text an Position " + std::to_string(k);
        if (k == 1 ? e.Platz != 1
                   : (e.Punkte > gelesen[k - 1].Punkte ||
                      e.Platz != (e.Punkte == gelesen[k - 1].Punkte ? gelesen[k - 1].Platz : k)))
            return "Reihenfolge oder Platz falsch an Position " + std::to_string(k);
    }

    // The same entries as the plain reading, in file order ...
    const std::vector<THighscoreEintrag> einfach = LesenEinfach(bytes);
    THighscoreTabelle erwartet;
    for (std::size_t k = 0; k < einfach.size(); ++k)
        erwartet[static_cast<int>(k) + 1] = einfach[k];
    const THighscoreTabelle ganz = LesenInStuecken(bytes, bytes.size() + 1);
    if (ganz != erwartet)
        return "anders gelesen als Zeile fuer Zeile";
    // ... however the bytes are cut into pieces ...
    for (const std::size_t stueck : {1, 2, 3, 7})
        if (LesenInStuecken(bytes, stueck) != ganz)
            return "anders gelesen in Stuecken zu " + std::to_string(stueck);
    // ... and the whole list, once sorted.
    if (Inhalt(ganz) != Inhalt(gelesen))
        return "Liste nach dem Sortieren nicht dieselbe";

    // Written and read again: the same entries, apart from blanks at the
    // ends of names and dates.
    LesenHighscore(ErstellenHighscoreText());
    if (Inhalt(Highscoreliste) != Inhalt(gelesen))
        return "geschrieben und wieder gelesen nicht dieselbe Liste";
    return {};
}

} // namespace pruefung
