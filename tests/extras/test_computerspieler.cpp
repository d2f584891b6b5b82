// The computer players in the main window, at pace zero: the choice stored
// and read at the start, the dialog, the computers' names in full in the
// name fields, a whole game of four computers, Stark against the engine on
// a small endgame table, clicks ignored while a computer is on turn, and a
// new game or a closed window in the middle of a computer's turn.
#include "Computer.h"
#include "Computerdialog.h"
#include "Computerspieler.h"
#include "Extras.h"
#include "Extrastest.h"
#include "NewHiScore.h"
#include "Punktbild.h"
#include "Spielernamen.h"
#include "Tabellendienst.h"
#include "Unit2.h"
#include "Wuerfelknopf.h"

#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

#include <bit>
#include <set>

using strategie::TSpielerArt;

namespace {

// Sechsen, Drilling, Chance and Super - Knobix free: four turns.
const TEndspiel Endspiel{{5, 9, 18, 19}};

TExtras& X() {
    return *Extras();
}

TComputerwahl Wahl(TSpielerArt s1, TSpielerArt s2 = TSpielerArt::Mensch,
                   TSpielerArt s3 = TSpielerArt::Mensch, TSpielerArt s4 = TSpielerArt::Mensch) {
    TComputerwahl w;
    w.Sitze = {{{s1, s2, s3, s4}}};
    return w;
}

// A new game with these seats and these names in the fields of the humans.
void Starten(const TComputerwahl& wahl, const QStringList& namen = {}) {
    for (int n = 1; n <= SpielerZahl; ++n)
        Knobix->Edit[n]->setText(n <= namen.size() ? namen[n - 1] : QString());
    X().Uebernehmen(wahl);
}

// A press on player p's score image at the row of a slot.
void Druecken(int p, int slot) {
    TPunktbild* bild = IstOben(slot) ? Knobix->O_Sp[p] : Knobix->U_Sp[p];
    const int y = IstOben(slot) ? 20 * (slot - 1) + 5 : 20 * (slot - 9) + 5;
    QTest::mousePress(bild, Qt::LeftButton, {}, QPoint(40, y));
    QTest::mouseRelease(bild, Qt::LeftButton, {}, QPoint(40, y));
}

// Every click a player can make on the game while a computer is on turn;
// true when none of them changed the game or its controls.
bool KlicksOhneWirkung() {
    const TStellung vorher = AktuelleStellung();
    const TSteuerung steuerung = Steuerung;
    for (int i = 1; i <= WuerfelZahl; ++i)
        QTest::mouseClick(Knobix->w[i], Qt::LeftButton);
    QTest::mouseClick(Knobix->Invertieren, Qt::LeftButton);
    QTest::mouseClick(Knobix->wuerfeln, Qt::LeftButton);
    for (int p = 1; p <= SpielerZahl; ++p)
        for (int slot : {1, 6, 9, 21})
            Druecken(p, slot);
    QTest::mouseClick(Knobix->Naechster, Qt::LeftButton);
    const bool gleich = AktuelleStellung() == vorher && Steuerung == steuerung;
    if (!gleich)
        qWarning("vorher %s, nachher %s", Beschreibung(vorher).constData(),
                 Beschreibung(AktuelleStellung()).constData());
    return gleich;
}

// The width in which an edit field shows its text: its contents less the
// text margins and the two pixels QLineEdit keeps free on either side.
int Textbreite(const QLineEdit& feld) {
    QStyleOptionFrame o;
    o.initFrom(&feld);
    o.rect = feld.rect();
    o.lineWidth =
        feld.hasFrame() ? feld.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, &feld) : 0;
    const QRect innen = feld.style()
                            ->subElementRect(QStyle::SE_LineEditContents, &o, &feld)
                            .marginsRemoved(feld.textMargins());
    return innen.width() - 2 * 2;
}

} // namespace

class TestComputerspieler : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void gespeicherteWahlBeimStart();
    void dialog();
    void computernamenPassenInsFeld();
    void vierComputerSpielenEinGanzesSpiel();
    void starkSpieltWieDieEngine();
    void klicksImComputerzugZaehlenNicht();
    void neuesSpielMittenImZug_data();
    void neuesSpielMittenImZug();
    void schliessenHaeltAn();
};

void TestComputerspieler::initTestCase() {
    UmgebungImTmp();
    // the choice of an earlier start
    QVERIFY(QDir().mkpath(ConfigOrdner() + QStringLiteral("/knobix")));
    QFile einstellungen(ConfigOrdner() + QStringLiteral("/knobix/knobix.conf"));
    QVERIFY(einstellungen.open(QIODevice::WriteOnly));
    einstellungen.write("[Computerspieler]\nSitz2=leicht\nTempo=schnell\n");
    einstellungen.close();

    MeldenFehler = FehlerMerken;
    SetzenStartwert(2024);
    QApplication::setQuitOnLastWindowClosed(false);
    ErzeugenFormulare();
    // the test hook: a small endgame table in the test's cache folder
    StartenExtras(*Knobix, std::make_unique<TTabellendienst>(
                               CacheOrdner() + QStringLiteral("/knobix"), Endspiel.Wurzel(), 1));
    QVERIFY(Extras());
    X().Computer().SetzenStartwert(7);
    InfoBeimStart = false;
    Knobix->show();
    QVERIFY(QTest::qWaitForWindowExposed(Knobix));
}

void TestComputerspieler::init() {
    Fehler.clear();
    X().Computer().SetzenSchrittzeit(0);
    if (NeuerHighscore->isVisible())
        QTest::mouseClick(NeuerHighscore->OKButton, Qt::LeftButton);
    QTRY_VERIFY(Knobix->isEnabled());
}

void TestComputerspieler::gespeicherteWahlBeimStart() {
    QStringList menues;
    for (QAction* a : Knobix->menuBar()->actions())
        menues << a->text();
    QCOMPARE(menues, (QStringList{QStringLiteral("&Datei"), QStringLiteral("&Hilfe"),
                                  QStringLiteral("&Extras")}));
    QVERIFY(ExtrasMenue() == X().Menue());
    QCOMPARE(ExtrasMenue()->actions().value(0)->text(), QStringLiteral("&Computerspieler\u2026"));

    TComputerwahl erwartet = Wahl(TSpielerArt::Mensch, TSpielerArt::Leicht);
    erwartet.Tempo = TTempo::Schnell;
    QVERIFY(X().Computer().Wahl() == erwartet);
    QCOMPARE(Knobix->Edit[1]->text(), QStringLiteral("Spieler Eins"));
    QCOMPARE(Knobix->Edit[2]->text(), QStringLiteral("Comp. leicht"));
    QVERIFY(!X().Computer().IstComputer(1));
    QVERIFY(X().Computer().IstComputer(2));
}

void TestComputerspieler::dialog() {
    const std::uint64_t partie = AktuelleStellung().Partie;
    QAction* eintrag = ExtrasMenue()->actions().value(0);
    // cancelled: nothing changes
    {
        TBeiModal abbrechen([](QDialog* d) {
            auto* dialog = qobject_cast<TComputerdialog*>(d);
            QVERIFY(dialog);
            QTest::mouseClick(dialog->AbbrechenKnopf, Qt::LeftButton);
        });
        eintrag->trigger();
    }
    QCOMPARE(AktuelleStellung().Partie, partie);

    QStringList mittel, texte;
    TBeiModal ok([&](QDialog* d) {
        auto* dialog = qobject_cast<TComputerdialog*>(d);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Computerspieler"));
        for (QLabel* l : dialog->findChildren<QLabel*>()) {
            texte << l->text();
            if (l->text().startsWith(QStringLiteral("im Mittel")))
                mittel << l->text();
        }
        QVERIFY(dialog->SitzKnopf(2, TSpielerArt::Leicht)->isChecked());
        QTest::mouseClick(dialog->SitzKnopf(2, TSpielerArt::Mensch), Qt::LeftButton);
        QTest::mouseClick(dialog->SitzKnopf(3, TSpielerArt::Leicht), Qt::LeftButton);
        QTest::mouseClick(dialog->SitzKnopf(4, TSpielerArt::Mittel), Qt::LeftButton);
        QTest::mouseClick(dialog->TempoKnopf(TTempo::Langsam), Qt::LeftButton);
        QTest::mouseClick(dialog->OKKnopf, Qt::LeftButton);
    });
    eintrag->trigger();
    QCOMPARE(mittel, (QStringList{QStringLiteral("im Mittel 323 Punkte"),
                                  QStringLiteral("im Mittel 361 Punkte"),
                                  QStringLiteral("im Mittel 394 Punkte"),
                                  QStringLiteral("im Mittel 385 Punkte;\nspielt auf Sieg: "
                                                 "gegen\n\u201estark\u201c 52 % der Partien")}));
    // the columns' captions
    for (const char* spalte :
         {"Mensch", "Computer leicht", "Computer mittel", "Computer stark", "Computer Sieger"})
        QVERIFY2(texte.contains(QLatin1String(spalte)), spalte);

    // a new game with the seats; the human seat that held a computer's name
    // is empty and does not play
    QCOMPARE(AktuelleStellung().Partie, partie + 1);
    QCOMPARE(Knobix->Edit[1]->text(), QStringLiteral("Spieler Eins"));
    QCOMPARE(Knobix->Edit[2]->text(), QString());
    QCOMPARE(Knobix->Edit[3]->text(), QStringLiteral("Comp. leicht"));
    QCOMPARE(Knobix->Edit[4]->text(), QStringLiteral("Comp. mittel"));
    QVERIFY(SpielerAktiv[1] && !SpielerAktiv[2] && SpielerAktiv[3] && SpielerAktiv[4]);
    QVERIFY(!X().Computer().IstComputer(1) && X().Computer().IstComputer(3));

    // kept for the next start
    TComputerwahl erwartet =
        Wahl(TSpielerArt::Mensch, TSpielerArt::Mensch, TSpielerArt::Leicht, TSpielerArt::Mittel);
    erwartet.Tempo = TTempo::Langsam;
    QVERIFY(LadenComputerwahl() == erwartet);
    QSettings datei(ConfigOrdner() + QStringLiteral("/knobix/knobix.conf"), QSettings::IniFormat);
    QCOMPARE(datei.value(QStringLiteral("Computerspieler/Sitz4")).toString(),
             QStringLiteral("mittel"));
    QCOMPARE(datei.value(QStringLiteral("Computerspieler/Tempo")).toString(),
             QStringLiteral("langsam"));
    QVERIFY(Fehler.isEmpty());
}

void TestComputerspieler::computernamenPassenInsFeld() {
    // every level in a field, each field once; the names differ by level
    QSet<QString> namen;
    for (const TComputerwahl& wahl :
         {Wahl(TSpielerArt::Leicht, TSpielerArt::Mittel, TSpielerArt::Stark, TSpielerArt::Leicht),
          Wahl(TSpielerArt::Stark, TSpielerArt::Leicht, TSpielerArt::Mittel,
               TSpielerArt::Sieger)}) {
        Starten(wahl);
        for (int n = 1; n <= SpielerZahl; ++n) {
            const QLineEdit& feld = *Knobix->Edit[n];
            QCOMPARE(feld.width(), 83); // as the window was designed
            const int breite = feld.fontMetrics().horizontalAdvance(feld.text());
            QVERIFY2(breite <= Textbreite(feld),
                     qPrintable(QStringLiteral("Feld %1: \"%2\" ist %3 Pixel breit, sichtbar %4")
                                    .arg(n)
                                    .arg(feld.text())
                                    .arg(breite)
                                    .arg(Textbreite(feld))));
            QCOMPARE(feld.text(), SitzFeldname(wahl.Sitze[n]));
            namen << feld.text();
        }
    }
    QCOMPARE(namen.size(), 4);
    QVERIFY(!namen.contains(QString()));
    QVERIFY(Fehler.isEmpty());
}

void TestComputerspieler::vierComputerSpielenEinGanzesSpiel() {
    QFile::remove(QStringLiteral("Hi_Score.dat"));
    TProtokoll protokoll;
    Starten(
        Wahl(TSpielerArt::Leicht, TSpielerArt::Stark, TSpielerArt::Mittel, TSpielerArt::Leicht));
    QTRY_VERIFY_WITH_TIMEOUT(DurchgangZahl > 20, 120000);

    Feld<std::set<int>, SpielerZahl> gebucht;
    int enden = 0, nachwuerfe = 0;
    for (const auto& e : protokoll.eintraege) {
        if (e.Art == TProtokoll::TEintrag::Ende)
            ++enden;
        nachwuerfe += e.Art == TProtokoll::TEintrag::WurfVor && e.Stellung.Wurf > 0;
        if (e.Art != TProtokoll::TEintrag::Buchung)
            continue;
        const int p = e.Stellung.Spieler;
        QVERIFY2(IstBuchbar(e.Slot), qPrintable(QString::number(e.Slot)));
        QVERIFY2(gebucht[p].insert(e.Slot).second, "a row booked twice");
        QVERIFY(e.Stellung.Wurf >= 1 && e.Stellung.Wurf <= 3);
        QCOMPARE(e.Punkte, PunkteSlot(ZaehlenAugen(e.Stellung.Augen), e.Slot));
    }
    QCOMPARE(enden, 1);
    QVERIFY(nachwuerfe > 40); // the computers throw again, not only book
    // the game model reports every player's column as the pad has it, and
    // none of them for the high score list
    const TSpielmeldung& stand = X().Modell().Stand();
    for (int p = 1; p <= SpielerZahl; ++p) {
        QCOMPARE(static_cast<int>(gebucht[p].size()), 20);
        QVERIFY(Spielblock[p][Slot::Gesamt].Wert > 0);
        QCOMPARE(stand.Spieler[p].Gesamt, Spielblock[p][Slot::Gesamt].Wert);
        QCOMPARE(std::popcount(stand.Spieler[p].Gebucht), 20);
        QVERIFY(stand.Arten[p] != strategie::TSpielerArt::Mensch && !stand.Bestenliste[p]);
    }
    // computer totals are never offered to the list
    QVERIFY(!QFile::exists(QStringLiteral("Hi_Score.dat")));
    QVERIFY(!NeuerHighscore->isVisible());
    QVERIFY(Fehler.isEmpty());
}

void TestComputerspieler::starkSpieltWieDieEngine() {
    Starten(Wahl(TSpielerArt::Stark));
    QCOMPARE(SpielerAnzahl, 1);
    // the game goes on from the endgame the table starts from
    Endspiel.Setzen(1);
    X().Modell().Auffrischen(); // the game was changed beside its operations
    TProtokoll protokoll;
    QTRY_VERIFY_WITH_TIMEOUT(DurchgangZahl > 20, 120000);
    const strategie::TWertTabelle* tabelle = X().Tabellen().Tabelle();
    QVERIFY(tabelle);

    // after every throw: the computer's next step is the engine's decision
    int entscheidungen = 0, buchungen = 0;
    std::mt19937_64 zufall(1);
    const auto& e = protokoll.eintraege;
    for (std::size_t i = 0; i + 1 < e.size(); ++i) {
        if (e[i].Art != TProtokoll::TEintrag::WurfNach)
            continue;
        const TStellung& s = e[i].Stellung;
        QVERIFY(tabelle->Enthaelt(strategie::ZustandAus(s)));
        const strategie::TComputerZug zug =
            strategie::EntscheidenComputer(strategie::TSpielerArt::Stark, tabelle, s, zufall);
        const auto& danach = e[i + 1];
        if (zug.Buchen) {
            QCOMPARE(danach.Art, TProtokoll::TEintrag::Buchung);
            QCOMPARE(danach.Slot, zug.Slot);
            ++buchungen;
        } else {
            QCOMPARE(danach.Art, TProtokoll::TEintrag::WurfVor);
            for (int w = 1; w <= WuerfelZahl; ++w)
                QCOMPARE(danach.Stellung.Markiert[w], zug.Werfen[static_cast<std::size_t>(w - 1)]);
        }
        ++entscheidungen;
    }
    QCOMPARE(buchungen, 4);
    QVERIFY(entscheidungen >= 4);
    QVERIFY(Fehler.isEmpty());
}

void TestComputerspieler::klicksImComputerzugZaehlenNicht() {
    QFile::remove(QStringLiteral("Hi_Score.dat"));
    TProtokoll protokoll;
    Starten(Wahl(TSpielerArt::Mensch, TSpielerArt::Leicht), {QStringLiteral("Anna")});
    // in the middle of the computer's turn, between two of its steps
    int mitten = 0, ohneWirkung = 0;
    const QMetaObject::Connection verbindung =
        connect(&X().Computer(), &TComputerspieler::SchrittGemacht, this, [&] {
            if (!X().Computer().ComputerAmZug())
                return;
            ++mitten;
            ohneWirkung += KlicksOhneWirkung();
        });

    for (int slot = 1; slot <= 22; ++slot) {
        if (!IstBuchbar(slot))
            continue;
        QVERIFY(!X().Computer().ComputerAmZug());
        QCOMPARE(AktuellerSpieler, 1);
        Druecken(1, slot);
        QCOMPARE(GewaehlteZeile, slot);
        QTest::mouseClick(Knobix->Naechster, Qt::LeftButton);
        if (DurchgangZahl > 20)
            break;
        // the computer's turn has begun with its first throw; no step yet
        QVERIFY(X().Computer().ComputerAmZug());
        QVERIFY(KlicksOhneWirkung());
        QTRY_VERIFY(AktuellerSpieler == 1 || DurchgangZahl > 20);
    }
    disconnect(verbindung);
    QTRY_VERIFY(DurchgangZahl > 20);
    QVERIFY(mitten > 0);
    QCOMPARE(ohneWirkung, mitten);

    int computer = 0;
    for (const auto& e : protokoll.eintraege)
        computer += e.Art == TProtokoll::TEintrag::Buchung && e.Stellung.Spieler == 2;
    QCOMPARE(computer, 20);
    // the human was offered to the list, the computer was not
    QFile liste(QStringLiteral("Hi_Score.dat"));
    QVERIFY(liste.open(QIODevice::ReadOnly));
    const QByteArray inhalt = liste.readAll();
    QVERIFY(inhalt.contains("Anna"));
    QVERIFY(!inhalt.contains("Computer"));
    QVERIFY(Fehler.isEmpty());
}

void TestComputerspieler::neuesSpielMittenImZug_data() {
    QTest::addColumn<QString>("wie");
    QTest::addColumn<bool>("computerBleibt");
    QTest::newRow("Menü Neues Spiel") << QStringLiteral("menue") << false;
    QTest::newRow("Knopf Neues Spiel") << QStringLiteral("knopf") << false;
    QTest::newRow("Mitspieler, Neues Spiel") << QStringLiteral("mitspieler") << false;
    QTest::newRow("Computerspieler, OK") << QStringLiteral("dialog") << false;
    QTest::newRow("Menü Neues Spiel, Computer bleibt") << QStringLiteral("menue") << true;
}

void TestComputerspieler::neuesSpielMittenImZug() {
    QFETCH(QString, wie);
    QFETCH(bool, computerBleibt);
    Starten(Wahl(TSpielerArt::Leicht), {QString(), QStringLiteral("Bert")});
    QVERIFY(X().Computer().ComputerAmZug());
    const std::uint64_t alt = AktuelleStellung().Partie;

    TStellung neu;
    bool getan = false;
    std::unique_ptr<TBeiModal> modal;
    const auto aktion = [&] {
        if (getan || !X().Computer().ComputerAmZug())
            return;
        getan = true;
        if (!computerBleibt && wie != QLatin1String("dialog"))
            X().Computer().SetzenWahl(Wahl(TSpielerArt::Mensch));
        if (wie == QLatin1String("menue")) {
            Knobix->Neues_Spiel->trigger();
        } else if (wie == QLatin1String("knopf")) {
            QTest::mouseClick(Knobix->SpeedButton1, Qt::LeftButton);
        } else if (wie == QLatin1String("mitspieler")) {
            modal = std::make_unique<TBeiModal>(
                [](QDialog*) { QTest::mouseClick(Mitspieler->Button3, Qt::LeftButton); });
            Knobix->Spielernamen1->trigger();
        } else {
            modal = std::make_unique<TBeiModal>([](QDialog* d) {
                auto* dialog = qobject_cast<TComputerdialog*>(d);
                QTest::mouseClick(dialog->SitzKnopf(1, TSpielerArt::Mensch), Qt::LeftButton);
                QTest::mouseClick(dialog->OKKnopf, Qt::LeftButton);
            });
            ExtrasMenue()->actions().value(0)->trigger();
        }
        neu = AktuelleStellung();
    };
    const QMetaObject::Connection verbindung =
        connect(&X().Computer(), &TComputerspieler::SchrittGemacht, this, aktion);
    QTRY_VERIFY(getan);
    disconnect(verbindung);

    // a new game, its first throw made, nothing of the old turn in it
    QCOMPARE(neu.Partie, alt + 1);
    // the dialog leaves the first seat empty: it held a computer's name
    QCOMPARE(neu.Spieler, wie == QLatin1String("dialog") ? 2 : 1);
    QCOMPARE(neu.Wurf, 1);
    QCOMPARE(neu.Zeile, 0);
    for (bool m : neu.Markiert)
        QVERIFY(!m);
    QCOMPARE(X().Computer().ComputerAmZug(), computerBleibt);
    if (!computerBleibt) {
        // no step of the computer fires into the new game: whatever step
        // was due has come and gone
        QTRY_VERIFY(!X().Computer().SchrittFaellig());
        QVERIFY2(AktuelleStellung() == neu, Beschreibung(AktuelleStellung()).constData());
    } else {
        // the computer plays the new game's turn from its first throw
        TProtokoll protokoll;
        QTRY_VERIFY(AktuellerSpieler == 2);
        QVERIFY(!protokoll.eintraege.empty());
        QCOMPARE(protokoll.eintraege.back().Art, TProtokoll::TEintrag::WurfNach);
        for (const auto& e : protokoll.eintraege)
            QCOMPARE(e.Stellung.Partie, neu.Partie);
    }
    QVERIFY(Fehler.isEmpty());
}

void TestComputerspieler::schliessenHaeltAn() {
    Starten(Wahl(TSpielerArt::Leicht), {QString(), QStringLiteral("Bert")});
    TStellung beimSchliessen;
    bool geschlossen = false;
    const QMetaObject::Connection verbindung =
        connect(&X().Computer(), &TComputerspieler::SchrittGemacht, this, [&] {
            if (geschlossen || !X().Computer().ComputerAmZug())
                return;
            geschlossen = true;
            Knobix->close();
            beimSchliessen = AktuelleStellung();
        });
    QTRY_VERIFY(geschlossen);
    disconnect(verbindung);
    QVERIFY(!Knobix->isVisible());
    // no step is due any more, and what was pending has been handled
    QCoreApplication::processEvents();
    QVERIFY(!X().Computer().SchrittFaellig());
    QVERIFY(AktuelleStellung() == beimSchliessen);

    // shown again, the computer finishes its turn
    Knobix->show();
    QVERIFY(QTest::qWaitForWindowExposed(Knobix));
    QTRY_VERIFY(AktuellerSpieler == 2);
    QVERIFY(Fehler.isEmpty());
}

QTEST_MAIN(TestComputerspieler)
#include "test_computerspieler.moc"
