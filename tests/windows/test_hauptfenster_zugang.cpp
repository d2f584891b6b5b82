// The main window as an assistive technology sees it: the dice, the score
// pad as a table, the status labels, the name fields and the news told
// after a throw and a booking, found by walking the accessible tree.
#include "Hauptfenstertest.h"
#include "Listenbild.h"
#include "Stil.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QRegularExpression>

namespace {

// Qt 6.4 tells a handler of the events only while an assistive technology
// is active, which the offscreen platform never is; a handler installed
// still asks the window to tell its news, so the tests read what it tells.
void Mitschreiben(QAccessibleEvent*) {}

// The news told last: the name of the hidden label that tells them.
QString LetzteAnsage() {
    auto* ansage = Knobix->findChild<QLabel*>(QStringLiteral("Ansage"));
    return ansage ? QAccessible::queryAccessibleInterface(ansage)->text(QAccessible::Name)
                  : QString();
}

// All interfaces below `wurzel`, depth first; each child must name its
// parent and be found at its own index.
void Sammeln(QAccessibleInterface* wurzel, QList<QAccessibleInterface*>& alle) {
    alle << wurzel;
    for (int i = 0; i < wurzel->childCount(); ++i) {
        QAccessibleInterface* kind = wurzel->child(i);
        QVERIFY2(kind, qPrintable(wurzel->text(QAccessible::Name)));
        QCOMPARE(kind->parent(), wurzel);
        QCOMPARE(wurzel->indexOfChild(kind), i);
        Sammeln(kind, alle);
    }
}

QList<QAccessibleInterface*> Baum() {
    QList<QAccessibleInterface*> alle;
    Sammeln(QAccessible::queryAccessibleInterface(Knobix), alle);
    return alle;
}

// One line of the tree as the test prints it.
QString Zeile(QAccessibleInterface* i) {
    QStringList zustand;
    const QAccessible::State s = i->state();
    if (s.checked)
        zustand << QStringLiteral("checked");
    if (s.selected)
        zustand << QStringLiteral("selected");
    if (s.selectable)
        zustand << QStringLiteral("selectable");
    if (s.disabled)
        zustand << QStringLiteral("disabled");
    const QStringList aktionen =
        i->actionInterface() ? i->actionInterface()->actionNames() : QStringList();
    return QStringLiteral("%1 \"%2\" value \"%3\" description \"%4\" [%5] actions [%6]")
        .arg(QString::number(i->role(), 16), i->text(QAccessible::Name),
             i->text(QAccessible::Value), i->text(QAccessible::Description),
             zustand.join(QLatin1Char(' ')), aktionen.join(QLatin1Char(' ')));
}

QAccessibleInterface* Knopf(const QList<QAccessibleInterface*>& baum, int i) {
    const QRegularExpression muster(QStringLiteral("^W\u00fcrfel %1(: .*)?$").arg(i));
    for (QAccessibleInterface* k : baum)
        if (k->role() == QAccessible::Button && muster.match(k->text(QAccessible::Name)).hasMatch())
            return k;
    return nullptr;
}

QAccessibleInterface* Block(const QList<QAccessibleInterface*>& baum) {
    for (QAccessibleInterface* k : baum)
        if (k->role() == QAccessible::Table && k->text(QAccessible::Name) == "Spielblock")
            return k;
    return nullptr;
}

QString Wort(int augen) {
    const QStringList woerter = {QStringLiteral("Eins"),      QStringLiteral("Zwei"),
                                 QStringLiteral("Drei"),      QStringLiteral("Vier"),
                                 QStringLiteral("F\u00fcnf"), QStringLiteral("Sechs")};
    return woerter.value(augen - 1);
}

} // namespace

class TestHauptfensterZugang : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void keineAnsageVorDerErstenFrage();
    void wuerfelMitAugenUndAktion();
    void blockAlsTabelle();
    void ansagenNachWurfUndBuchung();
    void beschriftungenUndNamensfelder();
    void hiscorelisteLesbar();
    void namensfeldTextAmEnde();
    void namensfeldBearbeiten();
    void baumDurchlaufen();
};

void TestHauptfensterZugang::initTestCase() {
    ErzeugenHauptfenster();
    ZeigenHauptfenster();
    // for comparing the default start's picture across changes
    if (const QByteArray datei = qgetenv("KNOBIX_BILD"); !datei.isEmpty())
        QVERIFY(Knobix->grab().save(QString::fromLocal8Bit(datei), "PNG"));
}

void TestHauptfensterZugang::init() {
    VorJedemTest();
}

void TestHauptfensterZugang::keineAnsageVorDerErstenFrage() {
    // (Qt 6.4 itself makes the interfaces of widgets that change or are
    // shown, even with nobody listening; the cells of the pad are made only
    // when asked for)
    QVERIFY(!QAccessible::isActive());
    QVERIFY(!Knobix->findChild<QLabel*>(QStringLiteral("Ansage")));
    // from here on an assistive technology listens
    QAccessible::installUpdateHandler(Mitschreiben);
}

void TestHauptfensterZugang::wuerfelMitAugenUndAktion() {
    NeuesSpielMit({QStringLiteral("Anna"), QStringLiteral("Bert")});
    const QList<QAccessibleInterface*> baum = Baum();
    for (int i = 1; i <= 6; ++i) {
        QAccessibleInterface* w = Knopf(baum, i);
        QVERIFY2(w, qPrintable(QString::number(i)));
        qInfo().noquote() << Zeile(w);
        QCOMPARE(w->text(QAccessible::Name),
                 QStringLiteral("W\u00fcrfel %1: %2").arg(i).arg(Wort(::Wuerfel[i])));
        QCOMPARE(w->text(QAccessible::Value), Wort(::Wuerfel[i]));
        QVERIFY(w->state().checkable);
        QCOMPARE(w->state().checked, Steuerung.WuerfelGedrueckt[i]);
    }
    // pressing die 3 through its action marks it to be thrown again, and again keeps it
    QAccessibleInterface* w3 = Knopf(baum, 3);
    QVERIFY(
        w3->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    for (bool gedrueckt : {true, false}) {
        w3->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(Steuerung.WuerfelGedrueckt[3], gedrueckt);
        QCOMPARE(w3->state().checked, gedrueckt);
        QCOMPARE(w3->text(QAccessible::Description),
                 gedrueckt ? QStringLiteral("wird neu geworfen") : QStringLiteral("bleibt liegen"));
    }
    // a new face renames the die
    QTest::mouseClick(Knobix->w[3], Qt::LeftButton);
    QTest::mouseClick(Knobix->wuerfeln, Qt::LeftButton);
    QCOMPARE(Knopf(Baum(), 3)->text(QAccessible::Name),
             QStringLiteral("W\u00fcrfel 3: %1").arg(Wort(::Wuerfel[3])));
    // after the third throw the dice are disabled and offer no action
    QTest::mouseClick(Knobix->w[3], Qt::LeftButton);
    QTest::mouseClick(Knobix->wuerfeln, Qt::LeftButton);
    QCOMPARE(WurfZahl, 3);
    QVERIFY(Knopf(Baum(), 3)->actionInterface()->actionNames().isEmpty());
}

void TestHauptfensterZugang::blockAlsTabelle() {
    NeuesSpielMit({QStringLiteral("Anna"), QStringLiteral("Bert")});
    QAccessibleInterface* tabelle = Block(Baum());
    QVERIFY(tabelle);
    QAccessibleTableInterface* block = tabelle->tableInterface();
    QVERIFY(block);
    QCOMPARE(block->rowCount(), SlotZahl);
    QCOMPARE(block->columnCount(), 4);
    QCOMPARE(block->rowDescription(Slot::Drilling - 1), QStringLiteral("Drilling"));
    QCOMPARE(block->rowDescription(Slot::Huette - 1), QStringLiteral("H\u00fctte (2 + 3)"));
    QCOMPARE(block->columnDescription(1), QStringLiteral("Bert"));
    QCOMPARE(block->columnDescription(3), QStringLiteral("Spieler 4"));

    QAccessibleInterface* zelle = block->cellAt(Slot::Drilling - 1, 0);
    QAccessibleTableCellInterface* z = zelle->tableCellInterface();
    QCOMPARE(z->rowHeaderCells().value(0)->text(QAccessible::Name), QStringLiteral("Drilling"));
    QCOMPARE(z->columnHeaderCells().value(0)->text(QAccessible::Name),
             QStringLiteral("Name Spieler 1"));
    QCOMPARE(z->columnHeaderCells().value(0)->text(QAccessible::Value), QStringLiteral("Anna"));
    QCOMPARE(zelle->text(QAccessible::Description), QStringLiteral("Drilling, Anna: frei"));
    QCOMPARE(zelle->text(QAccessible::Name), QString());
    // the cell lies on its row of the score image
    const QRect band = zelle->rect();
    QVERIFY(QRect(Knobix->U_Sp[1]->mapToGlobal(QPoint(0, 0)), Knobix->U_Sp[1]->size())
                .contains(band.center()));
    QCOMPARE(Knobix->U_Sp[1]->mapFromGlobal(band.topLeft()).y(),
             3 * Knobix->U_Sp[1]->height() / 14);
    QCOMPARE(tabelle->childAt(band.center().x(), band.center().y()), zelle);

    // the other player's cells offer nothing; the own free ones choose the row
    QVERIFY(block->cellAt(Slot::Drilling - 1, 1)->actionInterface()->actionNames().isEmpty());
    QCOMPARE(zelle->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});
    zelle->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(GewaehlteZeile, Slot::Drilling);
    QVERIFY(zelle->state().selected);
    QCOMPARE(zelle->text(QAccessible::Description), QStringLiteral("Drilling, Anna: gew\u00e4hlt"));
    QCOMPARE(zelle->text(QAccessible::Name), QString::number(Spielblock[1][Slot::Drilling].Wert));
    QCOMPARE(block->selectedCells(), QList<QAccessibleInterface*>{zelle});
    // the sums read as their labels
    QCOMPARE(block->cellAt(Slot::Gesamt - 1, 0)->text(QAccessible::Name), Knobix->Gs[1]->text());
    QCOMPARE(block->cellAt(Slot::Gesamt - 1, 0)->text(QAccessible::Description),
             QStringLiteral("Gesamt, Anna"));

    QTest::mouseClick(Knobix->Naechster, Qt::LeftButton);
    QVERIFY(zelle->state().checked);
    QVERIFY(!zelle->state().selected);
    QCOMPARE(zelle->text(QAccessible::Description), QStringLiteral("Drilling, Anna: gebucht"));
    QVERIFY(zelle->actionInterface()->actionNames().isEmpty());
    for (int slot : {Slot::Einsen, Slot::Drilling, Slot::ObenSumme, Slot::Gesamt})
        for (int s = 0; s < 2; ++s)
            qInfo().noquote() << block->rowDescription(slot - 1) << "/"
                              << block->columnDescription(s) << ":"
                              << Zeile(block->cellAt(slot - 1, s));
}

void TestHauptfensterZugang::ansagenNachWurfUndBuchung() {
    NeuesSpielMit({QStringLiteral("Anna")});
    auto augen = [] {
        QStringList a;
        for (int i = 1; i <= 6; ++i)
            a << QString::number(::Wuerfel[i]);
        return a.join(QStringLiteral(", "));
    };
    // a new turn tells who is on turn
    QCOMPARE(LetzteAnsage(), QStringLiteral("Durchgang 1: Anna ist am Zug. Wurf 1: ") + augen());
    QTest::mouseClick(Knobix->w[2], Qt::LeftButton);
    QTest::mouseClick(Knobix->wuerfeln, Qt::LeftButton);
    QCOMPARE(LetzteAnsage(), QStringLiteral("Wurf 2: ") + augen());
    // the news is a notification without size, shown again for each news
    // (what a screen reader speaks; the events themselves are seen by the
    // run through the accessibility bus)
    auto* ansage = Knobix->findChild<QLabel*>(QStringLiteral("Ansage"));
    QVERIFY(ansage && ansage->isVisible() && ansage->size().isEmpty());
    QCOMPARE(QAccessible::queryAccessibleInterface(ansage)->role(), QAccessible::Notification);
    // marking a die tells nothing new
    ansage->clear();
    QTest::mouseClick(Knobix->w[2], Qt::LeftButton);
    QCOMPARE(LetzteAnsage(), QString());

    Druecken(1, false, ZeileY(Slot::Chance));
    const int punkte = Spielblock[1][Slot::Chance].Wert;
    QTest::mouseClick(Knobix->Naechster, Qt::LeftButton);
    QCOMPARE(LetzteAnsage(),
             QStringLiteral(
                 "Spieler 1 bucht Chance: %1 Punkte. Durchgang 2: Anna ist am Zug. Wurf 1: %2")
                 .arg(punkte)
                 .arg(augen()));
    qInfo().noquote() << LetzteAnsage();
}

void TestHauptfensterZugang::beschriftungenUndNamensfelder() {
    const std::array<std::pair<const char*, QString>, 6> paare = {{
        {"Sp1", QStringLiteral("Spieler :")},
        {"Du1", QStringLiteral("Durchgang :")},
        {"Wu1", QStringLiteral("Wurf :")},
        {"Pu1", QStringLiteral("Punkte :")},
        {"Th1", QStringLiteral("Highscore Tag:")},
        {"Ah1", QStringLiteral("Highscore Total:")},
    }};
    for (const auto& [wert, beschriftung] : paare) {
        const auto rel =
            QAccessible::queryAccessibleInterface(Kind(wert))->relations(QAccessible::Label);
        QCOMPARE(rel.size(), 1);
        QCOMPARE(rel[0].first->text(QAccessible::Name), beschriftung);
    }
    for (int n = 1; n <= 4; ++n) {
        QAccessibleInterface* feld = QAccessible::queryAccessibleInterface(Knobix->Edit[n]);
        QCOMPARE(feld->text(QAccessible::Name), QStringLiteral("Name Spieler %1").arg(n));
        QCOMPARE(feld->text(QAccessible::Value), Knobix->Edit[n]->text());
    }
    // the congratulation reads its text
    NeuerHighscore->Label1->setText(QStringLiteral("Gratuliere Anna !"));
    bool gefunden = false;
    QList<QAccessibleInterface*> alle;
    Sammeln(QAccessible::queryAccessibleInterface(NeuerHighscore), alle);
    for (QAccessibleInterface* i : alle)
        gefunden = gefunden || i->text(QAccessible::Name) == QStringLiteral("Gratuliere Anna !");
    QVERIFY(gefunden);
}

void TestHauptfensterZugang::hiscorelisteLesbar() {
    // the painted list tells its lines, the empty places by number and points
    THiScoreListe::ZeichnenListe(HiScoreListe->Listenfeld);
    const QStringList zeilen = QAccessible::queryAccessibleInterface(HiScoreListe->Listenfeld)
                                   ->text(QAccessible::Description)
                                   .split(QLatin1Char('\n'));
    QCOMPARE(zeilen.size(), 25);
    QCOMPARE(zeilen[0], QStringLiteral("1, Anna, 01.02.03, 321"));
    QCOMPARE(zeilen[1], QStringLiteral("2, 0"));
}

// What a screen reader asks of a name field around its cursor, at the end
// of the text above all (the word before the cursor on End): answered, and
// the field still takes what is typed.
void TestHauptfensterZugang::namensfeldTextAmEnde() {
    QLineEdit* feld = Knobix->Edit[2];
    SetzenFeldtext(*feld, QStringLiteral("Anna Maria"));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(feld)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 10);
    enum TFrage { Bei, Vor, Nach };
    const struct {
        TFrage frage;
        int stelle;
        QAccessible::TextBoundaryType art;
        QString teil;
        int anfang, ende;
    } faelle[] = {
        {Bei, 10, QAccessible::WordBoundary, QStringLiteral("Maria"), 5, 10},
        {Bei, 10, QAccessible::SentenceBoundary, QStringLiteral("Anna Maria"), 0, 10},
        {Bei, 10, QAccessible::LineBoundary, QStringLiteral("Anna Maria"), 0, 10},
        {Bei, 10, QAccessible::CharBoundary, QString(), 10, 10},
        {Bei, 2, QAccessible::WordBoundary, QStringLiteral("Anna"), 0, 4},
        {Bei, 4, QAccessible::WordBoundary, QStringLiteral(" "), 4, 5},
        {Bei, 0, QAccessible::CharBoundary, QStringLiteral("A"), 0, 1},
        {Bei, 11, QAccessible::WordBoundary, QString(), -1, -1},
        {Vor, 10, QAccessible::WordBoundary, QStringLiteral(" "), 4, 5},
        {Vor, 10, QAccessible::CharBoundary, QStringLiteral("a"), 9, 10},
        {Vor, 10, QAccessible::SentenceBoundary, QString(), 0, 0},
        {Vor, 0, QAccessible::WordBoundary, QString(), 0, 0},
        {Nach, 0, QAccessible::WordBoundary, QStringLiteral(" "), 4, 5},
        {Nach, 10, QAccessible::WordBoundary, QString(), 10, 10},
        {Nach, 10, QAccessible::CharBoundary, QString(), 10, 10},
        {Nach, 9, QAccessible::CharBoundary, QString(), 10, 10},
    };
    for (const auto& f : faelle) {
        int anfang = -9, ende = -9;
        const QString teil = f.frage == Bei ? text->textAtOffset(f.stelle, f.art, &anfang, &ende)
                             : f.frage == Vor
                                 ? text->textBeforeOffset(f.stelle, f.art, &anfang, &ende)
                                 : text->textAfterOffset(f.stelle, f.art, &anfang, &ende);
        const QByteArray fall =
            QStringLiteral("%1 %2 %3").arg(f.frage).arg(f.stelle).arg(f.art).toUtf8();
        QVERIFY2(teil == f.teil, fall.constData());
        QVERIFY2(anfang == f.anfang && ende == f.ende, fall.constData());
    }
    // the cursor (-2) at the end, as End puts it
    feld->setCursorPosition(10);
    int anfang = -9, ende = -9;
    QCOMPARE(text->textAtOffset(-2, QAccessible::WordBoundary, &anfang, &ende),
             QStringLiteral("Maria"));
    // an empty field has nothing at its end
    SetzenFeldtext(*feld, QString());
    QCOMPARE(text->textAtOffset(0, QAccessible::WordBoundary, &anfang, &ende), QString());
    QCOMPARE(std::pair(anfang, ende), std::pair(0, 0));
    QTest::keyClicks(feld, QStringLiteral("Bert"));
    QCOMPARE(feld->text(), QStringLiteral("Bert"));
}

// The edits an assistive technology makes are the ones typing may make.
void TestHauptfensterZugang::namensfeldBearbeiten() {
    QLineEdit* feld = Knobix->Edit[3];
    SetzenFeldtext(*feld, QStringLiteral("Cleo"));
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(feld);
    QAccessibleEditableTextInterface* bearbeiten = zugang->editableTextInterface();
    QVERIFY(bearbeiten);
    QVERIFY(zugang->state().editable);
    bearbeiten->insertText(4, QStringLiteral("patra"));
    QCOMPARE(feld->text(), QStringLiteral("Cleopatra"));
    bearbeiten->replaceText(0, 9, QStringLiteral("Dora"));
    QCOMPARE(zugang->text(QAccessible::Value), QStringLiteral("Dora"));
    bearbeiten->deleteText(0, 1);
    QCOMPARE(feld->text(), QStringLiteral("ora"));
    // past the 20 characters typing stops at
    bearbeiten->insertText(3, QString(30, QLatin1Char('x')));
    QCOMPARE(feld->text(), QStringLiteral("ora"));
    // the character boxes lie side by side in the field
    const QRect erstes = zugang->textInterface()->characterRect(0);
    const QRect zweites = zugang->textInterface()->characterRect(1);
    QVERIFY(QRect(feld->mapToGlobal(QPoint(0, 0)), feld->size()).contains(erstes.center()));
    QCOMPARE(zweites.left(), erstes.left() + erstes.width());
    QCOMPARE(zugang->textInterface()->offsetAtPoint(zweites.center()), 1);
    SetzenFeldtext(*feld, QString());
}

void TestHauptfensterZugang::baumDurchlaufen() {
    NeuesSpielMit({QStringLiteral("Anna"), QStringLiteral("Bert"), QStringLiteral("Cleo")});
    QElapsedTimer uhr;
    uhr.start();
    int knoten = 0, texte = 0;
    for (int runde = 0; runde < 10; ++runde) {
        const QList<QAccessibleInterface*> baum = Baum();
        knoten = static_cast<int>(baum.size());
        for (QAccessibleInterface* i : baum) {
            texte += static_cast<int>(i->text(QAccessible::Name).size());
            (void)i->state();
            (void)i->rect();
        }
    }
    qInfo("walk of the whole accessible tree (%d nodes, names, states, places): %.2f ms", knoten,
          static_cast<double>(uhr.nsecsElapsed()) / 1e6 / 10);
    QVERIFY(knoten > 4 * SlotZahl + 6);
    QVERIFY(texte > 0);
}

QTEST_MAIN(TestHauptfensterZugang)
#include "test_hauptfenster_zugang.moc"
