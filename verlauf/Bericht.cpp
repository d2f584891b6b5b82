/*
 * Writes the plain-text history report. Befehl reads the arguments, checks the file and opens the
 * history for reading. It then calls Bericht, which takes each player name from TVerlauf::Namen
 * and writes one block per player from TVerlauf::Uebersicht. Argument errors end with code 2, and
 * a TVerlaufFehler ends with a message and code 1.
 */
#include "Bericht.h"

#include "Berater.h"
#include "Systemfehler.h"
#include "Tabelle.h"
#include "Verlaufsdatei.h"

#include <cerrno>
#include <cstdio>
#include <ostream>

#include <unistd.h>

namespace verlauf {

namespace {

// A fixed number of decimals, for example Zahl(3.14159, 2) gives "3.14".
std::string Zahl(double x, int stellen) {
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.*f", stellen, x);
    return puffer;
}

// For example, 3 of 8 gives "37.5 %"; a zero whole gives "0.0 %" instead of dividing by zero.
std::string Anteil(int teil, int ganzes) {
    return Zahl(ganzes > 0 ? 100.0 * teil / ganzes : 0.0, 1) + " %";
}

void Spieler(const TVerlauf& v, const std::string& name, bool alle, std::ostream& aus) {
    const TUebersicht u = v.Uebersicht(name, alle);
    aus << name << "\n";
    aus << "  Partien: " << u.Partien << " beendet, " << u.Abgebrochen << " abgebrochen\n";
    if (u.Partien > 0) {
        aus << "  Endstand: im Mittel " << Zahl(u.Mittel, 1) << ", bester " << u.Bestes
            << ", die letzten " << u.Letzte << " im Mittel " << Zahl(u.MittelLetzte, 1) << "\n";
        // The share is taken over Ergebnisse (seats), not over Partien.
        aus << "  Bonus: in " << Anteil(u.MitBonus, u.Ergebnisse)
            << " der Partien (optimales Spiel: " << Zahl(100 * OptimaleBonusquote, 1) << " %)\n";
    }
    // Without an analysed game there are no error, luck or row figures, so the block ends here.
    if (u.Ausgewertet == 0) {
        aus << "  Fehler und Glück: noch keine Partie ausgewertet\n";
        return;
    }
    aus << "  Fehler je Partie: " << Zahl(u.FehlerJePartie, 2) << " Punkte; Verlust je "
        << "Entscheidung: " << Zahl(u.VerlustJeEntscheidung, 3) << " Punkte\n";
    // The "+" is added only for values that are not negative; negative values already carry their
    // minus sign from Zahl.
    aus << "  Glück je Partie: " << (u.GlueckJePartie >= 0 ? "+" : "") << Zahl(u.GlueckJePartie, 2)
        << " Punkte (" << u.Ausgewertet << " ausgewertet)\n";
    aus << "  Teuerste Zeilen (mittlere Kosten der Entscheidungen, die zu ihr führten):\n";
    // At most five rows are shown; LesenZeilen has sorted them with the highest mean first.
    for (std::size_t i = 0; i < u.Zeilen.size() && i < 5; ++i)
        aus << "    " << Zeilenname(u.Zeilen[i].Slot) << ": " << Zahl(u.Zeilen[i].Mittel, 3)
            << " Punkte je Entscheidung (" << u.Zeilen[i].Entscheidungen << ")\n";
}

} // namespace

// Converts the slot to its row, converts the row's Windows-1252 name to UTF-8 and puts it in
// German quotes.
std::string Zeilenname(int slot) {
    return "„" +
           strategie::Utf8AusWindows1252(strategie::ZeilenName(strategie::ZeileVonSlot(slot))) +
           "“";
}

void Bericht(const TVerlauf& v, bool mitComputern, std::ostream& aus) {
    const std::vector<std::string> namen = v.Namen(mitComputern);
    if (namen.empty())
        aus << "Der Verlauf enthält noch keine Partie"
            << (mitComputern ? "" : " eines Menschen (--mit-computern zeigt alle)") << ".\n";
    for (std::size_t i = 0; i < namen.size(); ++i) {
        // A blank line separates player blocks, with none before the first.
        if (i > 0)
            aus << "\n";
        Spieler(v, namen[i], mitComputern, aus);
    }
}

// "--mit-computern" is accepted once, and the first non-empty argument not starting with '-'
// becomes the path. Anything else, such as a second path, a repeated flag or an empty string,
// gives the usage text and code 2.
int Befehl(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler) {
    std::string pfad;
    bool alle = false;
    for (const std::string& a : argumente) {
        if (a == "--mit-computern" && !alle) {
            alle = true;
        } else if (!a.empty() && a[0] != '-' && pfad.empty()) {
            pfad = a;
        } else {
            fehler << "knobix-analyse: Unverständliche Angabe „" << a
                   << "“. Aufruf: knobix-analyse verlauf [DATEI] [--mit-computern]\n"
                   << "Hilfe: knobix-analyse --help\n";
            return 2;
        }
    }
    if (pfad.empty())
        pfad = Standardpfad();
    // A non-empty Mangel is thrown as TVerlaufFehler, so every failure reaches the one message in
    // the catch.
    const std::string mangel = Mangel(pfad);
    try {
        if (!mangel.empty())
            throw TVerlaufFehler(mangel, 0);
        // When the system text says the folder is missing, it is reported as a missing file
        // instead.
        if (::access(pfad.c_str(), R_OK) != 0)
            throw TVerlaufFehler(SystemfehlerText(errno) == "das Verzeichnis gibt es nicht"
                                     ? std::string("die Datei gibt es nicht")
                                     : SystemfehlerText(errno),
                                 0);
        const TVerlauf v(pfad, TVerlauf::TModus::Lesen);
        Bericht(v, alle, aus);
    } catch (const TVerlaufFehler& e) {
        fehler << "knobix-analyse: Verlaufsdatei „" << pfad << "“: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace verlauf
