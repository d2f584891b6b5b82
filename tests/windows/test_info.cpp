// The info box: its layout, and that a click on the picture closes it while a
// click on one of its texts does nothing.
#include "Info.h"

#include <QFont>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace {

// A click as the window system delivers it: to whatever lies at that point.
void KlickImFenster(TInfoBox& box, QPoint punkt, Qt::MouseButton knopf = Qt::LeftButton) {
    QTest::mouseClick(box.windowHandle(), knopf, {}, punkt);
}

// A point on the picture away from the four texts.
QPoint FreierPunkt(const TInfoBox& box) {
    const QPoint punkt(250, 150);
    for (const QLabel* label : {box.Label1, box.Label2, box.Label3, box.Label4})
        if (label->geometry().contains(punkt))
            qFatal("the free point lies on a label");
    return punkt;
}

} // namespace

class TestInfo : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void klickAufBildSchliesst();
    void klickAufBildImModalenLauf();
    void klickAufText_data();
    void klickAufText();
    void keinKlick_data();
    void keinKlick();
    void schliessknopfUndEscape();
};

void TestInfo::layout() {
    TInfoBox box;
    QCOMPARE(box.windowTitle(), QString("Info"));
    QCOMPARE(box.windowType(), Qt::Tool);
    // A small title bar with a close button only.
    QVERIFY(box.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    for (Qt::WindowType knopf : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                 Qt::WindowContextHelpButtonHint})
        QVERIFY(!box.windowFlags().testFlag(knopf));
    QCOMPARE(box.size(), QSize(314, 233));
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QCOMPARE(box.Image1->geometry(), QRect(0, 0, 314, 233));
    // The 320 x 240 picture, drawn unscaled: its edge lies outside the box.
    QCOMPARE(box.Image1->Bild.size(), QSize(320, 240));
    QCOMPARE(box.Image1->Bild.devicePixelRatio(), 1.0);

    const QColor hervorhebung = box.palette().color(QPalette::Highlight);
    const struct {
        QLabel* label;
        QPoint lage;
        int pixel;
        bool fett;
        QColor farbe;
    } texte[] = {{box.Label1, {4, 4}, 21, true, QColor(0, 0, 0x80)},
                 {box.Label2, {8, 32}, 16, false, hervorhebung},
                 {box.Label3, {8, 56}, 16, false, hervorhebung},
                 {box.Label4, {8, 216}, 11, false, hervorhebung}};
    for (const auto& t : texte) {
        QCOMPARE(t.label->pos(), t.lage);
        QCOMPARE(t.label->size(), t.label->sizeHint());
        QCOMPARE(t.label->font().family(), QString("Arial"));
        QCOMPARE(t.label->font().pixelSize(), t.pixel);
        QCOMPARE(t.label->font().bold(), t.fett);
        QCOMPARE(t.label->palette().color(QPalette::WindowText), t.farbe);
        QVERIFY(!t.label->autoFillBackground());
        QVERIFY(!t.label->text().isEmpty());
    }
    QCOMPARE(box.Label1->text(), QString("Knobix 0.914"));
    QCOMPARE(box.Label4->text(), QString("09/2003"));

    box.show();
    const QPoint mitte = box.screen()->geometry().center();
    QVERIFY((box.frameGeometry().center() - mitte).manhattanLength() <= 2);
}

void TestInfo::klickAufBildSchliesst() {
    TInfoBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    KlickImFenster(box, FreierPunkt(box));
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Rejected));
}

void TestInfo::klickAufBildImModalenLauf() {
    TInfoBox box;
    QTimer::singleShot(0, &box, [&] { QTest::mouseClick(box.Image1, Qt::LeftButton); });
    QCOMPARE(box.exec(), int(QDialog::Rejected));
    QVERIFY(!box.isVisible());
}

void TestInfo::klickAufText_data() {
    QTest::addColumn<int>("nummer");
    QTest::newRow("Label1") << 1;
    QTest::newRow("Label2") << 2;
    QTest::newRow("Label3") << 3;
    QTest::newRow("Label4") << 4;
}

void TestInfo::klickAufText() {
    QFETCH(int, nummer);
    TInfoBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QLabel* labels[] = {box.Label1, box.Label2, box.Label3, box.Label4};
    const QLabel* label = labels[nummer - 1];
    // A point on the letters themselves, where the picture does not show.
    const QPoint punkt = label->geometry().center();
    QCOMPARE(box.childAt(punkt), label);
    KlickImFenster(box, punkt);
    QTest::mouseDClick(box.windowHandle(), Qt::LeftButton, {}, punkt);
    QVERIFY(box.isVisible());
    // The picture still closes it.
    KlickImFenster(box, FreierPunkt(box));
    QVERIFY(!box.isVisible());
}

// What is no click on the picture: another button, or a press on the
// picture that is released outside it.
void TestInfo::keinKlick_data() {
    QTest::addColumn<bool>("rechts");
    QTest::newRow("rechte maustaste") << true;
    QTest::newRow("losgelassen ausserhalb") << false;
}

void TestInfo::keinKlick() {
    QFETCH(bool, rechts);
    TInfoBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    if (rechts) {
        KlickImFenster(box, FreierPunkt(box), Qt::RightButton);
    } else {
        QTest::mousePress(box.Image1, Qt::LeftButton, {}, FreierPunkt(box));
        QTest::mouseRelease(box.Image1, Qt::LeftButton, {}, QPoint(400, 300));
    }
    QVERIFY(box.isVisible());
}

void TestInfo::schliessknopfUndEscape() {
    TInfoBox box;
    box.show();
    QTest::keyClick(&box, Qt::Key_Escape);
    QVERIFY(box.isVisible());
    box.close();
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestInfo)
#include "test_info.moc"
