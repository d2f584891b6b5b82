// Whole games of several computer players against each other (Stark and
// Sieger), played through the moves of the rules with random dice, and the
// rest of one player's game played by Stark (the reference of the chance to
// win).
#pragma once

#include "Selbstspiel.h"
#include "Siegchance.h"
#include "Spielerart.h"

#include <cstdint>
#include <vector>

namespace strategie {

// One game of the seats `sitze` (Stark or Sieger; any other level plays as
// Stark), seat 0 first, every seat from the root of the tables (the empty
// pad for the whole game's); the dice come from `saat`. The final totals,
// by seat.
std::vector<int> SpielenWettkampf(const TSiegTabellen& t, const std::vector<TSpielerArt>& sitze,
                                  std::uint64_t saat);

// The final total when the player plays his game from `p` to its end as
// Stark does, with dice from `zufall`.
int WeiterspielenStark(const TWertTabelle& werte, const TSpielerPosition& p,
                       TWuerfelZufall& zufall);

} // namespace strategie
