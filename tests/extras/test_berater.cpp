// The coach: its advice is the engine's, it follows the player's marks and
// row choice at once, it stands beside the main window and never over its
// dice, and a human who had it open during his turn is not offered to the
// high score list.
#include "Beratertest.h"

#include "Computerspieler.h"

#include <QMenuBar>
#include <QScreen>
#include <QSettings>

class TestBerater : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void ratIstDerDerEngine_data();
    void ratIstDerDerEngine();
    void markierenAktualisiertSofort();
    void zeilenNachDemDrittenWurf();
    void ratschlagAlsDaten();
    void computerAmZug();
    void bestenlisteOhneBeraterNutzer();
    void offenUndOrtGemerkt();
    void nieUeberDemMenue();
};

void TestBerater::initTestCase() {
    ErzeugenExtras();
}

void TestBerater::init() {
    VorJedemTest();
    if (NeuerHighscore->isVisible())
        QTest::mouseClick(NeuerHighscore->OKButton, Qt::LeftButton);
    QTRY_VERIFY(Knobix->isEnabled());
}

// Throw 1 of the first endgame turn with dice set by the test: the coach's
// best keep (or row) and its values are the engine's.
void TestBerater::ratIstDerDerEngine_data() {
    QTest::addColumn<QList<int>>("augen");
    QTest::newRow("sechs Sechsen") << QList<int>{6, 6, 6, 6, 6, 6};
    QTest::newRow("Haus") << QList<int>{2, 2, 2, 5, 5, 5};
    QTest::newRow("gemischt") << QList<int>{1, 6, 3, 6, 2, 5};
    QTest::newRow("klein") << QList<int>{1, 1, 2, 2, 3, 4};
}

void TestBerater::ratIstDerDerEngine() {
    QFETCH(QList<int>, augen);
    static bool gespielt = false;
    if (!gespielt) {
        NeuesSpielMit({QStringLiteral("Anna")});
        BuchenBisEndspiel(1);
        gespielt = true;
    }
    QCOMPARE(WurfZahl, 1);
    Beraterfenster()->Oeffnen();
    for (int i = 1; i <= 6; ++i)
        Wuerfel[i] = augen[i - 1];
    Extras()->Modell().Auffrischen(); // the dice were set beside the game's operations

    const auto e = Engine();
    const strategie::TOption beste = strategie::BesteOption(e->zug, e->z, 1, e->t);
    const strategie::TBeratung& b = Beraterfenster()->Beratung();
    QVERIFY(b.Gueltig);
    QCOMPARE(b.Wurf, 1);
    QCOMPARE(b.Jetzt, e->punkte + beste.Wert);
    QCOMPARE(b.BuchenBesser, beste.Buchen);
    QVERIFY(!b.Behalten.empty());
    if (beste.Buchen) {
        QCOMPARE(b.Zeilen.front().Slot, strategie::SlotVonZeile(beste.Zeile));
        QVERIFY(
            Klartext(*Beraterfenster())
                .contains(QStringLiteral("Am besten jetzt \u201e%1\u201c buchen")
                              .arg(ZuQString(Zeilen[strategie::SlotVonZeile(beste.Zeile)].Name))));
    } else {
        QCOMPARE(b.Behalten.front().Menge, beste.Behalten);
    }
    // the first line shows the best keep: those dice red, the others grey
    const auto& erste = b.Behalten.front();
    TBeraterwuerfel* bild = Beraterfenster()->BehaltenWuerfel(0);
    QVERIFY(bild->isVisibleTo(Beraterfenster()));
    QCOMPARE(bild->Werfen(), erste.Werfen);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(bild->Augen()[static_cast<std::size_t>(i)], augen[i]);
    QCOMPARE(strategie::BehalteneMenge(bild->Augen(), bild->Werfen()), erste.Menge);
    QVERIFY2(Klartext(*Beraterfenster())
                 .contains(QStringLiteral("Jetzt: %1 Punkte erwartet").arg(Zahl(b.Jetzt, 1))),
             qPrintable(Klartext(*Beraterfenster())));
    // the keeps best first, each with its value and its cost against the best move
    for (std::size_t i = 1; i < b.Behalten.size(); ++i)
        QVERIFY(b.Behalten[i - 1].Erwartet >= b.Behalten[i].Erwartet);
    QVERIFY(b.Behalten.size() <= 6);
}

void TestBerater::markierenAktualisiertSofort() {
    NeuesSpielMit({QStringLiteral("Anna")});
    BuchenBisEndspiel(1);
    Beraterfenster()->Oeffnen();
    Nachziehen();
    QCOMPARE(Beraterfenster()->Stellung().Wurf, 1);
    QVERIFY(!Beraterfenster()->Beratung().MarkierungGueltig);
    QVERIFY(Klartext(*Beraterfenster()).contains(QStringLiteral("Kein W\u00fcrfel markiert")));

    // a real click on die 2 and on die 5
    QTest::mouseClick(Knobix->w[2], Qt::LeftButton);
    QTest::mouseClick(Knobix->w[5], Qt::LeftButton);
    Nachziehen();
    const strategie::TBeratung& b = Beraterfenster()->Beratung();
    QVERIFY(Beraterfenster()->Stellung().Markiert[2] && Beraterfenster()->Stellung().Markiert[5]);
    QVERIFY(b.MarkierungGueltig);
    const auto e = Engine();
    strategie::TWuerfelAugen augen{};
    for (int i = 0; i < 6; ++i)
        augen[static_cast<std::size_t>(i)] = Wuerfel[i + 1];
    const strategie::TWuerfelMarken marken = {false, true, false, false, true, false};
    const double wert = e->zug.Vor2[strategie::BehalteneMenge(augen, marken)];
    QCOMPARE(b.Markierung, e->punkte + wert);
    QCOMPARE(b.MarkierungKosten, strategie::BesteOption(e->zug, e->z, 1, e->t).Wert - wert);
    QCOMPARE(Beraterfenster()->MarkierungWuerfel()->Werfen(), marken);
    QVERIFY2(Klartext(*Beraterfenster())
                 .contains(Zahl(b.Markierung, 1) + QStringLiteral(" | ") +
                           Kosten(b.MarkierungKosten, 1)),
             qPrintable(Klartext(*Beraterfenster())));

    // released again: no marking
    QTest::mouseClick(Knobix->w[2], Qt::LeftButton);
    QTest::mouseClick(Knobix->w[5], Qt::LeftButton);
    Nachziehen();
    QVERIFY(!Beraterfenster()->Beratung().MarkierungGueltig);
}

void TestBerater::zeilenNachDemDrittenWurf() {
    NeuesSpielMit({QStringLiteral("Anna")});
    BuchenBisEndspiel(1);
    Beraterfenster()->Oeffnen();
    for (int wurf = 2; wurf <= 3; ++wurf) {
        QTest::mouseClick(Knobix->Invertieren, Qt::LeftButton); // all six marked
        QTest::mouseClick(Knobix->wuerfeln, Qt::LeftButton);
    }
    Nachziehen();
    const strategie::TBeratung& b = Beraterfenster()->Beratung();
    QCOMPARE(b.Wurf, 3);
    QCOMPARE(b.Zeilen.size(), FreieSlots.size());
    const auto e = Engine();
    const strategie::TOption beste = strategie::BesteOption(e->zug, e->z, 3, e->t);
    QCOMPARE(b.Zeilen.front().Slot, strategie::SlotVonZeile(beste.Zeile));
    QCOMPARE(b.Zeilen.front().Erwartet, e->punkte + beste.Wert);
    QVERIFY(!Beraterfenster()->BehaltenWuerfel(0)->isVisibleTo(Beraterfenster()));

    // the worst row chosen on the score pad: highlighted with its cost
    const strategie::TZeilenWahl schlechteste = b.Zeilen.back();
    Druecken(1, IstOben(schlechteste.Slot), ZeileY(schlechteste.Slot));
    Nachziehen();
    QCOMPARE(Beraterfenster()->Beratung().GewaehlteZeile, schlechteste.Slot);
    const double kosten = Beraterfenster()->Beratung().Jetzt - schlechteste.Erwartet;
    QCOMPARE(Beraterfenster()->Beratung().ZeilenKosten, kosten);
    const QString zeile = ZuQString(Zeilen[schlechteste.Slot].Name) + QStringLiteral(" | ") +
                          QString::number(schlechteste.Punkte) + QStringLiteral(" | ") +
                          Zahl(schlechteste.Erwartet, 1) + QStringLiteral(" | ") +
                          Kosten(kosten, 1);
    QVERIFY2(Klartext(*Beraterfenster()).contains(zeile), qPrintable(Klartext(*Beraterfenster())));
    bool hervorgehoben = false;
    for (QLabel* l : Beraterfenster()->findChildren<QLabel*>())
        if (l->text() == ZuQString(Zeilen[schlechteste.Slot].Name) && l->font().bold() &&
            l->parentWidget()->autoFillBackground())
            hervorgehoben = true;
    QVERIFY(hervorgehoben);
    // choosing another row moves the highlight at once
    const int beste_slot = b.Zeilen.front().Slot;
    Druecken(1, IstOben(beste_slot), ZeileY(beste_slot));
    Nachziehen();
    QCOMPARE(Beraterfenster()->Beratung().GewaehlteZeile, beste_slot);
    QCOMPARE(Beraterfenster()->Beratung().ZeilenKosten, 0.0);
}

// The advice as data, without the window: no game, a computer's position
// while the table loads, the keeps once it is there.
void TestBerater::ratschlagAlsDaten() {
    TRatschlag r = Raten(TSpielmeldung{}, &Endspieltabelle());
    QCOMPARE(r.Name, QStringLiteral("Keine Partie im Gange"));
    QVERIFY(r.Zug.isEmpty() && r.Hinweise.isEmpty() && !r.Jetzt);
    QVERIFY(!r.BehaltenZeigen && !r.ZeilenZeigen);

    NeuesSpielMit({QStringLiteral("Anna")});
    BuchenBisEndspiel(1);
    TSpielmeldung m = Extras()->Modell().Stand();
    m.Arten[1] = strategie::TSpielerArt::Mittel;
    r = Raten(m, nullptr);
    QCOMPARE(r.Name, QStringLiteral("Anna"));
    QCOMPARE(r.Zug, QStringLiteral(" \u2013 Durchgang 18, Wurf 1"));
    QCOMPARE(r.Hinweise,
             (QStringList{QStringLiteral("Ein %1 spielt. So sieht die Tabelle seine Lage:")
                              .arg(QString::fromStdString(
                                  strategie::ArtName(strategie::TSpielerArt::Mittel))),
                          QStringLiteral("Die Strategietabelle wird noch geladen \u2026")}));
    QVERIFY(!r.Jetzt && !r.BehaltenZeigen && !r.ZeilenZeigen);

    r = Raten(Extras()->Modell().Stand(), &Endspieltabelle());
    QVERIFY(r.Hinweise.isEmpty());
    QCOMPARE(r.Jetzt, QStringLiteral("Jetzt: %1 Punkte erwartet").arg(Zahl(r.Beratung.Jetzt, 1)));
    QVERIFY(r.BehaltenZeigen && !r.Markierung);
    QCOMPARE(r.Behalten.size(), r.Beratung.Behalten.size());
    for (std::size_t i = 0; i < r.Behalten.size(); ++i) {
        QVERIFY(!r.Behalten[i].Hervorgehoben); // nothing marked
        QCOMPARE(r.Behalten[i].Werfen, r.Beratung.Behalten[i].Werfen);
        QCOMPARE(r.Behalten[i].Kosten,
                 Kosten(r.Beratung.Jetzt - r.Beratung.Behalten[i].Erwartet, 1));
    }
}

// The computer players' seat 2 plays (slowly, so that its turn lasts): the
// coach shows its position and says that a computer plays.
void TestBerater::computerAmZug() {
    TComputerwahl wahl;
    wahl.Sitze[2] = strategie::TSpielerArt::Stark;
    Extras()->Computer().SetzenWahl(wahl);
    Extras()->Computer().SetzenSchrittzeit(60000);
    NeuesSpielMit({QStringLiteral("Anna"), QStringLiteral("Rechner")});
    Beraterfenster()->Oeffnen();
    Nachziehen();
    Buchen(Slot::Einsen);
    Nachziehen();
    QCOMPARE(Beraterfenster()->Stellung().Spieler, 2);
    QVERIFY(Extras()->Computer().ComputerAmZug());
    QVERIFY2(Klartext(*Beraterfenster())
                 .contains(QStringLiteral(
                     "Ein Computer (stark) spielt. So sieht die Tabelle seine Lage:")),
             qPrintable(Klartext(*Beraterfenster())));
    // a computer is never kept from the list by the coach (it never enters
    // it), the human who saw it is
    const TSpielmeldung& stand = Extras()->Modell().Stand();
    QVERIFY(!stand.Beraten[2] && !stand.Bestenliste[2]);
    QVERIFY(stand.Beraten[1] && !stand.Bestenliste[1]);
    Extras()->Computer().SetzenWahl({});
    Extras()->Computer().SetzenSchrittzeit(std::nullopt);
    NeuesSpielMit({QStringLiteral("Anna")});
}

// Anna has the coach open during one of her turns, Bert never: at the end
// Bert's total is offered to the list, Anna's is not.
void TestBerater::bestenlisteOhneBeraterNutzer() {
    Beraterfenster()->Schliessen();
    NeuesSpielMit({QStringLiteral("Anna"), QStringLiteral("Bert")});
    Nachziehen();
    const TSpielmeldung& stand = Extras()->Modell().Stand();
    QVERIFY(stand.Bestenliste[1] && stand.Bestenliste[2]);
    Buchen(Slot::Einsen);
    Buchen(Slot::Einsen); // round 2, Anna on turn
    Beraterfenster()->Oeffnen();
    Nachziehen();
    Beraterfenster()->Schliessen();
    QVERIFY(stand.Beraten[1] && !stand.Bestenliste[1]);
    QVERIFY(!stand.Beraten[2] && stand.Bestenliste[2]);
    Buchen(Slot::Zweien);
    for (int slot = 2; slot <= 22; ++slot) {
        if (!IstBuchbar(slot))
            continue;
        if (slot != Slot::Zweien)
            Buchen(slot);
        Buchen(slot);
    }
    QCOMPARE(DurchgangZahl, 21);
    bool anna = false, bert = false;
    for (const THighscoreEintrag& e : Highscoreliste) {
        anna = anna || (e.Name == "Anna" && e.Punkte == Spielblock[1][Slot::Gesamt].Wert);
        bert = bert || (e.Name == "Bert" && e.Punkte == Spielblock[2][Slot::Gesamt].Wert);
    }
    QVERIFY(!anna);
    QVERIFY(bert);
    // a new game starts with a clean slate
    if (NeuerHighscore->isVisible())
        QTest::mouseClick(NeuerHighscore->OKButton, Qt::LeftButton);
    QTRY_VERIFY(Knobix->isEnabled());
    NeuesSpielMit({QStringLiteral("Anna"), QStringLiteral("Bert")});
    QVERIFY(!stand.Beraten[1] && stand.Bestenliste[1]);
}

// Open or closed, and the place, are remembered in the extras' settings; a
// coach of the next start opens there.
void TestBerater::offenUndOrtGemerkt() {
    QSettings einstellungen(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("knobix"),
                            QStringLiteral("knobix"));
    auto* eintrag = Knobix->findChild<QAction*>(QStringLiteral("Berater1"));
    QVERIFY(eintrag);
    Beraterfenster()->Schliessen();
    QVERIFY(!eintrag->isChecked());
    eintrag->trigger();
    QVERIFY(Beraterfenster()->isVisible());
    QCOMPARE(Beraterfenster()->windowTitle(), QStringLiteral("Berater"));
    QVERIFY(einstellungen.value(QStringLiteral("Berater/offen")).toBool());
    QVERIFY(eintrag->isChecked());
    // beside the main window, not over it, where the screen has room for it
    const QRect schirm = Knobix->screen()->availableGeometry();
    if (schirm.width() >= Knobix->frameGeometry().width() + 2 * (Beraterfenster()->width() + 8))
        QVERIFY(!Beraterfenster()->frameGeometry().intersects(Knobix->frameGeometry()));
    // never over the dice, the command buttons or the status area
    QVERIFY(!Beraterfenster()->frameGeometry().intersects(Knobix->Bedienfeld()));
    const QPoint ort = Beraterfenster()->pos() + QPoint(0, 20);
    Beraterfenster()->move(ort);
    QCOMPARE(einstellungen.value(QStringLiteral("Berater/ort")).toPoint(), ort);

    // the toolkit closes every window when the program ends: it stays open
    // for the next start
    Beraterfenster()->close();
    QVERIFY(einstellungen.value(QStringLiteral("Berater/offen")).toBool());
    Beraterfenster()->Oeffnen();
    eintrag->trigger();
    QVERIFY(!Beraterfenster()->isVisible());
    QVERIFY(!einstellungen.value(QStringLiteral("Berater/offen")).toBool());

    // the next start: the place is taken again when a screen shows it
    Beraterfenster()->Oeffnen();
    TBeraterfenster naechster(Extras()->Modell(), *Knobix, &einstellungen);
    QVERIFY(naechster.WarOffen());
    naechster.Oeffnen();
    if (schirm.contains(QRect(ort, naechster.frameGeometry().size())))
        QCOMPARE(naechster.pos(), ort);
    naechster.Schliessen();
}

namespace {

// Counts the resizes of a window while it is shown.
class TGroessenzaehler : public QObject {
public:
    int Anzahl = 0;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Resize && static_cast<QWidget*>(objekt)->isVisible())
            ++Anzahl;
        return false;
    }
};

} // namespace

// The coach never stands over the main window's title bar or menu bar: a
// place there is not remembered, nor taken again from an earlier start. Its
// size stands before it is shown: a resize while the window manager frames
// it moved it (under openbox) to a place the toolkit had heard of only in
// passing, the screen's corner, and that place was remembered.
void TestBerater::nieUeberDemMenue() {
    QSettings einstellungen(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("knobix"),
                            QStringLiteral("knobix"));
    const QString ort = QStringLiteral("Berater/ort");
    const QRect haupt = Knobix->frameGeometry();
    const QMenuBar* leiste = Knobix->menuBar();
    const QRect menue(
        haupt.topLeft(),
        QPoint(haupt.right(), leiste->mapToGlobal(QPoint(0, leiste->height() - 1)).y()));
    const QPoint darueber = haupt.topLeft() + QPoint(40, 0);

    Beraterfenster()->Oeffnen();
    const QVariant gemerkt = einstellungen.value(ort);
    Beraterfenster()->move(darueber);
    QVERIFY(Beraterfenster()->frameGeometry().intersects(menue));
    QCOMPARE(einstellungen.value(ort), gemerkt);
    Beraterfenster()->Schliessen();

    // an earlier start left that place behind
    einstellungen.setValue(ort, darueber);
    TBeraterfenster naechster(Extras()->Modell(), *Knobix, &einstellungen);
    TGroessenzaehler groessen;
    naechster.installEventFilter(&groessen);
    naechster.Oeffnen();
    QVERIFY(QTest::qWaitForWindowExposed(&naechster));
    Nachziehen();
    QVERIFY2(!naechster.frameGeometry().intersects(menue),
             qPrintable(QStringLiteral("%1,%2").arg(naechster.x()).arg(naechster.y())));
    QCOMPARE(groessen.Anzahl, 0);
    naechster.Schliessen();
}

QTEST_MAIN(TestBerater)
#include "test_berater.moc"
