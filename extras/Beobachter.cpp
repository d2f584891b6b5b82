/*
 * Lets several observers follow the game core, which reports to just one observer. A single static
 * distributor is that observer and passes each report on to the registered observers in the order
 * they registered. Registering sets the distributor as the core's observer, and removing the last
 * observer clears it.
 */
#include "Beobachter.h"

#include <algorithm>
#include <vector>

namespace {

class TVerteiler : public TSpielbeobachter {
public:
    void SpielBegonnen(const TStellung& s) override {
        Alle([&](TSpielbeobachter& b) { b.SpielBegonnen(s); });
    }
    void WurfBeginnt(const TStellung& s) override {
        Alle([&](TSpielbeobachter& b) { b.WurfBeginnt(s); });
    }
    void WurfGemacht(const TStellung& s) override {
        Alle([&](TSpielbeobachter& b) { b.WurfGemacht(s); });
    }
    void ZeileGebucht(const TStellung& s, int slot, int punkte) override {
        Alle([&](TSpielbeobachter& b) { b.ZeileGebucht(s, slot, punkte); });
    }
    void SpielBeendet() override {
        Alle([](TSpielbeobachter& b) { b.SpielBeendet(); });
    }

    std::vector<TSpielbeobachter*> liste;

private:
    // over a copy, so that an observer may leave during a call; one that
    // has left is not called any more
    template <class F> void Alle(F&& f) {
        // A snapshot: an observer added during this call is first reached at the next call, and
        // one removed meanwhile is skipped by the check below.
        const std::vector<TSpielbeobachter*> jetzt = liste;
        for (TSpielbeobachter* b : jetzt)
            if (std::find(liste.begin(), liste.end(), b) != liste.end())
                f(*b);
    }
};

TVerteiler& Verteiler() {
    static TVerteiler verteiler;
    return verteiler;
}

} // namespace

void AnmeldenBeobachter(TSpielbeobachter* beobachter) {
    auto& liste = Verteiler().liste;
    // Null and duplicates are refused, so each pointer is listed at most once and std::erase below
    // removes just that entry.
    if (!beobachter || std::find(liste.begin(), liste.end(), beobachter) != liste.end())
        return;
    liste.push_back(beobachter);
    SetzenBeobachter(&Verteiler());
}

void AbmeldenBeobachter(TSpielbeobachter* beobachter) {
    auto& liste = Verteiler().liste;
    std::erase(liste, beobachter);
    // Also clears the core's observer when an unlisted pointer is removed from an already empty
    // list.
    if (liste.empty())
        SetzenBeobachter(nullptr);
}
