// The main window: start-up with the info box once, the pictures, the
// places, captions and fonts of the controls, the menu and the windows it
// opens, closing.
#include "Hauptfenstertest.h"

#include <QSignalSpy>
#include <QTimer>

// Qt Test class that checks the main window's first start, its pictures, geometry, captions,
// fonts, menus, the dialogs the menu opens, the player-name dialog and quitting. Private slots run
// in declaration order. initTestCase only creates the window, startUndInfoboxEinmal is the first
// to show it, and beendenSchliesst hides it last, so later slots rely on that order. init calls
// VorJedemTest before every slot. The _data slots feed rows of object names with expected
// rectangles or captions. Widgets are looked up by object name, and game state is read from shared
// globals such as DurchgangZahl and InfoBox.
class TestHauptfensterLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void startUndInfoboxEinmal();
    void bilder();
    void fensterUndLayout_data();
    void fensterUndLayout();
    void beschriftungen_data();
    void beschriftungen();
    void menue();
    void menueOeffnetSeineFenster_data();
    void menueOeffnetSeineFenster();
    void mitspieler();
    void beendenSchliesst();
};

void TestHauptfensterLayout::initTestCase() {
    // The window is created but not shown here, so that startUndInfoboxEinmal can watch what its
    // first show does.
    ErzeugenHauptfenster();
}

void TestHauptfensterLayout::init() {
    VorJedemTest();
}

void TestHauptfensterLayout::startUndInfoboxEinmal() {
    // created, not yet shown: the list is loaded, no game has started
    QVERIFY(InfoBeimStart);
    QCOMPARE(GesamtMaximum, 321);
    QCOMPARE(DurchgangZahl, 0);

    // watches the info box: how often it opens, and how deep the modal loops
    // nest while it is open; closes it after a few timer ticks
    int zeigen = 0, tiefe = 0, takte = 0;
    // The loop level before showing is the baseline, so tiefe counts only the event loops nested
    // while the box is open. For example, with a baseline of 0 and the box's modal loop running,
    // the level is 1 and tiefe is 1; a second nested box would raise it to 2.
    const int grundtiefe = QThread::currentThread()->loopLevel();
    QTimer beobachter;
    // The timer fires only while some event loop spins, such as the box's modal loop or the QTRY
    // wait. Ticks with the box hidden return early, so takte counts only ticks while it is open.
    // The twelfth such tick, about 480 ms at 40 ms each, rejects the box.
    connect(&beobachter, &QTimer::timeout, [&] {
        if (!InfoBox->isVisible())
            return;
        tiefe = std::max(tiefe, QThread::currentThread()->loopLevel() - grundtiefe);
        if (++takte == 12)
            InfoBox->reject();
    });
    // This event filter counts the box's Show events through the pointer n. It returns false so
    // that the box still receives every event.
    struct Zaehler : QObject {
        int* n;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show)
                ++*n;
            return false;
        }
    } zaehler;
    zaehler.n = &zeigen;
    InfoBox->installEventFilter(&zaehler);
    beobachter.start(40);

    // The show itself must set up the first game at once: the counters and labels are checked
    // right after it, before waiting for exposure.
    Knobix->show();
    // showing the window started the first game before anything was drawn
    QCOMPARE(DurchgangZahl, 1);
    QCOMPARE(WurfZahl, 1);
    QCOMPARE(Text("Du1"), QStringLiteral(" 1"));
    // Ah1 shows the total maximum of 321 loaded from the list, as checked before the show.
    QCOMPARE(Text("Ah1"), QStringLiteral("321"));
    QCOMPARE(Text("Sp2"), QStringLiteral("Spieler Eins"));
    QVERIFY(QTest::qWaitForWindowExposed(Knobix));

    // Waits up to 5 s for InfoBeimStart to clear once the box was opened and then closed by the
    // watcher's twelfth tick.
    QTRY_VERIFY_WITH_TIMEOUT(!InfoBeimStart, 5000);
    QCOMPARE(zeigen, 1);
    QCOMPARE(tiefe, 1); // one modal loop: no second box while it was open
    QVERIFY(takte >= 12);
    // the start's timer, which opened it, ticks on and leaves it closed
    QSignalSpy tick(Knobix->Timer1, &QTimer::timeout);
    QTRY_VERIFY(tick.count() >= 4);
    QVERIFY(!InfoBox->isVisible());
    QCOMPARE(zeigen, 1);
    InfoBox->removeEventFilter(&zaehler);
}

void TestHauptfensterLayout::bilder() {
    // RGB_MASK drops the alpha byte, so only the colour of the strip's bottom-left pixel is
    // compared with this grey.
    const QRgb silber = qRgb(192, 192, 192);
    for (int k = 1; k <= 6; ++k) {
        for (int faktor : {1, 2}) {
            const QString name = faktor == 1 ? QStringLiteral(":/nix%1.png").arg(k)
                                             : QStringLiteral(":/nix%1@2x.png").arg(k);
            const QImage streifen(name);
            QCOMPARE(streifen.size(), QSize(192, 48) * faktor);
            QCOMPARE(streifen.pixel(0, streifen.height() - 1) & RGB_MASK, silber & RGB_MASK);
            // each glyph: transparent corners, a die in the middle
            for (int g = 0; g < 4; ++g) {
                // Glyph indices run from 1 to 4, hence g + 1. The bottom-left pixel must be fully
                // transparent and the centre fully opaque.
                const QPixmap& glyphe = Nix(k).Glyphe(g + 1, faktor);
                QCOMPARE(glyphe.size(), QSize(48, 48) * faktor);
                const QImage bild = glyphe.toImage();
                QCOMPARE(qAlpha(bild.pixel(0, bild.height() - 1)), 0);
                QCOMPARE(qAlpha(bild.pixel(bild.width() / 2, bild.height() / 2)), 255);
            }
        }
    }
    QCOMPARE(QImage(QStringLiteral(":/info.png")).size(), QSize(320, 240));
    QCOMPARE(QImage(QStringLiteral(":/info@2x.png")).size(), QSize(640, 480));
    QCOMPARE(QImage(QStringLiteral(":/knobix.png")).size(), QSize(32, 32));
    QCOMPARE(QImage(QStringLiteral(":/knobix-256.png")).size(), QSize(256, 256));
    QVERIFY(!Knobix->windowIcon().isNull());
}

void TestHauptfensterLayout::fensterUndLayout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("ort"); // in the client area
    // r is Panel1's x. The right-hand controls are written as offsets from it; for example, w2 is
    // at r + 55 = 607.
    const int r = 552;              // Panel1
    struct Z {
        const char* n;
        int x, y, b, h;
    };
    const Z tabelle[] = {
        {"Panel1", 552, 0, 160, 494},
        {"Panel2", 0, 0, 552, 494},
        {"w1", r + 3, 2, 50, 50},
        {"w2", r + 55, 2, 50, 50},
        {"w3", r + 107, 2, 50, 50},
        {"w4", r + 3, 54, 50, 50},
        {"w5", r + 55, 54, 50, 50},
        {"w6", r + 107, 54, 50, 50},
        {"Invertieren", r + 3, 123, 154, 22},
        {"wuerfeln", r + 3, 145, 154, 46},
        {"Naechster", r + 3, 191, 154, 46},
        {"Shape1", r + 3, 238, 154, 229},
        {"Spieler", r + 9, 244, 95, 20},
        {"Sp1", r + 106, 244, 45, 20},
        {"Durchgang", r + 9, 304, 95, 20},
        {"Du1", r + 106, 304, 45, 20},
        {"Wurf", r + 9, 324, 95, 20},
        {"Wu1", r + 106, 324, 45, 20},
        {"Punkteausgabe", r + 9, 344, 95, 20},
        {"Pu1", r + 106, 344, 45, 20},
        {"THighscore", r + 9, 384, 95, 20},
        {"Th1", r + 106, 384, 45, 20},
        {"AHighscore", r + 9, 404, 95, 20},
        {"Ah1", r + 106, 404, 45, 20},
        {"SpeedButton1", r + 2, 468, 154, 23},
        {"Bevel1", 2, 2, 148, 22},
        {"Einsen", 2, 25, 148, 19},
        {"Sechsen", 2, 125, 148, 19},
        {"Bonus", 2, 145, 148, 22},
        {"Zwischenstand", 2, 168, 148, 22},
        {"paar1", 2, 191, 148, 19},
        {"Strasse3", 2, 351, 148, 19},
        {"Schloss", 2, 411, 148, 19},
        {"Chance", 2, 430, 148, 19},
        {"SuperKnobix", 2, 449, 148, 19},
        {"Gesamt", 2, 468, 148, 23},
        {"Spieler1", 152, 2, 98, 22},
        {"Spieler2", 252, 2, 98, 22},
        {"Spieler4", 352, 2, 98, 22},
        {"Spieler5", 452, 2, 98, 22},
        {"Edit1", 160, 5, 83, 17},
        {"Edit2", 260, 5, 83, 17},
        {"Edit3", 362, 5, 83, 17},
        {"Edit4", 462, 5, 83, 17},
        {"O_Sp1", 152, 25, 98, 118},
        {"O_Sp4", 452, 25, 98, 118},
        {"U_SP1", 152, 191, 98, 276},
        {"U_Sp3", 352, 191, 98, 276},
        {"Bn1", 152, 145, 98, 22},
        {"zw1", 152, 168, 98, 22},
        {"Zw2", 252, 168, 98, 22},
        {"gs1", 152, 468, 98, 23},
        {"gs4", 452, 468, 98, 23},
    };
    for (const Z& z : tabelle)
        QTest::newRow(z.n) << QString::fromLatin1(z.n) << QRect(z.x, z.y, z.b, z.h);
}

void TestHauptfensterLayout::fensterUndLayout() {
    QFETCH(QString, name);
    QFETCH(QRect, ort);
    QWidget* client = Knobix->centralWidget();
    // 712 is Panel2's width of 552 plus Panel1's width of 160.
    QCOMPARE(client->size(), QSize(712, 494));
    QCOMPARE(Knobix->windowTitle(), QStringLiteral("Knobix"));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(Knobix->minimumSize(), Knobix->maximumSize()); // fixed border
    QVERIFY(!(Knobix->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(Knobix->windowFlags() & Qt::WindowMinimizeButtonHint);

    auto* w = client->findChild<QWidget*>(name);
    QVERIFY(w);
    // mapTo converts the widget's origin into client coordinates through every parent panel. This
    // lets a nested control such as w1 compare against its absolute place at (555, 2).
    QCOMPARE(QRect(w->mapTo(client, QPoint(0, 0)), w->size()), ort);
}

void TestHauptfensterLayout::beschriftungen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const char* tabelle[][2] = {
        {"Invertieren", "Invertieren"},
        {"wuerfeln", "Neuer Wurf"},
        {"SpeedButton1", "Neues Spiel"},
        {"Spieler", "Spieler :"},
        {"Durchgang", "Durchgang :"},
        {"Wurf", "Wurf :"},
        {"Punkteausgabe", "Punkte :"},
        {"THighscore", "Highscore Tag:"},
        {"AHighscore", "Highscore Total:"},
        {"Einsen", "Einsen"},
        {"Fuenfen", "F\u00fcnfen"},
        {"Bonus", "Bonus (+ 100)"},
        {"Zwischenstand", "Zwischenstand"},
        {"paar1", "Ein Paar"},
        {"Fuenfling", "F\u00fcnfling"},
        {"Strasse1", "Untere Stra\u00dfe (1 - 5)"},
        {"Strasse2", "Obere Stra\u00dfe (2 - 6)"},
        {"Strasse3", "Gro\u00dfe Stra\u00dfe (1 - 6)"},
        {"Huette", "H\u00fctte (2 + 3)"},
        {"Haus", "Haus (3 + 3)"},
        {"Schloss", "Schlo\u00df (2 + 4)"},
        {"SuperKnobix", "Super - Knobix"},
        {"Gesamt", "Gesamt"},
    };
    for (const auto& z : tabelle)
        QTest::newRow(z[0]) << QString::fromLatin1(z[0]) << QString::fromUtf8(z[1]);
}

void TestHauptfensterLayout::beschriftungen() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    // The name goes back to Latin-1 bytes because Text and Kind take a const char*.
    QCOMPARE(Text(name.toLatin1().constData()), text);
    // Arial 13 pixels for every control of the client area
    const QFont f = Kind(name.toLatin1().constData())->font();
    QCOMPARE(f.family(), QStringLiteral("Arial"));
    QCOMPARE(f.pixelSize(), 13);
}

void TestHauptfensterLayout::menue() {
    // captions in order, "-" a separator; no item has a short-cut
    auto eintraege = [](const QWidget* menue) {
        QStringList texte;
        for (const QAction* a : menue->actions()) {
            if (a->isSeparator())
                texte << QStringLiteral("-");
            else if (a->shortcut().isEmpty())
                texte << a->text();
            else
                texte << a->text() + QLatin1Char('\t') + a->shortcut().toString();
        }
        return texte;
    };
    QCOMPARE(eintraege(Knobix->menuBar()),
             QStringList({QStringLiteral("&Datei"), QStringLiteral("&Hilfe")}));
    QCOMPARE(eintraege(Kind("Datei1")), QStringList({"&Neues Spiel", "-", "&Mitspieler", "-",
                                                     "&HighScore", "&Statisik", "-", "&Beenden"}));
    QCOMPARE(eintraege(Kind("Hilfe1")), QStringList({"Knobix-Hilfe", "-", "In&fo..."}));
}

void TestHauptfensterLayout::menueOeffnetSeineFenster_data() {
    QTest::addColumn<QString>("eintrag");
    QTest::addColumn<QString>("fenster");
    QTest::newRow("HighScore") << "HighScore1"
                               << "THiScoreListe";
    QTest::newRow("Statisik") << "Statisik1"
                              << "TStatistik";
    QTest::newRow("Info") << "Info1"
                          << "TInfoBox";
    QTest::newRow("Knobix-Hilfe") << "KnobixHilfe1"
                                  << "TKnobixHilfe";
}

void TestHauptfensterLayout::menueOeffnetSeineFenster() {
    QFETCH(QString, eintrag);
    QFETCH(QString, fenster);
    auto* aktion = Knobix->findChild<QAction*>(eintrag);
    QVERIFY(aktion);
    bool modal = false;
    // The callback records whether the opened dialog was modal, and s.offen then holds that
    // dialog. The hidden-window check below shows that trigger returns only after it was closed
    // with Rejected.
    Schliesser s([&](QDialog* d) { modal = d->isModal(); }, QDialog::Rejected);
    aktion->trigger();
    QVERIFY(s.offen);
    // The dialog's class name, not its object name, must match the row, so each action opens a
    // dialog of its own kind.
    QCOMPARE(QString::fromLatin1(s.offen->metaObject()->className()), fenster);
    QVERIFY(modal);
    QVERIFY(!s.offen->isVisible());
    QVERIFY(Knobix->isEnabled());
}

void TestHauptfensterLayout::mitspieler() {
    NeuesSpielMit({QStringLiteral("Anna"), QStringLiteral("Bert")});
    // With two players, one booking passes the turn to player 2.
    Buchen(Slot::Chance);
    QCOMPARE(AktuellerSpieler, 2);

    // cancel: nothing changes
    {
        // With no callback and a Rejected result, the dialog must be the Mitspieler one and must
        // change neither the names nor the turn.
        Schliesser s(nullptr, QDialog::Rejected);
        Knobix->Spielernamen1->trigger();
        QVERIFY(s.offen == Mitspieler);
    }
    QCOMPARE(AktuellerSpieler, 2);
    QCOMPARE(Knobix->Edit[2]->text(), QStringLiteral("Bert"));

    // OK: the names go into the fields (also a long one), the game goes on
    const QString lang(30, QLatin1Char('L'));
    {
        // The callback changes the names before the dialog is accepted. NeuesSpielNachEingabe set
        // to false keeps the running game: same player, same round.
        Schliesser s(
            [&](QDialog*) {
                SpielerNamen[2] = "Berta";
                SpielerNamen[3] = lang.toStdString();
                NeuesSpielNachEingabe = false;
            },
            QDialog::Accepted);
        Knobix->Spielernamen1->trigger();
    }
    QCOMPARE(Knobix->Edit[2]->text(), QStringLiteral("Berta"));
    QCOMPARE(Knobix->Edit[3]->text(), lang);
    // A cursor at position 0 keeps the start of the 30-character name visible in the narrow field.
    QCOMPARE(Knobix->Edit[3]->cursorPosition(), 0); // its beginning is shown
    QCOMPARE(AktuellerSpieler, 2);
    QCOMPARE(DurchgangZahl, 1);

    // OK with "Neues Spiel": a new game with the three names
    {
        // Accepting with NeuesSpielNachEingabe set to true restarts the game. Player 1 is on turn
        // again, three players are active because name 3 is set, and player 1's Chance is free
        // again.
        Schliesser s([&](QDialog*) { NeuesSpielNachEingabe = true; }, QDialog::Accepted);
        Knobix->Spielernamen1->trigger();
    }
    QCOMPARE(AktuellerSpieler, 1);
    QVERIFY(SpielerAktiv[3]);
    QCOMPARE(LetzterSpieler, 3);
    QCOMPARE(Spielblock[1][Slot::Chance].Belegt, false);
}

void TestHauptfensterLayout::beendenSchliesst() {
    QVERIFY(Knobix->isVisible());
    // Quitting must hide the window, which is why this slot runs last.
    Knobix->Beenden->trigger();
    QVERIFY(!Knobix->isVisible());
}

QTEST_MAIN(TestHauptfensterLayout)
#include "test_hauptfenster_layout.moc"
