// A game played through the game's own operations without a window, its
// record kept by a TAufzeichnung: the recorder window and the set-up that
// the record tests and the rules' differential test share.
#pragma once

#include "Partie.h"
#include "ablauf.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

class TStummesFenster : public TSpielfenster {
public:
    Feld<std::string, SpielerZahl> Namen;
    void ZeichnenSpalte(THintergrund) override {}
    void ZeigenWuerfel(int, int) override {}
    void Gratulieren(const std::string&) override {}
    void SteuerungGeaendert() override {}
    std::string LesenNamensfeld(int n) override { return Namen[n]; }
    void SchreibenNamensfeld(int n, const std::string& text) override { Namen[n] = text; }
};

// The game starts from `startwert`; random choices come from `zufall`.
template <class Basis> class TMitschrift : public Basis {
protected:
    TStummesFenster fenster;
    strategie::TAufzeichnung aufzeichnung;
    std::mt19937 zufall;

    TMitschrift(unsigned startwert, unsigned zufallswert)
        : zufall(zufallswert), startwert_(startwert) {}

    void SetUp() override {
        ZuruecksetzenSpielstand();
        Steuerung = TSteuerung{};
        SetzenStartwert(startwert_);
        SetzenSpielfenster(&fenster);
        SetzenBeobachter(&aufzeichnung);
        SetzenBestenlistenFrage([](int) { return false; }); // no high score file
    }
    void TearDown() override {
        SetzenBeobachter(nullptr);
        SetzenSpielfenster(nullptr);
        SetzenBestenlistenFrage({});
        SetzenStartwert(std::nullopt);
    }

    int Zahl(int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall); }

private:
    unsigned startwert_;
};
