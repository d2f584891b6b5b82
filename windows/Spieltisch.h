// What the extras mode needs of the main window, and all it may use of it.
// The main window (TKnobix) implements this; the extras see nothing else of
// it and follow the game itself through their game model.
#pragma once

#include <QRect>
#include <QString>

#include <functional>

class QMenu;
class QWidget;
struct TSpielbild;

class TSpieltisch {
public:
    virtual ~TSpieltisch() = default;
    // The main window as a window: the parent of the extras' windows, its
    // frame, screen and visibility, its show and close events.
    virtual QWidget& Fenster() = 0;
    // A new menu at the end of the menu bar.
    virtual QMenu* NeuesMenue(const QString& titel) = 0;
    // Name field n (1..4): its text, and a text set as the program sets one
    // (not limited to what a player may type).
    virtual QString LesenFeld(int n) const = 0;
    virtual void SchreibenFeld(int n, const QString& text) = 0;
    // While `gesperrt` answers true, clicks on the dice, the command buttons
    // and the score pad do nothing; the menu stays usable. Empty: never.
    virtual void SetzenEingabeSperre(std::function<bool()> gesperrt) = 0;
    // Shows the game's state again (after a failure of an operation was
    // reported in the middle of it).
    virtual void ZeigenSpielstand() = 0;
    // Where the dice, the command buttons and the status area stand on the
    // screen (global coordinates): what no other window may cover.
    virtual QRect Bedienfeld() const = 0;
    // False while the input lock (SetzenEingabeSperre) holds.
    virtual bool NimmtEingabe() const = 0;
    // The keyboard's focus: a frame around die `wuerfel` (1..6) and around
    // row `slot` (1..6, 9..22) of the column of player `spieler` (1..4); 0:
    // no frame. Nothing is drawn over the window before the first call.
    // Of the two, the row holds the focus an assistive technology is told
    // of when `zeileVorn` (it was walked to last), else the die.
    virtual void SetzenTastenfokus(int wuerfel, int spieler, int slot, bool zeileVorn) = 0;
    // Shows `bild` (a position of a recorded game) in place of the running
    // game, drawn as the game draws itself, under the title "Knobix –
    // Nachspielen": the input lock holds, "Neues Spiel" and "Mitspieler" do
    // nothing, the name fields cannot be edited, the keyboard's frame is
    // hidden, and the running game is not drawn while it shows. nullptr: the
    // running game again, exactly as it stands.
    virtual void ZeigenBild(const TSpielbild* bild) = 0;
    // True while ZeigenBild shows a recorded position.
    virtual bool ZeigtBild() const = 0;
};
