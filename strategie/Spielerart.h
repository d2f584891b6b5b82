// The kind of a seat: a person or a computer player of one of four levels.
// Everything said about a kind lives in the one table below: its key (the
// record file, the settings of the extras, knobix-analyse's --stufe), its
// German names and the mean total a level reaches. The engine, the record,
// the dialog "Computerspieler" and the settings all use this one type.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace strategie {

enum class TSpielerArt : std::uint8_t {
    Mensch,
    Leicht, // the most points of this turn alone
    Mittel, // optimal play with human-like mistakes
    Stark,  // optimal play
    // plays to finish first against the others' actual positions (Sieger.h)
    Sieger,
};

struct TArtAngaben {
    TSpielerArt Art;
    const char* Schluessel; // "leicht"
    const char* Wahlname;   // "Computer leicht": the caption in the dialog "Computerspieler"
    const char* Name;       // "Computer (leicht)": the record's analysis and the coach
    // "Comp. leicht": the name a computer seat gets in the main window's name
    // field, which is 83 pixels wide (empty for Mensch)
    const char* Feldname;
    // The mean final total of the level in whole points, as the dialog shows
    // it (0 for Mensch). bench/strategie/stufen simulates the levels alone
    // and checks these against the simulated means. Sieger's depends on the
    // others: its figure is from games against one Stark
    // (bench/strategie/siegchance.sh wettkampf).
    int Mittel;
    // Sieger: the share of games it wins against one Stark, in whole percent
    // (a tie of k counts 1/k; the same bench); 0 for the others.
    int GegenStark;
};

// By kind, in the order of the enum.
inline constexpr std::array<TArtAngaben, 5> SpielerArten = {{
    {TSpielerArt::Mensch, "mensch", "Mensch", "Mensch", "", 0, 0},
    {TSpielerArt::Leicht, "leicht", "Computer leicht", "Computer (leicht)", "Comp. leicht", 323, 0},
    {TSpielerArt::Mittel, "mittel", "Computer mittel", "Computer (mittel)", "Comp. mittel", 361, 0},
    {TSpielerArt::Stark, "stark", "Computer stark", "Computer (stark)", "Comp. stark", 394, 0},
    // it needs the tables of spreads beside the table of values and plays
    // as Stark while they are missing
    {TSpielerArt::Sieger, "sieger", "Computer Sieger", "Computer (Sieger)", "Comp. Sieger", 385,
     52},
}};

// The four computer levels, weakest first.
inline constexpr std::array<TSpielerArt, 4> Computerstufen = {
    TSpielerArt::Leicht, TSpielerArt::Mittel, TSpielerArt::Stark, TSpielerArt::Sieger};

static_assert([] {
    for (std::size_t i = 0; i < SpielerArten.size(); ++i)
        if (static_cast<std::size_t>(SpielerArten[i].Art) != i)
            return false;
    return true;
}());

// What the table says of a kind (of Mensch for a value outside the enum).
constexpr const TArtAngaben& Angaben(TSpielerArt art) {
    const auto i = static_cast<std::size_t>(art);
    return SpielerArten[i < SpielerArten.size() ? i : 0];
}

// The keys alone, by kind ("mensch", "leicht", "mittel", "stark", "sieger").
inline constexpr std::array<const char*, SpielerArten.size()> ArtSchluesselListe = [] {
    std::array<const char*, SpielerArten.size()> schluessel{};
    for (std::size_t i = 0; i < SpielerArten.size(); ++i)
        schluessel[i] = SpielerArten[i].Schluessel;
    return schluessel;
}();

constexpr bool IstComputer(TSpielerArt art) {
    return art != TSpielerArt::Mensch;
}
// Mittel, Stark and Sieger play by the strategy table.
constexpr bool BrauchtTabelle(TSpielerArt art) {
    return art == TSpielerArt::Mittel || art == TSpielerArt::Stark || art == TSpielerArt::Sieger;
}

// The kind of a key; std::nullopt for any other text.
constexpr std::optional<TSpielerArt> ArtAusSchluessel(std::string_view schluessel) {
    for (const TArtAngaben& a : SpielerArten)
        if (schluessel == a.Schluessel)
            return a.Art;
    return std::nullopt;
}

// The key of a kind in the file ("mensch", "leicht", ..., "sieger") and
// its German name for people ("Mensch", "Computer (leicht)" ...).
inline const char* ArtSchluessel(TSpielerArt art) {
    return Angaben(art).Schluessel;
}
inline std::string ArtName(TSpielerArt art) {
    return Angaben(art).Name;
}

} // namespace strategie
