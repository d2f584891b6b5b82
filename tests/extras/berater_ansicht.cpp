// For looking at the coach and the analysis (built on request):
// berater_ansicht TABELLE ORDNER [RUNDEN] plays RUNDEN rounds (6 by default)
// of a game of "Anna" (human, coach open) and "Rechner" (computer, best
// moves) with the table TABELLE in the main window of the extras mode, and
// saves pictures of the windows into ORDNER: the coach after a throw, the
// coach with a costly marking, the coach with a row chosen, and the
// analysis. Under a window manager the windows stand where the program puts
// them.
#include "Auswertungsfenster.h"
#include "Auswertungsmenue.h"
#include "Berater.h"
#include "Beraterfenster.h"
#include "Beratung.h"
#include "Extras.h"
#include "Formulare.h"
#include "Tabelle.h"
#include "Unit2.h"
#include "Wuerfelknopf.h"
#include "ablauf.h"
#include "spiel.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void Warten(int ms) {
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
}

void Speichern(QWidget* fenster, const QString& datei) {
    Warten(300);
    fenster->grab().save(datei);
    std::printf("%s\n", qPrintable(datei));
}

strategie::TOption Beste(const strategie::TWertTabelle& tabelle) {
    const TStellung s = AktuelleStellung();
    auto zug = std::make_unique<strategie::TZugTabelle>();
    const strategie::TZustand z = strategie::ZustandAus(s);
    strategie::ZugAusTabelle(tabelle, z, *zug);
    strategie::TWuerfelAugen augen{};
    for (int i = 0; i < 6; ++i)
        augen[static_cast<std::size_t>(i)] = s.Augen[i + 1];
    return strategie::BesteOption(*zug, z, s.Wurf, strategie::WurfIndex(augen));
}

// Plays the turn of the player on turn: the best move, or (for Anna) the
// first die marked too after the first throw.
void Spielen(const strategie::TWertTabelle& tabelle, bool fehler) {
    for (;;) {
        const strategie::TOption o = Beste(tabelle);
        if (o.Buchen || WurfZahl == 3) {
            WaehlenZeile(strategie::SlotVonZeile(o.Zeile));
            Warten(150);
            Knobix->Naechster->click();
            return;
        }
        strategie::TWuerfelAugen augen{};
        for (int i = 0; i < 6; ++i)
            augen[static_cast<std::size_t>(i)] = Wuerfel[i + 1];
        strategie::TWuerfelMarken werfen = strategie::MarkenFuer(augen, o.Behalten);
        if (fehler && WurfZahl == 1)
            werfen[0] = !werfen[0];
        for (int i = 1; i <= 6; ++i)
            if (werfen[static_cast<std::size_t>(i - 1)])
                Knobix->w[i]->click();
        Warten(150);
        Knobix->wuerfeln->click();
        Warten(150);
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication anwendung(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fputs("usage: berater_ansicht TABELLE ORDNER [RUNDEN]\n", stderr);
        return 2;
    }
    const strategie::TWertTabelle tabelle = strategie::Laden(argv[1]);
    const QDir ordner(QString::fromLocal8Bit(argv[2]));
    const int runden = argc == 4 ? std::atoi(argv[3]) : 6;

    ErzeugenFormulare();
    StartenExtras(*Knobix);
    Extras()->Modell().SetzenArtFrage([](int platz) {
        return platz == 2 ? strategie::TSpielerArt::Stark : strategie::TSpielerArt::Mensch;
    });
    SetzenAuswertungsTabelle(&tabelle);
    InfoBeimStart = false;
    Knobix->Edit[1]->setText(QStringLiteral("Anna"));
    Knobix->Edit[2]->setText(QStringLiteral("Rechner"));
    Knobix->show();
    Warten(300);
    NeuesSpiel();
    Beraterfenster()->Oeffnen();
    Speichern(Beraterfenster(), ordner.filePath(QStringLiteral("berater-nach-wurf.png")));

    // a costly marking: the dice of the best keep thrown, the others kept
    {
        const strategie::TOption o = Beste(tabelle);
        if (!o.Buchen) {
            strategie::TWuerfelAugen augen{};
            for (int i = 0; i < 6; ++i)
                augen[static_cast<std::size_t>(i)] = Wuerfel[i + 1];
            const strategie::TWuerfelMarken werfen = strategie::MarkenFuer(augen, o.Behalten);
            for (int i = 1; i <= 6; ++i)
                if (!werfen[static_cast<std::size_t>(i - 1)])
                    Knobix->w[i]->click();
            Speichern(Beraterfenster(), ordner.filePath(QStringLiteral("berater-markierung.png")));
            for (int i = 1; i <= 6; ++i)
                if (!werfen[static_cast<std::size_t>(i - 1)])
                    Knobix->w[i]->click();
        }
    }
    for (int runde = 1; runde <= runden && DurchgangZahl <= 20; ++runde) {
        Spielen(tabelle, true);
        Spielen(tabelle, false);
    }
    // a row chosen after the first throw of Anna's next turn
    if (DurchgangZahl <= 20) {
        for (int slot : {Slot::Chance, Slot::Einsen, Slot::Paar1})
            if (!Spielblock[AktuellerSpieler][slot].Belegt) {
                WaehlenZeile(slot);
                break;
            }
        Speichern(Beraterfenster(), ordner.filePath(QStringLiteral("berater-zeile.png")));
    }
    Auswertungsfenster()->show();
    Speichern(Auswertungsfenster(), ordner.filePath(QStringLiteral("auswertung.png")));
    if (!qEnvironmentVariableIsEmpty("ANSICHT_OFFEN"))
        return QApplication::exec();
    return 0;
}
