// The combinatorics of one turn: every multiset of 0 to 6 dice, the 462
// distinct throws of six dice with their probabilities, the points of every
// bookable row for every throw (from the game's own scoring), and the sparse
// lists the turn computation walks through.
#pragma once

#include "regeln.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace strategie {

// bookable rows (6 upper, 14 lower), faces and throws of a turn: the game's
using ::AugenZahl;
using ::ObenZahl;
using ::UntenZahl;
using ::WuerfeJeZug;
using ::ZeilenZahl;
inline constexpr int MengenZahl = 924; // multisets of 0..6 dice
inline constexpr int WurfZahl6 = 462;  // multisets of exactly six dice: the distinct throws
inline constexpr int LeereMenge = MengenZahl - 1;
inline constexpr int GrosseGewinne = 7; // 0..6 dice of one face in the upper rows

// Engine row j (0..19) and the slot of the score pad: 0..5 are the upper
// rows (slots 1..6), 6..19 the lower rows (slots 9..22).
constexpr int SlotVonZeile(int j) {
    return j < ObenZahl ? Slot::Einsen + j : Slot::Paar1 + (j - ObenZahl);
}
constexpr int ZeileVonSlot(int slot) {
    if (IstOben(slot))
        return slot - Slot::Einsen;
    if (IstUnten(slot))
        return ObenZahl + (slot - Slot::Paar1);
    return -1;
}

using TAugen = std::array<std::uint8_t, AugenZahl>; // count of face f+1

struct TGruppe {
    std::int16_t Punkte;  // points of the row for every throw of the group
    std::uint16_t Anfang; // range in TWuerfelmengen::GruppenWuerfe
    std::uint16_t Ende;
};

struct TWuerfelmengen {
    // Indexes: 0..461 the throws (six dice), then the smaller multisets by
    // falling size, the empty multiset last (923).
    std::array<TAugen, MengenZahl> Anzahl{};
    std::array<std::uint8_t, MengenZahl> Groesse{};
    // For a multiset k of fewer than six dice: the index of k plus one die of face f+1.
    std::array<std::array<std::uint16_t, AugenZahl>, MengenZahl - WurfZahl6> Kinder{};
    // For a multiset k: the multisets with one die less (one per face present),
    // Eltern[ElternAnfang[k] .. ElternAnfang[k+1]).
    std::array<std::uint16_t, MengenZahl + 1> ElternAnfang{};
    std::vector<std::uint16_t> Eltern;
    // The same, in an order for taking the best part of each multiset in one
    // pass: by growing size, and within a size in groups with the same
    // number of parents (d = 1..6), each entry the multiset and its d parents.
    struct TElternGruppe {
        std::uint8_t Eltern;  // d
        std::uint16_t Anfang; // in ElternFolge, entries of d + 1 indexes
        std::uint16_t Ende;
    };
    std::vector<TElternGruppe> ElternGruppen;
    std::vector<std::uint16_t> ElternFolge;
    // For a throw t: every multiset of dice it contains, t itself excluded
    // (the choices of dice to keep), Teile[TeileAnfang[t] .. TeileAnfang[t+1]).
    std::array<std::uint16_t, WurfZahl6 + 1> TeileAnfang{};
    std::vector<std::uint16_t> Teile;
    std::array<double, WurfZahl6> Wahrscheinlichkeit{};
    std::array<std::array<std::int16_t, ZeilenZahl>, WurfZahl6> Punkte{};
    // Lower row r (0..13): the throws that score in it, grouped by points.
    std::array<std::vector<TGruppe>, UntenZahl> UntenGruppen;
    std::vector<std::uint16_t> GruppenWuerfe;
    // Upper row of face u+1: the throws with exactly c (1..6) dice of that face.
    std::array<std::array<std::vector<std::uint16_t>, GrosseGewinne>, ObenZahl> ObenWuerfe;

    // The index of a multiset of at most six dice, -1 for anything else.
    int Index(const TAugen& anzahl) const;
    // The checksum of the rules: every row's points for every throw, the
    // bonus and the shape of a turn. A table computed under other rules has
    // another one. Computed once, when the sets are built.
    std::uint64_t RegelPruefsumme() const { return regelPruefsumme_; }

private:
    std::uint64_t BerechnenRegelPruefsumme() const;
    std::vector<std::int16_t> schluessel_;
    std::uint64_t regelPruefsumme_ = 0;
    friend const TWuerfelmengen& Mengen();
};

// Built once on first use (thread-safe).
const TWuerfelmengen& Mengen();

// A 64-bit checksum over bytes; Weiter() continues an earlier one.
class TPruefsumme {
public:
    void Weiter(const void* daten, std::size_t laenge);
    void WeiterZahl(std::uint64_t zahl);
    std::uint64_t Ergebnis() const;

private:
    std::array<std::uint64_t, 4> akku_{0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full,
                                       0x165667B19E3779F9ull, 0x27D4EB2F165667C5ull};
    std::array<unsigned char, 32> rest_{};
    std::size_t restLaenge_ = 0;
    std::uint64_t gesamt_ = 0;
    void Block(const unsigned char* p);
};

} // namespace strategie
