// The main window on a screen with a scale factor of 2 (QT_SCALE_FACTOR=2):
// score images and die buttons draw at device resolution, not scaled up.
#include "Formulare.h"
#include "Punktbild.h"
#include "Unit2.h"
#include "Wuerfelknopf.h"
#include "ablauf.h"
#include "spiel.h"

#include <QtTest>

class TestHauptfenster2x : public QObject {
    Q_OBJECT
private slots:
    void schaerfe();
};

void TestHauptfenster2x::schaerfe() {
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    InfoBeimStart = false;
    ErzeugenFormulare();
    InfoBeimStart = false; // no info box in this test
    Knobix->show();
    QVERIFY(QTest::qWaitForWindowExposed(Knobix));
    InfoBeimStart = false;
    QCOMPARE(Knobix->centralWidget()->size(), QSize(712, 494));

    TPunktbild* bild = Knobix->O_Sp[AktuellerSpieler];
    QCOMPARE(bild->Bild().devicePixelRatio(), 2.0);
    QCOMPARE(bild->Bild().size(), QSize(196, 236));
    QCOMPARE(Knobix->U_Sp[1]->Bild().size(), QSize(196, 552));

    const QPixmap& glyphe = Nix(Wuerfel[1]).Glyphe(1, 2.0);
    QCOMPARE(glyphe.size(), QSize(96, 96));
    QCOMPARE(glyphe.devicePixelRatio(), 2.0);
    // the button shows the 2x glyph pixel for pixel
    const QImage knopf = Knobix->w[1]->grab().toImage();
    QCOMPARE(knopf.size(), QSize(100, 100));
    const QImage g = glyphe.toImage();
    int gleich = 0;
    for (int y = 20; y < 80; ++y)
        for (int x = 20; x < 80; ++x)
            gleich += knopf.pixelColor(x + 2, y + 2) == g.pixelColor(x, y);
    QVERIFY2(gleich > 3000, qPrintable(QString::number(gleich)));
}

QTEST_MAIN(TestHauptfenster2x)
#include "test_hauptfenster_2x.moc"
