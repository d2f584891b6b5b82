// The engine against the independent reference on endgames with one, two
// and three free rows, with and without the bonus in reach.
#include "Berater.h"
#include "Endspiel.h"
#include "Loeser.h"
#include "Parallel.h"
#include "Referenz.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

using namespace strategie;

namespace {

TZustand Zustand(std::uint32_t gebucht, int obenSumme) {
    TZustand z;
    z.Oben = static_cast<std::uint8_t>(gebucht & AlleOben);
    z.Unten = static_cast<std::uint16_t>(gebucht >> ObenZahl);
    z.Summe = static_cast<std::uint8_t>(std::min(obenSumme, ObenGrenze));
    return z;
}

constexpr double Genau = 2e-3; // float table against double reference

class Endspiel : public ::testing::TestWithParam<TEndspiel> {};

TEST_P(Endspiel, StimmtMitReferenzUeberein) {
    const TEndspiel& e = GetParam();
    SCOPED_TRACE(Name(e));
    const TWertTabelle tab = Loesen(Wurzel(e), 2);
    TReferenz ref;
    const double wert = ref.Wert(Gebucht(e), e.obenSumme);
    EXPECT_NEAR(tab.StartWert(), wert, Genau);
    // solved in double precision: the start value to the last digits
    EXPECT_NEAR(tab.StartWert(), wert, 1e-9);

    // every state the reference met on the way; each entry is its value
    // rounded to float once (within half a float step)
    for (const auto& [schluessel, v] : ref.Bekannt()) {
        const TZustand z = Zustand(schluessel.first, schluessel.second);
        ASSERT_TRUE(tab.Enthaelt(z));
        EXPECT_NEAR(tab.Wert(z), v, Genau)
            << "gebucht " << schluessel.first << " Summe " << schluessel.second;
        const float f = tab.Wert(z);
        EXPECT_LE(std::fabs(f - v), (std::nextafter(f, 1e9f) - f) / 2 + 1e-9)
            << "gebucht " << schluessel.first << " Summe " << schluessel.second;
    }

    // the first turn, throw by throw: the value after each of the three
    // throws, and the best move is worth what the reference says
    const TZustand start = Wurzel(e).Zustand;
    TZugTabelle zug;
    ZugAusTabelle(tab, start, zug);
    EXPECT_NEAR(zug.Wert, wert, Genau);
    const TWuerfelmengen& m = Mengen();
    for (int t = 0; t < WurfZahl6; ++t) {
        TReferenz::TWurf w{};
        int i = 0;
        for (int f = 0; f < 6; ++f)
            for (int c = 0; c < m.Anzahl[t][f]; ++c)
                w[static_cast<std::size_t>(i++)] = f + 1;
        for (int wurf = 1; wurf <= 3; ++wurf) {
            const TOption o = BesteOption(zug, start, wurf, t);
            const double r = ref.WertNachWurf(Gebucht(e), e.obenSumme, wurf, w);
            ASSERT_NEAR(o.Wert, r, Genau) << "Wurf " << wurf << " Wuerfel-Index " << t;
            if (o.Buchen) {
                EXPECT_EQ(o.Punkte, TReferenz::Punkte(w, o.Zeile));
                EXPECT_NEAR(ref.WertBuchung(Gebucht(e), e.obenSumme, o.Zeile, w), r, Genau);
            }
            const std::vector<TOption> alle = Optionen(zug, start, wurf, t);
            ASSERT_FALSE(alle.empty());
            EXPECT_EQ(alle.front().Wert, o.Wert);
            EXPECT_TRUE(
                std::is_sorted(alle.begin(), alle.end(),
                               [](const TOption& a, const TOption& b) { return a.Wert > b.Wert; }));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EineZeile, Endspiel,
    ::testing::Values(TEndspiel{{0}, 0}, TEndspiel{{5}, 0}, TEndspiel{{6}, 0}, TEndspiel{{7}, 0},
                      TEndspiel{{8}, 0}, TEndspiel{{9}, 0}, TEndspiel{{10}, 0}, TEndspiel{{11}, 0},
                      TEndspiel{{12}, 0}, TEndspiel{{13}, 0}, TEndspiel{{14}, 0},
                      TEndspiel{{15}, 0}, TEndspiel{{16}, 0}, TEndspiel{{17}, 0},
                      TEndspiel{{18}, 0}, TEndspiel{{19}, 0},
                      // the bonus in reach: four sixes, one single one, six fives
                      TEndspiel{{5}, 60}, TEndspiel{{0}, 83}, TEndspiel{{4}, 56},
                      // the bonus already won
                      TEndspiel{{18}, 84}, TEndspiel{{2}, 84}));

INSTANTIATE_TEST_SUITE_P(ZweiZeilen, Endspiel,
                         ::testing::Values(TEndspiel{{4, 5}, 40}, TEndspiel{{7, 16}, 0},
                                           TEndspiel{{18, 19}, 84}, TEndspiel{{0, 14}, 80},
                                           TEndspiel{{8, 17}, 0}, TEndspiel{{3, 9}, 0}));

INSTANTIATE_TEST_SUITE_P(DreiZeilen, Endspiel,
                         ::testing::Values(TEndspiel{{3, 17, 18}, 70}, TEndspiel{{5, 11, 19}, 50},
                                           TEndspiel{{8, 12, 13}, 0}, TEndspiel{{2, 3, 4}, 40}));

TEST(Loeser, GleichesErgebnisMitEinemUndZweiFaeden) {
    const TWurzel w = Wurzel({{1, 4, 5, 18}, 30});
    const TWertTabelle a = Loesen(w, 1);
    const TWertTabelle b = Loesen(w, 2);
    EXPECT_TRUE(std::equal(a.Daten().begin(), a.Daten().end(), b.Daten().begin(), b.Daten().end()));
}

TEST(Loeser, MeldetFortschrittBisZumEnde) {
    std::vector<double> meldungen;
    Loesen(Wurzel({{4, 5, 18}, 40}), 2, [&](double a) { meldungen.push_back(a); });
    ASSERT_GE(meldungen.size(), 2u);
    EXPECT_EQ(meldungen.front(), 0.0);
    EXPECT_EQ(meldungen.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(meldungen.begin(), meldungen.end()));
}

// Stopped through the flag, set by the progress report itself or by another
// thread while the report waits; or by an exception from the report. Either
// way the solver ends its threads and frees its memory (AddressSanitizer
// finds any leak), and solves again afterwards.
TEST(Loeser, AbbruchBeendetAllesSauber) {
    const TWurzel w = Wurzel({{4, 5, 9, 18}, 40});
    std::atomic<bool> abbrechen{false};
    auto selbst = [&](double) { abbrechen = true; };
    std::mutex m;
    std::condition_variable cv;
    bool gesetzt = false;
    std::thread anderer([&] {
        std::unique_lock<std::mutex> sperre(m);
        cv.wait(sperre, [&] { return abbrechen.load(); }); // the report asks ...
        gesetzt = true;                                    // ... and learns it is set
        cv.notify_all();
    });
    auto vonAussen = [&](double) {
        std::unique_lock<std::mutex> sperre(m);
        abbrechen = true; // stands for the other thread's request
        cv.notify_all();
        cv.wait(sperre, [&] { return gesetzt; });
    };
    EXPECT_THROW(Loesen(w, 2, selbst, &abbrechen), TAbgebrochen);
    abbrechen = false;
    EXPECT_THROW(Loesen(w, 2, vonAussen, &abbrechen), TAbgebrochen);
    anderer.join();
    abbrechen = true;
    EXPECT_THROW(Loesen(w, 2, {}, &abbrechen), TAbgebrochen);
    EXPECT_THROW(Loesen(w, 2, [](double) { throw std::runtime_error("Fenster zu"); }),
                 std::runtime_error);
    abbrechen = false;
    EXPECT_GT(Loesen(w, 2, {}, &abbrechen).StartWert(), 0.0);
}

// Within one level: once the flag is set no further portion starts, and an
// exception in a helper thread stops the rest and reaches the caller.
TEST(Parallel, HaeltBeiAbbruchUndAusnahme) {
    constexpr std::size_t n = 10000;
    std::atomic<bool> abbrechen{false};
    std::atomic<std::size_t> getan{0};
    Parallel(
        n, 1, 2, [] { return 0; },
        [&](int&, std::size_t anfang, std::size_t) {
            if (anfang == 100)
                abbrechen = true;
            ++getan;
        },
        {}, &abbrechen);
    EXPECT_GE(getan.load(), 101u);
    EXPECT_LT(getan.load(), n);

    // the calling thread waits in its first portion until the helper has thrown
    std::atomic<bool> geworfen{false};
    const auto hauptfaden = std::this_thread::get_id();
    EXPECT_THROW(Parallel(
                     n, 1, 2, [] { return 0; },
                     [&](int&, std::size_t, std::size_t) {
                         if (std::this_thread::get_id() != hauptfaden) {
                             geworfen = true;
                             throw std::runtime_error("Helfer");
                         }
                         while (!geworfen)
                             std::this_thread::yield();
                     }),
                 std::runtime_error);
}

TEST(Loeser, VolleTabelleHatAlleErreichbarenZustaende) {
    // 3,510 combinations of booked upper rows and upper sum, times 2^14
    int oben = 0;
    for (int m = 0; m < ObenMengen; ++m)
        oben += ObenStaende().Anzahl(m);
    EXPECT_EQ(oben, 3510);
    EXPECT_FALSE(ObenStaende().Erreichbar(0b000001, 7));
    EXPECT_TRUE(ObenStaende().Erreichbar(0b100000, 36));
    EXPECT_TRUE(ObenStaende().Erreichbar(0b111110, 84)); // 36 + 30 + 24 capped
}

} // namespace
