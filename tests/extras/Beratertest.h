// What the tests of the coach and the analysis share: the main window of
// the extras mode over a temporary configuration, a small endgame table
// (three rows free: Sechsen, Haus, Chance) and helpers that play a game
// through the main window up to that endgame.
#pragma once

#include "windows/Hauptfenstertest.h"

#include "Auswertungsfenster.h"
#include "Auswertungsmenue.h"
#include "Auswertungszahlen.h"
#include "Beraterfenster.h"
#include "Beraterwuerfel.h"
#include "Extras.h"
#include "Loeser.h"
#include "Partieakte.h"
#include "Ratschlag.h"
#include "Tabellendienst.h"
#include "Zeichensatz.h"
#include "stellung.h"
#include "zeilen.h"

#include <QDir>

#include <array>
#include <vector>

// The rows the endgame leaves free, by slot.
inline constexpr std::array<int, 3> FreieSlots = {Slot::Sechsen, Slot::Haus, Slot::Chance};

inline bool Frei(int slot) {
    return std::find(FreieSlots.begin(), FreieSlots.end(), slot) != FreieSlots.end();
}

// Every row but the free ones booked, the upper sum 0 (the table holds any
// upper sum those rows can reach).
inline strategie::TWurzel EndspielWurzel() {
    strategie::TWurzel w;
    for (int slot = 1; slot <= 22; ++slot)
        if (IstBuchbar(slot) && !Frei(slot))
            w.Zustand = strategie::NachBuchung(w.Zustand, strategie::ZeileVonSlot(slot), 0);
    return w;
}

// The endgame's table, as the extras' table service has computed it.
inline const strategie::TWertTabelle& Endspieltabelle() {
    return *Extras()->Tabellen().Tabelle();
}

// initTestCase: settings and cache in the test's own directory, the windows
// of the extras mode with a table service for the endgame, the main window
// shown and the endgame's table computed (the coach and the analysis get
// it from the service).
inline void ErzeugenExtras() {
    const QString hier = QDir::currentPath();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(hier + QStringLiteral("/config")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(hier + QStringLiteral("/cache")));
    ErzeugenHauptfenster();
    StartenExtras(*Knobix, std::make_unique<TTabellendienst>(hier + QStringLiteral("/cache"),
                                                             EndspielWurzel(), 2));
    QVERIFY(Extras() && Beraterfenster() && Auswertungsfenster() && Partieakte());
    ZeigenHauptfenster();
    Extras()->Tabellen().Anfordern();
    QTRY_VERIFY_WITH_TIMEOUT(Extras()->Tabellen().Tabelle(), 300000);
}

// Books every row but the free ones for every player, in slot order.
inline void BuchenBisEndspiel(int spieler) {
    for (int slot = 1; slot <= 22; ++slot) {
        if (!IstBuchbar(slot) || Frei(slot))
            continue;
        for (int p = 1; p <= spieler; ++p)
            Buchen(slot);
    }
    QCOMPARE(DurchgangZahl, 18);
}

// The engine's turn of the player on turn, from the table.
struct TEngine {
    strategie::TZustand z;
    int t = -1;
    double punkte = 0;
    strategie::TZugTabelle zug{};
};
inline std::unique_ptr<TEngine> Engine() {
    auto e = std::make_unique<TEngine>();
    const TStellung s = AktuelleStellung();
    e->z = strategie::ZustandAus(s);
    strategie::TWuerfelAugen augen{};
    for (int i = 0; i < 6; ++i)
        augen[static_cast<std::size_t>(i)] = s.Augen[i + 1];
    e->t = strategie::WurfIndex(augen);
    e->punkte = s.Punkte;
    strategie::ZugAusTabelle(Endspieltabelle(), e->z, e->zug);
    return e;
}

// Every visible text of a window, line by line; the labels of one row
// (marked with the property "Zeile") on one line, separated by " | ".
inline QString Klartext(const QWidget& fenster) {
    QStringList zeilen;
    for (QWidget* w : fenster.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&fenster))
            continue;
        if (w->property("Zeile").toBool()) {
            QStringList teile;
            for (QLabel* l : w->findChildren<QLabel*>())
                teile << l->text();
            zeilen << teile.join(QStringLiteral(" | "));
        } else if (auto* l = qobject_cast<QLabel*>(w);
                   l && !l->parentWidget()->property("Zeile").toBool() && !l->text().isEmpty()) {
            zeilen << l->text();
        }
    }
    return zeilen.join(QLatin1Char('\n'));
}

// Lets the windows of the extras read the game after the last operation.
inline void Nachziehen() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}
