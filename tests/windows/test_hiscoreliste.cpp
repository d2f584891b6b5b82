// The high score list window: its layout, the order of the table after
// showing and after each column head, and the drawing of the rows.

#include "Formulare.h"
#include "HiScore.h"
#include "Listenbild.h"
#include "Unit3.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

// Name and date default to empty; Tabelle shows an empty name as "-", and the drawing writes an
// empty date as an empty text.
THighscoreEintrag Eintrag(std::int32_t punkte, std::int32_t platz, std::string name = {},
                          std::string datum = {}) {
    return THighscoreEintrag{punkte, platz, std::move(name), std::move(datum)};
}

// Fills the list from position 1; the rest are empty entries with the given place.
void SetzenListe(const std::vector<THighscoreEintrag>& eintraege, std::int32_t leererPlatz) {
    // Every position is first reset to zero points, an empty name and the place leererPlatz, so no
    // entries from an earlier test remain. For example, SetzenListe({}, 1) leaves every row as "-
    // 0".
    for (int k = 1; k <= HighscorePlaetze; ++k)
        Highscoreliste[k] = Eintrag(0, leererPlatz);
    // The given entries then overwrite positions 1, 2 and so on in their given order, so at most
    // HighscorePlaetze entries may be passed.
    int k = 1;
    for (const THighscoreEintrag& e : eintraege)
        Highscoreliste[k++] = e;
}

// Carl 7, Bert 5 and Anna 5 at positions 1 to 3, then 22 empty entries.
void SetzenCarlBertAnna() {
    // Bert and Anna share both points and place 2, so only the window's tie order decides which
    // comes first. The empty entries get place 4.
    SetzenListe({Eintrag(7, 1, "Carl"), Eintrag(5, 2, "Bert"), Eintrag(5, 2, "Anna")}, 4);
}

// Names with umlauts and in both cases, equal points, dates of both centuries
// (one with a four-digit year) and empty entries.
void SetzenGemischt() {
    // The entries are given out of point order, and tied points share a place (250 is place 2, 200
    // is place 4). The 17 empty entries get place 9.
    SetzenListe({Eintrag(312, 1, "J\xFCrgen", "03.05.24"), Eintrag(100, 8, "anna", "14.12.26"),
                 Eintrag(200, 4, "ANNA", "14.12.26"), Eintrag(250, 2, "Zoe", "01.01.99"),
                 Eintrag(250, 2, "\xC4rger", "24.12.2003"), Eintrag(150, 7, " Bob", "31.12.99"),
                 Eintrag(200, 4, "\xD6z", "05.06.70"), Eintrag(200, 4, "Max", "05.06.69")},
                9);
}

// The table as "Name Punkte" per position, "-" for an empty name.
QStringList Tabelle() {
    // Goes through the entries in container order. Names are converted from Latin-1 because they
    // hold single bytes such as \xFC.
    QStringList zeilen;
    for (const THighscoreEintrag& e : Highscoreliste)
        zeilen << QString::fromLatin1(e.Name.empty() ? std::string("-") : e.Name) + u' ' +
                      QString::number(e.Punkte);
    return zeilen;
}

// The named rows followed by empty ones up to 25 (or empty ones first).
QStringList Erwartet(const QStringList& vorn, const QStringList& hinten = {}) {
    QStringList zeilen = vorn;
    // Rows of "- 0" are inserted between vorn and hinten until the total is HighscorePlaetze. For
    // example, Erwartet({}, three names) gives 22 "- 0" rows and then the three names.
    while (zeilen.size() + hinten.size() < HighscorePlaetze)
        zeilen << QStringLiteral("- 0");
    return zeilen + hinten;
}

// Converts the same way Tabelle does, so expected names with umlauts compare equal to the table's.
QStringList Latin1(std::initializer_list<const char*> texte) {
    QStringList liste;
    for (const char* t : texte)
        liste << QString::fromLatin1(t);
    return liste;
}

// A canvas that records what is drawn on it.
class TProtokoll : public TZeichenflaeche {
public:
    // Holds one line per drawing call, in call order; zeilen() compares it to its expected list
    // verbatim.
    QStringList schritte;
    // The canvas size matches the list field's 392 x 549, and the drawing is expected to clear
    // exactly that rectangle.
    int Breite() const override { return 392; }
    int Hoehe() const override { return 549; }
    void SetzenPinsel(const QColor& farbe) override {
        schritte << QStringLiteral("Pinsel %1").arg(farbe.name());
    }
    void SetzenStift(const QColor& farbe, int breite) override {
        schritte << QStringLiteral("Stift %1 %2").arg(farbe.name()).arg(breite);
    }
    void SetzenSchrift(const QString& name, int punkte) override {
        schritte << QStringLiteral("Schrift %1 %2").arg(name).arg(punkte);
    }
    void Rechteck(int x1, int y1, int x2, int y2) override {
        schritte << QStringLiteral("Rechteck %1,%2 %3,%4").arg(x1).arg(y1).arg(x2).arg(y2);
    }
    void SchreibenText(int x, int y, const QString& text) override {
        schritte << QStringLiteral("Text %1,%2 [%3]").arg(x).arg(y).arg(text);
    }
};

// The bounding box of the dark pixels of an image inside a region.
QRect Tinte(const QImage& bild, const QRect& bereich) {
    // Stays an empty QRect when no pixel in the region is darker than gray 160. The tests compare
    // against QRect() to assert blank areas.
    QRect box;
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            if (qGray(bild.pixel(x, y)) < 160)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Draws the current Highscoreliste onto a fresh 392 x 549 TListenbild, giving a reference image to
// compare with the window's own.
QImage NeuGezeichnet() {
    TListenbild bild;
    bild.resize(392, 549);
    THiScoreListe::ZeichnenListe(&bild);
    return bild.Bild();
}

} // namespace

// Each test gets a new main widget, registered as Hauptfenster, and a new list window.
// Highscoreliste is global, so each test sets it itself.
class TestHiScoreListe : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> haupt;
    std::unique_ptr<THiScoreListe> fenster;

    // Runs the steps: "zeigen", "schliessen" or the caption of a column head.
    void Ausfuehren(const QString& schritte) {
        // Empty parts from repeated spaces are skipped. Any other word must equal one of the four
        // head captions, or the step fails with that word as its message.
        for (const QString& s : schritte.split(u' ', Qt::SkipEmptyParts)) {
            if (s == u"zeigen")
                fenster->show();
            else if (s == u"schliessen")
                fenster->close();
            else {
                QToolButton* knopf = nullptr;
                for (QToolButton* k : {fenster->SpeedButton4, fenster->SpeedButton1,
                                       fenster->SpeedButton2, fenster->SpeedButton3})
                    if (k->text() == s)
                        knopf = k;
                QVERIFY2(knopf, qPrintable(s));
                QTest::mouseClick(knopf, Qt::LeftButton);
            }
        }
    }

private slots:
    // Hauptfenster is set before the window is constructed, so the window can find it from the
    // start.
    void init() {
        haupt = std::make_unique<QWidget>();
        Hauptfenster = haupt.get();
        fenster = std::make_unique<THiScoreListe>();
    }
    void cleanup() {
        // Teardown runs in the reverse order of init, so the window is destroyed while
        // Hauptfenster still points to a live widget.
        fenster.reset();
        Hauptfenster = nullptr;
        haupt.reset();
    }

    void fensterUndSpaltenkoepfe() {
        QCOMPARE(fenster->windowTitle(), QStringLiteral("HiScoreListe"));
        const Qt::WindowFlags flags = fenster->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes make the window fixed in size.
        QCOMPARE(fenster->minimumSize(), QSize(392, 573));
        QCOMPARE(fenster->maximumSize(), QSize(392, 573));
        // The position is that of the frame, as the window system draws it.
        fenster->show();
        QCOMPARE(fenster->frameGeometry().topLeft(), QPoint(419, 131));
        QCOMPARE(fenster->size(), QSize(392, 573));

        struct Kopf {
            QToolButton* knopf;
            const char* text;
            QRect ort;
        };
        // The heads sit side by side with one-pixel gaps: 0 + 59 = 59, so the next starts at 60;
        // 60 + 110 = 170, then 171; 171 + 110 = 281, then 282; and 282 + 110 = 392 is the full
        // width.
        for (const Kopf& k : {Kopf{fenster->SpeedButton4, "Platz", {0, 0, 59, 24}},
                              Kopf{fenster->SpeedButton1, "Name", {60, 0, 110, 24}},
                              Kopf{fenster->SpeedButton2, "Datum", {171, 0, 110, 24}},
                              Kopf{fenster->SpeedButton3, "Punkte", {282, 0, 110, 24}}}) {
            QCOMPARE(k.knopf->text(), QString::fromLatin1(k.text));
            QCOMPARE(k.knopf->geometry(), k.ort);
            QVERIFY(!k.knopf->isCheckable());
            QCOMPARE(k.knopf->font().family(), QStringLiteral("Arial"));
            QCOMPARE(k.knopf->font().pixelSize(), 13);
        }
        // The list starts at y 25, just below the 24-pixel-high heads.
        QCOMPARE(fenster->Listenfeld->geometry(), QRect(2, 25, 392, 549));
    }

    void reihenfolge_data() {
        QTest::addColumn<int>("liste");
        QTest::addColumn<QString>("schritte");
        QTest::addColumn<QStringList>("tabelle");

        // The expected tie order alternates between showings: Anna before Bert at the first and
        // third showing, Bert before Anna at the second.
        const QStringList cab = Erwartet({"Carl 7", "Anna 5", "Bert 5"});
        const QStringList cba = Erwartet({"Carl 7", "Bert 5", "Anna 5"});
        QTest::newRow("zeigen") << 1 << "zeigen" << cab;
        QTest::newRow("zweimal zeigen") << 1 << "zeigen schliessen zeigen" << cba;
        QTest::newRow("dreimal zeigen") << 1 << "zeigen schliessen zeigen schliessen zeigen" << cab;
        QTest::newRow("Punkte") << 1 << "zeigen Punkte" << cab;
        QTest::newRow("Platz") << 1 << "zeigen Platz" << cab;
        QTest::newRow("Punkte nach Name") << 1 << "zeigen Name Punkte" << cab;
        QTest::newRow("Platz nach Datum") << 1 << "zeigen Datum Platz" << cab;
        QTest::newRow("Datum ohne Daten") << 1 << "zeigen Datum" << cab;
        // Sorting by name puts the 22 empty names before Anna, Bert and Carl.
        QTest::newRow("Name") << 1 << "zeigen Name" << Erwartet({}, {"Anna 5", "Bert 5", "Carl 7"});
        QTest::newRow("nach Name wieder Punkte") << 1 << "zeigen Name schliessen zeigen" << cab;

        QTest::newRow("gemischt zeigen")
            << 2 << "zeigen"
            << Erwartet(Latin1({"J\xFCrgen 312", "Zoe 250", "\xC4rger 250", "Max 200", "\xD6z 200",
                                "ANNA 200", " Bob 150", "anna 100"}));
        QTest::newRow("gemischt Punkte")
            << 2 << "zeigen Punkte"
            << Erwartet(Latin1({"J\xFCrgen 312", "Zoe 250", "\xC4rger 250", "ANNA 200", "\xD6z 200",
                                "Max 200", " Bob 150", "anna 100"}));
        QTest::newRow("gemischt Name")
            << 2 << "zeigen Name"
            << Erwartet({}, Latin1({" Bob 150", "ANNA 200", "anna 100", "J\xFCrgen 312", "Max 200",
                                    "Zoe 250", "\xC4rger 250", "\xD6z 200"}));
        // Rows dated 05.06.69, 14.12.26 (twice), 03.05.24 and 24.12.2003 are expected before the
        // empty entries. Those dated 31.12.99, 01.01.99 and 05.06.70 are expected after them.
        QTest::newRow("gemischt Datum")
            << 2 << "zeigen Datum"
            << Erwartet(
                   Latin1({"Max 200", "ANNA 200", "anna 100", "J\xFCrgen 312", "\xC4rger 250"}),
                   Latin1({" Bob 150", "Zoe 250", "\xD6z 200"}));

        // An all-empty list stays unchanged through name and date sorting.
        QTest::newRow("leer") << 3 << "zeigen Name Datum" << Erwartet({});
    }

    void reihenfolge() {
        QFETCH(int, liste);
        QFETCH(QString, schritte);
        QFETCH(QStringList, tabelle);
        if (liste == 1)
            SetzenCarlBertAnna();
        else if (liste == 2)
            SetzenGemischt();
        else
            SetzenListe({}, 1);
        Ausfuehren(schritte);
        QCOMPARE(Tabelle(), tabelle);
    }

    void schliessenGibtHauptfensterFrei() {
        SetzenCarlBertAnna();
        fenster->show();
        fenster->close();
        QVERIFY(haupt->isEnabled());

        // While the window is shown, the main widget stays disabled; reject() must enable it
        // again.
        haupt->setEnabled(false);
        fenster->show();
        QVERIFY(!haupt->isEnabled());
        fenster->reject(); // Escape and the close command end here too
        QVERIFY(!fenster->isVisible());
        QVERIFY(haupt->isEnabled());
    }

    // There is no cancel button: Escape does nothing; the title bar closes it.
    void escapeSchliesstNicht() {
        fenster->show();
        QTest::keyClick(fenster.get(), Qt::Key_Escape);
        // Escape is sent both to the window and to a focused head button, and neither closes it.
        QTest::keyClick(fenster->SpeedButton3, Qt::Key_Escape);
        QVERIFY(fenster->isVisible());
        fenster->close();
    }

    void zeilen() {
        // The entries cover a long name with umlauts, negative points with place 25, and a
        // four-digit year.
        SetzenListe({Eintrag(1000, 1, "J\xFCrgen M\xFCller", "03.05.24"), Eintrag(7, 2, "Carl"),
                     Eintrag(-5, 25, "\xC4rger", "24.12.2003")},
                    3);
        TProtokoll protokoll;
        THiScoreListe::ZeichnenListe(protokoll);

        // Drawing starts by setting white brush and pen and Arial 11, then filling the whole
        // canvas.
        QStringList erwartet{"Pinsel #ffffff", "Stift #ffffff 1", "Schrift Arial 11",
                             "Rechteck 0,0 392,549"};
        auto zeile = [&](int y, const QString& platz, const QString& name, const QString& datum,
                         const QString& punkte) {
            // Each row writes four texts at x 20, 68, 195 and 325: place, name, date and points.
            erwartet << QStringLiteral("Text 20,%1 [%2]").arg(y).arg(platz)
                     << QStringLiteral("Text 68,%1 [%2]").arg(y).arg(name)
                     << QStringLiteral("Text 195,%1 [%2]").arg(y).arg(datum)
                     << QStringLiteral("Text 325,%1 [%2]").arg(y).arg(punkte);
        };
        // Places are padded to width 2 (" 1"), and points to width 3 ("  7", " -5"); "1000" is
        // longer and stays unpadded. Rows are 22 pixels apart from y 2, so rows 1 to 3 sit at 2,
        // 24 and 46.
        zeile(2, " 1", QStringLiteral("J\u00fcrgen M\u00fcller"), "03.05.24", "1000");
        zeile(24, " 2", "Carl", "", "  7");
        zeile(46, "25", QStringLiteral("\u00c4rger"), "24.12.2003", " -5");
        for (int k = 4; k <= HighscorePlaetze; ++k)
            zeile(22 * (k - 1) + 2, " 3", "", "", "  0");
        QCOMPARE(protokoll.schritte, erwartet);
    }

    void bildZeigtDieTabelle() {
        SetzenGemischt();
        fenster->show();
        // The image after showing must equal a fresh drawing, so showing the window draws the
        // current table.
        const QImage nachZeigen = fenster->Listenfeld->Bild();
        QCOMPARE(nachZeigen.size(), QSize(392, 549));
        QCOMPARE(nachZeigen, NeuGezeichnet());

        // Row 1: " 1" at 20, 2 and "Jürgen" at 68, 2 with their top left corners there.
        const QRect platz = Tinte(nachZeigen, QRect(0, 0, 68, 24));
        QVERIFY2(platz.left() > 20 && platz.left() < 30, qPrintable(QString::number(platz.left())));
        QVERIFY2(platz.top() >= 2 && platz.top() <= 6, qPrintable(QString::number(platz.top())));
        QVERIFY(platz.bottom() < 24);
        const QRect name = Tinte(nachZeigen, QRect(68, 0, 127, 24));
        QVERIFY2(name.left() >= 68 && name.left() <= 71, qPrintable(QString::number(name.left())));
        // The strip above y 2 and the margin left of x 20 must hold no ink, and the bottom-right
        // pixel must stay white.
        QCOMPARE(Tinte(nachZeigen, QRect(0, 0, 392, 2)), QRect());
        QCOMPARE(Tinte(nachZeigen, QRect(0, 0, 20, 549)), QRect());
        QCOMPARE(nachZeigen.pixel(391, 548), qRgb(255, 255, 255));

        // Clicking the Name head re-sorts and redraws, so the new image differs from the old one
        // but still matches a fresh drawing.
        QTest::mouseClick(fenster->SpeedButton1, Qt::LeftButton);
        const QImage nachName = fenster->Listenfeld->Bild();
        QVERIFY(nachName != nachZeigen);
        QCOMPARE(nachName, NeuGezeichnet());
    }
};

QTEST_MAIN(TestHiScoreListe)
#include "test_hiscoreliste.moc"
