// Taking a move back in the extras mode (Ctrl+Z, "Extras" > "Zurücknehmen"):
// the marks and the row chosen since the last throw go back one by one, the
// booking too until the next player throws himself; a throw and a
// computer's move never. The entry is enabled exactly when a move can be
// taken back; the game record keeps what finally stood and counts the moves
// taken back; whoever took one back leaves the high score list.
#include "Auswertungsmenue.h"
#include "Computerspieler.h"
#include "Extras.h"
#include "Extrastest.h"
#include "HiScore.h"
#include "NewHiScore.h"
#include "Partieakte.h"
#include "Punktbild.h"
#include "Unit2.h"
#include "Wuerfelknopf.h"

#include <QAction>
#include <QMenu>

#include <sstream>

using strategie::TSpielerArt;

namespace {

TExtras& X() {
    return *Extras();
}

// A new game with these seats; the humans named Anna, Bert, ...
void Starten(const std::vector<TSpielerArt>& sitze) {
    const QStringList namen{QStringLiteral("Anna"), QStringLiteral("Bert")};
    TComputerwahl wahl;
    for (int n = 1; n <= SpielerZahl; ++n) {
        Knobix->Edit[n]->setText(n <= static_cast<int>(sitze.size()) ? namen[n - 1] : QString());
        wahl.Sitze[n] = n <= static_cast<int>(sitze.size()) ? sitze[static_cast<std::size_t>(n - 1)]
                                                            : TSpielerArt::Mensch;
    }
    X().Uebernehmen(wahl);
}

void WaehlenMitMaus(int slot) {
    TPunktbild* bild =
        IstOben(slot) ? Knobix->O_Sp[AktuellerSpieler] : Knobix->U_Sp[AktuellerSpieler];
    const int y = IstOben(slot) ? 20 * (slot - 1) + 5 : 20 * (slot - 9) + 5;
    QTest::mousePress(bild, Qt::LeftButton, {}, QPoint(40, y));
    QTest::mouseRelease(bild, Qt::LeftButton, {}, QPoint(40, y));
}

// One move as a player makes it with the mouse: "m2" marks (or unmarks)
// die 2, "i" inverts, "w" throws, "z9" chooses row 9, "n" is "Nächster
// Zug"; "c" waits until a human is on turn (the computers play).
void Ziehen(const std::string& zug) {
    switch (zug[0]) {
    case 'm':
        QTest::mouseClick(Knobix->w[std::stoi(zug.substr(1))], Qt::LeftButton);
        break;
    case 'i':
        QTest::mouseClick(Knobix->Invertieren, Qt::LeftButton);
        break;
    case 'w':
        QTest::mouseClick(Knobix->wuerfeln, Qt::LeftButton);
        break;
    case 'z':
        WaehlenMitMaus(std::stoi(zug.substr(1)));
        break;
    case 'n':
        QTest::mouseClick(Knobix->Naechster, Qt::LeftButton);
        break;
    case 'c':
        QTRY_VERIFY(!X().Computer().ComputerAmZug());
        break;
    }
}

struct TBild {
    TStellung stellung;
    Feld<TSpielerStellung, SpielerZahl> spieler;
};
TBild Jetzt() {
    return {AktuelleStellung(), AlleSpieler()};
}

} // namespace

class TestZuruecknehmen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void zuruecknehmen_data();
    void zuruecknehmen();
    void bestenlisteOhneZuruecknehmer();
    void eintragImMenue();
};

void TestZuruecknehmen::initTestCase() {
    UmgebungImTmp();
    MeldenFehler = FehlerMerken;
    SetzenStartwert(7);
    QApplication::setQuitOnLastWindowClosed(false);
    ErzeugenFormulare();
    StartenExtras(*Knobix,
                  std::make_unique<TTabellendienst>(CacheOrdner() + QStringLiteral("/knobix"),
                                                    TEndspiel{{5, 9, 18, 19}}.Wurzel(), 1));
    QVERIFY(Extras() && Partieakte());
    InfoBeimStart = false;
    Knobix->show();
    QVERIFY(QTest::qWaitForWindowExposed(Knobix));
    Knobix->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Knobix));
}

void TestZuruecknehmen::init() {
    Fehler.clear();
    X().Computer().SetzenSchrittzeit(0);
}

void TestZuruecknehmen::zuruecknehmen_data() {
    QTest::addColumn<QString>("sitze"); // M: a human, L: a computer (leicht)
    QTest::addColumn<QString>("zuege"); // the moves, see Ziehen
    QTest::addColumn<int>("versuche");  // Ctrl+Z pressed this often
    QTest::addColumn<int>("genommen");  // of which take a move back
    QTest::addColumn<int>("stand");     // the game as after this many moves
    QTest::addColumn<QList<int>>("je"); // moves taken back per seat
    QTest::addColumn<bool>("gebucht");  // the record's first turn booked

    const QList<int> keiner{0, 0}, anna{1, 0};
    QTest::newRow("erster Zug: nichts") << "MM"
                                        << "" << 1 << 0 << 0 << keiner << false;
    QTest::newRow("markiert") << "MM"
                              << "m2" << 2 << 1 << 0 << anna << false;
    QTest::newRow("markiert, wieder frei") << "MM"
                                           << "m2 m2" << 1 << 1 << 1 << anna << false;
    QTest::newRow("invertiert") << "MM"
                                << "i" << 1 << 1 << 0 << anna << false;
    QTest::newRow("Zeile gewaehlt") << "MM"
                                    << "m3 z9" << 1 << 1 << 1 << anna << false;
    QTest::newRow("Zeile und Wuerfel") << "MM"
                                       << "m3 z9" << 3 << 2 << 0 << QList<int>{2, 0} << false;
    QTest::newRow("Wurf nie") << "MM"
                              << "m2 w" << 1 << 0 << 2 << keiner << false;
    QTest::newRow("bis zum Wurf") << "MM"
                                  << "m2 w m4" << 2 << 1 << 2 << anna << false;
    QTest::newRow("gebucht, Naechster") << "MM"
                                        << "z9 n" << 1 << 1 << 1 << anna << false;
    QTest::newRow("gebucht, dann gewaehlt")
        << "MM"
        << "m1 z9 n" << 3 << 3 << 0 << QList<int>{3, 0} << false;
    QTest::newRow("Buchung nach Markieren des Naechsten")
        << "MM"
        << "z9 n m1" << 2 << 2 << 1 << QList<int>{1, 1} << false;
    QTest::newRow("der Naechste hat geworfen") << "MM"
                                               << "z9 n m1 w" << 1 << 0 << 4 << keiner << true;
    QTest::newRow("allein: naechster Durchgang") << "M"
                                                 << "z9 n" << 1 << 1 << 1 << anna << false;
    QTest::newRow("Computer am Zug") << "ML"
                                     << "z9 n" << 1 << 0 << 2 << keiner << true;
    QTest::newRow("nach dem Zug des Computers") << "ML"
                                                << "z9 n c" << 1 << 0 << 3 << keiner << true;
    QTest::newRow("nach dem Computer markiert")
        << "LM"
        << "c m5" << 2 << 1 << 1 << QList<int>{0, 1} << true;
}

void TestZuruecknehmen::zuruecknehmen() {
    QFETCH(QString, sitze);
    QFETCH(QString, zuege);
    QFETCH(int, versuche);
    QFETCH(int, genommen);
    QFETCH(int, stand);
    QFETCH(QList<int>, je);
    QFETCH(bool, gebucht);

    std::vector<TSpielerArt> arten;
    for (QChar c : sitze)
        arten.push_back(c == QLatin1Char('M') ? TSpielerArt::Mensch : TSpielerArt::Leicht);
    // the computer opens and does not take its next step before "c" waits for it
    X().Computer().SetzenSchrittzeit(zuege.contains(QLatin1Char('c')) ? 0 : 60000);
    Starten(arten);
    if (arten[0] != TSpielerArt::Mensch)
        QVERIFY(X().Computer().ComputerAmZug());
    std::vector<TBild> bilder{Jetzt()};
    std::istringstream woerter(zuege.toStdString());
    for (std::string zug; woerter >> zug;) {
        Ziehen(zug);
        bilder.push_back(Jetzt());
    }
    QAction* eintrag = X().Zuruecknehmen();
    for (int i = 0; i < versuche; ++i) {
        // the entry is enabled exactly when Ctrl+Z takes a move back
        QCOMPARE(eintrag->isEnabled(), i < genommen);
        const TBild vorher = Jetzt();
        QTest::keyClick(Knobix, Qt::Key_Z, Qt::ControlModifier);
        if (i >= genommen)
            QVERIFY2(Jetzt().stellung == vorher.stellung,
                     Beschreibung(Jetzt().stellung).constData());
    }
    const TBild ende = Jetzt();
    const TBild& soll = bilder[static_cast<std::size_t>(stand)];
    QVERIFY2(ende.stellung == soll.stellung,
             (Beschreibung(ende.stellung) + " statt " + Beschreibung(soll.stellung)).constData());
    QVERIFY(ende.spieler == soll.spieler);
    // the window shows the game as it stands again
    for (int i = 1; i <= WuerfelZahl; ++i)
        QCOMPARE(Knobix->w[i]->isChecked(), soll.stellung.Markiert[i]);
    QCOMPARE(Knobix->Naechster->isEnabled(), soll.stellung.NaechsterMoeglich);
    QCOMPARE(Knobix->wuerfeln->isEnabled(), soll.stellung.WerfenMoeglich);

    // the model counts the moves taken back; their players leave the list
    const TSpielmeldung& m = X().Modell().Stand();
    for (int p = 1; p <= static_cast<int>(arten.size()); ++p) {
        QCOMPARE(m.Zurueckgenommen[p], je[p - 1]);
        QCOMPARE(m.Bestenliste[p],
                 arten[static_cast<std::size_t>(p - 1)] == TSpielerArt::Mensch && je[p - 1] == 0);
    }
    // the record keeps what finally stood, with the count per seat, and
    // reads back as written
    const strategie::TPartie& partie = Partieakte()->Partie();
    QVERIFY(Partieakte()->Intakt());
    QVERIFY(!partie.Zuege.empty());
    QCOMPARE(partie.Zuege.front().Slot != 0, gebucht);
    for (const strategie::TTeilnehmer& t : partie.Spieler)
        QCOMPARE(t.Zurueckgenommen, je[t.Platz - 1]);
    QCOMPARE(Partieakte()->Speichern(QStringLiteral("partie.json")), QString());
    QCOMPARE(strategie::LadenPartie("partie.json"), partie);

    // the game goes on from there: the turn taken back is booked anew
    if (X().Computer().ComputerAmZug())
        return; // (it moves in a minute)
    const int platz = AktuellerSpieler;
    const int slot = (AlleSpieler()[platz].Gebucht & (1u << 10)) != 0 ? 11 : 10;
    Ziehen("z" + std::to_string(slot));
    Ziehen("n");
    QVERIFY(AlleSpieler()[platz].Gebucht & (1u << slot));
    QCOMPARE(Partieakte()->Speichern(QStringLiteral("partie.json")), QString());
    QVERIFY(Fehler.isEmpty());
}

// Anna takes a row choice back, Bert never: at the end of the game Bert's
// total is offered to the high score list, Anna's is not.
void TestZuruecknehmen::bestenlisteOhneZuruecknehmer() {
    X().Computer().SetzenSchrittzeit(0);
    Starten({TSpielerArt::Mensch, TSpielerArt::Mensch});
    Ziehen("z1");
    QTest::keyClick(Knobix, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(AktuelleStellung().Zeile, 0);
    for (int slot = 1; slot <= 22; ++slot) {
        if (!IstBuchbar(slot))
            continue;
        for (int p = 1; p <= 2; ++p) {
            Ziehen("z" + std::to_string(slot));
            Ziehen("n");
        }
    }
    QCOMPARE(DurchgangZahl, 21);
    // the game is over: its last booking stays
    QVERIFY(!X().Zuruecknehmen()->isEnabled());
    bool anna = false, bert = false;
    for (const THighscoreEintrag& e : Highscoreliste) {
        anna = anna || e.Name == "Anna";
        bert = bert || (e.Name == "Bert" && e.Punkte == Spielblock[2][Slot::Gesamt].Wert);
    }
    QVERIFY(!anna);
    QVERIFY(bert);
    if (NeuerHighscore->isVisible())
        QTest::mouseClick(NeuerHighscore->OKButton, Qt::LeftButton);
    QTRY_VERIFY(Knobix->isEnabled());
    // a new game starts with a clean slate
    Starten({TSpielerArt::Mensch, TSpielerArt::Mensch});
    QVERIFY(X().Modell().Stand().Bestenliste[1]);
    QCOMPARE(X().Modell().Stand().Zurueckgenommen[1], 0);
}

void TestZuruecknehmen::eintragImMenue() {
    QAction* eintrag = ExtrasMenue()->findChild<QAction*>(QStringLiteral("Zuruecknehmen1"));
    QVERIFY(eintrag && ExtrasMenue()->actions().contains(eintrag));
    QCOMPARE(eintrag->text(), QStringLiteral("&Zur\u00fccknehmen"));
    QCOMPARE(eintrag->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
}

QTEST_MAIN(TestZuruecknehmen)
#include "test_zuruecknehmen.moc"
