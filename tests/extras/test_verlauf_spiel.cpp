// The history in the extras mode: a whole game of Anna against a computer
// (who plays through the game model by itself) ends up in the database
// with Anna's analysis figures from the endgame table; a game broken off by
// a new game or by the end of the program is kept as such; games kept
// before the table came get their figures when it does; "Verlauf führen"
// off keeps nothing; a game broken off is kept as it stands, a booking
// taken back gone from it; and a damaged file found at the first game is
// moved aside and told once.
#include "Beratertest.h"

#include "Computerspieler.h"
#include "Verlaufsbild.h"
#include "Verlaufsbuch.h"
#include "Verlaufsfenster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSortFilterProxyModel>
#include <QTableView>

#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <csignal>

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

std::string Pfad() {
    return QFile::encodeName(Verlaufsbuch()->Pfad()).toStdString();
}

// How many files were moved aside as damaged.
qsizetype Beiseite() {
    return QDir(QFileInfo(Verlaufsbuch()->Pfad()).path())
        .entryList({QStringLiteral("*.defekt-*")})
        .size();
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
    void fenster();
    void exportUndImport();
    void beschaedigteAkte();
    void zweiFehlgeschlageneExporte();
    void dateiGesperrt();
    void importImHintergrund();
    void zuruecknehmenVorDemEnde();
    void sigtermBehaeltDasSpiel();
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

// The window shows Anna's history as the database has it; the list sorts
// by its numbers; a double click analyses the game.
void TestVerlaufSpiel::fenster() {
    Eintrag("Verlauf1")->trigger();
    TVerlaufsfenster* f = Verlaufsfenster();
    QVERIFY(f && f->isVisible());
    QCOMPARE(f->windowTitle(), QStringLiteral("Verlauf"));
    QCOMPARE(f->Namen()->count(), 1);
    QCOMPARE(f->Namen()->currentText(), QStringLiteral("Anna"));
    const verlauf::TUebersicht u = Lesen()->Uebersicht("Anna", false);
    QVERIFY2(
        f->Zusammenfassung().contains(QStringLiteral("Partien: <b>%1</b> beendet, %2 abgebrochen")
                                          .arg(u.Partien)
                                          .arg(u.Abgebrochen)),
        qPrintable(f->Zusammenfassung()));
    QVERIFY(f->Zusammenfassung().contains(QStringLiteral("optimales Spiel: 72 %")));
    QVERIFY2(f->Zeilentext().contains(QStringLiteral("beim Behalten")),
             qPrintable(f->Zeilentext()));
    QCOMPARE(f->Modell().rowCount(), u.Partien + u.Abgebrochen);

    f->MitComputern()->setChecked(true);
    QCOMPARE(f->Namen()->count(), 2);
    f->Waehlen(QStringLiteral("Comp. leicht"));
    QCOMPARE(f->Modell().rowCount(),
             static_cast<int>(Lesen()->Partien("Comp. leicht", true).size()));
    f->MitComputern()->setChecked(false);
    QCOMPARE(f->Namen()->currentText(), QStringLiteral("Anna"));

    // sorted by the total, ascending
    f->Liste()->sortByColumn(TPartienModell::Endstand, Qt::AscendingOrder);
    auto* sortiert = qobject_cast<QSortFilterProxyModel*>(f->Liste()->model());
    QVERIFY(sortiert);
    for (int i = 1; i < sortiert->rowCount(); ++i)
        QVERIFY(sortiert->index(i - 1, 1).data(Qt::UserRole).toInt() <=
                sortiert->index(i, 1).data(Qt::UserRole).toInt());
    const QImage bild = f->Bild()->grab().toImage();
    QVERIFY(!bild.isNull());

    // the finished game: analysed in the analysis window
    int beendet = -1;
    for (int i = 0; i < sortiert->rowCount(); ++i)
        if (!sortiert->index(i, 1).data().toString().contains(QStringLiteral("abgebrochen")))
            beendet = i;
    QVERIFY(beendet >= 0);
    f->Oeffnen(beendet);
    QVERIFY(Auswertungsfenster()->isVisible());
    QVERIFY(Auswertungsfenster()->windowTitle().contains(QStringLiteral("Partie vom")));
    QVERIFY(Auswertungsfenster()->Gueltig());
    QVERIFY(Auswertungsfenster()->Hinweis().contains(QStringLiteral("zu Ende")));
    // its review is of that game too
    QVERIFY(strategie::Beendet(Auswertungsfenster()->GezeigtePartie()));
    QVERIFY(Auswertungsfenster()->NachspielenKnopf()->isEnabled());
    Auswertungsfenster()->close();
    QVERIFY(&Auswertungsfenster()->GezeigtePartie() == &Partieakte()->Partie());
    QCOMPARE(Auswertungsfenster()->windowTitle(), QStringLiteral("Auswertung"));
}

// Export writes every game as a record file; importing them again adds
// none, also when a file is written in another layout; a file that holds
// no game is refused.
void TestVerlaufSpiel::exportUndImport() {
    TVerlaufsfenster* f = Verlaufsfenster();
    QVERIFY(f);
    const QString ordner = QDir::current().filePath(QStringLiteral("export"));
    QVERIFY(QDir().mkpath(ordner));
    QString fehler;
    const int anzahl = f->Exportieren(ordner, fehler);
    QCOMPARE(anzahl, f->Modell().rowCount());
    QStringList dateien;
    for (const QString& d : QDir(ordner).entryList({QStringLiteral("*.knobix.json")}))
        dateien << QDir(ordner).filePath(d);
    QCOMPARE(dateien.size(), anzahl);
    // one of them without its line breaks
    QFile eine(dateien.front());
    QVERIFY(eine.open(QIODevice::ReadOnly));
    QByteArray text = eine.readAll().replace('\n', ' ');
    eine.close();
    QVERIFY(eine.open(QIODevice::WriteOnly | QIODevice::Truncate));
    eine.write(text);
    eine.close();
    const QString kaputt = QDir::current().filePath(QStringLiteral("kaputt.knobix.json"));
    QFile k(kaputt);
    QVERIFY(k.open(QIODevice::WriteOnly));
    k.write("{\"format\": \"knobix-partie\"}");
    k.close();

    const std::int64_t vorher = Lesen()->Anzahl();
    QString bericht;
    QCOMPARE(f->Importieren(dateien + QStringList{kaputt}, bericht), 0);
    QVERIFY2(bericht.contains(QStringLiteral("0 Partien aufgenommen, %1 waren schon").arg(anzahl)),
             qPrintable(bericht));
    QVERIFY2(bericht.contains(QStringLiteral("1 Datei abgelehnt")), qPrintable(bericht));
    QCOMPARE(Lesen()->Anzahl(), vorher);

    // into a history of its own: each game once
    Verlaufsbuch()->Datei().Schliessen();
    QVERIFY(QFile::rename(Verlaufsbuch()->Pfad(), Verlaufsbuch()->Pfad() + QStringLiteral(".alt")));
    QCOMPARE(f->Importieren(dateien + dateien, bericht), anzahl);
    QCOMPARE(Lesen()->Anzahl(), anzahl);
    QCOMPARE(Lesen()->Partien("Anna", false).size(), static_cast<std::size_t>(anzahl));
}

// One game's damaged record: export skips it, naming it, and writes the
// others; a double click on it says so; the analysis in the background
// gives it up. The file stays with every game.
void TestVerlaufSpiel::beschaedigteAkte() {
    TVerlaufsfenster* f = Verlaufsfenster();
    f->Aktualisieren();
    const int zahl = f->Modell().rowCount();
    QVERIFY(zahl >= 2);
    const verlauf::TPartiezeile kaputt = f->Modell().Zeile(0);
    const std::int64_t vorher = Lesen()->Anzahl();
    const qsizetype hinweise = Verlaufsbuch()->Hinweise().size();
    const qsizetype beiseite = Beiseite();
    auto beschaedigen = [&](const char* sql) {
        verlauf::TDatenbank db(Pfad(), SQLITE_OPEN_READWRITE);
        verlauf::TAnweisung a(db, sql);
        a.Binden(1, kaputt.Id).Ausfuehren();
    };
    beschaedigen("UPDATE akte SET daten = x'789c00' WHERE partie = ?1");

    const QString ordner = QDir::current().filePath(QStringLiteral("export2"));
    QVERIFY(QDir().mkpath(ordner));
    QString bericht;
    QCOMPARE(f->Exportieren(ordner, bericht), zahl - 1);
    QVERIFY2(bericht.startsWith(QStringLiteral("%1 Partie").arg(zahl - 1)), qPrintable(bericht));
    QVERIFY2(bericht.contains(QStringLiteral("1 Partie \u00fcbersprungen")), qPrintable(bericht));
    QVERIFY2(bericht.contains(QString::fromStdString(kaputt.Zeit)), qPrintable(bericht));
    QCOMPARE(QDir(ordner).entryList({QStringLiteral("*.knobix.json")}).size(), zahl - 1);

    int zeile = -1;
    auto* sortiert = qobject_cast<QSortFilterProxyModel*>(f->Liste()->model());
    for (int i = 0; i < sortiert->rowCount(); ++i)
        if (sortiert->mapToSource(sortiert->index(i, 0)).row() == 0)
            zeile = i;
    f->Oeffnen(zeile);
    QVERIFY2(f->Meldung().contains(QStringLiteral("Partie %1 ").arg(kaputt.Id)),
             qPrintable(f->Meldung()));

    // analysed again in the background: given up for that game alone
    Verlaufsbuch()->SetzenTabelle(nullptr);
    beschaedigen("UPDATE sitz SET auswertung = 0 WHERE partie = ?1");
    Verlaufsbuch()->SetzenTabelle(&Endspieltabelle());
    QTRY_VERIFY(Lesen()->Unausgewertet(10).empty());

    QCOMPARE(Verlaufsbuch()->Hinweise().size(), hinweise);
    QCOMPARE(Beiseite(), beiseite);
    QCOMPARE(Lesen()->Anzahl(), vorher);
    f->Aktualisieren();
    QCOMPARE(f->Modell().rowCount(), zahl);
}

// Each failed export tells its own folder and failure.
void TestVerlaufSpiel::zweiFehlgeschlageneExporte() {
    TVerlaufsfenster* f = Verlaufsfenster();
    QString erster, zweiter;
    QCOMPARE(f->Exportieren(QDir::current().filePath(QStringLiteral("fehlt1")), erster), -1);
    QCOMPARE(f->Exportieren(QDir::current().filePath(QStringLiteral("fehlt2")), zweiter), -1);
    QVERIFY2(zweiter.contains(QStringLiteral("fehlt2")), qPrintable(zweiter));
    QVERIFY2(!zweiter.contains(QStringLiteral("fehlt1")), qPrintable(zweiter));
}

// Games finished while another program holds the file locked are kept
// back, told each time, and written once it is free; at the end of the
// program they wait in their folder for the next start.
void TestVerlaufSpiel::dateiGesperrt() {
    Extras()->Modell().NeuesSpiel(); // a game still running kept first
    Nachziehen();
    const qsizetype beiseite = Beiseite();
    const std::int64_t vorher = Lesen()->Anzahl();
    const qsizetype hinweise = Verlaufsbuch()->Hinweise().size();
    {
        verlauf::TDatenbank sperre(Pfad(), SQLITE_OPEN_READWRITE);
        sperre.Ausfuehren("BEGIN EXCLUSIVE", "");
        Spielen(21);
        Spielen(22, 2);
        Extras()->Modell().NeuesSpiel(); // broken off
        Nachziehen();
        QCOMPARE(Verlaufsbuch()->Ausstehend(), 2);
        QCOMPARE(Verlaufsbuch()->Hinweise().size(), hinweise + 2);
        for (qsizetype i = hinweise; i < hinweise + 2; ++i)
            QVERIFY2(Verlaufsbuch()->Hinweise()[i].contains(QStringLiteral("noch nicht")),
                     qPrintable(Verlaufsbuch()->Hinweise()[i]));
    }
    QTRY_COMPARE(Lesen()->Anzahl(), vorher + 2);
    QCOMPARE(Verlaufsbuch()->Ausstehend(), 0);

    const QDir ordner(Verlaufsbuch()->AusstehendOrdner());
    {
        verlauf::TDatenbank sperre(Pfad(), SQLITE_OPEN_READWRITE);
        sperre.Ausfuehren("BEGIN EXCLUSIVE", "");
        Spielen(23);
        Verlaufsbuch()->Abschliessen(); // what the end of the program does
        QCOMPARE(ordner.entryList({QStringLiteral("*.knobix.json")}).size(), 1);
    }
    // the next start
    auto naechster =
        std::make_unique<TVerlaufsbuch>(Extras()->Modell(), *Partieakte(), Verlaufsbuch()->Pfad());
    QTRY_COMPARE(Lesen()->Anzahl(), vorher + 3);
    QVERIFY(!ordner.exists());
    QVERIFY(!Lesen()->Partien("Anna", false).back().Abgebrochen);
    naechster.reset();
    QCOMPARE(Lesen()->Anzahl(), vorher + 3);
    QCOMPARE(Beiseite(), beiseite);
}

// Import in the background: a progress dialog while the window goes on,
// the report at the end; "Abbrechen" stops it with what was read kept.
void TestVerlaufSpiel::importImHintergrund() {
    TVerlaufsfenster* f = Verlaufsfenster();
    const QDir ordner(QDir::current().filePath(QStringLiteral("export")));
    QStringList dateien;
    for (const QString& d : ordner.entryList({QStringLiteral("*.knobix.json")}))
        dateien << ordner.filePath(d);
    QVERIFY(!dateien.isEmpty());
    QStringList viele;
    while (viele.size() < 3000)
        viele << dateien;
    const std::int64_t vorher = Lesen()->Anzahl();

    QVERIFY(f->ImportierenImHintergrund(viele));
    QVERIFY(f->Importdialog() && f->Importdialog()->isVisible());
    QVERIFY(!f->ImportierenImHintergrund(dateien)); // one at a time
    QTRY_VERIFY_WITH_TIMEOUT(!f->Importdialog() || f->Importdialog()->Balken->value() > 0, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!f->Importbericht().isEmpty() && !f->Importdialog(), 300000);
    QVERIFY2(f->Importbericht().startsWith(
                 QStringLiteral("0 Partien aufgenommen, %1 waren schon").arg(viele.size())),
             qPrintable(f->Importbericht()));
    QCOMPARE(Lesen()->Anzahl(), vorher);

    QVERIFY(f->ImportierenImHintergrund(viele));
    f->Importdialog()->AbbrechenKnopf->click();
    QTRY_VERIFY_WITH_TIMEOUT(!f->Importbericht().isEmpty() && !f->Importdialog(), 300000);
    QVERIFY2(f->Importbericht().startsWith(QStringLiteral("Abgebrochen nach")),
             qPrintable(f->Importbericht()));
    QCOMPARE(Lesen()->Anzahl(), vorher);
}

// Anna alone books her first turns with "Nächster Zug", takes the last
// booking back (Ctrl+Z) and quits: what is kept is the game as it stands
// then, with her move taken back counted; with no booking left, nothing.
void TestVerlaufSpiel::zuruecknehmenVorDemEnde() {
    struct TFall {
        int gebucht;  // turns booked before the take-back
        int behalten; // games kept at the end
    };
    const std::vector<TFall> faelle{{1, 0}, {2, 1}};
    QAction* zurueck = Eintrag("Zuruecknehmen1"); // Ctrl+Z
    for (const TFall& f : faelle) {
        const std::int64_t vorher = Lesen()->Anzahl();
        TComputerwahl wahl; // everyone human
        for (int n = 1; n <= SpielerZahl; ++n)
            Knobix->Edit[n]->setText(n == 1 ? QStringLiteral("Anna") : QString());
        Extras()->Uebernehmen(wahl);
        for (int zug = 1; zug <= f.gebucht; ++zug) {
            QTRY_VERIFY(AktuelleStellung().Wurf == 1 && DurchgangZahl == zug);
            Extras()->Modell().Waehlen(zug); // Einsen, Zweien, ...
            QTest::mouseClick(Knobix->Naechster, Qt::LeftButton);
        }
        QTRY_VERIFY(zurueck->isEnabled());
        zurueck->trigger();
        QCOMPARE(DurchgangZahl, f.gebucht);
        Verlaufsbuch()->Abschliessen(); // what the end of the program does
        const auto v = Lesen();
        QCOMPARE(v->Anzahl(), vorher + f.behalten);
        if (f.behalten == 0)
            continue;
        const strategie::TPartie p =
            strategie::PartieAusJson(v->Akte(v->Partien("Anna", false).back().Id));
        QCOMPARE(p, Partieakte()->Partie());
        QCOMPARE(p.Spieler.front().Zurueckgenommen, 1);
        QCOMPARE(p.Zuege.size(), std::size_t(f.gebucht));
        QCOMPARE(p.Zuege.back().Slot, 0);
    }
}

// SIGTERM (a logout) ends the program as the player does: the running game
// is kept. The last test: the event loop ends here.
void TestVerlaufSpiel::sigtermBehaeltDasSpiel() {
    const std::int64_t vorher = Lesen()->Anzahl();
    Spielen(31, 3);
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    QCoreApplication::exec();
    QCOMPARE(Lesen()->Anzahl(), vorher + 1);
    QVERIFY(Lesen()->Partien("Anna", false).back().Abgebrochen);
}

QTEST_MAIN(TestVerlaufSpiel)
#include "test_verlauf_spiel.moc"
