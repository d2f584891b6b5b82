// The main window: the die buttons through a turn and the status labels
// after a throw.
#include "Hauptfenstertest.h"

class TestHauptfensterWuerfel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void labelsNachWurf();
    void wuerfelknoepfeDurchEinenZug();
};

void TestHauptfensterWuerfel::initTestCase() {
    ErzeugenHauptfenster();
    ZeigenHauptfenster();
}

void TestHauptfensterWuerfel::init() {
    VorJedemTest();
}

void TestHauptfensterWuerfel::labelsNachWurf() {
    NeuesSpielMit({QStringLiteral("J\u00fcrgen")});
    auto summe = [] {
        int s = 0;
        for (int i = 1; i <= 6; ++i)
            s += Wuerfel[i];
        return QString::fromStdString(Rechtsbuendig(s, 2));
    };
    QCOMPARE(Text("Sp1"), QStringLiteral(" 1"));
    QCOMPARE(Text("Sp2"), QStringLiteral("J\u00fcrgen"));
    QCOMPARE(Text("Du1"), QStringLiteral(" 1"));
    QCOMPARE(Text("Wu1"), QStringLiteral("1"));
    QCOMPARE(Text("Pu1"), summe());
    QCOMPARE(Text("Th1"), QString::number(TagesMaximum));
    QCOMPARE(Text("Ah1"), QString::number(GesamtMaximum));
    QCOMPARE(Text("Naechster"), QStringLiteral("N\u00e4chster"));
    // the numbers stand right-aligned in their fields, the captions left
    for (const char* name : {"Sp1", "Du1", "Wu1", "Pu1", "Th1", "Ah1"})
        QCOMPARE(qobject_cast<QLabel*>(Kind(name))->alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
    for (const char* name : {"Spieler", "Sp2", "Durchgang", "Wurf", "Punkteausgabe"})
        QCOMPARE(qobject_cast<QLabel*>(Kind(name))->alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignLeft);
    // the name label grows with its text
    QVERIFY(Knobix->Sp2->width() >= Knobix->Sp2->fontMetrics().horizontalAdvance(Text("Sp2")));

    QTest::mouseClick(Knobix->w[1], Qt::LeftButton);
    QTest::mouseClick(Knobix->wuerfeln, Qt::LeftButton);
    QCOMPARE(Text("Wu1"), QStringLiteral("2"));
    QCOMPARE(Text("Pu1"), summe());
    Buchen(Slot::Chance);
    QCOMPARE(Text("Du1"), QStringLiteral(" 2"));
    QCOMPARE(Text("Wu1"), QStringLiteral("1"));
}

void TestHauptfensterWuerfel::wuerfelknoepfeDurchEinenZug() {
    NeuesSpielMit({QStringLiteral("Anna")});
    auto zustand = [](bool gedrueckt, bool aktiv) {
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(Knobix->w[i]->isChecked(), gedrueckt);
            QCOMPARE(Knobix->w[i]->isEnabled(), aktiv);
            QCOMPARE(Knobix->w[i]->Bildsatz(), &Nix(Wuerfel[i]));
        }
    };
    // start of a turn: every die thrown, up and enabled, in colour
    zustand(false, true);
    QCOMPARE(Knobix->w[1]->Glyphe(), 1);
    QVERIFY(!Knobix->wuerfeln->isEnabled());
    QVERIFY(Knobix->Invertieren->isEnabled());
    QVERIFY(!Knobix->Naechster->isEnabled());
    const double farbig = Saettigung(Knobix->w[3]);
    // a disabled command button looks different from an enabled one
    const int gesperrt = DunkelsteSchrift(Knobix->wuerfeln);

    // held down: grey; released: latched down, grey, marked for the throw
    QTest::mousePress(Knobix->w[3], Qt::LeftButton);
    QCOMPARE(Knobix->w[3]->Glyphe(), 3);
    QVERIFY(Saettigung(Knobix->w[3]) < farbig / 4);
    QTest::mouseRelease(Knobix->w[3], Qt::LeftButton);
    QVERIFY(Knobix->w[3]->isChecked());
    QCOMPARE(Knobix->w[3]->Glyphe(), 4);
    QVERIFY(Steuerung.WuerfelGedrueckt[3]);
    QVERIFY(Knobix->wuerfeln->isEnabled());
    QVERIFY2(gesperrt > DunkelsteSchrift(Knobix->wuerfeln) + 60,
             qPrintable(QString::number(gesperrt)));
    QVERIFY(Saettigung(Knobix->w[3]) < farbig / 4);
    QTest::mouseClick(Knobix->w[3], Qt::LeftButton);
    QVERIFY(!Knobix->w[3]->isChecked());
    QVERIFY(!Knobix->wuerfeln->isEnabled());

    // "Invertieren" twice
    QTest::mouseClick(Knobix->Invertieren, Qt::LeftButton);
    zustand(true, true);
    QVERIFY(Knobix->wuerfeln->isEnabled());
    QTest::mouseClick(Knobix->Invertieren, Qt::LeftButton);
    zustand(false, true);

    // a throw of dice 2 and 5 changes only those and releases them
    const auto vorher = Wuerfel;
    QTest::mouseClick(Knobix->w[2], Qt::LeftButton);
    QTest::mouseClick(Knobix->w[5], Qt::LeftButton);
    QTest::mouseClick(Knobix->wuerfeln, Qt::LeftButton);
    for (int i : {1, 3, 4, 6})
        QCOMPARE(Wuerfel[i], vorher[i]);
    zustand(false, true);
    QCOMPARE(WurfZahl, 2);

    // the third throw: every die disabled and dim
    QTest::mouseClick(Knobix->Invertieren, Qt::LeftButton);
    QTest::mouseClick(Knobix->wuerfeln, Qt::LeftButton);
    QCOMPARE(WurfZahl, 3);
    zustand(false, false);
    QCOMPARE(Knobix->w[3]->Glyphe(), 2);
    QVERIFY(!Knobix->Invertieren->isEnabled());
    QVERIFY(!Knobix->wuerfeln->isEnabled());
    QTest::mouseClick(Knobix->w[3], Qt::LeftButton); // disabled: no effect
    QVERIFY(!Steuerung.WuerfelGedrueckt[3]);
    // a row chosen, the turn passes
    Buchen(Slot::Chance);
    zustand(false, true);
}

QTEST_MAIN(TestHauptfensterWuerfel)
#include "test_hauptfenster_wuerfel.moc"
