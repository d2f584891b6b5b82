// The high score list on a screen with a scale factor of 2
// (QT_SCALE_FACTOR=2): the list is drawn at device resolution.

#include "Formulare.h"
#include "HiScore.h"
#include "Listenbild.h"
#include "Unit3.h"

#include <QTest>

class TestHiScoreListe2x : public QObject {
    Q_OBJECT
private slots:
    void schaerfe() {
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        for (int k = 1; k <= HighscorePlaetze; ++k)
            Highscoreliste[k] = THighscoreEintrag{0, 2, {}, {}};
        Highscoreliste[1] = THighscoreEintrag{412, 1, "Max", "05.06.69"};

        THiScoreListe fenster;
        fenster.show();
        const QImage& bild = fenster.Listenfeld->Bild();
        QCOMPARE(bild.devicePixelRatio(), 2.0);
        QCOMPARE(bild.size(), QSize(784, 1098));

        // "Max" at 68, 2 in window pixels starts at 136, 4 in device pixels;
        // a picture drawn at half size and scaled up would consist of equal
        // 2 x 2 blocks.
        QRect tinte;
        int feineBloecke = 0;
        for (int y = 0; y < 48; y += 2)
            for (int x = 130; x < 390; x += 2) {
                const QRgb p = bild.pixel(x, y);
                if (qGray(p) < 160)
                    tinte |= QRect(x, y, 1, 1);
                if (bild.pixel(x + 1, y) != p || bild.pixel(x, y + 1) != p ||
                    bild.pixel(x + 1, y + 1) != p)
                    ++feineBloecke;
            }
        QVERIFY2(tinte.left() >= 136 && tinte.left() <= 142,
                 qPrintable(QString::number(tinte.left())));
        QVERIFY2(tinte.top() >= 4 && tinte.top() <= 12, qPrintable(QString::number(tinte.top())));
        QVERIFY(feineBloecke > 0);

        // The canvas measures in window pixels like the texts drawn on it.
        TBildLeinwand leinwand(*fenster.Listenfeld);
        QCOMPARE(QSize(leinwand.Breite(), leinwand.Hoehe()), QSize(392, 549));
    }
};

QTEST_MAIN(TestHiScoreListe2x)
#include "test_hiscoreliste_2x.moc"
