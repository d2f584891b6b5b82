// The main window: die buttons and command buttons on the right panel, the
// score pad on the left, the menu and the timer that shows the info box once.
#pragma once

#include "Feld.h"
#include "Spieltisch.h"
#include "Zugang.h"
#include "ablauf.h"
#include "spielbild.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>

class QAbstractButton;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class TFokusrahmen;
class TPunktbild;
class TWuerfelknopf;

// The info box is still to be shown once after start.
extern bool InfoBeimStart;

class TKnobix : public QMainWindow, public TSpielfenster, public TSpieltisch {
    Q_OBJECT
public:
    explicit TKnobix(QWidget* parent = nullptr);
    ~TKnobix() override;

    // --- what the game asks of the window ---
    void ZeichnenSpalte(THintergrund hintergrund) override;
    void ZeigenWuerfel(int i, int augen) override;
    void Gratulieren(const std::string& text) override;
    void SteuerungGeaendert() override;
    std::string LesenNamensfeld(int n) override;
    void SchreibenNamensfeld(int n, const std::string& text) override;

    // --- handlers of this window ---
    void FormCreate();
    void Edit1Change();
    void HighScore1Click();
    void Statisik1Click(); // "Statisik" as designed, like the menu item Statisik1
    void Info1Click();
    void KnobixHilfe1Click();
    void Spielernamen1Click();
    void Timer1Timer();
    // The mouse-down handlers of the eight score images.
    void PunktbildMouseDown(int spieler, bool oben, int y);
    // What a click on the row `slot` of player `spieler`'s column does.
    void WaehlenFeld(int spieler, int slot);

    // The system button-face colour.
    QColor Knopffarbe() const;

    // --- what the extras mode may use of the window ---
    QWidget& Fenster() override { return *this; }
    QMenu* NeuesMenue(const QString& titel) override;
    QString LesenFeld(int n) const override;
    void SchreibenFeld(int n, const QString& text) override;
    void SetzenEingabeSperre(std::function<bool()> gesperrt) override;
    void ZeigenSpielstand() override { SteuerungGeaendert(); }
    QRect Bedienfeld() const override;
    bool NimmtEingabe() const override { return !Gesperrt(); }
    void SetzenTastenfokus(int wuerfel, int spieler, int slot, bool zeileVorn) override;
    void ZeigenBild(const TSpielbild* bild) override;
    // The recorded position shown in place of the running game; null: none.
    const TSpielbild* GezeigtesBild() const { return bild_.get(); }
    bool ZeigtBild() const override { return bild_ != nullptr; }

    // Set in the extras mode (SetzenEingabeSperre): while it answers true (a
    // computer is on turn), clicks on the dice, the command buttons and the
    // score pad do nothing.
    std::function<bool()> EingabeGesperrt;

    // --- controls, named as in the layout ---
    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    Feld<TWuerfelknopf*, WuerfelZahl> w{};
    QToolButton* Invertieren = nullptr;
    QToolButton* wuerfeln = nullptr;
    QToolButton* Naechster = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QLabel *Sp1 = nullptr, *Sp2 = nullptr, *Du1 = nullptr, *Wu1 = nullptr, *Pu1 = nullptr,
           *Th1 = nullptr, *Ah1 = nullptr;
    Feld<QLineEdit*, SpielerZahl> Edit{}; // Edit1..Edit4
    Feld<TPunktbild*, SpielerZahl> O_Sp{}, U_Sp{};
    Feld<QLabel*, SpielerZahl> Bn{}, Zw{}, Gs{};
    Feld<QLabel*, SlotZahl> Zeilenkopf{}; // the row captions
    // Tells an assistive technology what happened (after a throw, after a
    // booking) through its name; hidden. Made with the first news told.
    QLabel* Ansage = nullptr;
    // The keyboard's focus frames over the window; made with the first
    // SetzenTastenfokus (never in the default start).
    TFokusrahmen* Fokusrahmen = nullptr;
    // Where the keyboard's focus stands (SetzenTastenfokus): die 1..6, and
    // row `slot` of player `spieler`; 0: none. An assistive technology is
    // told of one of them: the row when `AufZeile`, else the die.
    struct TTastenfokus {
        int Wuerfel = 0, Spieler = 0, Slot = 0;
        bool AufZeile = false;
        friend bool operator==(const TTastenfokus&, const TTastenfokus&) = default;
    } Tastenfokus;
    QTimer* Timer1 = nullptr;
    QAction *Neues_Spiel = nullptr, *Spielernamen1 = nullptr, *HighScore1 = nullptr,
            *Statisik1 = nullptr, *Beenden = nullptr, *KnobixHilfe1 = nullptr, *Info1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void AufbauenRechts();
    void AufbauenWuerfel();
    void AufbauenAnzeige();
    void AufbauenBlock();
    void AufbauenSpalte(int s);
    void AufbauenMenue();
    // Draws player sp's column `spalte` on white or grey, `zeile` blue.
    void MalenSpalte(int sp, const TSpalte& spalte, int zeile, bool weiss);
    void SchreibenWert(const TBlockFeld& feld, bool gewaehlt, int index, TPunktbild* bild);
    void ZeigenSteuerung(const TSteuerung& steuerung);
    // Draws everything the picture holds.
    void Malen(const TSpielbild& bild);
    void BeginnenBild();
    void BeendenBild();
    // Runs a handler of this window; after an exception escaped it and was
    // reported, the controls show the game's state again.
    template <class F> void Ausfuehren(F&& handler);
    // A click on the button runs the handler through Ausfuehren.
    template <class F> void Verbinden(QAbstractButton* knopf, F handler);
    bool Gesperrt() const { return bild_ || (EingabeGesperrt && EingabeGesperrt()); }

    void Ansagen();
    // after a change of the pad alone (another row chosen): its cells, and
    // what changed at the focus
    void Nachmelden();
    void ZeigenAnsage(const QString& neues);
    // what the keyboard's focus stands on, as an assistive technology sees it
    QAccessibleInterface* Fokus();

    bool gezeigt_ = false;
    TAnsager ansager_;
    TZellenmelder zellenmelder_;
    TFokusmelder fokusmelder_;
    bool nachmelden_ = false; // Nachmelden is to come
    // a screen reader started after the game: it hears the turn and throw
    TZugangswache wache_{[this] {
        ansager_ = TAnsager();
        if (isVisible())
            Ansagen();
    }};
    // while a recorded position shows: it, and the name fields' texts of the
    // running game
    std::unique_ptr<TSpielbild> bild_;
    Feld<QString, SpielerZahl> namen_;
    bool rahmenSichtbar_ = false;
};
