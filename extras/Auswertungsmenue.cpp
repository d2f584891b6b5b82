/*
 * Keeps the analysis tools as file-level objects held by QPointer: the coach, the analysis window,
 * the game record and the review window, together with the tables loaded so far and the callbacks
 * that request them. EinrichtenAuswertung creates the record, coach and analysis window once, adds
 * their menu actions and then sets up the review, which connects to the analysis window's signal
 * and so must come after it. The Setzen functions pass each newly loaded table or hint on to
 * whichever windows exist. TabelleBrauchen and SiegtabellenBrauchen request a table only while it
 * is missing, and the accessors at the end return nullptr once a window is gone.
 */
#include "Auswertungsmenue.h"

#include "Auswertungsfenster.h"
#include "Beraterfenster.h"
#include "Nachspielfenster.h"
#include "Partieakte.h"
#include "Spielmodell.h"
#include "Spieltisch.h"

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {

// A QPointer turns null when its object is deleted, so the checks below skip windows that no
// longer exist.
QPointer<TBeraterfenster> Berater;
QPointer<TAuswertungsfenster> Auswertung;
QPointer<TPartieakte> Akte;
QPointer<TNachspielfenster> Nachspiel;
std::function<void()> Anfordern;
const strategie::TWertTabelle* Tabelle = nullptr;
std::function<void()> SiegAnfordern;
const strategie::TStreuung* Streuung = nullptr;

// The coach or the analysis opens: the table is needed.
void TabelleBrauchen() {
    // Requests the table only while it is missing and a callback was given; once Tabelle is set,
    // opening a window asks for nothing.
    if (!Tabelle && Anfordern)
        Anfordern();
}

// The review: "Partie nachspielen…" for a file, the analysis window's
// button, links and chart for the game just played.
void EinrichtenNachspielen(TSpieltisch& tisch, QMenu& menue) {
    QWidget& hauptfenster = tisch.Fenster();
    // The review window takes the table from the main window and has no tables until
    // SetzenAuswertungsTabelle passes them on.
    Nachspiel = new TNachspielfenster(tisch);
    QAction* nachspielen = menue.addAction(QStringLiteral("Partie &nachspielen\u2026"));
    nachspielen->setObjectName(QStringLiteral("PartieNachspielen1"));
    QObject::connect(nachspielen, &QAction::triggered, &hauptfenster, [&hauptfenster] {
        const QString pfad = QFileDialog::getOpenFileName(
            &hauptfenster, QStringLiteral("Partie nachspielen"), QString(),
            QStringLiteral("Knobix-Partien (*.knobix.json *.json);;Alle Dateien (*)"));
        // Cancelling the dialog gives an empty path, and nothing is opened.
        if (!pfad.isEmpty())
            NachspielenDatei(pfad);
    });
    // With the review window as context, the connection ends when that window is destroyed.
    // Opening reviews the game the analysis window shows, which may be one from the history.
    QObject::connect(Auswertung.data(), &TAuswertungsfenster::Nachspielen, Nachspiel.data(),
                     [](std::size_t zug, int wurf) {
                         try {
                             Nachspiel->Oeffnen(Auswertung->GezeigtePartie(), zug, wurf);
                             TabelleBrauchen();
                         } catch (const std::exception& e) {
                             // A game that cannot be opened at that decision throws; the message
                             // appears above the analysis window.
                             QMessageBox::warning(Auswertung, QStringLiteral("Nachspielen"),
                                                  QString::fromUtf8(e.what()));
                         }
                     });
}

} // namespace

bool NachspielenDatei(const QString& pfad) {
    // Returns false when there is no review window or the file cannot be opened; only success
    // requests the table.
    if (!Nachspiel || !Nachspiel->OeffnenDatei(pfad, Nachspiel->parentWidget()))
        return false;
    TabelleBrauchen();
    return true;
}

TNachspielfenster* Nachspielfenster() {
    return Nachspiel;
}

void EinrichtenAuswertung(TSpielmodell& modell, TSpieltisch& tisch, QMenu& menue,
                          QSettings* einstellungen, std::function<void()> tabelleAnfordern,
                          std::function<void()> siegAnfordern) {
    QWidget& hauptfenster = tisch.Fenster();
    Anfordern = std::move(tabelleAnfordern);
    SiegAnfordern = std::move(siegAnfordern);
    // the record first: the analysis reads it after each change of the game
    Akte = new TPartieakte(modell, &hauptfenster);
    Berater = new TBeraterfenster(modell, tisch, einstellungen);
    // The analysis window keeps a reference to the record, which was created just above.
    Auswertung = new TAuswertungsfenster(&hauptfenster, *Akte, modell);

    QAction* berater = menue.addAction(QStringLiteral("&Berater"));
    berater->setObjectName(QStringLiteral("Berater1"));
    berater->setCheckable(true);
    QObject::connect(berater, &QAction::toggled, Berater.data(), [](bool an) {
        // The toggle also follows Offen through setChecked; this check stops a state the window is
        // already in from opening or closing it again.
        if (an == Berater->isVisible())
            return;
        if (an) {
            Berater->Oeffnen();
            TabelleBrauchen();
        } else {
            Berater->Schliessen();
        }
    });
    // Keeps the checkmark in step when the coach opens or closes by itself.
    QObject::connect(Berater.data(), &TBeraterfenster::Offen, berater, &QAction::setChecked);

    menue.addSeparator();
    QAction* auswerten = menue.addAction(QStringLiteral("Partie &auswerten"));
    auswerten->setObjectName(QStringLiteral("Auswerten1"));
    QObject::connect(auswerten, &QAction::triggered, Auswertung.data(), [] {
        Auswertung->show();
        Auswertung->raise();
        Auswertung->activateWindow();
        TabelleBrauchen();
    });
    QAction* speichern = menue.addAction(QStringLiteral("Partie &speichern\u2026"));
    speichern->setObjectName(QStringLiteral("PartieSpeichern1"));
    QObject::connect(speichern, &QAction::triggered, &hauptfenster,
                     [&hauptfenster] { Akte->SpeichernMitDialog(&hauptfenster); });
    EinrichtenNachspielen(tisch, menue);

    // open again if it was open when the program ended, once the main
    // window stands where it will stay
    if (Berater->WarOffen())
        QTimer::singleShot(0, Berater.data(), [] {
            Berater->Oeffnen();
            TabelleBrauchen();
        });
}

void SetzenAuswertungsTabelle(const strategie::TWertTabelle* tabelle) {
    // Stored even when it is nullptr, so TabelleBrauchen and SiegtabellenBrauchen request it
    // again.
    Tabelle = tabelle;
    if (Berater)
        Berater->SetzenTabelle(tabelle);
    if (Auswertung)
        Auswertung->SetzenTabelle(tabelle);
    if (Nachspiel)
        Nachspiel->SetzenTabelle(tabelle);
}

void SetzenSiegTabelle(const strategie::TStreuung* streuung) {
    // Only the coach and the analysis window compute chances; the review window gets no spread.
    Streuung = streuung;
    if (Berater)
        Berater->SetzenStreuung(streuung);
    if (Auswertung)
        Auswertung->SetzenStreuung(streuung);
}

void SetzenSiegHinweis(const QString& text) {
    if (Berater)
        Berater->SetzenSiegHinweis(text);
    if (Auswertung)
        Auswertung->SetzenSiegHinweis(text);
}

void SiegtabellenBrauchen() {
    // The chances need both tables, so the callback runs while either one is missing.
    if ((!Streuung || !Tabelle) && SiegAnfordern)
        SiegAnfordern();
}

TBeraterfenster* Beraterfenster() {
    return Berater;
}

TAuswertungsfenster* Auswertungsfenster() {
    return Auswertung;
}

TPartieakte* Partieakte() {
    return Akte;
}
