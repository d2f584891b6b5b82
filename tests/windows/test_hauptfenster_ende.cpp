// The main window at the end of a game: the congratulation, and a failure to
// write the list reported while the game goes on.
#include "Hauptfenstertest.h"

class TestHauptfensterEnde : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void gratulieren();
    void fehlerImHandlerWirdGemeldet();
};

void TestHauptfensterEnde::initTestCase() {
    ErzeugenHauptfenster();
    ZeigenHauptfenster();
}

void TestHauptfensterEnde::init() {
    VorJedemTest();
}

void TestHauptfensterEnde::gratulieren() {
    QVERIFY(Knobix->isEnabled());
    Knobix->Gratulieren("Gratuliere J\xFCrgen !");
    QVERIFY(!Knobix->isEnabled());
    QVERIFY(NeuerHighscore->isVisible());
    QVERIFY(!NeuerHighscore->isModal());
    QVERIFY(NeuerHighscore->parentWidget() == nullptr);
    QVERIFY(NeuerHighscore->isEnabled()); // not disabled with the main window
    QCOMPARE(NeuerHighscore->Label1->text(), QStringLiteral("Gratuliere J\u00fcrgen !"));
    QTest::mouseClick(NeuerHighscore->OKButton, Qt::LeftButton);
    QTRY_VERIFY(!NeuerHighscore->isVisible());
    QVERIFY(Knobix->isEnabled());
}

void TestHauptfensterEnde::fehlerImHandlerWirdGemeldet() {
    // Writing the list fails after the file was opened: the file may not
    // grow beyond a few bytes.
    NeuesSpielMit({QStringLiteral("Anna")});
    {
        const TDateigrenze klein(16);
        QVERIFY(klein.Gesetzt());
        for (int slot = 1; slot <= 22; ++slot)
            if (IstBuchbar(slot))
                Buchen(slot);
    }
    QCOMPARE(DurchgangZahl, 21);
    QCOMPARE(Fehler.size(), 1);
    QVERIFY2(Fehler[0].contains(QStringLiteral("Hi_Score.dat")), qPrintable(Fehler[0]));
    // the window shows the game's end and goes on
    QCOMPARE(Text("Th1"), QString::number(TagesMaximum));
    QVERIFY(!Knobix->wuerfeln->isEnabled());
    QVERIFY(!Knobix->Naechster->isEnabled());
    if (NeuerHighscore->isVisible())
        QTest::mouseClick(NeuerHighscore->OKButton, Qt::LeftButton);
    QTRY_VERIFY(Knobix->isEnabled());
    QTest::mouseClick(Knobix->SpeedButton1, Qt::LeftButton);
    QCOMPARE(DurchgangZahl, 1);
    QCOMPARE(Fehler.size(), 1);
}

QTEST_MAIN(TestHauptfensterEnde)
#include "test_hauptfenster_ende.moc"
