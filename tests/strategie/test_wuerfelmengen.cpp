// The combinatorics of a turn: the throws' probabilities, the rows' points
// from the game's own scoring, and the index of a multiset of dice.
#include "Wuerfelmengen.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace strategie;

namespace {

TEST(Wuerfelmengen, WahrscheinlichkeitenUndPunkteAusDemSpiel) {
    const TWuerfelmengen& m = Mengen();
    const double summe =
        std::accumulate(m.Wahrscheinlichkeit.begin(), m.Wahrscheinlichkeit.end(), 0.0);
    EXPECT_NEAR(summe, 1.0, 1e-12);
    // 1 2 3 4 5 6: 720 of 46656 orders
    const int strasse = m.Index({1, 1, 1, 1, 1, 1});
    ASSERT_GE(strasse, 0);
    EXPECT_NEAR(m.Wahrscheinlichkeit[static_cast<std::size_t>(strasse)], 720.0 / 46656, 1e-15);
    EXPECT_EQ(m.Punkte[static_cast<std::size_t>(strasse)][14], 21);
    EXPECT_EQ(m.Index({0, 0, 0, 0, 0, 0}), LeereMenge);
    EXPECT_EQ(m.Index({7, 0, 0, 0, 0, 0}), -1);
    EXPECT_EQ(m.Index({2, 2, 2, 1, 0, 0}), -1);
}

} // namespace
