// What an assistive technology (a screen reader) learns of the main window
// beyond what Qt's widgets tell by themselves: the dice with their faces and
// whether they are thrown again, the score pad as a table, and what happened
// after a throw or a booking. The interfaces are made only when an assistive
// technology asks for them; until then nothing of this runs.
#pragma once

#include "spiel.h"

#include <QAccessible>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct TSpielbild;

// Registers the interfaces of the die buttons and the score pad with Qt
// (once; later calls do nothing).
void InstallierenZugang();

// Somebody listens to what changes: an assistive technology, or a handler
// of the events (as a test installs one).
bool ZugangAktiv();

// For tests: `beobachter` sees each event this code sends to an assistive
// technology (Qt passes them to its update handler only while one is
// active, which on the offscreen platform none is); null: none.
void BeobachtenZugang(void (*beobachter)(QAccessibleEvent*));

// The spoken name of a face: 1 "Eins" .. 6 "Sechs"; empty for any other.
QString Augenwort(int augen);

// Tells an assistive technology that the keyboard's focus moved to the
// widget, or to the cell of the score pad `panel` in row `slot` of player
// `spieler`.
void MeldenFokus(QWidget& widget);
void MeldenFokus(QWidget& panel, int spieler, int slot);

// The cell of the score pad `panel` in row `slot` of player `spieler`.
QAccessibleInterface* Zellenzugang(QWidget& panel, int spieler, int slot);

// Tells an assistive technology which cells of the score pad `panel`
// changed their value or their state since the last call, each with the
// states that changed and no other (nothing on the first call, which only
// takes note).
class TZellenmelder {
public:
    void Melden(QWidget& panel);

private:
    struct TZelle {
        QString Name;
        bool Gebucht = false, Gewaehlt = false, Waehlbar = false;
    };
    std::vector<TZelle> gesehen_; // per cell, as last told
};

// What changed at the keyboard's focus while it stood still (the key of
// the die it is at pressed again, Enter on the row it is at), as one
// sentence: "Würfel 3: Vier, wird neu geworfen", "Drilling, Anna: gewählt,
// 18". Empty when the focus moved to `fokus` (its event tells that) or
// nothing changed there.
class TFokusmelder {
public:
    QString Neues(QAccessibleInterface* fokus);

private:
    QAccessible::Id fokus_ = 0;
    QString gesehen_;
};

// A step of a recorded game as one sentence: who is on turn, the round,
// the throw with its dice and the row chosen.
QString Bildansage(const TSpielbild& bild);

// Calls `aktiv` each time an assistive technology becomes active.
class TZugangswache : public QAccessible::ActivationObserver {
public:
    explicit TZugangswache(std::function<void()> aktiv);
    ~TZugangswache() override;
    TZugangswache(const TZugangswache&) = delete;
    TZugangswache& operator=(const TZugangswache&) = delete;
    void accessibilityActiveChanged(bool aktiv) override;

private:
    std::function<void()> aktiv_;
};

// What happened in the game since the last call, as one sentence to be
// told: the rows booked ("Spieler 1 bucht Drilling: 18 Punkte"), a turn
// begun ("Durchgang 2: Anna ist am Zug") and the throw made ("Wurf 2: 1,
// 3, 3, 5, 6, 6"); empty when nothing happened.
// Keeps what it has seen, so call it after every change of the controls.
class TAnsager {
public:
    QString Neues();

private:
    std::array<std::array<bool, SlotZahl + 1>, SpielerZahl + 1> belegt_{};
    std::array<std::int64_t, 4> wurf_{}; // game, player, round, throw
};
