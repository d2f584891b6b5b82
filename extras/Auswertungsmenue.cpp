#include "Auswertungsmenue.h"

#include "Auswertungsfenster.h"
#include "Beobachter.h"
#include "Beraterfenster.h"
#include "Partieakte.h"
#include "Unit2.h"

#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace {

QPointer<TBeraterfenster> Berater;
QPointer<TAuswertungsfenster> Auswertung;
QPointer<TPartieakte> Akte;
std::function<strategie::TSpielerArt(int)> Arten;
std::function<void()> Anfordern;
const strategie::TWertTabelle* Tabelle = nullptr;

// The coach or the analysis opens: the table is needed.
void TabelleBrauchen() {
    if (!Tabelle && Anfordern)
        Anfordern();
}

strategie::TSpielerArt Art(int platz) {
    return Arten ? Arten(platz) : strategie::TSpielerArt::Mensch;
}

} // namespace

void EinrichtenAuswertung(TKnobix& hauptfenster, QMenu& menue, QSettings* einstellungen,
                          std::function<void()> tabelleAnfordern) {
    Anfordern = std::move(tabelleAnfordern);
    Akte = new TPartieakte;
    Akte->setParent(&hauptfenster);
    Akte->SetzenArtFrage(Art);
    AnmeldenBeobachter(Akte.data());

    Berater = new TBeraterfenster(hauptfenster, Art, einstellungen);
    Auswertung = new TAuswertungsfenster(&hauptfenster, *Akte);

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

void SetzenSitzArten(std::function<strategie::TSpielerArt(int platz)> art) {
    Arten = std::move(art);
}

bool BestenlisteOhneBerater(int spieler) {
    return !Berater || !Berater->Ausgeschlossen(spieler);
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
