#include "Auswertungsmenue.h"

#include "Auswertungsfenster.h"
#include "Beraterfenster.h"
#include "Partieakte.h"
#include "Spielmodell.h"
#include "Spieltisch.h"

#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace {

QPointer<TBeraterfenster> Berater;
QPointer<TAuswertungsfenster> Auswertung;
QPointer<TPartieakte> Akte;
std::function<void()> Anfordern;
const strategie::TWertTabelle* Tabelle = nullptr;

// The coach or the analysis opens: the table is needed.
void TabelleBrauchen() {
    if (!Tabelle && Anfordern)
        Anfordern();
}

} // namespace

void EinrichtenAuswertung(TSpielmodell& modell, TSpieltisch& tisch, QMenu& menue,
                          QSettings* einstellungen, std::function<void()> tabelleAnfordern) {
    QWidget& hauptfenster = tisch.Fenster();
    Anfordern = std::move(tabelleAnfordern);
    // the record first: the analysis reads it after each change of the game
    Akte = new TPartieakte(modell, &hauptfenster);
    Berater = new TBeraterfenster(modell, tisch, einstellungen);
    Auswertung = new TAuswertungsfenster(&hauptfenster, *Akte, modell);

    QAction* berater = menue.addAction(QStringLiteral("&Berater"));
    berater->setObjectName(QStringLiteral("Berater1"));
    berater->setCheckable(true);
    QObject::connect(berater, &QAction::toggled, Berater.data(), [](bool an) {
        if (an == Berater->isVisible())
            return;
        if (an) {
            Berater->Oeffnen();
            TabelleBrauchen();
        } else {
            Berater->Schliessen();
        }
    });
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

    // open again if it was open when the program ended, once the main
    // window stands where it will stay
    if (Berater->WarOffen())
        QTimer::singleShot(0, Berater.data(), [] {
            Berater->Oeffnen();
            TabelleBrauchen();
        });
}

void SetzenAuswertungsTabelle(const strategie::TWertTabelle* tabelle) {
    Tabelle = tabelle;
    if (Berater)
        Berater->SetzenTabelle(tabelle);
    if (Auswertung)
        Auswertung->SetzenTabelle(tabelle);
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
