// Runs knobix-analyse in the process, with its input, output and errors in
// strings; whatever it says must be UTF-8 with nothing encoded twice.
#pragma once

#include "Analyse.h"
#include "Kodierung.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

struct TLauf {
    int ergebnis;
    std::string aus, fehler;
};

inline TLauf Aufruf(const std::vector<std::string>& argumente, const std::string& eingabe = "") {
    std::ostringstream aus, fehler;
    std::istringstream ein(eingabe);
    const int e = strategie::Analyse(argumente, aus, fehler, ein);
    EXPECT_EQ(KodierungsFehler(aus.str()), "") << aus.str();
    EXPECT_EQ(KodierungsFehler(fehler.str()), "") << fehler.str();
    return {e, aus.str(), fehler.str()};
}

inline bool Enthaelt(const std::string& text, const std::string& teil) {
    return text.find(teil) != std::string::npos;
}
