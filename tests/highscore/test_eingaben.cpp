// The fuzz target's checks on its seed inputs and on every input it ever
// found a fault with.
#include "Hilfen.h"
#include "Pruefung.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace hilfen;

namespace {

class Eingaben : public HighscoreTest {};

TEST_F(Eingaben, KorpusUndFunde) {
    const fs::path wurzel = KNOBIX_HIGHSCORE_EINGABEN;
    int anzahl = 0;
    for (const char* ordner : {"korpus", "funde"}) {
        if (!fs::is_directory(wurzel / ordner))
            continue;
        for (const auto& datei : fs::directory_iterator(wurzel / ordner)) {
            EXPECT_EQ(pruefung::PruefenEingabe(LesenDatei(datei.path())), "")
                << datei.path().filename();
            ++anzahl;
        }
    }
    EXPECT_GT(anzahl, 0);
}

} // namespace
