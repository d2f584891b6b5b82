/*
 * Builds, once, the dice tables a turn's computation walks. Mengen enumerates every multiset of
 * 0..6 dice and fills a base-7 lookup for Index. It links multisets differing by one die, lists
 * each throw's keepable parts, weights and scores each throw, groups scoring throws per row, and
 * ends with a checksum of the rules. TPruefsumme computes that checksum: bytes are buffered into
 * 32-byte blocks feeding four accumulators, which are mixed into one value on demand.
 */
#include "Wuerfelmengen.h"

#include "spiel.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>

namespace strategie {

namespace {

// A number for every count vector of up to six dice of each face (base 7).
int Schluessel(const TAugen& anzahl) {
    // Face 6's count is the highest digit and face 1's the lowest: one 1 gives 1, one 2 gives 7.
    // With at most six dice each count is at most 6, so the key stays below 7^6.
    int s = 0;
    for (int f = AugenZahl - 1; f >= 0; --f)
        s = s * 7 + anzahl[f];
    return s;
}

// Every multiset of exactly n dice, faces in falling lexicographic order of the counts.
void Sammeln(int n, int f, TAugen& anzahl, std::vector<TAugen>& aus) {
    // The last face takes whatever is left, so every entry sums to n. The first entry for n = 6 is
    // six ones.
    if (f == AugenZahl - 1) {
        anzahl[f] = n;
        aus.push_back(anzahl);
        return;
    }
    for (int c = n; c >= 0; --c) {
        anzahl[f] = c;
        Sammeln(n - c, f + 1, anzahl, aus);
    }
}

// Anzahl and Groesse: the multisets of six dice first, the empty one last.
void Aufzaehlen(TWuerfelmengen& m) {
    int i = 0;
    // Six dice give 462 multisets and sizes 0..6 together give 924. So indexes 0..461 are exactly
    // the throws, and the empty multiset (n = 0) lands last.
    for (int n = WuerfelZahl; n >= 0; --n) {
        std::vector<TAugen> liste;
        TAugen a{};
        Sammeln(n, 0, a, liste);
        for (const TAugen& x : liste) {
            m.Anzahl[i] = x;
            m.Groesse[i] = n;
            ++i;
        }
    }
}

// Kinder and Eltern: the multisets with one die more and one die less.
void Verbinden(TWuerfelmengen& m) {
    // Adding a die to fewer than six stays within six, so Index never returns -1 here.
    for (int k = WurfZahl6; k < MengenZahl; ++k)
        for (int f = 0; f < AugenZahl; ++f) {
            TAugen a = m.Anzahl[k];
            ++a[f];
            m.Kinder[k - WurfZahl6][f] = m.Index(a);
        }
    for (int k = 0; k < MengenZahl; ++k) {
        m.ElternAnfang[k] = m.Eltern.size();
        for (int f = 0; f < AugenZahl; ++f) {
            TAugen a = m.Anzahl[k];
            if (a[f] == 0)
                continue;
            --a[f];
            m.Eltern.push_back(m.Index(a));
        }
    }
    m.ElternAnfang[MengenZahl] = m.Eltern.size();
    // Sizes grow and every parent is one die smaller, so in KernBestes a parent's entry is settled
    // before any child reads it. Example: {1,1,2} has d = 2 and is stored as itself, then {1,2},
    // then {1,1}. The empty multiset has no entry.
    for (int n = 1; n <= WuerfelZahl; ++n)
        for (int d = 1; d <= AugenZahl; ++d) {
            TWuerfelmengen::TElternGruppe g{static_cast<std::uint8_t>(d),
                                            static_cast<std::uint16_t>(m.ElternFolge.size()), 0};
            for (int k = 0; k < MengenZahl; ++k)
                if (m.Groesse[k] == n && m.ElternAnfang[k + 1] - m.ElternAnfang[k] == d) {
                    m.ElternFolge.push_back(k);
                    m.ElternFolge.insert(m.ElternFolge.end(), m.Eltern.begin() + m.ElternAnfang[k],
                                         m.Eltern.begin() + m.ElternAnfang[k + 1]);
                }
            g.Ende = m.ElternFolge.size();
            if (g.Ende > g.Anfang)
                m.ElternGruppen.push_back(g);
        }
}

// Teile: for every throw, the parts of it that can be kept, counted up like
// an odometer whose digit f runs from 0 to the throw's count of face f + 1.
void Teilen(TWuerfelmengen& m) {
    for (int t = 0; t < WurfZahl6; ++t) {
        m.TeileAnfang[t] = m.Teile.size();
        const TAugen& a = m.Anzahl[t];
        TAugen b{};
        for (;;) {
            // The empty part is kept and the whole throw skipped. Five 1s and one 2 give 6 × 2 =
            // 12 odometer states, hence 11 parts.
            if (b != a)
                m.Teile.push_back(m.Index(b));
            std::size_t f = 0;
            while (f < b.size() && b[f] == a[f])
                b[f++] = 0;
            if (f == b.size())
                break;
            ++b[f];
        }
    }
    m.TeileAnfang[WurfZahl6] = m.Teile.size();
}

// Wahrscheinlichkeit and Punkte of every throw: 6! / (c1! ... c6!) of the
// 6^6 orders of the dice, and each row's points from the game's scoring.
void Bewerten(TWuerfelmengen& m) {
    const double fakultaet[7] = {1, 1, 2, 6, 24, 120, 720};
    for (int t = 0; t < WurfZahl6; ++t) {
        const TAugen& a = m.Anzahl[t];
        double nenner = 1;
        for (std::uint8_t c : a)
            nenner *= fakultaet[c];
        // Six ones: 720 / 720 / 46656 = 1/46656. A straight 1..6: 720 / 46656. The 462 values sum
        // to 1.
        m.Wahrscheinlichkeit[t] = 720.0 / nenner / 46656.0;

        TAnzahl anzahl;
        for (int f = 1; f <= AugenZahl; ++f)
            anzahl[f] = a[f - 1];
        for (int j = 0; j < ZeilenZahl; ++j)
            m.Punkte[t][j] = PunkteSlot(anzahl, SlotVonZeile(j));
    }
}

// UntenGruppen and ObenWuerfe: the throws that score in each row.
void Gruppieren(TWuerfelmengen& m) {
    for (int r = 0; r < UntenZahl; ++r) {
        // The map orders groups by rising points. Throws scoring nothing in the row are left out;
        // KernBuchung gives them the floor value instead.
        std::map<int, std::vector<std::uint16_t>> nachPunkten;
        for (int t = 0; t < WurfZahl6; ++t)
            if (const int p = m.Punkte[t][ObenZahl + r]; p != 0)
                nachPunkten[p].push_back(t);
        for (const auto& [p, wuerfe] : nachPunkten) {
            TGruppe g;
            g.Punkte = p;
            g.Anfang = m.GruppenWuerfe.size();
            m.GruppenWuerfe.insert(m.GruppenWuerfe.end(), wuerfe.begin(), wuerfe.end());
            g.Ende = m.GruppenWuerfe.size();
            m.UntenGruppen[r].push_back(g);
        }
    }
    for (int t = 0; t < WurfZahl6; ++t)
        for (int u = 0; u < ObenZahl; ++u)
            if (const int c = m.Anzahl[t][u]; c > 0)
                m.ObenWuerfe[u][c].push_back(t);
}

} // namespace

int TWuerfelmengen::Index(const TAugen& anzahl) const {
    int summe = 0;
    for (std::uint8_t c : anzahl)
        summe += c;
    // A count above six would push the key past the table, but it implies a sum above six, so this
    // one test guards the lookup.
    if (summe > WuerfelZahl)
        return -1;
    return schluessel_[Schluessel(anzahl)];
}

const TWuerfelmengen& Mengen() {
    static const TWuerfelmengen mengen = [] {
        TWuerfelmengen m;
        Aufzaehlen(m);
        // Verbinden and Teilen call Index, which reads schluessel_, so it is filled first.
        // Gruppieren needs Bewerten's Punkte, and the checksum comes last.
        m.schluessel_.assign(7 * 7 * 7 * 7 * 7 * 7, -1);
        for (int k = 0; k < MengenZahl; ++k)
            m.schluessel_[Schluessel(m.Anzahl[k])] = k;
        Verbinden(m);
        Teilen(m);
        Bewerten(m);
        Gruppieren(m);
        m.regelPruefsumme_ = m.BerechnenRegelPruefsumme();
        return m;
    }();
    return mengen;
}

std::uint64_t TWuerfelmengen::BerechnenRegelPruefsumme() const {
    TPruefsumme p;
    // Everything goes in as 8-byte numbers. Changing any row's points, the enumeration order or
    // these constants changes the result.
    p.WeiterZahl(WuerfelZahl);
    p.WeiterZahl(WuerfeJeZug);
    p.WeiterZahl(BonusSchwelle);
    p.WeiterZahl(BonusPunkte);
    for (int t = 0; t < WurfZahl6; ++t) {
        for (std::uint8_t c : Anzahl[t])
            p.WeiterZahl(c);
        for (int j = 0; j < ZeilenZahl; ++j) {
            p.WeiterZahl(SlotVonZeile(j));
            p.WeiterZahl(Punkte[t][j]);
        }
    }
    return p.Ergebnis();
}

// ------------------------------------------------------------ checksum

namespace {
constexpr std::uint64_t P1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t P2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t P3 = 0x165667B19E3779F9ull;

std::uint64_t Lesen64(const unsigned char* p) {
    std::uint64_t w = 0;
    // The word is read little-endian on any host, matching the bytes WeiterZahl writes.
    for (int i = 7; i >= 0; --i)
        w = (w << 8) | p[i];
    return w;
}

std::uint64_t Runde(std::uint64_t akku, std::uint64_t wort) {
    akku += wort * P2;
    akku = std::rotl(akku, 31);
    return akku * P1;
}

std::uint64_t Mischen(std::uint64_t h) {
    h ^= h >> 33;
    h *= P2;
    h ^= h >> 29;
    h *= P3;
    h ^= h >> 32;
    return h;
}
} // namespace

void TPruefsumme::Block(const unsigned char* p) {
    for (std::size_t i = 0; i < 4; ++i)
        akku_[i] = Runde(akku_[i], Lesen64(p + 8 * i));
}

void TPruefsumme::Weiter(const void* daten, std::size_t laenge) {
    const auto* p = static_cast<const unsigned char*>(daten);
    gesamt_ += laenge;
    if (restLaenge_ > 0) {
        // Partial blocks wait in rest_, so splitting bytes over several calls gives the same
        // result as one call. Example: with 20 waiting and 50 new, 12 complete a block, 32 form
        // another, and 6 wait.
        const std::size_t n = std::min(laenge, rest_.size() - restLaenge_);
        std::memcpy(rest_.data() + restLaenge_, p, n);
        restLaenge_ += n;
        p += n;
        laenge -= n;
        if (restLaenge_ < rest_.size())
            return;
        Block(rest_.data());
        restLaenge_ = 0;
    }
    while (laenge >= 32) {
        Block(p);
        p += 32;
        laenge -= 32;
    }
    std::memcpy(rest_.data(), p, laenge);
    restLaenge_ = laenge;
}

void TPruefsumme::WeiterZahl(std::uint64_t zahl) {
    unsigned char b[8];
    for (int i = 0; i < 8; ++i)
        b[i] = zahl >> (8 * i);
    Weiter(b, sizeof b);
}

std::uint64_t TPruefsumme::Ergebnis() const {
    // Ergebnis is const, so more bytes can still follow. The total length and the waiting tail
    // bytes go in before the final mix.
    std::uint64_t h = std::rotl(akku_[0], 1) + std::rotl(akku_[1], 7) + std::rotl(akku_[2], 12) +
                      std::rotl(akku_[3], 18);
    h ^= gesamt_ * P3;
    for (std::size_t i = 0; i < restLaenge_; ++i)
        h = std::rotl(h ^ (rest_[i] * P1), 11) * P2;
    return Mischen(h);
}

} // namespace strategie
