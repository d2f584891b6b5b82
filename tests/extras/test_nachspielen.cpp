// Reviewing a game: every decision shows in the main window exactly as the
// game showed it when it was played, the running game is back unchanged
// afterwards and stands still meanwhile, the keys and buttons step, the
// coach's view names the move made with its cost, the analysis window opens
// the review at a decision, and a refused file is told in a message box.
#include "Beratertest.h"

#include "Auswertungsbild.h"
#include "Computerspieler.h"
#include "Nachspielfenster.h"
#include "NewHiScore.h"

#include <QAccessible>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

class TestNachspielen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void zeigtWasDerSpielerSah();
    void laufendesSpielStehtStill();
    void tastenUndKnoepfe();
    void sichtDesBeraters();
    void ausDerAuswertung();
    void gespeichertUndGeoeffnet();
    void abgelehnteDateien_data();
    void abgelehnteDateien();
};

namespace {

TNachspielfenster& N() {
    return *Nachspielfenster();
}

QImage Bild() {
    return Knobix->centralWidget()->grab().toImage();
}

TComputerwahl Computer(strategie::TSpielerArt s1, strategie::TSpielerArt s2) {
    TComputerwahl w;
    w.Sitze = {{{s1, s2, strategie::TSpielerArt::Mensch, strategie::TSpielerArt::Mensch}}};
    return w;
}

// The game of the model as the player saw it at each decision: the window
// after the last operation before a throw or a booking (the dice marked,
// the row chosen), and the window at the end.
struct TMitschnitt {
    std::vector<QImage> bilder;
    QImage zuletzt;
    QMetaObject::Connection verbindung;
    TMitschnitt() {
        verbindung = QObject::connect(
            &Extras()->Modell(), &TSpielmodell::Geaendert, [this](const TSpielmeldung& m) {
                for (const TSpielschritt& s : m.Schritte)
                    if ((s.Art == TSpielschritt::TArt::WurfBeginnt && s.Stellung.Wurf >= 1) ||
                        s.Art == TSpielschritt::TArt::Gebucht)
                        bilder.push_back(zuletzt);
                zuletzt = Bild();
                for (const TSpielschritt& s : m.Schritte)
                    if (s.Art == TSpielschritt::TArt::Beendet)
                        bilder.push_back(zuletzt);
            });
    }
    ~TMitschnitt() { QObject::disconnect(verbindung); }
};

} // namespace

namespace {

QAction* Eintrag(const char* name) {
    auto* a = Knobix->findChild<QAction*>(QLatin1String(name));
    if (!a)
        qFatal("no menu entry %s", name);
    return a;
}

// Anna books each free row of the endgame after her first throw; Rechner
// throws everything again once, then books the best row.
void SpielenEndspiel() {
    for (int runde = 18; runde <= 20; ++runde) {
        Buchen(FreieSlots[static_cast<std::size_t>(runde - 18)]);
        QTest::mouseClick(Knobix->Invertieren, Qt::LeftButton);
        QTest::mouseClick(Knobix->wuerfeln, Qt::LeftButton);
        const auto e = Engine();
        const strategie::TOption o = strategie::BesteOption(e->zug, e->z, 3, e->t);
        Buchen(o.Buchen ? strategie::SlotVonZeile(o.Zeile) : FreieSlots[0]);
    }
}

QByteArray Inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void TestNachspielen::initTestCase() {
    ErzeugenExtras();
    QVERIFY(Nachspielfenster());
    Extras()->Computer().SetzenSchrittzeit(0);
}

void TestNachspielen::init() {
    VorJedemTest();
    N().Schliessen();
    N().SetzenTabelle(&Endspieltabelle());
    Extras()->Computer().SetzenWahl(TComputerwahl{});
}

// Two computers play a whole game; the review shows, decision by decision,
// the window as it was, and the window as it is when it closes.
// A screen reader reads the position shown, not the running game: the
// booked cells, their values and the row chosen, and nothing to choose.
void BlockWieGezeigt() {
    const TSpielbild* bild = Knobix->GezeigtesBild();
    QVERIFY(bild);
    QAccessibleTableInterface* block =
        QAccessible::queryAccessibleInterface(Knobix->Panel2)->tableInterface();
    for (int sp = 1; sp <= SpielerZahl; ++sp)
        for (int slot = 1; slot <= SlotZahl; ++slot) {
            if (!IstBuchbar(slot))
                continue;
            const TBlockFeld& feld = bild->Block[sp][slot];
            const bool gewaehlt = !feld.Belegt && sp == bild->Spieler && slot == bild->Zeile;
            QAccessibleInterface* zelle = block->cellAt(slot - 1, sp - 1);
            QCOMPARE(zelle->state().checked, feld.Belegt);
            QCOMPARE(zelle->state().selected, gewaehlt);
            QVERIFY(!zelle->state().selectable);
            QCOMPARE(zelle->text(QAccessible::Name),
                     feld.Belegt || gewaehlt ? QString::number(feld.Wert) : QString());
        }
}

void TestNachspielen::zeigtWasDerSpielerSah() {
    TMitschnitt mitschnitt;
    Extras()->Uebernehmen(Computer(strategie::TSpielerArt::Leicht, strategie::TSpielerArt::Leicht));
    QTRY_VERIFY_WITH_TIMEOUT(DurchgangZahl > 20, 120000);
    QObject::disconnect(mitschnitt.verbindung);
    const QImage vorher = Bild();
    const TSpielbild spiel = AktuellesSpielbild();

    N().Oeffnen(Partieakte()->Partie());
    QCOMPARE(Knobix->windowTitle(), QStringLiteral("Knobix \u2013 Nachspielen"));
    QCOMPARE(N().Schritte().size(), mitschnitt.bilder.size());
    for (std::size_t i = 0; i < mitschnitt.bilder.size(); ++i) {
        QCOMPARE(N().Index(), i);
        const QImage jetzt = Bild();
        if (jetzt != mitschnitt.bilder[i]) {
            jetzt.save(QStringLiteral("nachspiel.png"));
            mitschnitt.bilder[i].save(QStringLiteral("spiel.png"));
            QFAIL(qPrintable(QStringLiteral("Schritt %1: %2").arg(i).arg(N().Kopftext())));
        }
        BlockWieGezeigt();
        N().Gehen(+1);
    }
    QVERIFY(N().Kopftext().contains(QStringLiteral("Ende der Partie")));
    N().Schliessen();
    QCOMPARE(Knobix->windowTitle(), QStringLiteral("Knobix"));
    QVERIFY(Bild() == vorher);
    QVERIFY(AktuellesSpielbild() == spiel);
}

// Reviewing in the middle of a computer's turn: the game stands still, no
// click and no menu entry starts another, the model tells nothing; closed,
// the window is as before and the computer plays on.
void TestNachspielen::laufendesSpielStehtStill() {
    Extras()->Computer().SetzenSchrittzeit(20);
    Knobix->Edit[1]->setText(QStringLiteral("Anna"));
    Extras()->Uebernehmen(Computer(strategie::TSpielerArt::Mensch, strategie::TSpielerArt::Leicht));
    Buchen(Slot::Einsen);
    QVERIFY(Extras()->Computer().ComputerAmZug());
    const strategie::TPartie partie = Partieakte()->Partie(); // the computer's turn open
    int meldungen = 0;
    const auto verbindung =
        connect(&Extras()->Modell(), &TSpielmodell::Geaendert, [&meldungen] { ++meldungen; });
    const QImage vorher = Bild();
    const TSpielbild spiel = AktuellesSpielbild();
    const TStellung stellung = AktuelleStellung();
    const bool zuruecknehmen = Eintrag("Zuruecknehmen1")->isEnabled();

    N().Oeffnen(partie);
    N().Ende();
    QVERIFY(N().Schritte().back().Offen);
    QVERIFY(!Knobix->Neues_Spiel->isEnabled());
    QVERIFY(!Knobix->Spielernamen1->isEnabled());
    QVERIFY(!Eintrag("Computerspieler1")->isEnabled());
    QVERIFY(!Eintrag("Zuruecknehmen1")->isEnabled());
    QVERIFY(Knobix->Edit[1]->isReadOnly());
    QTest::mouseClick(Knobix->SpeedButton1, Qt::LeftButton);
    QTest::mouseClick(Knobix->w[1], Qt::LeftButton);
    QTest::keyClick(Knobix, Qt::Key_Space);
    // the computer's step that was due has come: it found the game held and
    // waits, or it has none due any more
    QSignalSpy gewartet(&Extras()->Computer(), &TComputerspieler::Gewartet);
    QTRY_VERIFY(gewartet.count() >= 2 || !Extras()->Computer().SchrittFaellig());
    QCOMPARE(meldungen, 0);
    QCOMPARE(AktuelleStellung(), stellung);

    N().Schliessen();
    QVERIFY(Bild() == vorher);
    QVERIFY(AktuellesSpielbild() == spiel);
    QVERIFY(Knobix->Neues_Spiel->isEnabled() && Eintrag("Computerspieler1")->isEnabled());
    QCOMPARE(Eintrag("Zuruecknehmen1")->isEnabled(), zuruecknehmen);
    QVERIFY(!Knobix->Edit[1]->isReadOnly());
    QTRY_VERIFY(meldungen > 0);
    QTRY_COMPARE(AktuellerSpieler, 1);
    disconnect(verbindung);
    Extras()->Computer().SetzenSchrittzeit(0);
}

void TestNachspielen::tastenUndKnoepfe() {
    NeuesSpielMit({QStringLiteral("Anna")});
    for (int slot : {1, 2, 3}) {
        QTest::mouseClick(Knobix->w[1], Qt::LeftButton);
        QTest::mouseClick(Knobix->wuerfeln, Qt::LeftButton);
        Buchen(slot);
    }
    // a die marked: a move that can be taken back, not while reviewing
    QTest::mouseClick(Knobix->w[2], Qt::LeftButton);
    QVERIFY(Eintrag("Zuruecknehmen1")->isEnabled());
    N().Oeffnen(Partieakte()->Partie());
    QVERIFY(!Eintrag("Zuruecknehmen1")->isEnabled());
    QTest::keyClick(Knobix, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(Steuerung.WuerfelGedrueckt[2]);
    // two decisions a turn, and the fourth turn's first throw
    QCOMPARE(N().Schritte().size(), std::size_t{7});
    auto* vor = N().findChild<QPushButton*>(QStringLiteral("NachspielenVor"));
    auto* anfang = N().findChild<QPushButton*>(QStringLiteral("NachspielenAnfang"));
    QVERIFY(vor && anfang && !anfang->isEnabled());
    QVERIFY(!Knobix->NimmtEingabe()); // the keys and clicks of the game rest
    struct TTaste {
        QWidget* wo;
        int taste;
        std::size_t danach;
    };
    const std::vector<TTaste> folge = {
        {Knobix, Qt::Key_Right, 1}, {&N(), Qt::Key_Right, 2}, {Knobix, Qt::Key_End, 6},
        {Knobix, Qt::Key_Right, 6}, {&N(), Qt::Key_Left, 5},  {Knobix, Qt::Key_Home, 0},
        {Knobix, Qt::Key_Left, 0},
    };
    for (const TTaste& t : folge) {
        QTest::keyClick(t.wo, static_cast<Qt::Key>(t.taste));
        QCOMPARE(N().Index(), t.danach);
    }
    QTest::mouseClick(vor, Qt::LeftButton);
    QCOMPARE(N().Index(), std::size_t{1});
    QVERIFY(anfang->isEnabled());
    QTest::keyClick(Knobix, Qt::Key_Escape);
    QVERIFY(!N().Offen() && !N().isVisible());
    QCOMPARE(Knobix->windowTitle(), QStringLiteral("Knobix"));
    QVERIFY(Knobix->NimmtEingabe());
    QVERIFY(Eintrag("Zuruecknehmen1")->isEnabled());
    // the keys are the game's again
    QTest::keyClick(Knobix, Qt::Key_Right);
    QCOMPARE(N().Index(), std::size_t{1});
}

// The coach's view of the costliest decision of a game of two humans: the
// move made with its cost and label, the throw's luck, the best move first
// and the one made on a coloured ground; before the table's root, and
// without a table, it says why it has nothing. Reviewing the finished game
// enters nobody in the high score list.
void TestNachspielen::sichtDesBeraters() {
    NeuesSpielMit({QStringLiteral("Anna"), QStringLiteral("Rechner")});
    BuchenBisEndspiel(2);
    SpielenEndspiel();
    QCOMPARE(DurchgangZahl, 21);
    if (NeuerHighscore->isVisible())
        QTest::mouseClick(NeuerHighscore->OKButton, Qt::LeftButton);
    QTRY_VERIFY(Knobix->isEnabled());
    const QByteArray liste = Inhalt(QStringLiteral("Hi_Score.dat"));
    const strategie::TPartie partie = Partieakte()->Partie();
    const strategie::TAuswertung a = strategie::AuswertenPartie(partie, Endspieltabelle());
    const strategie::TSpielerAuswertung& anna = a.Spieler[0];
    QVERIFY(!anna.Teuerste.empty());
    const strategie::TEntscheidung& e = anna.Entscheidungen[anna.Teuerste.front()];

    N().Oeffnen(partie, e.Zug, e.Wurf);
    const TNachspielSchritt& s = N().Schritte()[N().Index()];
    QCOMPARE(s.Zug, e.Zug);
    QCOMPARE(s.Wurf, e.Wurf);
    const QString text = N().Sichttext();
    for (const QString& teil :
         {QStringLiteral("Gl\u00fcck dieses Wurfs: %1").arg(MitVorzeichen(e.Glueck, 2)),
          QStringLiteral("Gew\u00e4hlt: %1").arg(QString::fromStdString(WahlText(e.Gewaehlt))),
          QStringLiteral("kostet %1 Punkte").arg(Kosten(e.Kosten, 2)),
          QString::fromUtf8(strategie::UrteilText(e.Urteil)),
          QStringLiteral("1.\n%1").arg(QString::fromStdString(WahlText(e.Beste)))})
        QVERIFY2(text.contains(teil), qPrintable(teil + QStringLiteral("\n---\n") + text));
    const QString html = N().findChild<QLabel*>(QStringLiteral("NachspielenSicht"))->text();
    QVERIFY2(html.contains(QStringLiteral("bgcolor=\"#ffe98a\"")) &&
                 html.count(QStringLiteral("bgcolor")) == 1,
             qPrintable(html));

    N().Anfang();
    QVERIFY(N().Sichttext().contains(QStringLiteral("vor der Ausgangslage")));
    N().SetzenTabelle(nullptr);
    N().Gehen(+1);
    QCOMPARE(N().Index(), std::size_t{1});
    QVERIFY(N().Sichttext().contains(QStringLiteral("braucht die Strategietabelle")));
    N().Ende();
    QVERIFY(N().Sichttext().contains(QStringLiteral("Anna")));
    N().Schliessen();
    QVERIFY(!NeuerHighscore->isVisible());
    QCOMPARE(Inhalt(QStringLiteral("Hi_Score.dat")), liste);
}

// The game just played from the analysis: its button, the link of a
// costly decision and a mistake's dot on the chart.
void TestNachspielen::ausDerAuswertung() {
    Eintrag("Auswerten1")->trigger();
    TAuswertungsfenster& fenster = *Auswertungsfenster();
    QVERIFY(fenster.Gueltig());
    const strategie::TSpielerAuswertung& anna = fenster.Auswertung().Spieler[0];
    QVERIFY(!anna.Teuerste.empty());

    QTest::mouseClick(fenster.NachspielenKnopf(), Qt::LeftButton);
    QVERIFY(N().Offen());
    QCOMPARE(N().Index(), std::size_t{0});

    const strategie::TEntscheidung& teuer = anna.Entscheidungen[anna.Teuerste.back()];
    auto* block = fenster.findChild<QLabel*>(QStringLiteral("AuswertungSpieler1"));
    const QString ziel = QStringLiteral("%1/%2").arg(teuer.Zug).arg(teuer.Wurf);
    QVERIFY(block->text().contains(QStringLiteral("href=\"%1\"").arg(ziel)));
    emit block->linkActivated(ziel);
    QCOMPARE(N().Schritte()[N().Index()].Zug, teuer.Zug);
    QCOMPARE(N().Schritte()[N().Index()].Wurf, teuer.Wurf);

    // a pixel of a mistake's dot, as drawn
    TAuswertungsbild* bild = fenster.Bild();
    const QImage gemalt = bild->grab().toImage();
    QPoint punkt(-1, -1);
    for (int y = 0; y < gemalt.height() && punkt.x() < 0; ++y)
        for (int x = 0; x < gemalt.width(); ++x)
            if (gemalt.pixelColor(x, y) == TAuswertungsbild::FehlerFarbe() && y > 60) {
                punkt = QPoint(x, y + 2);
                break;
            }
    QVERIFY(punkt.x() >= 0);
    N().Anfang();
    QTest::mouseClick(bild, Qt::LeftButton, {}, punkt);
    const TNachspielSchritt& s = N().Schritte()[N().Index()];
    bool fehler = false;
    for (const strategie::TSpielerAuswertung& sp : fenster.Auswertung().Spieler)
        for (const strategie::TEntscheidung& e : sp.Entscheidungen)
            fehler = fehler ||
                     (e.Zug == s.Zug && e.Wurf == s.Wurf && e.Urteil != strategie::TUrteil::Gut);
    QVERIFY2(fehler, qPrintable(N().Kopftext()));
    fenster.close();
}

// "Partie speichern…" proposes the ending of a Knobix game and gives it to
// a name without one; the file opens in review.
void TestNachspielen::gespeichertUndGeoeffnet() {
    QString vorschlag;
    {
        Schliesser schliesser(
            [&](QDialog* d) {
                auto* dialog = qobject_cast<QFileDialog*>(d);
                QVERIFY(dialog);
                vorschlag = dialog->selectedFiles().value(0);
                dialog->selectFile(QDir::current().filePath(QStringLiteral("ohne")));
            },
            QDialog::Accepted);
        Eintrag("PartieSpeichern1")->trigger();
        QVERIFY(schliesser.offen);
    }
    QVERIFY2(vorschlag.endsWith(QStringLiteral(".knobix.json")), qPrintable(vorschlag));
    const QString pfad = QDir::current().filePath(QStringLiteral("ohne.knobix.json"));
    QVERIFY(QFile::exists(pfad));
    QVERIFY(NachspielenDatei(pfad));
    QVERIFY(N().Offen());
    QCOMPARE(N().Schritte().size(), Nachspielen(Partieakte()->Partie()).size());
    N().Schliessen();
}

void TestNachspielen::abgelehnteDateien_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("gesagt");
    const QByteArray kopf = "{\"format\": \"knobix-partie\", \"version\": 1, ";
    QTest::newRow("kein JSON") << QByteArray("{\"format\": ") << QStringLiteral("Zeile 1");
    QTest::newRow("fremdes Format")
        << QByteArray("{\"format\": \"schach\", \"version\": 1}") << QStringLiteral("schach");
    QTest::newRow("neuere Fassung") << QByteArray("{\"format\": \"knobix-partie\", \"version\": 2}")
                                    << QStringLiteral("Format 2");
    QTest::newRow("falsche Punkte")
        << kopf + "\"spieler\": [{\"platz\": 1, \"name\": \"A\", \"art\": \"mensch\"}], "
                  "\"zuege\": [{\"platz\": 1, \"durchgang\": 1, \"wuerfe\": [{\"werfen\": "
                  "[1, 2, 3, 4, 5, 6], \"augen\": [1, 1, 1, 2, 3, 4]}], \"zeile\": 1, "
                  "\"punkte\": 5}]}"
        << QStringLiteral("Zug 1");
    QTest::newRow("leer") << kopf + "\"spieler\": [{\"platz\": 1, \"name\": \"A\", \"art\": "
                                    "\"mensch\"}], \"zuege\": []}"
                          << QStringLiteral("noch nicht gew\u00fcrfelt");
}

// Every refusal is shown with what the reader says and where; the game
// goes on as it was.
void TestNachspielen::abgelehnteDateien() {
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, gesagt);
    const QString pfad = QDir::current().filePath(QStringLiteral("fehler.knobix.json"));
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
    f.close();
    QString leser;
    try {
        Nachspielen(strategie::LadenPartie(QFile::encodeName(pfad).toStdString()));
    } catch (const std::exception& e) {
        leser = QString::fromUtf8(e.what());
    }
    const TSpielbild spiel = AktuellesSpielbild();
    QString meldung;
    {
        Schliesser schliesser(
            [&](QDialog* d) {
                if (auto* box = qobject_cast<QMessageBox*>(d))
                    meldung = box->text();
            },
            QDialog::Accepted);
        QVERIFY(!NachspielenDatei(pfad));
        QVERIFY(schliesser.offen);
    }
    QVERIFY2(meldung.contains(gesagt), qPrintable(meldung));
    if (!leser.isEmpty())
        QVERIFY2(meldung.contains(leser), qPrintable(meldung + QStringLiteral(" / ") + leser));
    QVERIFY(!N().Offen());
    QCOMPARE(Knobix->windowTitle(), QStringLiteral("Knobix"));
    QVERIFY(AktuellesSpielbild() == spiel);
}

QTEST_MAIN(TestNachspielen)
#include "test_nachspielen.moc"
