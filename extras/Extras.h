// The extras mode (`knobix --extras`): a third menu "&Extras" in the main
// window and what hangs on it. Nothing of it exists in the default start:
// the program calls StartenExtras only when the switch is given, so the
// default path never reads or writes the extras' settings or table.
#pragma once

#include "Computerdialog.h"
#include "Computerwahl.h"
#include "Rechendialog.h"
#include "Siegchance.h"
#include "Spielmodell.h"
#include "Tabellendienst.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class TComputerspieler;
class TSpieltisch;
class TTastatur;

// The extras around the main window: its menu, the computer players and
// their dialog, the strategy table service and its progress dialog.
class TExtras : public QObject {
    Q_OBJECT
public:
    // `streuung`: the service of the tables of the chance to win (of the
    // kind TTabellendienst::TArt::Streuung; by default the whole game's).
    TExtras(TSpieltisch& tisch, std::unique_ptr<TTabellendienst> dienst,
            std::unique_ptr<TTabellendienst> streuung = {}, QObject* eltern = nullptr);
    ~TExtras() override;

    QMenu* Menue() const { return menue_; }
    // The game as the extras follow it and act on it.
    TSpielmodell& Modell() const { return *modell_; }
    TComputerspieler& Computer() const { return *computer_; }
    TTabellendienst& Tabellen() const { return *dienst_; }
    // The spread of the points to come, for the chance to win.
    TTabellendienst& Streuungsdienst() const { return *streuung_; }
    // Both tables the chance to win needs, once both are there.
    std::optional<strategie::TSiegTabellen> Siegtabellen() const;
    // They are needed (the coach, the analysis, a computer Sieger): the table
    // of optimal play first, then the spread; nothing for what is there or
    // on its way.
    void SiegtabellenAnfordern();
    // Playing by keyboard.
    TTastatur& Tastatur() const { return *tastatur_; }
    // The entry "&Zurücknehmen" (Ctrl+Z): enabled while the game model can
    // take a move back.
    QAction* Zuruecknehmen() const { return zuruecknehmen_; }
    // The dialog "Computerspieler" (made when first opened) and the
    // progress dialog (while the table is computed); nullptr otherwise.
    TComputerdialog* Dialog() const { return dialog_; }
    TRechendialog* Rechendialog() const { return rechendialog_; }
    // The notice shown last, while it is open.
    QMessageBox* Hinweis() const { return hinweis_; }
    // A note about the settings file, shown once the main window is.
    void SetzenEinstellungsHinweis(const QString& text) { einstellungsHinweis_ = text; }
    // The notice about a settings file that was moved aside, while it is open.
    QMessageBox* EinstellungsHinweis() const { return einstellungsHinweisBox_; }

    // The menu entry "&Computerspieler…": the dialog, and with OK a new game.
    void ComputerspielerClick();
    // What OK does: the choice stored for the next start, the name fields
    // of the seats set (a computer's field gets its level, a human's field
    // that held a computer's name is cleared), and a new game started.
    void Uebernehmen(const TComputerwahl& wahl);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void SetzenNamensfelder(const TComputerwahl& wahl);
    void EinrichtenSiegtabellen();
    void RechnenBegonnen();
    void RechnenVorbei();
    void ZeigenHinweis(const QString& text);
    QMessageBox* NeuerHinweis(const QString& text);
    void ZeigenEinstellungsHinweis();

    TSpieltisch& tisch_;
    QWidget& fenster_;
    QPointer<QMenu> menue_;
    QPointer<QAction> zuruecknehmen_;
    std::unique_ptr<TSpielmodell> modell_;
    std::unique_ptr<TTabellendienst> dienst_;
    std::unique_ptr<TTabellendienst> streuung_;
    bool streuungGewuenscht_ = false; // asked for while the table of optimal play was missing
    std::unique_ptr<TComputerspieler> computer_;
    TTastatur* tastatur_ = nullptr; // a child of this object
    QPointer<TComputerdialog> dialog_;
    QPointer<TRechendialog> rechendialog_;
    QPointer<QMessageBox> hinweis_;
    QString einstellungsHinweis_; // shown once the main window is
    QPointer<QMessageBox> einstellungsHinweisBox_;
    bool gezeigt_ = false;
};

// Sets up the extras around the main window, once, after the windows are
// created and before the main window is shown: Qt's German texts are
// loaded, the settings file is checked (Einstellungsdatei.h; a note once the
// window shows when it was moved aside), the stored choice of seats is read,
// and the table service looks for its file once the window is shown.
// `dienst` (for tests: another folder, a small endgame table); the default is
// the whole game's table in the cache folder.
// `streuung` likewise for the tables of the chance to win.
void StartenExtras(TSpieltisch& hauptfenster, std::unique_ptr<TTabellendienst> dienst = {},
                   std::unique_ptr<TTabellendienst> streuung = {});

// The extras, nullptr outside the extras mode.
TExtras* Extras();

// The menu "&Extras" of the main window, nullptr outside the extras mode.
// Every window of the extras adds its entries here.
QMenu* ExtrasMenue();
