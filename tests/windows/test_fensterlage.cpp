// The place of a window beside the main window (PlatzDaneben): beside its
// frame where the screen has room, and never over its dice, command buttons
// and status area where it has none.
#include "Fensterlage.h"
#include <algorithm>

#include <QtTest>

namespace {

// The main window's frame centred on the work area `flaeche`, with a frame
// of 4 pixels and a title bar of 23, and where its right panel stands.
struct THaupt {
    QRect rahmen, frei;
};
THaupt Zentriert(const QRect& flaeche) {
    const QMargins rand(4, 23, 4, 4);
    constexpr int Menue = 21;
    QRect rahmen(QPoint(), QSize(712, 494 + Menue).grownBy(rand));
    rahmen.moveCenter(flaeche.center());
    const QPoint client = rahmen.topLeft() + QPoint(rand.left(), rand.top() + Menue);
    return {rahmen, QRect(client + QPoint(552, 0), QSize(160, 494))};
}

// The coach's frame: 250 pixels and its border wide.
constexpr QSize Berater(258, 640);

} // namespace

class TestFensterlage : public QObject {
    Q_OBJECT
private slots:
    void platzDaneben_data();
    void platzDaneben();
};

void TestFensterlage::platzDaneben_data() {
    QTest::addColumn<QRect>("flaeche");
    QTest::addColumn<QRect>("haupt");
    QTest::addColumn<QRect>("frei");
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<QPoint>("erwartet");
    // the screens the game meets, the main window centred as it starts
    for (const QSize schirm : {QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)}) {
        const QRect flaeche(QPoint(), schirm);
        const THaupt h = Zentriert(flaeche);
        // 1024 x 768 has no room beside it: the coach stands at the left edge,
        // over the row captions, below the menu bar as far as its height allows
        const QPoint erwartet =
            schirm.width() == 1024
                ? QPoint(0, std::min(h.frei.top(), schirm.height() - Berater.height()))
                : QPoint(h.rahmen.right() + 7, h.rahmen.top());
        QTest::addRow("%d x %d", schirm.width(), schirm.height())
            << flaeche << h.rahmen << h.frei << Berater << erwartet;
        if (schirm.width() == 1024) // a short coach leaves the menu bar free
            QTest::addRow("%d x %d, kurz", schirm.width(), schirm.height())
                << flaeche << h.rahmen << h.frei << QSize(258, 120) << QPoint(0, h.frei.top());
    }
    // the screen 1280 x 1024, the coach's frame 260 x 600, the main window's
    // dice and buttons in its right 164 pixels
    const QRect schirm(0, 0, 1280, 1024);
    const QSize berater(260, 600);
    const auto zeile = [&](const char* name, QRect haupt, QPoint erwartet) {
        const QRect frei(haupt.right() - 163, haupt.top() + 40, 160, haupt.height() - 44);
        QTest::newRow(name) << schirm << haupt << frei << berater << erwartet;
    };
    zeile("rechts frei", QRect(284, 200, 712, 540), QPoint(1002, 200));
    zeile("rechts zu eng", QRect(560, 100, 712, 540), QPoint(294, 100));
    zeile("beide zu eng, links mehr", QRect(200, 0, 1000, 540), QPoint(0, 40));
    zeile("beide zu eng, rechts mehr", QRect(100, 0, 1000, 540), QPoint(0, 40));
    zeile("zu tief", QRect(100, 700, 712, 300), QPoint(818, 424));
}

void TestFensterlage::platzDaneben() {
    QFETCH(QRect, flaeche);
    QFETCH(QRect, haupt);
    QFETCH(QRect, frei);
    QFETCH(QSize, groesse);
    QFETCH(QPoint, erwartet);
    const QPoint ort = PlatzDaneben(haupt, groesse, flaeche, frei);
    const QRect berater(ort, groesse);
    QVERIFY2(!berater.intersects(frei), "over the dice, the buttons or the status area");
    QVERIFY(flaeche.contains(berater));
    QCOMPARE(ort, erwartet);
}

QTEST_APPLESS_MAIN(TestFensterlage)
#include "test_fensterlage.moc"
