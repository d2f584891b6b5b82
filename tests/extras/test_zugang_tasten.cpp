// The extras mode played by keys with a screen reader listening: the events
// the score pad sends (only what changed, also for another row chosen), one
// focus at a time, the news of a turn, of a key pressed again where the
// focus stands, of a screen reader started late and of a recorded step;
// keypad Enter, Escape in the boxes without a cancel button, the keys after
// the congratulation, and the coach's dice in words.
#include "Beraterwuerfel.h"
#include "Computerspieler.h"
#include "Extras.h"
#include "Extrastest.h"
#include "Info.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Wuerfelknopf.h"
#include "Zugang.h"
#include "spielbild.h"

#include <QAccessible>
#include <QLabel>

using strategie::TSpielerArt;

namespace {

TExtras& X() {
    return *Extras();
}

void Taste(Qt::Key taste, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QTest::keyClick(Knobix, taste, mod);
}

// What the window told since the last Leeren: per event its kind, the
// object, and for a change of state the states that changed.
struct TEreignis {
    QAccessible::Event Art;
    QAccessibleInterface* Objekt;
    QAccessible::State Geaendert;
};
std::vector<TEreignis> Ereignisse;

void Mitschreiben(QAccessibleEvent* e) {
    QAccessible::State geaendert;
    if (e->type() == QAccessible::StateChanged)
        geaendert = static_cast<QAccessibleStateChangeEvent*>(e)->changedStates();
    Ereignisse.push_back({e->type(), e->accessibleInterface(), geaendert});
}

QAccessibleInterface* Zelle(int spieler, int slot) {
    return Zellenzugang(*Knobix->Panel2, spieler, slot);
}

int Zahl(QAccessible::Event art, QAccessibleInterface* objekt) {
    int n = 0;
    for (const TEreignis& e : Ereignisse)
        n += e.Art == art && e.Objekt == objekt;
    return n;
}

QString Ansage() {
    auto* ansage = Knobix->findChild<QLabel*>(QStringLiteral("Ansage"));
    return ansage ? ansage->text() : QString();
}

void LeerenAnsage() {
    if (auto* ansage = Knobix->findChild<QLabel*>(QStringLiteral("Ansage")))
        ansage->clear();
}

// Until the event loop has run what was posted before this call.
void Leerlauf() {
    bool gelaufen = false;
    QTimer::singleShot(0, Knobix, [&gelaufen] { gelaufen = true; });
    QTRY_VERIFY(gelaufen);
}

void Starten(int spieler) {
    const QStringList namen{QStringLiteral("Anna"), QStringLiteral("Bert")};
    for (int n = 1; n <= SpielerZahl; ++n)
        Knobix->Edit[n]->setText(n <= spieler ? namen[n - 1] : QString());
    TComputerwahl wahl;
    wahl.Sitze = {
        {{TSpielerArt::Mensch, TSpielerArt::Mensch, TSpielerArt::Mensch, TSpielerArt::Mensch}}};
    X().Uebernehmen(wahl);
    Leerlauf();
}

} // namespace

class TestZugangTasten : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void andereZeileGemeldet();
    void buchenMeldetNurGeaendertes();
    void einFokus();
    void zugUndTasteAngesagt();
    void spaetGestartetHoertDenWurf();
    void schrittAngesagt();
    void ziffernblockEingabeWirftNicht();
    void escapeSchliesstInfoUndListe();
    void nachDemGlueckwunschSpielenDieTasten();
    void beraterwuerfelInWorten();
};

void TestZugangTasten::initTestCase() {
    UmgebungImTmp();
    MeldenFehler = FehlerMerken;
    SetzenStartwert(7);
    QApplication::setQuitOnLastWindowClosed(false);
    ErzeugenFormulare();
    StartenExtras(*Knobix,
                  std::make_unique<TTabellendienst>(CacheOrdner() + QStringLiteral("/knobix"),
                                                    TEndspiel{{5, 9, 18, 19}}.Wurzel(), 1));
    InfoBeimStart = false;
    Knobix->show();
    QVERIFY(QTest::qWaitForWindowExposed(Knobix));
    // a screen reader listens; the events the window sends are written down
    QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
    BeobachtenZugang(Mitschreiben);
    QAccessible::setActive(true);
}

void TestZugangTasten::init() {
    Fehler.clear();
    X().Computer().SetzenSchrittzeit(0);
    Starten(2);
    Ereignisse.clear();
}

// A row chosen, then another one in the same turn: both cells and the sums
// tell their new values.
void TestZugangTasten::andereZeileGemeldet() {
    Taste(Qt::Key_Down);
    Taste(Qt::Key_Return);
    QCOMPARE(AktuelleStellung().Zeile, 1);
    Leerlauf();
    Ereignisse.clear();
    Taste(Qt::Key_Down);
    Taste(Qt::Key_Return);
    QCOMPARE(AktuelleStellung().Zeile, 2);
    QTRY_COMPARE(Zahl(QAccessible::NameChanged, Zelle(1, 2)), 1);
    QCOMPARE(Zahl(QAccessible::NameChanged, Zelle(1, 1)), 1);
    QCOMPARE(Zelle(1, 1)->text(QAccessible::Name), QString());
    QVERIFY(Zahl(QAccessible::StateChanged, Zelle(1, 2)) == 1 && Zelle(1, 2)->state().selected);
    // the sums follow the row chosen (with these dice the rows differ)
    QVERIFY(Spielblock[1][Slot::Einsen].Wert != 0 || Spielblock[1][Slot::Zweien].Wert != 0);
    QCOMPARE(Zahl(QAccessible::NameChanged, Zelle(1, Slot::Gesamt)), 1);
    QCOMPARE(Zelle(1, Slot::Gesamt)->text(QAccessible::Name), Knobix->Gs[1]->text());
}

// A booking: only the booked cell says it is checked now, and no cell
// tells a state that did not change.
void TestZugangTasten::buchenMeldetNurGeaendertes() {
    Taste(Qt::Key_Down);
    Taste(Qt::Key_Return);
    Leerlauf();
    QAccessible::State vorher[SpielerZahl + 1][SlotZahl + 1];
    for (int s = 1; s <= SpielerZahl; ++s)
        for (int slot = 1; slot <= SlotZahl; ++slot)
            vorher[s][slot] = Zelle(s, slot)->state();
    Ereignisse.clear();
    Taste(Qt::Key_N);
    Leerlauf();
    int gebucht = 0;
    for (int s = 1; s <= SpielerZahl; ++s)
        for (int slot = 1; slot <= SlotZahl; ++slot) {
            const QAccessible::State jetzt = Zelle(s, slot)->state();
            for (const TEreignis& e : Ereignisse) {
                if (e.Art != QAccessible::StateChanged || e.Objekt != Zelle(s, slot))
                    continue;
                const QByteArray wo = QByteArray::number(s) + "/" + QByteArray::number(slot);
                QVERIFY2(!e.Geaendert.checked || jetzt.checked != vorher[s][slot].checked, wo);
                QVERIFY2(!e.Geaendert.selected || jetzt.selected != vorher[s][slot].selected, wo);
                QVERIFY2(!e.Geaendert.selectable || jetzt.selectable != vorher[s][slot].selectable,
                         wo);
                gebucht += e.Geaendert.checked;
            }
        }
    QCOMPARE(gebucht, 1);
    QVERIFY(Zelle(1, 1)->state().checked);
}

// The die marked by key and the row walked to: one of them has the focus,
// the one the keys moved to last.
void TestZugangTasten::einFokus() {
    auto fokussiert = [] {
        QStringList wer;
        for (int i = 1; i <= WuerfelZahl; ++i)
            if (QAccessible::queryAccessibleInterface(Knobix->w[i])->state().focused)
                wer << QStringLiteral("w%1").arg(i);
        for (int slot = 1; slot <= SlotZahl; ++slot)
            if (Zelle(1, slot)->state().focused)
                wer << QStringLiteral("z%1").arg(slot);
        return wer.join(QLatin1Char(' '));
    };
    Taste(Qt::Key_2);
    QCOMPARE(fokussiert(), QStringLiteral("w2"));
    Taste(Qt::Key_Down);
    QCOMPARE(fokussiert(), QStringLiteral("z1"));
    QCOMPARE(Zahl(QAccessible::Focus, Zelle(1, 1)), 1);
    Taste(Qt::Key_3);
    QCOMPARE(fokussiert(), QStringLiteral("w3"));
    Taste(Qt::Key_2);
    QCOMPARE(fokussiert(), QStringLiteral("w2"));
    QCOMPARE(Zahl(QAccessible::Focus, QAccessible::queryAccessibleInterface(Knobix->w[2])), 2);
}

// Who is on turn is told with the turn; a key pressed again on the die the
// focus is at, and Enter on the row it is at, tell what changed there.
void TestZugangTasten::zugUndTasteAngesagt() {
    QVERIFY2(Ansage().startsWith(QStringLiteral("Durchgang 1: Anna ist am Zug. Wurf 1: ")),
             qPrintable(Ansage()));
    const QString vier = Augenwort(::Wuerfel[4]);
    Taste(Qt::Key_4);
    LeerenAnsage();
    Taste(Qt::Key_4);
    QCOMPARE(Ansage(), QStringLiteral("W\u00fcrfel 4: %1, bleibt liegen").arg(vier));
    Taste(Qt::Key_4);
    QCOMPARE(Ansage(), QStringLiteral("W\u00fcrfel 4: %1, wird neu geworfen").arg(vier));
    Taste(Qt::Key_Down);
    LeerenAnsage();
    Taste(Qt::Key_Return);
    QTRY_COMPARE(
        Ansage(),
        QStringLiteral("Einsen, Anna: gew\u00e4hlt, %1").arg(Spielblock[1][Slot::Einsen].Wert));
    // another row in the same turn: no change of the controls, told all the same
    Taste(Qt::Key_Down);
    LeerenAnsage();
    Taste(Qt::Key_Return);
    QTRY_COMPARE(
        Ansage(),
        QStringLiteral("Zweien, Anna: gew\u00e4hlt, %1").arg(Spielblock[1][Slot::Zweien].Wert));
    Taste(Qt::Key_N);
    QVERIFY2(Ansage().contains(QStringLiteral("Durchgang 1: Bert ist am Zug. Wurf 1: ")),
             qPrintable(Ansage()));
}

// A screen reader that becomes active after the turn began hears it.
void TestZugangTasten::spaetGestartetHoertDenWurf() {
    QAccessible::setActive(false);
    LeerenAnsage();
    QAccessible::setActive(true);
    QVERIFY2(Ansage().startsWith(QStringLiteral("Durchgang 1: Anna ist am Zug. Wurf 1: ")),
             qPrintable(Ansage()));
}

void TestZugangTasten::schrittAngesagt() {
    TSpielbild bild = AktuellesSpielbild();
    bild.Zeile = Slot::Chance;
    bild.Block[1][Slot::Chance].Wert = 21;
    LeerenAnsage();
    Knobix->ZeigenBild(&bild);
    QStringList augen;
    for (int i = 1; i <= WuerfelZahl; ++i)
        augen << QString::number(bild.Wuerfel[i]);
    QCOMPARE(Ansage(), QStringLiteral("Anna, Durchgang 1, Wurf 1: %1. Gew\u00e4hlt: Chance, 21")
                           .arg(augen.join(QStringLiteral(", "))));
    Knobix->ZeigenBild(nullptr);
}

// Enter on the keypad is the screen reader's ("Where am I"): it neither
// throws nor chooses.
void TestZugangTasten::ziffernblockEingabeWirftNicht() {
    Taste(Qt::Key_1);
    const TStellung vorher = AktuelleStellung();
    for (Qt::KeyboardModifiers mod : {Qt::NoModifier, Qt::KeypadModifier}) {
        Taste(Qt::Key_Enter, mod);
        Taste(Qt::Key_Down);
        Taste(Qt::Key_Enter, mod);
    }
    Leerlauf();
    QVERIFY2(AktuelleStellung() == vorher, Beschreibung(AktuelleStellung()).constData());
}

void TestZugangTasten::escapeSchliesstInfoUndListe() {
    for (QDialog* box : {static_cast<QDialog*>(InfoBox), static_cast<QDialog*>(HiScoreListe)}) {
        box->show();
        box->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box));
        QTest::keyClick(box, Qt::Key_Escape);
        QTRY_VERIFY2(!box->isVisible(), qPrintable(box->objectName()));
    }
}

// The window disabled under the congratulation and enabled again: the keys
// play, "N" types into no name field.
void TestZugangTasten::nachDemGlueckwunschSpielenDieTasten() {
    Knobix->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Knobix));
    Taste(Qt::Key_Escape);
    FreigebenHauptfenster(false);
    FreigebenHauptfenster(true);
    Leerlauf();
    QVERIFY(QApplication::focusWidget());
    QVERIFY2(!qobject_cast<QLineEdit*>(QApplication::focusWidget()),
             qPrintable(QApplication::focusWidget()->objectName()));
    const QString name = Knobix->Edit[1]->text();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N);
    QCOMPARE(Knobix->Edit[1]->text(), name);
}

void TestZugangTasten::beraterwuerfelInWorten() {
    TBeraterwuerfel wuerfel;
    wuerfel.Setzen({3, 5, 1, 3, 6, 2}, {false, false, true, false, true, true});
    QCOMPARE(QAccessible::queryAccessibleInterface(&wuerfel)->text(QAccessible::Description),
             QStringLiteral("behalten: 3, 5, 3; neu werfen: 1, 6, 2"));
    wuerfel.Setzen({4, 4, 4, 4, 4, 4}, {});
    QCOMPARE(QAccessible::queryAccessibleInterface(&wuerfel)->text(QAccessible::Description),
             QStringLiteral("behalten: 4, 4, 4, 4, 4, 4; neu werfen: keinen"));
}

QTEST_MAIN(TestZugangTasten)
#include "test_zugang_tasten.moc"
