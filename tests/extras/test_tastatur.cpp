// Playing by keyboard in the extras mode: a whole turn by keys alone (dice
// marked, thrown, a row walked to and chosen, the next turn), the arrow keys
// passing over booked rows, the focus frame on the die and the row, keys
// without effect while a computer is on turn, and the page of the keys.
#include "Computerspieler.h"
#include "Extras.h"
#include "Extrastest.h"
#include "Fokusrahmen.h"
#include "Punktbild.h"
#include "Tastatur.h"
#include "Unit2.h"
#include "Wuerfelknopf.h"

#include <QAccessible>
#include <QMessageBox>

using strategie::TSpielerArt;

namespace {

TExtras& X() {
    return *Extras();
}

void Taste(Qt::Key taste) {
    QTest::keyClick(Knobix, taste);
}

// A new game with these seats; the humans named Anna, Bert, ...
void Starten(TSpielerArt s1, TSpielerArt s2 = TSpielerArt::Mensch) {
    const QStringList namen{QStringLiteral("Anna"), QStringLiteral("Bert")};
    for (int n = 1; n <= SpielerZahl; ++n)
        Knobix->Edit[n]->setText(n <= 2 ? namen[n - 1] : QString());
    TComputerwahl wahl;
    wahl.Sitze = {{{s1, s2, TSpielerArt::Mensch, TSpielerArt::Mensch}}};
    X().Uebernehmen(wahl);
}

// Row `slot` of player p's column in the window's coordinates.
QRect Zeilenrechteck(int p, int slot) {
    TPunktbild* bild = IstOben(slot) ? Knobix->O_Sp[p] : Knobix->U_Sp[p];
    const int index = IstOben(slot) ? slot - 1 : slot - 9;
    const int oben = bild->height() * index / bild->Zeilen();
    const int unten = bild->height() * (index + 1) / bild->Zeilen();
    return {bild->mapTo(Knobix, QPoint(0, oben)), QSize(bild->width(), unten - oben)};
}

} // namespace

class TestTastatur : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void einZugNurMitTasten();
    void pfeileUeberspringenGebuchteZeilen();
    void tastenImComputerzugOhneWirkung();
    void namensfeldGibtDieTastenZurueck();
    void seiteTastatur();
};

void TestTastatur::initTestCase() {
    UmgebungImTmp();
    MeldenFehler = FehlerMerken;
    SetzenStartwert(99);
    QApplication::setQuitOnLastWindowClosed(false);
    ErzeugenFormulare();
    // a small endgame table: nothing of the whole game's table is computed
    StartenExtras(*Knobix,
                  std::make_unique<TTabellendienst>(CacheOrdner() + QStringLiteral("/knobix"),
                                                    TEndspiel{{5, 9, 18, 19}}.Wurzel(), 1));
    QVERIFY(Extras());
    InfoBeimStart = false;
    Knobix->show();
    QVERIFY(QTest::qWaitForWindowExposed(Knobix));
    QVERIFY(Knobix->findChild<TFokusrahmen*>() == nullptr); // no frame before a key
}

void TestTastatur::init() {
    Fehler.clear();
    X().Computer().SetzenSchrittzeit(0);
}

void TestTastatur::einZugNurMitTasten() {
    // the turn opens with its first throw; with no die marked Space throws
    // nothing
    Starten(TSpielerArt::Mensch);
    QCOMPARE(AktuelleStellung().Wurf, 1);
    Taste(Qt::Key_Space);
    QCOMPARE(AktuelleStellung().Wurf, 1);

    // dice 2 and 5 marked, 5 once more unmarked, 6 marked: the frame is on 6
    for (Qt::Key k : {Qt::Key_2, Qt::Key_5, Qt::Key_5, Qt::Key_6})
        Taste(k);
    TStellung s = AktuelleStellung();
    QCOMPARE(s.Markiert, (Feld<bool, WuerfelZahl>{{{false, true, false, false, false, true}}}));
    QCOMPARE(X().Tastatur().FokusWuerfel(), 6);
    // an assistive technology reads the same focus
    QVERIFY(QAccessible::queryAccessibleInterface(Knobix->w[6])->state().focused);
    QVERIFY(!QAccessible::queryAccessibleInterface(Knobix->w[5])->state().focused);
    auto* rahmen = Knobix->findChild<TFokusrahmen*>();
    QVERIFY(rahmen);
    QCOMPARE(rahmen->Wuerfel(),
             QRect(Knobix->w[6]->mapTo(Knobix, QPoint(0, 0)), Knobix->w[6]->size()));
    QVERIFY(rahmen->Zeile().isEmpty());

    // Space throws the marked dice; then die 1 marked, and Enter with no row
    // walked to throws it: the dice not marked keep their faces
    for (Qt::Key k : {Qt::Key_Space, Qt::Key_1, Qt::Key_Return}) {
        const TStellung vorher = AktuelleStellung();
        Taste(k);
        s = AktuelleStellung();
        for (int i = 1; i <= WuerfelZahl; ++i)
            if (!vorher.Markiert[i])
                QCOMPARE(s.Augen[i], vorher.Augen[i]);
    }
    QCOMPARE(s.Wurf, 3);
    QCOMPARE(X().Tastatur().FokusWuerfel(), 1);

    // down, down, up: the first row; Enter chooses it; N books it
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up})
        Taste(k);
    QCOMPARE(X().Tastatur().FokusZeile(), 1);
    QCOMPARE(rahmen->Zeile(), Zeilenrechteck(1, 1));
    QAccessibleInterface* block = QAccessible::queryAccessibleInterface(Knobix->Panel2);
    QVERIFY(block->tableInterface()->cellAt(0, 0)->state().focused);
    QVERIFY(!block->tableInterface()->cellAt(1, 0)->state().focused);
    QCOMPARE(AktuelleStellung().Zeile, 0);
    Taste(Qt::Key_Return);
    QCOMPARE(AktuelleStellung().Zeile, 1);
    Taste(Qt::Key_N);
    s = AktuelleStellung();
    QCOMPARE(s.Spieler, 2);
    QVERIFY(AlleSpieler()[1].Gebucht & (1u << 1));
    // Bert's turn begins with no row walked to
    QCOMPARE(X().Tastatur().FokusZeile(), 0);
    QVERIFY(rahmen->Zeile().isEmpty());
    QVERIFY(Fehler.isEmpty());
}

void TestTastatur::pfeileUeberspringenGebuchteZeilen() {
    Starten(TSpielerArt::Mensch);
    // turn by turn (Anna, Bert, ...), after the opening throw: the keys down from the top, the row
    // they reach, chosen and booked by keys
    const struct { int runter, zeile; } zuege[] = {{1, 1}, {1, 1}, {1, 2}, {1, 2}, {4, 6}, {1, 3}};
    for (const auto& zug : zuege) {
        for (int i = 0; i < zug.runter; ++i)
            Taste(Qt::Key_Down);
        QCOMPARE(X().Tastatur().FokusZeile(), zug.zeile);
        Taste(Qt::Key_Return);
        Taste(Qt::Key_N);
    }
    QCOMPARE(AlleSpieler()[1].Gebucht, (1u << 1) | (1u << 2) | (1u << 6));
    QCOMPARE(AlleSpieler()[2].Gebucht, (1u << 1) | (1u << 2) | (1u << 3));
    // Anna again: up from the end stops at the last free row, down from
    // Fünfer passes Sechsen and goes on to the first lower row
    Taste(Qt::Key_Up);
    QCOMPARE(X().Tastatur().FokusZeile(), 22);
    for (int i = 0; i < 30; ++i)
        Taste(Qt::Key_Up);
    QCOMPARE(X().Tastatur().FokusZeile(), 3);
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down})
        Taste(k);
    QCOMPARE(X().Tastatur().FokusZeile(), 9);
    QVERIFY(Fehler.isEmpty());
}

void TestTastatur::tastenImComputerzugOhneWirkung() {
    // the computer opens and does not take its next step during the test
    X().Computer().SetzenSchrittzeit(60000);
    Starten(TSpielerArt::Leicht);
    QTRY_VERIFY(X().Computer().ComputerAmZug());
    const TStellung vorher = AktuelleStellung();
    for (Qt::Key k : {Qt::Key_1, Qt::Key_4, Qt::Key_Space, Qt::Key_Return, Qt::Key_Down,
                      Qt::Key_Enter, Qt::Key_N})
        Taste(k);
    // what the keys posted has run: the event loop came round once more
    bool gelaufen = false;
    QTimer::singleShot(0, Knobix, [&gelaufen] { gelaufen = true; });
    QTRY_VERIFY(gelaufen);
    QVERIFY2(AktuelleStellung() == vorher, Beschreibung(AktuelleStellung()).constData());
    QCOMPARE(X().Tastatur().FokusZeile(), 0);
    Starten(TSpielerArt::Mensch);
}

// A name field being edited keeps the keys; Escape and a new game give
// them back to the game.
void TestTastatur::namensfeldGibtDieTastenZurueck() {
    Knobix->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Knobix));
    for (bool neuesSpiel : {false, true}) {
        Knobix->Edit[1]->setFocus();
        QCOMPARE(QApplication::focusWidget(), Knobix->Edit[1]);
        if (neuesSpiel)
            Starten(TSpielerArt::Mensch);
        else
            QTest::keyClick(Knobix->Edit[1], Qt::Key_Escape);
        QVERIFY2(QApplication::focusWidget() != Knobix->Edit[1], neuesSpiel ? "neu" : "Esc");
    }
}

void TestTastatur::seiteTastatur() {
    QAction* eintrag = ExtrasMenue()->findChild<QAction*>(QStringLiteral("Tastatur1"));
    QVERIFY(eintrag);
    eintrag->trigger();
    QMessageBox* seite = X().Hinweis();
    QVERIFY(seite && seite->isVisible());
    for (const char* taste : {"1 bis 6", "Leertaste", "Eingabe", "N\t", "Strg+Z\t", "Esc"})
        QVERIFY2(seite->text().contains(QLatin1String(taste)), taste);
    seite->close();
}

QTEST_MAIN(TestTastatur)
#include "test_tastatur.moc"
