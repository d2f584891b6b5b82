// The main window's score pad: choosing a row on the score images, the
// columns' colours and text positions, the name fields in its header.
#include "Hauptfenstertest.h"

class TestHauptfensterBlock : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void zeilenwahl_data();
    void zeilenwahl();
    void andereSpalteUndBelegteZeile();
    void textpositionen();
    void farbenEinerSpalte();
    void namensfelder();
};

void TestHauptfensterBlock::initTestCase() {
    ErzeugenHauptfenster();
    ZeigenHauptfenster();
}

void TestHauptfensterBlock::init() {
    VorJedemTest();
}

void TestHauptfensterBlock::zeilenwahl_data() {
    QTest::addColumn<bool>("oben");
    QTest::addColumn<int>("y");
    QTest::addColumn<Qt::MouseButton>("taste");
    QTest::addColumn<int>("slot");
    QTest::newRow("oben 19") << true << 19 << Qt::LeftButton << 1;
    QTest::newRow("oben 20") << true << 20 << Qt::LeftButton << 2;
    QTest::newRow("oben 58") << true << 58 << Qt::LeftButton << 3;
    QTest::newRow("oben 117, unterste Linie") << true << 117 << Qt::LeftButton << 6;
    QTest::newRow("unten 0") << false << 0 << Qt::LeftButton << 9;
    QTest::newRow("unten 118") << false << 118 << Qt::LeftButton << 15;
    QTest::newRow("unten 255") << false << 255 << Qt::LeftButton << 21;
    QTest::newRow("unten 275, unterste Linie") << false << 275 << Qt::LeftButton << 22;
    QTest::newRow("rechte Taste") << true << 20 << Qt::RightButton << 2;
    QTest::newRow("mittlere Taste") << false << 118 << Qt::MiddleButton << 15;
}

void TestHauptfensterBlock::zeilenwahl() {
    QFETCH(bool, oben);
    QFETCH(int, y);
    QFETCH(Qt::MouseButton, taste);
    QFETCH(int, slot);
    NeuesSpielMit({QStringLiteral("Anna"), QStringLiteral("Bert")});
    Buchen(Slot::Chance); // player 1's turn, then player 2's
    QCOMPARE(AktuellerSpieler, 2);
    Druecken(2, oben, y, taste);
    QCOMPARE(GewaehlteZeile, slot);
    QVERIFY(Knobix->Naechster->isEnabled());
}

void TestHauptfensterBlock::andereSpalteUndBelegteZeile() {
    NeuesSpielMit({QStringLiteral("Anna"), QStringLiteral("Bert")});
    Buchen(Slot::Einsen);
    Buchen(Slot::Einsen);
    QCOMPARE(AktuellerSpieler, 1);
    Buchen(Slot::Zweien);
    QCOMPARE(AktuellerSpieler, 2);

    // player 1's column takes no presses during player 2's turn
    const QImage spalte1 = Knobix->O_Sp[1]->Bild();
    Druecken(1, true, ZeileY(Slot::Dreien));
    QCOMPARE(GewaehlteZeile, 0);
    QVERIFY(!Knobix->Naechster->isEnabled());
    QCOMPARE(Knobix->O_Sp[1]->Bild(), spalte1);

    // a booked row changes nothing: the choice before it stays blue
    Druecken(2, true, ZeileY(Slot::Vieren));
    QCOMPARE(GewaehlteZeile, int(Slot::Vieren));
    const QImage vorher = Knobix->O_Sp[2]->Bild();
    const auto block = Spielblock;
    Druecken(2, true, ZeileY(Slot::Einsen));
    QCOMPARE(GewaehlteZeile, int(Slot::Vieren));
    QVERIFY(Spielblock == block);
    QCOMPARE(Knobix->O_Sp[2]->Bild(), vorher);
    QVERIFY(Auswerten(vorher, Knobix->O_Sp[2]->TextOben(3), 16).blau > 0);
}

void TestHauptfensterBlock::textpositionen() {
    // text tops of the rows, and every value centred
    const int oben[] = {4, 24, 43, 63, 83, 102};
    const int unten[] = {4, 24, 43, 63, 83, 103, 122, 142, 162, 181, 201, 221, 241, 260};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(Knobix->O_Sp[1]->TextOben(i), oben[i]);
    for (int i = 0; i < 14; ++i)
        QCOMPARE(Knobix->U_Sp[1]->TextOben(i), unten[i]);
    const QString hundert = QStringLiteral("100");
    const int breite = QFontMetrics(QFont(QStringLiteral("Arial"), 10)).horizontalAdvance(hundert);
    QCOMPARE(Knobix->U_Sp[1]->TextLinks(hundert), (98 - breite) / 2);

    // the drawn value starts no higher than its text top
    NeuesSpielMit({QStringLiteral("Anna")});
    Druecken(1, false, ZeileY(Slot::Chance));
    const QImage bild = Knobix->U_Sp[1]->Bild();
    const int y = unten[12];
    QCOMPARE(Auswerten(bild, 0, y).blau, 0);
    QVERIFY(Auswerten(bild, y, 17).blau > 0);
    QCOMPARE(Auswerten(bild, y + 17, 276).blau, 0);
}

void TestHauptfensterBlock::farbenEinerSpalte() {
    NeuesSpielMit({QStringLiteral("Anna"), QStringLiteral("Bert")});
    TPunktbild* bild = Knobix->O_Sp[1];
    const QColor knopf = Knobix->Knopffarbe();
    QVERIFY(knopf != QColor(Qt::white));

    // at the first throw: white, every row a faint 0, nothing blue or black
    QImage b = bild->Bild();
    QCOMPARE(b.pixelColor(1, 1), QColor(Qt::white));
    for (int i = 0; i < 6; ++i) {
        const Band z = Auswerten(b, bild->TextOben(i), 16);
        QVERIFY(z.blass > 0);
        QCOMPARE(z.blau + z.schwarz + z.andere, 0);
    }
    // the columns of the others are grey and show nothing
    const QImage b2 = Knobix->O_Sp[2]->Bild();
    QCOMPARE(b2.pixelColor(1, 1), knopf);
    QCOMPARE(Auswerten(b2, 0, 118).blass + Auswerten(b2, 0, 118).schwarz, 0);

    // a choice: its value blue, the sums with it
    Wuerfel = {};
    for (int i = 1; i <= 6; ++i)
        Wuerfel[i] = i <= 4 ? 1 : 6; // four ones
    Druecken(1, true, ZeileY(Slot::Einsen));
    QCOMPARE(Spielblock[1][Slot::Einsen].Wert, 4);
    b = bild->Bild();
    QCOMPARE(b.pixelColor(1, 1), QColor(Qt::white));
    QVERIFY(Auswerten(b, bild->TextOben(0), 16).blau > 0);
    QCOMPARE(Auswerten(b, bild->TextOben(0), 16).schwarz, 0);
    QCOMPARE(Auswerten(b, bild->TextOben(1), 100).blau, 0);
    QCOMPARE(Text("Bn1"), QStringLiteral("4"));
    QCOMPARE(Text("zw1"), QStringLiteral("4"));
    QCOMPARE(Text("gs1"), QStringLiteral("4"));
    QCOMPARE(Text("Bn2"), QStringLiteral("0"));

    // "Nächster Zug": grey, the booked row black, nothing blue
    QTest::mouseClick(Knobix->Naechster, Qt::LeftButton);
    b = bild->Bild();
    QCOMPARE(b.pixelColor(1, 1), knopf);
    const Band gebucht = Auswerten(b, bild->TextOben(0), 16);
    QVERIFY(gebucht.schwarz > 0);
    QCOMPARE(gebucht.blau, 0);
    QCOMPARE(Auswerten(b, 0, 118).blau, 0);
    QCOMPARE(Auswerten(b, bild->TextOben(1), 100).schwarz, 0);
    // and the next player's column is white
    QCOMPARE(Knobix->O_Sp[2]->Bild().pixelColor(1, 1), QColor(Qt::white));
}

void TestHauptfensterBlock::namensfelder() {
    NeuesSpielMit({QStringLiteral("Anna"), QStringLiteral("Bert")});
    QLineEdit* e1 = Knobix->Edit[1];
    QLineEdit* e2 = Knobix->Edit[2];

    // typing in the first field renames player 1 at once
    e1->clear();
    QCOMPARE(SpielerNamen[1], std::string());
    QVERIFY(SpielerAktiv[1]); // still in the game, with an empty name
    Tippen(e1, QStringLiteral("J\u00fcrgen \u03a9"));
    QCOMPARE(SpielerNamen[1], std::string("J\xFCrgen ?"));

    // the other fields count only at the next new game
    e2->clear();
    QTest::keyClicks(e2, QStringLiteral("Carla"));
    QCOMPARE(SpielerNamen[2], std::string("Bert"));

    // typing stops at 20 characters, a longer name from the program stays
    e2->clear();
    QTest::keyClicks(e2, QString(25, QLatin1Char('x')));
    QCOMPARE(e2->text().size(), 20);
    const std::string lang(40, 'y');
    Knobix->SchreibenNamensfeld(3, lang);
    QCOMPARE(Knobix->Edit[3]->text(), QString::fromStdString(lang));
    QCOMPARE(Knobix->LesenNamensfeld(3), lang);
    Knobix->Edit[3]->setFocus();
    QTest::keyClick(Knobix->Edit[3], Qt::Key_End);
    QTest::keyClick(Knobix->Edit[3], Qt::Key_Backspace); // deleting is allowed
    QCOMPARE(Knobix->Edit[3]->text().size(), 39);
    QTest::keyClicks(Knobix->Edit[3], QStringLiteral("z"));
    QCOMPARE(Knobix->Edit[3]->text().size(), 39);

    // all fields empty: player 1 as "Spieler Eins"
    for (int n = 1; n <= 4; ++n)
        Knobix->Edit[n]->clear();
    QTest::mouseClick(Knobix->SpeedButton1, Qt::LeftButton);
    QCOMPARE(e1->text(), QStringLiteral("Spieler Eins"));
    QCOMPARE(Text("Sp2"), QStringLiteral("Spieler Eins"));
}

QTEST_MAIN(TestHauptfensterBlock)
#include "test_hauptfenster_block.moc"
