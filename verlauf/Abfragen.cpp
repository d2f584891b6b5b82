// What the history tells of a player: his names list, his summary and his
// games. Every query filters by the name through the index sitz_name.
#include "Verlauf.h"

#include <algorithm>

namespace verlauf {

namespace {

// The seats of the player: ?1 his name, ?2 whether computers count.
constexpr const char* Seine = "s.name = ?1 AND (?2 OR s.art = 'mensch')";

// Puts the player condition between the two parts. For example, Sql("... WHERE ", " GROUP BY
// s.zeile") yields "... WHERE s.name = ?1 AND (?2 OR s.art = 'mensch') GROUP BY s.zeile", so
// `vorne` must end where a condition may follow.
std::string Sql(const char* vorne, const char* hinten = "") {
    return std::string(vorne) + Seine + hinten;
}

// Binds only ?1 and ?2; with mitComputern false, ?2 is 0, so only seats whose art is 'mensch'
// pass. Any further parameter such as ?3 must be bound by the caller.
void Binden(TAnweisung& a, const std::string& name, bool mitComputern) {
    a.Binden(1, std::string_view(name)).Binden(2, mitComputern ? 1 : 0);
}

// Runs three queries that only fill fields of `u` when a row comes back. The first covers finished
// games. The second counts broken-off games. The third averages his newest finished results.
// Partien uses count(DISTINCT s.partie), while Ergebnisse uses count(*) over seats, so a player at
// two seats of one game gives Partien 1 and Ergebnisse 2.
void LesenSummen(const TDatenbank& db, const std::string& name, bool alle, TUebersicht& u) {
    // a game counts once, also when he sat at two of its seats; his
    // results one a seat
    TAnweisung a(db, Sql("SELECT count(DISTINCT s.partie), avg(s.endstand), max(s.endstand), "
                         "sum(s.bonus), sum(s.auswertung = 1), avg(CASE WHEN s.auswertung = 1 "
                         "THEN s.fehler END), avg(CASE WHEN s.auswertung = 1 THEN s.glueck END), "
                         "count(*) "
                         "FROM sitz s JOIN partie p ON p.id = s.partie "
                         "WHERE p.abgebrochen = 0 AND "));
    Binden(a, name, alle);
    if (a.Schritt()) {
        u.Partien = static_cast<int>(a.Ganz(0));
        u.Mittel = a.Reell(1);
        u.Bestes = static_cast<int>(a.Ganz(2));
        u.MitBonus = static_cast<int>(a.Ganz(3));
        // sum(s.auswertung = 1) counts analysed seats, because the comparison yields 1 or 0.
        u.Ausgewertet = static_cast<int>(a.Ganz(4));
        // The CASE has no ELSE, so seats that are not analysed become NULL and avg skips them.
        u.FehlerJePartie = a.Reell(5);
        u.GlueckJePartie = a.Reell(6);
        u.Ergebnisse = static_cast<int>(a.Ganz(7));
    }
    TAnweisung b(db,
                 Sql("SELECT count(DISTINCT s.partie) FROM sitz s JOIN partie p ON p.id = s.partie "
                     "WHERE p.abgebrochen = 1 AND "));
    Binden(b, name, alle);
    if (b.Schritt())
        u.Abgebrochen = static_cast<int>(b.Ganz(0));
    // The inner query keeps the newest ?3 seats, with p.id breaking ties in p.zeit. The outer
    // count tells how many were really found, which is below LetzteZahl when he has fewer results.
    TAnweisung c(db, Sql("SELECT count(*), avg(endstand) FROM (SELECT s.endstand FROM sitz s "
                         "JOIN partie p ON p.id = s.partie WHERE p.abgebrochen = 0 AND ",
                         " ORDER BY p.zeit DESC, p.id DESC LIMIT ?3)"));
    Binden(c, name, alle);
    // ?3 is bound here because Seine uses only ?1 and ?2.
    c.Binden(3, LetzteZahl);
    if (c.Schritt()) {
        u.Letzte = static_cast<int>(c.Ganz(0));
        u.MittelLetzte = c.Reell(1);
    }
}

// The rows by their mean cost; every analysed decision counts, in finished
// games and broken-off ones.
void LesenZeilen(const TDatenbank& db, const std::string& name, bool alle, TUebersicht& u) {
    TAnweisung a(db, Sql("SELECT s.zeile, sum(s.kosten), sum(s.entscheidungen) "
                         "FROM spielerzeilen s WHERE ",
                         " GROUP BY s.zeile"));
    Binden(a, name, alle);
    double kosten = 0;
    std::int64_t entscheidungen = 0;
    while (a.Schritt()) {
        const std::int64_t n = a.Ganz(2);
        // Rows with no decisions are skipped; this keeps the division from using zero and keeps
        // their cost out of the totals.
        if (n <= 0)
            continue;
        // The mean is cost over decisions, for example 6.0 over 4 gives 1.5.
        u.Zeilen.push_back({static_cast<int>(a.Ganz(0)), a.Reell(1) / static_cast<double>(n), n});
        kosten += a.Reell(1);
        entscheidungen += n;
    }
    // Highest mean first; stable_sort keeps the query's order for equal means.
    std::stable_sort(
        u.Zeilen.begin(), u.Zeilen.end(),
        [](const TZeilenkosten& x, const TZeilenkosten& y) { return x.Mittel > y.Mittel; });
    // The overall mean is weighted by decisions. Rows (6, 4) and (1, 1) give 7 / 5 = 1.4, not (1.5
    // + 1) / 2 = 1.25; with no decisions the result is 0.
    u.VerlustJeEntscheidung =
        entscheidungen > 0 ? kosten / static_cast<double>(entscheidungen) : 0.0;
}

} // namespace

// The player filter here is written without Seine because there is no name to match. Names
// differing only in case sort together, and the second key gives them a fixed order.
std::vector<std::string> TVerlauf::Namen(bool mitComputern) const {
    TAnweisung a(db_, "SELECT DISTINCT name FROM sitz WHERE ?1 OR art = 'mensch' "
                      "ORDER BY name COLLATE NOCASE, name");
    a.Binden(1, mitComputern ? 1 : 0);
    std::vector<std::string> namen;
    while (a.Schritt())
        namen.push_back(a.Text(0));
    return namen;
}

TUebersicht TVerlauf::Uebersicht(const std::string& name, bool mitComputern) const {
    TUebersicht u;
    LesenSummen(db_, name, mitComputern, u);
    LesenZeilen(db_, name, mitComputern, u);
    return u;
}

// Returns one row per seat he held, broken-off games included, so a game at two of his seats
// appears twice. The subquery excludes only the current seat, so his other seat in that game shows
// among the opponents.
std::vector<TPartiezeile> TVerlauf::Partien(const std::string& name, bool mitComputern) const {
    TAnweisung a(db_, Sql("SELECT p.id, p.zeit, s.platz, s.endstand, p.abgebrochen, "
                          "s.auswertung = 1, s.fehler, s.glueck, (SELECT group_concat(o.name, "
                          "', ') FROM sitz o WHERE o.partie = s.partie AND o.platz <> s.platz) "
                          "FROM sitz s JOIN partie p ON p.id = s.partie WHERE ",
                          " ORDER BY p.zeit, p.id, s.platz"));
    Binden(a, name, mitComputern);
    std::vector<TPartiezeile> zeilen;
    while (a.Schritt()) {
        TPartiezeile z;
        z.Id = a.Ganz(0);
        z.Zeit = a.Text(1);
        z.Platz = static_cast<int>(a.Ganz(2));
        z.Endstand = static_cast<int>(a.Ganz(3));
        z.Abgebrochen = a.Ganz(4) != 0;
        z.Ausgewertet = a.Ganz(5) != 0;
        z.Fehler = a.Reell(6);
        z.Glueck = a.Reell(7);
        z.Gegner = a.Text(8);
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

} // namespace verlauf
