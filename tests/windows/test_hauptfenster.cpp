// The main window driven through its real widgets: start-up, layout, die
// buttons, status labels, the score images (row choice and colours), the
// name fields, the menu and the reporting of errors from handlers.
#include "Dateigrenze.h"
#include "Formulare.h"
#include "HiScore.h"
#include "Hilfe.h"
#include "Info.h"
#include "NewHiScore.h"
#include "Punktbild.h"
#include "Spielernamen.h"
#include "Statik.h"
#include "Text.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Wuerfelknopf.h"
#include "ablauf.h"
#include "spiel.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

QStringList Fehler; // what MeldenFehler was asked to show
void FehlerMerken(const QString& text) {
    Fehler << text;
}

QWidget* Kind(const char* name) {
    auto* w = Knobix->findChild<QWidget*>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

QString Text(const char* name) {
    QWidget* w = Kind(name);
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    return {};
}

// Starts a new game with these names in the four name fields.
void NeuesSpielMit(const QStringList& namen) {
    for (int n = 1; n <= 4; ++n)
        Knobix->Edit[n]->setText(n <= namen.size() ? namen[n - 1] : QString());
    QTest::mouseClick(Knobix->SpeedButton1, Qt::LeftButton);
    QCOMPARE(DurchgangZahl, 1);
}

// A press on a score image at line y of player p's column.
void Druecken(int p, bool oben, int y, Qt::MouseButton taste = Qt::LeftButton) {
    TPunktbild* bild = oben ? Knobix->O_Sp[p] : Knobix->U_Sp[p];
    QTest::mousePress(bild, taste, {}, QPoint(40, y));
    QTest::mouseRelease(bild, taste, {}, QPoint(40, y));
}

// Types a text character by character, also characters beyond ASCII.
void Tippen(QWidget* feld, const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, feld, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// y of a line inside the row of a bookable slot.
int ZeileY(int slot) {
    return IstOben(slot) ? 20 * (slot - 1) + 5 : 20 * (slot - 9) + 5;
}

// Books `slot` for the current player and passes the turn.
void Buchen(int slot) {
    Druecken(AktuellerSpieler, IstOben(slot), ZeileY(slot));
    QCOMPARE(GewaehlteZeile, slot);
    QTest::mouseClick(Knobix->Naechster, Qt::LeftButton);
}

// Runs `beiOffen` with the modal window once one is open, then closes it
// with `ergebnis`; returns that window (after the action that opened it).
class Schliesser : public QObject {
public:
    Schliesser(std::function<void(QDialog*)> beiOffen, int ergebnis)
        : beiOffen_(std::move(beiOffen)), ergebnis_(ergebnis) {
        connect(&takt_, &QTimer::timeout, this, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            takt_.stop();
            offen = d;
            if (beiOffen_)
                beiOffen_(d);
            d->done(ergebnis_);
        });
        takt_.start(20);
    }
    QDialog* offen = nullptr;

private:
    std::function<void(QDialog*)> beiOffen_;
    int ergebnis_;
    QTimer takt_;
};

// Pixels of a score image row band that differ from the background.
struct Band {
    int blau = 0, schwarz = 0, blass = 0, andere = 0;
};
Band Auswerten(const QImage& bild, int oben, int hoehe) {
    Band b;
    const QRgb grund = bild.pixel(1, 1);
    for (int y = oben; y < std::min(bild.height(), oben + hoehe); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            if (c.rgb() == grund)
                continue;
            if (c.blue() > 150 && c.red() < 120 && c.green() < 120)
                ++b.blau;
            else if (c.red() < 90 && c.green() < 90 && c.blue() < 90)
                ++b.schwarz;
            else if (c.red() > 180 && c.green() > 180 && c.blue() > 180)
                ++b.blass;
            else
                ++b.andere;
        }
    return b;
}

// The average saturation of the non-transparent pixels a die button shows.
double Saettigung(QWidget* knopf) {
    const QImage bild = knopf->grab().toImage();
    double summe = 0;
    int zahl = 0;
    for (int y = 8; y < bild.height() - 8; ++y)
        for (int x = 8; x < bild.width() - 8; ++x) {
            const QColor c = bild.pixelColor(x, y);
            summe += c.hsvSaturationF() * (c.valueF() > 0.15 ? 1 : 0);
            ++zahl;
        }
    return summe / zahl;
}

// The darkest grey of the caption of a command button (its inner part).
int DunkelsteSchrift(QWidget* knopf) {
    const QImage bild = knopf->grab().toImage();
    int dunkelste = 255;
    for (int y = 4; y < bild.height() - 4; ++y)
        for (int x = 4; x < bild.width() - 4; ++x)
            dunkelste = std::min(dunkelste, qGray(bild.pixel(x, y)));
    return dunkelste;
}

} // namespace

class TestHauptfenster : public QObject {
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
    void zeilenwahl_data();
    void zeilenwahl();
    void andereSpalteUndBelegteZeile();
    void textpositionen();
    void farbenEinerSpalte();
    void labelsNachWurf();
    void wuerfelknoepfeDurchEinenZug();
    void namensfelder();
    void menue();
    void menueOeffnetSeineFenster_data();
    void menueOeffnetSeineFenster();
    void mitspieler();
    void gratulieren();
    void fehlerImHandlerWirdGemeldet();
    void beendenSchliesst();
};

void TestHauptfenster::initTestCase() {
    // A list with one result: the main window shows it as the best total.
    QFile datei(QStringLiteral("Hi_Score.dat"));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write("  321 ;; Anna ;; 01.02.03\r\n");
    for (int i = 2; i <= 25; ++i)
        datei.write("    0 ;;  ;; \r\n");
    datei.close();
    MeldenFehler = FehlerMerken;
    SetzenStartwert(20031);
    ErzeugenFormulare();
    QVERIFY(Knobix);
    QVERIFY(!Knobix->isVisible());
}

void TestHauptfenster::init() {
    Fehler.clear();
    if (Knobix->isVisible())
        InfoBeimStart = false; // only the first test waits for the info box
}

void TestHauptfenster::startUndInfoboxEinmal() {
    // created, not yet shown: the list is loaded, no game has started
    QVERIFY(InfoBeimStart);
    QCOMPARE(GesamtMaximum, 321);
    QCOMPARE(DurchgangZahl, 0);

    // watches the info box: how often it opens, and how deep the modal loops
    // nest while it is open; closes it after a few timer ticks
    int zeigen = 0, tiefe = 0, takte = 0;
    const int grundtiefe = QThread::currentThread()->loopLevel();
    QTimer beobachter;
    connect(&beobachter, &QTimer::timeout, [&] {
        if (!InfoBox->isVisible())
            return;
        tiefe = std::max(tiefe, QThread::currentThread()->loopLevel() - grundtiefe);
        if (++takte == 12)
            InfoBox->reject();
    });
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

    Knobix->show();
    // showing the window started the first game before anything was drawn
    QCOMPARE(DurchgangZahl, 1);
    QCOMPARE(WurfZahl, 1);
    QCOMPARE(Text("Du1"), QStringLiteral(" 1"));
    QCOMPARE(Text("Ah1"), QStringLiteral("321"));
    QCOMPARE(Text("Sp2"), QStringLiteral("Spieler Eins"));
    QVERIFY(QTest::qWaitForWindowExposed(Knobix));

    QTRY_VERIFY_WITH_TIMEOUT(!InfoBeimStart, 5000);
    QCOMPARE(zeigen, 1);
    QCOMPARE(tiefe, 1); // one modal loop: no second box while it was open
    QVERIFY(takte >= 12);
    QTest::qWait(400);
    QVERIFY(!InfoBox->isVisible());
    QCOMPARE(zeigen, 1);
    InfoBox->removeEventFilter(&zaehler);
}

void TestHauptfenster::bilder() {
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

void TestHauptfenster::fensterUndLayout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("ort"); // in the client area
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

void TestHauptfenster::fensterUndLayout() {
    QFETCH(QString, name);
    QFETCH(QRect, ort);
    QWidget* client = Knobix->centralWidget();
    QCOMPARE(client->size(), QSize(712, 494));
    QCOMPARE(Knobix->windowTitle(), QStringLiteral("Knobix"));
    QCOMPARE(Knobix->minimumSize(), Knobix->maximumSize()); // fixed border
    QVERIFY(!(Knobix->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(Knobix->windowFlags() & Qt::WindowMinimizeButtonHint);

    auto* w = client->findChild<QWidget*>(name);
    QVERIFY(w);
    QCOMPARE(QRect(w->mapTo(client, QPoint(0, 0)), w->size()), ort);
}

void TestHauptfenster::beschriftungen_data() {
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

void TestHauptfenster::beschriftungen() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QCOMPARE(Text(name.toLatin1().constData()), text);
    // Arial 13 pixels for every control of the client area
    const QFont f = Kind(name.toLatin1().constData())->font();
    QCOMPARE(f.family(), QStringLiteral("Arial"));
    QCOMPARE(f.pixelSize(), 13);
}

void TestHauptfenster::zeilenwahl_data() {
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

void TestHauptfenster::zeilenwahl() {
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

void TestHauptfenster::andereSpalteUndBelegteZeile() {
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

void TestHauptfenster::textpositionen() {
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

void TestHauptfenster::farbenEinerSpalte() {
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

void TestHauptfenster::labelsNachWurf() {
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

void TestHauptfenster::wuerfelknoepfeDurchEinenZug() {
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

void TestHauptfenster::namensfelder() {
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

void TestHauptfenster::menue() {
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

void TestHauptfenster::menueOeffnetSeineFenster_data() {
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

void TestHauptfenster::menueOeffnetSeineFenster() {
    QFETCH(QString, eintrag);
    QFETCH(QString, fenster);
    auto* aktion = Knobix->findChild<QAction*>(eintrag);
    QVERIFY(aktion);
    bool modal = false;
    Schliesser s([&](QDialog* d) { modal = d->isModal(); }, QDialog::Rejected);
    aktion->trigger();
    QVERIFY(s.offen);
    QCOMPARE(QString::fromLatin1(s.offen->metaObject()->className()), fenster);
    QVERIFY(modal);
    QVERIFY(!s.offen->isVisible());
    QVERIFY(Knobix->isEnabled());
}

void TestHauptfenster::mitspieler() {
    NeuesSpielMit({QStringLiteral("Anna"), QStringLiteral("Bert")});
    Buchen(Slot::Chance);
    QCOMPARE(AktuellerSpieler, 2);

    // cancel: nothing changes
    {
        Schliesser s(nullptr, QDialog::Rejected);
        Knobix->Spielernamen1->trigger();
        QVERIFY(s.offen == Mitspieler);
    }
    QCOMPARE(AktuellerSpieler, 2);
    QCOMPARE(Knobix->Edit[2]->text(), QStringLiteral("Bert"));

    // OK: the names go into the fields (also a long one), the game goes on
    const QString lang(30, QLatin1Char('L'));
    {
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
    QCOMPARE(Knobix->Edit[3]->cursorPosition(), 0); // its beginning is shown
    QCOMPARE(AktuellerSpieler, 2);
    QCOMPARE(DurchgangZahl, 1);

    // OK with "Neues Spiel": a new game with the three names
    {
        Schliesser s([&](QDialog*) { NeuesSpielNachEingabe = true; }, QDialog::Accepted);
        Knobix->Spielernamen1->trigger();
    }
    QCOMPARE(AktuellerSpieler, 1);
    QVERIFY(SpielerAktiv[3]);
    QCOMPARE(LetzterSpieler, 3);
    QCOMPARE(Spielblock[1][Slot::Chance].Belegt, false);
}

void TestHauptfenster::gratulieren() {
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

void TestHauptfenster::fehlerImHandlerWirdGemeldet() {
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

void TestHauptfenster::beendenSchliesst() {
    QVERIFY(Knobix->isVisible());
    Knobix->Beenden->trigger();
    QVERIFY(!Knobix->isVisible());
}

QTEST_MAIN(TestHauptfenster)
#include "test_hauptfenster.moc"
