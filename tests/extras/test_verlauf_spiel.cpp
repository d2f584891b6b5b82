// The history in the extras mode: a whole game of Anna against a computer
// (who plays through the game model by itself) ends up in the database
// with Anna's analysis figures from the endgame table; a game broken off by
// a new game or by the end of the program is kept as such; games kept
// before the table came get their figures when it does; "Verlauf führen"
// off keeps nothing; and a damaged file found at the first game is moved
// aside and told once.
#include "Beratertest.h"

#include "Computerspieler.h"
#include "Verlaufsbuch.h"

#include <QMessageBox>
#include <QSettings>

using strategie::TSpielerArt;

namespace {

QAction* Eintrag(const char* name) {
    auto* a = Knobix->findChild<QAction*>(QLatin1String(name));
    if (!a)
        qFatal("no menu entry %s", name);
    return a;
}

// Anna's rows in the order she books them: the endgame's free rows last.
std::vector<int> AnnasZeilen() {
    std::vector<int> zeilen;
    for (int slot = 1; slot <= 22; ++slot)
        if (IstBuchbar(slot) && !Frei(slot))
            zeilen.push_back(slot);
    zeilen.insert(zeilen.end(), FreieSlots.begin(), FreieSlots.end());
    return zeilen;
}

// A new game of Anna (seat 1) and "Comp. leicht" (seat 2, at pace 0); Anna
// books after the first throw of her turn, through the game model, for `zuege` turns
// (the whole game: 20), with the dice from `saat`.
void Spielen(unsigned saat, int zuege = 20) {
    SetzenStartwert(saat); // each game its own dice: the same record is kept once
    TComputerwahl wahl;
    wahl.Sitze = {
        {{TSpielerArt::Mensch, TSpielerArt::Leicht, TSpielerArt::Mensch, TSpielerArt::Mensch}}};
    for (int n = 1; n <= SpielerZahl; ++n)
        Knobix->Edit[n]->setText(n == 1 ? QStringLiteral("Anna") : QString());
    Extras()->Uebernehmen(wahl);
    TSpielmodell& modell = Extras()->Modell();
    const std::vector<int> zeilen = AnnasZeilen();
    for (int zug = 0; zug < zuege; ++zug) {
        // a turn begins with its first throw made
        QTRY_VERIFY_WITH_TIMEOUT(AktuelleStellung().Spieler == 1 && AktuelleStellung().Wurf == 1 &&
                                     DurchgangZahl == zug + 1,
                                 20000);
        modell.Waehlen(zeilen[static_cast<std::size_t>(zug)]);
        modell.Weiter();
    }
    if (zuege == 20)
        QTRY_VERIFY_WITH_TIMEOUT(DurchgangZahl > 20, 20000);
    if (NeuerHighscore->isVisible())
        QTest::mouseClick(NeuerHighscore->OKButton, Qt::LeftButton);
    Nachziehen();
}

std::unique_ptr<verlauf::TVerlauf> Lesen() {
    return std::make_unique<verlauf::TVerlauf>(
        QFile::encodeName(Verlaufsbuch()->Pfad()).toStdString(), verlauf::TVerlauf::TModus::Lesen);
}

} // namespace

class TestVerlaufSpiel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void beschaedigteDateiBeimErstenSpiel();
    void ganzesSpielMitZahlen();
    void abgebrocheneSpiele();
    void spaeterAusgewertet();
    void ausgeschaltet();
};

void TestVerlaufSpiel::initTestCase() {
    ErzeugenExtras();
    Extras()->Computer().SetzenSchrittzeit(0);
    QVERIFY(Verlaufsbuch());
    // the data folder of the test, and nothing opened at the start
    QVERIFY(Verlaufsbuch()->Pfad().startsWith(QDir::currentPath()));
    QVERIFY(!QFile::exists(Verlaufsbuch()->Pfad()));
}

void TestVerlaufSpiel::init() {
    VorJedemTest();
}

void TestVerlaufSpiel::beschaedigteDateiBeimErstenSpiel() {
    const QString pfad = Verlaufsbuch()->Pfad();
    QVERIFY(QDir().mkpath(QFileInfo(pfad).path()));
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(QByteArray(10000, 'x'));
    datei.close();
    Spielen(1, 2);
    Extras()->Modell().NeuesSpiel(); // the game broken off is the first one kept
    Nachziehen();
    QCOMPARE(Verlaufsbuch()->Hinweise().size(), 1);
    QVERIFY2(Verlaufsbuch()->Hinweise()[0].contains(QStringLiteral("beiseitegelegt")),
             qPrintable(Verlaufsbuch()->Hinweise()[0]));
    auto* box = Knobix->findChild<QMessageBox*>(QStringLiteral("VerlaufHinweis"));
    QVERIFY(box && box->isVisible());
    box->close();
    const QString beiseite =
        pfad + QStringLiteral(".defekt-") + QDate::currentDate().toString(Qt::ISODate);
    QVERIFY(QFile::exists(beiseite));
    QCOMPARE(QFileInfo(beiseite).size(), qint64(10000));
    QCOMPARE(Lesen()->Anzahl(), 1);
}

void TestVerlaufSpiel::ganzesSpielMitZahlen() {
    const std::int64_t vorher = Lesen()->Anzahl();
    Spielen(2);
    QVERIFY(strategie::Beendet(Partieakte()->Partie()));
    const auto v = Lesen();
    QCOMPARE(v->Anzahl(), vorher + 1);
    const std::vector<verlauf::TPartiezeile> anna = v->Partien("Anna", false);
    QVERIFY(!anna.empty());
    const verlauf::TPartiezeile& z = anna.back();
    QVERIFY(!z.Abgebrochen);
    QCOMPARE(z.Endstand, Spielblock[1][Slot::Gesamt].Wert);
    QCOMPARE(z.Gegner, std::string("Comp. leicht"));
    QCOMPARE(v->Akte(z.Id), strategie::PartieAlsJson(Partieakte()->Partie()));
    // Anna's figures are the analysis of the record
    const auto zahlen = verlauf::Zahlen(Partieakte()->Partie(), Endspieltabelle());
    QVERIFY(zahlen[0] && zahlen[0]->Entscheidungen > 0);
    QVERIFY(z.Ausgewertet);
    QCOMPARE(z.Fehler, zahlen[0]->Fehler);
    QCOMPARE(z.Glueck, zahlen[0]->Glueck);
    QCOMPARE(v->Namen(false), std::vector<std::string>{"Anna"});
    QVERIFY(v->Unausgewertet(10).empty());
    QVERIFY(Fehler.isEmpty());
}

void TestVerlaufSpiel::abgebrocheneSpiele() {
    const std::int64_t vorher = Lesen()->Anzahl();
    Spielen(3, 3);
    Spielen(4, 2);                  // a new game in the middle of the first
    Verlaufsbuch()->Abschliessen(); // what the end of the program does
    const auto v = Lesen();
    QCOMPARE(v->Anzahl(), vorher + 2);
    const auto anna = v->Partien("Anna", false);
    QVERIFY(anna[anna.size() - 1].Abgebrochen && anna[anna.size() - 2].Abgebrochen);
    // a broken-off game counts for the rows, not for the totals
    const verlauf::TUebersicht u = v->Uebersicht("Anna", false);
    QCOMPARE(u.Abgebrochen, 3);
    QCOMPARE(u.Partien, 1);
}

void TestVerlaufSpiel::spaeterAusgewertet() {
    Verlaufsbuch()->SetzenTabelle(nullptr);
    Spielen(5);
    QVERIFY(!Lesen()->Partien("Anna", false).back().Ausgewertet);
    QCOMPARE(Lesen()->Unausgewertet(10).size(), std::size_t{1});
    QSignalSpy geaendert(Verlaufsbuch(), &TVerlaufsbuch::Geaendert);
    Verlaufsbuch()->SetzenTabelle(&Endspieltabelle());
    QTRY_VERIFY(Lesen()->Unausgewertet(10).empty());
    QVERIFY(Lesen()->Partien("Anna", false).back().Ausgewertet);
    QVERIFY(geaendert.count() >= 1);
}

void TestVerlaufSpiel::ausgeschaltet() {
    const std::int64_t vorher = Lesen()->Anzahl();
    QAction* fuehren = Eintrag("VerlaufFuehren1");
    QVERIFY(fuehren->isCheckable() && fuehren->isChecked());
    fuehren->trigger();
    QVERIFY(!Verlaufsbuch()->Fuehren());
    Spielen(6);
    Spielen(7, 1);
    Verlaufsbuch()->Abschliessen();
    QCOMPARE(Lesen()->Anzahl(), vorher);
    QSettings datei(QDir::currentPath() + QStringLiteral("/config/knobix/knobix.conf"),
                    QSettings::IniFormat);
    QCOMPARE(datei.value(QStringLiteral("Verlauf/Fuehren")).toBool(), false);
    fuehren->trigger();
    QVERIFY(Verlaufsbuch()->Fuehren());
    QCOMPARE(Verlaufsbuch()->Hinweise().size(), 1); // only the damaged file's
}

QTEST_MAIN(TestVerlaufSpiel)
#include "test_verlauf_spiel.moc"
