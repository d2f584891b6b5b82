// What must hold after reading any bytes whatever as "Hi_Score.dat". Used
// by the fuzz target and, on the kept inputs, by the tests.
#pragma once

#include "Funktion.h"
#include "HiScore.h"
#include "HiScoreLeser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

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

// The entries the plain reading takes, at positions 1, 2, 3 ... of a list
// whose other positions are empty.
inline THighscoreTabelle LesenEinfach(std::string_view bytes) {
    THighscoreTabelle genommen;
    int anzahl = 0;
    std::size_t p = 0;
    bool ende = false;
    while (!ende && anzahl < HighscorePlaetze) {
        std::size_t q = p;
        while (q < bytes.size() && bytes[q] != '\r' && bytes[q] != '\x1A')
            ++q;
        const std::string_view zeile = bytes.substr(p, q - p);
        if (q >= bytes.size() || bytes[q] == '\x1A') {
            ende = true;
        } else {
            p = q + 1;
            if (p < bytes.size() && bytes[p] == '\n')
                ++p;
            ende = p >= bytes.size();
        }
        const std::size_t a = zeile.find(";;");
        if (a == std::string_view::npos || a == 0)
            continue;
        std::string punkte(zeile.substr(0, a));
        EntfernenLeerzeichen(punkte);
        const auto wert = UmwandelnEinfach(punkte);
        if (!wert)
            continue;
        THighscoreEintrag& e = genommen[++anzahl];
        e.Punkte = *wert;
        const std::string_view rest = zeile.substr(a + 2);
        const std::size_t b = rest.find(";;");
        if (b != std::string_view::npos && b != 0) {
            e.Name = rest.substr(0, b);
            e.Datum = rest.substr(b + 2);
            EntfernenLeerzeichen(e.Name);
            EntfernenLeerzeichen(e.Datum);
            e.Name.resize(std::min(e.Name.size(), std::size_t{HighscoreNamenKapazitaet}));
            e.Datum.resize(std::min(e.Datum.size(), std::size_t{HighscoreDatumKapazitaet}));
        }
    }
    return genommen;
}

inline void LesenInStuecken(std::string_view bytes, std::size_t stueck, THighscoreTabelle& liste) {
    THighscoreLeser leser(liste);
    for (std::size_t von = 0; von < bytes.size(); von += stueck)
        if (!leser.Zufuehren(bytes.substr(von, stueck)))
            break;
    leser.Beenden();
}

inline std::string_view Getrimmt(std::string_view text) {
    const std::size_t vorn = text.find_first_not_of(' ');
    if (vorn == std::string_view::npos)
        return {};
    return text.substr(vorn, text.find_last_not_of(' ') + 1 - vorn);
}

// True when both lists hold the same entries in any order, their places
// aside.
inline bool GleicherInhalt(const THighscoreTabelle& a, const THighscoreTabelle& b) {
    using TSchluessel = std::tuple<std::int32_t, std::string_view, std::string_view>;
    const auto schluessel = [](const THighscoreEintrag& e) {
        return TSchluessel(e.Punkte, e.Name, e.Datum);
    };
    std::array<TSchluessel, HighscorePlaetze> sa, sb;
    std::transform(a.begin(), a.end(), sa.begin(), schluessel);
    std::transform(b.begin(), b.end(), sb.begin(), schluessel);
    std::sort(sa.begin(), sa.end());
    std::sort(sb.begin(), sb.end());
    return sa == sb;
}

// How much is checked: every way of cutting the bytes into pieces (the
// tests), or one way chosen by the length (each fuzz input, which must be
// quick; over many inputs every way comes up).
enum class Umfang { Ganz, Schnell };

// An empty text, or what is wrong.
inline std::string PruefenEingabe(std::string_view bytes, Umfang umfang = Umfang::Ganz) {
    // Leftovers from before must not survive the reading.
    for (THighscoreEintrag& e : Highscoreliste) {
        e.Punkte = 12345;
        e.Platz = 99;
        e.Name = "alt";
        e.Datum = "alt";
    }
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

    // The same entries as the plain reading, in file order, however the
    // bytes are cut into pieces ...
    const THighscoreTabelle einfach = LesenEinfach(bytes);
    const std::size_t stuecke[] = {bytes.size() + 1, 1, 2, 3, 7};
    THighscoreTabelle zerlegt;
    for (std::size_t i = 0; i < std::size(stuecke); ++i) {
        if (umfang == Umfang::Schnell && i != bytes.size() % std::size(stuecke))
            continue;
        LesenInStuecken(bytes, stuecke[i], zerlegt);
        if (zerlegt != einfach)
            return i == 0 ? "anders gelesen als Zeile fuer Zeile"
                          : "anders gelesen in Stuecken zu " + std::to_string(stuecke[i]);
    }
    // ... and the whole list, once sorted.
    if (!GleicherInhalt(einfach, gelesen))
        return "Liste nach dem Sortieren nicht dieselbe";

    // Written and read again: the same entries in the same order, apart from
    // blanks at the ends of names and dates. (The quick check reads the text
    // the plain way, which the reader was just held to.)
    const std::string text = ErstellenHighscoreText();
    if (umfang == Umfang::Ganz)
        LesenInStuecken(text, text.size() + 1, zerlegt);
    else
        zerlegt = LesenEinfach(text);
    for (int k = 1; k <= HighscorePlaetze; ++k)
        if (zerlegt[k].Punkte != gelesen[k].Punkte ||
            Getrimmt(zerlegt[k].Name) != Getrimmt(gelesen[k].Name) ||
            Getrimmt(zerlegt[k].Datum) != Getrimmt(gelesen[k].Datum))
            return "geschrieben und wieder gelesen nicht dieselbe Liste an Position " +
                   std::to_string(k);
    return {};
}

} // namespace pruefung
