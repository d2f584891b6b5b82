// The game analysis: during a game and after it, its figures are those of
// the saved record's analysis, and its chart is drawn at device pixel
// ratios 1 and 2. The chance to win: a hint and the tables asked for while
// they are missing, then a chart of every player's chance after every
// decision and each listed decision's cost in chance; none for one player.
#include "Beratertest.h"

#include "Auswertungsbild.h"

#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QProcess>

class TestAuswertungFenster : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void siegHinweisOhneTabellen();
    void waehrendDerPartie();
    void gespeichertWieAngezeigt();
    void siegchanceJeEntscheidung();
    void analyseprogrammGleich();
    void verlaufGezeichnet_data();
    void verlaufGezeichnet();
    void ohneTabelle();
    void spielerOhneZug();
    void gedruckteZahlenGehenAuf();
    void siegchanceNurAbZweiSpielern();
};

void TestAuswertungFenster::initTestCase() {
    ErzeugenExtras();
    // seat 2 is a computer: it is analysed like a human
    Extras()->Modell().SetzenArtFrage([](int platz) {
        return platz == 2 ? strategie::TSpielerArt::Stark : strategie::TSpielerArt::Mensch;
    });
}

void TestAuswertungFenster::init() {
    VorJedemTest();
}

namespace {

QAction* Eintrag(const char* name) {
    auto* a = Knobix->findChild<QAction*>(QLatin1String(name));
    if (!a)
        qFatal("no menu entry %s", name);
    return a;
}

// Anna books each free row after her first throw, the computer's seat
// follows the coach's best move throughout.
void SpielenEndspiel() {
    for (int runde = 18; runde <= 20; ++runde) {
        Buchen(FreieSlots[static_cast<std::size_t>(runde - 18)]);
        for (;;) {
            const auto e = Engine();
            const strategie::TOption o = strategie::BesteOption(e->zug, e->z, WurfZahl, e->t);
            if (o.Buchen) {
                Buchen(strategie::SlotVonZeile(o.Zeile));
                break;
            }
            const strategie::TWuerfelMarken werfen =
                strategie::MarkenFuer(strategie::TWuerfelAugen{Wuerfel[1], Wuerfel[2], Wuerfel[3],
                                                               Wuerfel[4], Wuerfel[5], Wuerfel[6]},
                                      o.Behalten);
            for (int i = 1; i <= 6; ++i)
                if (werfen[static_cast<std::size_t>(i - 1)])
                    QTest::mouseClick(Knobix->w[i], Qt::LeftButton);
            QTest::mouseClick(Knobix->wuerfeln, Qt::LeftButton);
        }
    }
}

void VergleichenSpieler(const strategie::TSpielerAuswertung& a,
                        const strategie::TSpielerAuswertung& b) {
    QCOMPARE(a.Spieler, b.Spieler);
    QCOMPARE(a.Ausgewertet, b.Ausgewertet);
    QCOMPARE(a.Uebersprungen, b.Uebersprungen);
    QCOMPARE(a.Fertig, b.Fertig);
    QCOMPARE(a.Start, b.Start);
    QCOMPARE(a.Endstand, b.Endstand);
    QCOMPARE(a.Fehler, b.Fehler);
    QCOMPARE(a.Glueck, b.Glueck);
    QCOMPARE(a.Anzahl, b.Anzahl);
    QCOMPARE(a.Teuerste, b.Teuerste);
    QCOMPARE(a.Entscheidungen.size(), b.Entscheidungen.size());
}

// Lets the chances of the game shown be computed.
void WartenSiegchance() {
    QTRY_VERIFY_WITH_TIMEOUT(!Auswertungsfenster()->SiegRechnet(), 300000);
    Nachziehen();
}

} // namespace

// Before the tables of the chance to win are there: the window asks for
// them and says how far they are in place of the chart; once they are
// there, the chart.
void TestAuswertungFenster::siegHinweisOhneTabellen() {
    TTabellendienst& streuung = Extras()->Streuungsdienst();
    QCOMPARE(streuung.Stand(), TTabellendienst::TStand::Fehlt);
    NeuesSpielMit({QStringLiteral("Anna"), QStringLiteral("Rechner")});
    BuchenBisEndspiel(2);
    Eintrag("Auswerten1")->trigger();
    QVERIFY(Auswertungsfenster()->Gueltig());
    QVERIFY(streuung.Stand() != TTabellendienst::TStand::Fehlt); // asked for
    auto* hinweis =
        Auswertungsfenster()->findChild<QLabel*>(QStringLiteral("AuswertungSiegHinweis"));
    QVERIFY(hinweis && hinweis->isVisible());
    QVERIFY(!Auswertungsfenster()->Siegbild()->isVisible());
    SetzenSiegHinweis(QStringLiteral("Die Tabelle der Siegchancen wird berechnet: 43 %"));
    QCOMPARE(Auswertungsfenster()->SiegHinweis(),
             QStringLiteral("Die Tabelle der Siegchancen wird berechnet: 43 %"));
    QVERIFY(!Auswertungsfenster()->Spielertext(0).contains(QStringLiteral("Siegchance")));

    QTRY_VERIFY_WITH_TIMEOUT(Auswertungsfenster()->Siegbild()->isVisible(), 300000);
    QVERIFY(!hinweis->isVisible());
    WartenSiegchance();
    QVERIFY(Auswertungsfenster()->Siegverlauf());
    Auswertungsfenster()->close();
}

void TestAuswertungFenster::waehrendDerPartie() {
    NeuesSpielMit({QStringLiteral("Anna"), QStringLiteral("Rechner")});
    BuchenBisEndspiel(2);
    Buchen(Slot::Sechsen); // Anna's first endgame turn
    Eintrag("Auswerten1")->trigger();
    QVERIFY(Auswertungsfenster()->isVisible());
    QCOMPARE(Auswertungsfenster()->windowTitle(), QStringLiteral("Auswertung"));
    QVERIFY(Auswertungsfenster()->Gueltig());
    const auto& a = Auswertungsfenster()->Auswertung();
    QCOMPARE(a.Spieler.size(), std::size_t{2});
    QCOMPARE(a.Spieler[0].Uebersprungen, 17);
    QVERIFY(!a.Spieler[0].Fertig);
    QCOMPARE(a.Spieler[1].Spieler.Art, strategie::TSpielerArt::Stark);
    QVERIFY(Auswertungsfenster()->Hinweis().contains(QStringLiteral("l\u00e4uft noch")));
    QVERIFY(Auswertungsfenster()->Spielertext(0).contains(QStringLiteral("Erwarteter Endstand")));

    // it follows the game while it is open
    const std::size_t vorher = a.Spieler[1].Entscheidungen.size();
    QTest::mouseClick(Knobix->Invertieren, Qt::LeftButton);
    QTest::mouseClick(Knobix->wuerfeln, Qt::LeftButton);
    Nachziehen();
    QVERIFY(Auswertungsfenster()->Auswertung().Spieler[1].Entscheidungen.size() > vorher);
    Auswertungsfenster()->close();
}

// A whole game through the main window, saved through "Partie speichern…":
// the analysis of the saved file is what the window shows.
void TestAuswertungFenster::gespeichertWieAngezeigt() {
    NeuesSpielMit({QStringLiteral("Anna"), QStringLiteral("Rechner")});
    BuchenBisEndspiel(2);
    SpielenEndspiel();
    QCOMPARE(DurchgangZahl, 21);
    if (NeuerHighscore->isVisible())
        QTest::mouseClick(NeuerHighscore->OKButton, Qt::LeftButton);
    QTRY_VERIFY(Knobix->isEnabled());

    const QString pfad = QDir::current().filePath(QStringLiteral("partie.json"));
    {
        Schliesser schliesser(
            [&](QDialog* d) {
                auto* dialog = qobject_cast<QFileDialog*>(d);
                QVERIFY(dialog);
                dialog->selectFile(pfad);
            },
            QDialog::Accepted);
        Eintrag("PartieSpeichern1")->trigger();
        QVERIFY(schliesser.offen);
    }
    QVERIFY(QFile::exists(pfad));
    const strategie::TPartie partie = strategie::LadenPartie(QFile::encodeName(pfad).toStdString());
    QCOMPARE(partie, Partieakte()->Partie());
    QVERIFY(strategie::Beendet(partie));
    const strategie::TAuswertung datei = strategie::AuswertenPartie(partie, Endspieltabelle());

    Eintrag("Auswerten1")->trigger();
    QVERIFY(Auswertungsfenster()->Gueltig());
    const strategie::TAuswertung& fenster = Auswertungsfenster()->Auswertung();
    QCOMPARE(fenster.Spieler.size(), datei.Spieler.size());
    for (std::size_t i = 0; i < datei.Spieler.size(); ++i) {
        VergleichenSpieler(fenster.Spieler[i], datei.Spieler[i]);
        const strategie::TSpielerAuswertung& s = datei.Spieler[i];
        const QString text = Auswertungsfenster()->Spielertext(i);
        QVERIFY2(text.contains(QStringLiteral("Endstand: %1").arg(Zahl(s.Endstand, 0))),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("%1 Punkte (ungenau %2, Fehler %3, grober Fehler %4)")
                                   .arg(Zahl(s.Fehler, 2))
                                   .arg(s.Anzahl[1])
                                   .arg(s.Anzahl[2])
                                   .arg(s.Anzahl[3])),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Endstand = %1 + Gl\u00fcck \u2212 Fehler: %2 = %1")
                                   .arg(Zahl(s.Start, 2), Zahl(s.Endstand, 2))),
                 qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("<li>")), static_cast<int>(s.Teuerste.size()));
    }
    // the computer played the best move every time; Anna booked at once
    QCOMPARE(datei.Spieler[1].Fehler, 0.0);
    QVERIFY(datei.Spieler[0].Fehler > 0);
    QVERIFY(Auswertungsfenster()->Hinweis().contains(QStringLiteral("zu Ende")));
}

// The finished game of two: the chart has the start and then a point for
// every decision of either player, the chances add up to 100 % at each,
// the winner ends at 100 %; the players' texts give the chances and each
// costly decision's cost in chance beside its cost in points.
void TestAuswertungFenster::siegchanceJeEntscheidung() {
    TAuswertungsfenster& f = *Auswertungsfenster();
    QVERIFY(f.isVisible());
    WartenSiegchance();
    QVERIFY(f.Siegverlauf());
    const strategie::TSiegverlauf& v = *f.Siegverlauf();
    const strategie::TAuswertung& a = f.Auswertung();
    int entschieden = 0;
    for (const strategie::TSpielerAuswertung& s : a.Spieler)
        entschieden += strategie::Entschieden(s);
    QCOMPARE(static_cast<int>(v.Schritte.size()), entschieden);
    QCOMPARE(v.Ausgelassen, 0);

    const TAuswertungsbild& bild = *f.Siegbild();
    QVERIFY(bild.isVisible());
    const std::vector<QPointF> anna = bild.Punkte(0), rechner = bild.Punkte(1);
    QCOMPARE(anna.size(), v.Schritte.size() + 1);
    QCOMPARE(rechner.size(), anna.size());
    QVERIFY(bild.Punkte(2).empty());
    for (std::size_t k = 0; k < anna.size(); ++k) {
        QCOMPARE(anna[k].x(), rechner[k].x());
        QVERIFY(k == 0 || anna[k].x() > anna[k - 1].x());
        QVERIFY2(std::abs(anna[k].y() + rechner[k].y() - 100) < 1e-6,
                 qPrintable(bild.Punkttext(0, k)));
    }
    const strategie::TPartie& partie = f.GezeigtePartie();
    const int vorn = strategie::Endstand(partie, 1) - strategie::Endstand(partie, 2);
    QCOMPARE(anna.back().y(), vorn > 0 ? 100.0 : vorn < 0 ? 0.0 : 50.0);

    const auto zahlen = TAuswertungsfenster::Siegzahlen(a, v);
    for (std::size_t i = 0; i < 2; ++i) {
        const QString text = f.Spielertext(i);
        const QString stand = QStringLiteral("<b>Siegchance:</b> %1 % zu Beginn, %2 % am Ende")
                                  .arg(Zahl(100 * v.Anfang[i], 1), Zahl(100 * v.Ende[i], 1));
        QVERIFY2(text.contains(stand), qPrintable(text));
        for (std::size_t k : a.Spieler[i].Teuerste) {
            QVERIFY(zahlen[i].Kosten[k]);
            const QString kosten =
                QStringLiteral("%1 Punkte, %2 Prozentpunkte Siegchance")
                    .arg(Kosten(a.Spieler[i].Entscheidungen[k].Kosten, strategie::Stellen),
                         MitVorzeichen(-100 * *zahlen[i].Kosten[k], 1));
            QVERIFY2(text.contains(kosten), qPrintable(kosten + QLatin1Char('\n') + text));
        }
    }
    QVERIFY(!a.Spieler[0].Teuerste.empty());
}

// knobix-analyse partie reads the saved game with the same table (as a file)
// and prints the figures the window shows.
void TestAuswertungFenster::analyseprogrammGleich() {
    const QString tabelle = QDir::current().filePath(QStringLiteral("endspiel.tab"));
    strategie::Speichern(Endspieltabelle(), QFile::encodeName(tabelle).toStdString());
    QProcess analyse;
    analyse.start(QStringLiteral(KNOBIX_ANALYSE),
                  {QStringLiteral("partie"), tabelle, QStringLiteral("partie.json")});
    QVERIFY(analyse.waitForFinished(-1));
    QCOMPARE(analyse.exitCode(), 0);
    const QString aus = QString::fromUtf8(analyse.readAllStandardOutput());
    const strategie::TAuswertung& a = Auswertungsfenster()->Auswertung();
    QCOMPARE(a.Spieler.size(), std::size_t{2});
    const auto punkt = [](std::int64_t x) { return QString::number(x / 100.0, 'f', 2); };
    for (std::size_t i = 0; i < a.Spieler.size(); ++i) {
        const strategie::TSpielerAuswertung& s = a.Spieler[i];
        // as the identity prints them
        const strategie::TGleichung g = strategie::Gleichung(s);
        // the program writes a decimal point, the window a comma
        const QString fehler = QStringLiteral("Fehler: %1 Punkte (ungenau %2, Fehler %3, grober "
                                              "Fehler %4)")
                                   .arg(punkt(g.Fehler))
                                   .arg(s.Anzahl[1])
                                   .arg(s.Anzahl[2])
                                   .arg(s.Anzahl[3]);
        QVERIFY2(aus.contains(fehler), qPrintable(aus));
        const QString glueck =
            QStringLiteral("Gl\u00fcck: %1%2 Punkte")
                .arg(g.Glueck < 0 ? QStringLiteral("\u2212") : QStringLiteral("+"),
                     punkt(std::abs(g.Glueck)));
        QVERIFY2(aus.contains(glueck), qPrintable(aus));
        QVERIFY(aus.contains(QStringLiteral("Endstand: %1").arg(s.Endstand, 0, 'f', 0)));
        const QString text = Auswertungsfenster()->Spielertext(i);
        QVERIFY(text.contains(QString(fehler)
                                  .replace(QLatin1Char('.'), QLatin1Char(','))
                                  .remove(QStringLiteral("Fehler: "))));
        QVERIFY(text.contains(
            QString(glueck)
                .replace(QLatin1Char('.'), QLatin1Char(','))
                .replace(QStringLiteral("Gl\u00fcck: "), QStringLiteral("Gl\u00fcck:</b> "))));
    }
}

void TestAuswertungFenster::verlaufGezeichnet_data() {
    QTest::addColumn<int>("verhaeltnis");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
}

// The chart of the game just analysed, painted into an image: each
// player's line and the red mistakes are there.
void TestAuswertungFenster::verlaufGezeichnet() {
    QFETCH(int, verhaeltnis);
    const strategie::TAuswertung& a = Auswertungsfenster()->Auswertung();
    QCOMPARE(a.Spieler.size(), std::size_t{2});
    bool fehler = false;
    for (const strategie::TEntscheidung& e : a.Spieler[0].Entscheidungen)
        fehler = fehler || e.Urteil != strategie::TUrteil::Gut;
    QVERIFY(fehler);

    const QSize groesse(720, 320);
    QImage bild(groesse * verhaeltnis, QImage::Format_ARGB32);
    bild.setDevicePixelRatio(verhaeltnis);
    bild.fill(Qt::black);
    {
        QPainter maler(&bild);
        Auswertungsfenster()->Bild()->Zeichnen(maler, QRectF(QPointF(0, 0), groesse));
    }
    // pixels of a colour below the legend (the legend's sample of a line has
    // 18 x 2.5 pixels)
    const auto zaehlen = [&](const QColor& farbe) {
        int n = 0;
        for (int y = 40 * verhaeltnis; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                if (std::abs(c.red() - farbe.red()) + std::abs(c.green() - farbe.green()) +
                        std::abs(c.blue() - farbe.blue()) <
                    40)
                    ++n;
            }
        return n;
    };
    // the lines run over the three rounds of the endgame: 3 / 20 of the width
    const int flaeche = verhaeltnis * verhaeltnis;
    for (std::size_t i = 0; i < 2; ++i) {
        const int n = zaehlen(TAuswertungsbild::Farbe(i));
        QVERIFY2(n > 150 * flaeche, qPrintable(QString::number(n)));
    }
    QVERIFY(zaehlen(TAuswertungsbild::FehlerFarbe()) > 20 * flaeche);
    // the background is white, nothing was left unpainted
    QCOMPARE(bild.pixelColor(3, bild.height() - 3), QColor(Qt::white));
}

void TestAuswertungFenster::ohneTabelle() {
    SetzenAuswertungsTabelle(nullptr);
    Eintrag("Auswerten1")->trigger();
    QVERIFY(!Auswertungsfenster()->Gueltig());
    QVERIFY(Auswertungsfenster()->Hinweis().contains(QStringLiteral("wird noch geladen")));
    SetzenAuswertungsTabelle(&Endspieltabelle());
    QVERIFY(Auswertungsfenster()->Gueltig());
    Auswertungsfenster()->close();
}

// A player whose first turn has not come stands at the empty pad: with the
// whole game's table he is analysed from its start value; an endgame table
// does not hold that position, and the window says why.
void TestAuswertungFenster::spielerOhneZug() {
    // the whole game's table with its start value and zeros elsewhere (zero
    // pages the system gives only where they are touched)
    strategie::TWertTabelle ganz{strategie::TWurzel{}};
    ganz.SetzenStartWert(394.5575);
    SetzenAuswertungsTabelle(&ganz);
    struct TZurueck { // the endgame's table again before `ganz` goes, also on a failure
        ~TZurueck() { SetzenAuswertungsTabelle(&Endspieltabelle()); }
    } zurueck;
    NeuesSpielMit({QStringLiteral("Anna"), QStringLiteral("Rechner")});
    Eintrag("Auswerten1")->trigger();
    QVERIFY(Auswertungsfenster()->Gueltig());
    const strategie::TSpielerAuswertung& rechner = Auswertungsfenster()->Auswertung().Spieler[1];
    QVERIFY(rechner.Ausgewertet);
    QCOMPARE(rechner.Start, 394.5575);
    const QString text = Auswertungsfenster()->Spielertext(1);
    for (const QString& teil :
         {QStringLiteral("Erwarteter Endstand: 394,56</b>"),
          QStringLiteral("<b>Fehler:</b> 0,00 Punkte (ungenau 0, Fehler 0, grober Fehler 0)"),
          QStringLiteral("<b>Gl\u00fcck:</b> 0,00 Punkte"),
          QStringLiteral("Endstand = 394,56 + Gl\u00fcck \u2212 Fehler: 394,56 = 394,56 + 0,00 "
                         "\u2212 0,00"),
          QStringLiteral("Keine Entscheidung hat mehr als 0,00 Punkte gekostet.")})
        QVERIFY2(text.contains(teil), qPrintable(teil + QLatin1Char('\n') + text));

    SetzenAuswertungsTabelle(&Endspieltabelle());
    QVERIFY(!Auswertungsfenster()->Auswertung().Spieler[1].Ausgewertet);
    QVERIFY2(Auswertungsfenster()->Spielertext(1).contains(
                 QStringLiteral("Nicht ausgewertet: die Strategietabelle gilt nur f\u00fcr Lagen, "
                                "in denen mindestens die Zeilen ihrer Ausgangslage gebucht sind")),
             qPrintable(Auswertungsfenster()->Spielertext(1)));
    Auswertungsfenster()->close();
}

// Each term of the identity rounded on its own would print
// 394,56 − 0,00 − 249,55 = 145,00; the luck is printed as what is left. Of
// decisions that cost less than 0,005 none is listed, and no better move.
void TestAuswertungFenster::gedruckteZahlenGehenAuf() {
    strategie::TSpielerAuswertung s;
    s.Spieler = {1, "Anna", strategie::TSpielerArt::Mensch};
    s.Ausgewertet = true;
    s.Fertig = true;
    s.Start = 394.5575;
    s.Fehler = 249.5535;
    s.Endstand = 145;
    s.Glueck = s.Endstand - s.Start + s.Fehler;
    s.Entscheidungen.resize(2);
    s.Entscheidungen[0].Kosten = 0.004;
    s.Entscheidungen[0].Gewaehlt.Menge = strategie::LeereMenge;
    s.Entscheidungen[0].Beste.Buchen = true;
    s.Entscheidungen[0].Beste.Slot = Slot::Chance;
    s.Entscheidungen[1].Kosten = 249.5495;
    s.Entscheidungen[1].Urteil = strategie::TUrteil::Grob;
    s.Entscheidungen[1].Gewaehlt.Menge = strategie::LeereMenge;
    s.Entscheidungen[1].Beste.Menge = strategie::LeereMenge;
    s.Teuerste = strategie::Teuerste(s.Entscheidungen);
    QString text = TAuswertungsfenster::Block(s, 0);
    QVERIFY2(text.contains(QStringLiteral("<b>Gl\u00fcck:</b> \u22120,01 Punkte")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Endstand = 394,56 + Gl\u00fcck \u2212 Fehler: 145,00 = "
                                          "394,56 \u2212 0,01 \u2212 249,55")),
             qPrintable(text));
    QCOMPARE(text.count(QStringLiteral("<li>")), 1);
    QCOMPARE(text.count(QStringLiteral("besser")), 1);
    QVERIFY(!text.contains(QStringLiteral("Chance")));

    s.Entscheidungen.pop_back();
    s.Teuerste = strategie::Teuerste(s.Entscheidungen);
    text = TAuswertungsfenster::Block(s, 0);
    QVERIFY(!text.contains(QStringLiteral("<li>")));
    QVERIFY(!text.contains(QStringLiteral("besser")));
    QVERIFY2(text.contains(QStringLiteral("Keine Entscheidung hat mehr als 0,00 Punkte gekostet.")),
             qPrintable(text));
}

// A game of one player has no chance to win to show; a game of two from
// the history has it.
void TestAuswertungFenster::siegchanceNurAbZweiSpielern() {
    NeuesSpielMit({QStringLiteral("Anna")});
    BuchenBisEndspiel(1);
    Buchen(Slot::Sechsen);
    Eintrag("Auswerten1")->trigger();
    TAuswertungsfenster& f = *Auswertungsfenster();
    QVERIFY(f.Gueltig());
    QVERIFY(!f.SiegRechnet());
    QVERIFY(!f.Siegbild()->isVisible());
    QVERIFY(!f.findChild<QLabel*>(QStringLiteral("AuswertungSiegHinweis"))->isVisible());
    QVERIFY(!f.Spielertext(0).contains(QStringLiteral("Siegchance")));

    f.ZeigenPartie(strategie::LadenPartie("partie.json"), QStringLiteral("Partie vom 14.12.26"));
    WartenSiegchance();
    QVERIFY(f.Siegbild()->isVisible());
    QVERIFY(f.Siegverlauf());
    QCOMPARE(f.Siegbild()->Punkte(1).size(), f.Siegverlauf()->Schritte.size() + 1);
    QVERIFY(f.Spielertext(0).contains(QStringLiteral("Siegchance")));
    f.close();
}

QTEST_MAIN(TestAuswertungFenster)
#include "test_auswertung_fenster.moc"
