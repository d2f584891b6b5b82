// wertung: the game's own scoring for a run that reads the dice from
// outside. Reads lines "SPIELER SLOT A1 A2 A3 A4 A5 A6" (a row booked with
// these dice) and prints each row's points; at the end of the input, per
// player who booked, "summen SPIELER BONUS ZWISCHENSTAND GESAMT" as the pad
// adds them up.
#include "spiel.h"
#include "zeilen.h"

#include <iostream>
#include <sstream>
#include <string>

int main() {
    Feld<bool, SpielerZahl> gebucht{};
    std::string zeile;
    while (std::getline(std::cin, zeile)) {
        std::istringstream ein(zeile);
        int spieler = 0, slot = 0;
        Feld<std::int32_t, WuerfelZahl> wuerfel{};
        ein >> spieler >> slot;
        for (std::int32_t& a : wuerfel)
            ein >> a;
        if (!ein || spieler < 1 || spieler > SpielerZahl || !IstBuchbar(slot)) {
            std::cerr << "wertung: unlesbar: " << zeile << '\n';
            return 2;
        }
        const std::int32_t punkte = PunkteSlot(ZaehlenAugen(wuerfel), slot);
        Spielblock[spieler][slot] = {punkte, true};
        gebucht[spieler] = true;
        std::cout << punkte << '\n';
    }
    for (int s = 1; s <= SpielerZahl; ++s) {
        if (!gebucht[s])
            continue;
        BerechnenSummen(s);
        std::cout << "summen " << s << ' ' << Spielblock[s][Slot::ObenSumme].Wert << ' '
                  << Spielblock[s][Slot::Zwischenstand].Wert << ' '
                  << Spielblock[s][Slot::Gesamt].Wert << '\n';
    }
    return 0;
}
