// What the tests of the main window share: the window created once over a
// high score list with one result, and helpers that drive it through its
// widgets (presses on the score images, typing, modal windows) and measure
// what it draws.
#pragma once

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

inline QStringList Fehler; // what MeldenFehler was asked to show
inline void FehlerMerken(const QString& text) {
    Fehler << text;
}

inline QWidget* Kind(const char* name) {
    auto* w = Knobix->findChild<QWidget*>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

inline QString Text(const char* name) {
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
inline void NeuesSpielMit(const QStringList& namen) {
    for (int n = 1; n <= 4; ++n)
        Knobix->Edit[n]->setText(n <= namen.size() ? namen[n - 1] : QString());
    QTest::mouseClick(Knobix->SpeedButton1, Qt::LeftButton);
    QCOMPARE(DurchgangZahl, 1);
}

// A press on a score image at line y of player p's column.
inline void Druecken(int p, bool oben, int y, Qt::MouseButton taste = Qt::LeftButton) {
    TPunktbild* bild = oben ? Knobix->O_Sp[p] : Knobix->U_Sp[p];
    QTest::mousePress(bild, taste, {}, QPoint(40, y));
    QTest::mouseRelease(bild, taste, {}, QPoint(40, y));
}

// Types a text character by character, also characters beyond ASCII.
inline void Tippen(QWidget* feld, const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, feld, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// y of a line inside the row of a bookable slot.
inline int ZeileY(int slot) {
    return IstOben(slot) ? 20 * (slot - 1) + 5 : 20 * (slot - 9) + 5;
}

// Books `slot` for the current player and passes the turn.
inline void Buchen(int slot) {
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
inline Band Auswerten(const QImage& bild, int oben, int hoehe) {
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
inline double Saettigung(QWidget* knopf) {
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
inline int DunkelsteSchrift(QWidget* knopf) {
    const QImage bild = knopf->grab().toImage();
    int dunkelste = 255;
    for (int y = 4; y < bild.height() - 4; ++y)
        for (int x = 4; x < bild.width() - 4; ++x)
            dunkelste = std::min(dunkelste, qGray(bild.pixel(x, y)));
    return dunkelste;
}

// initTestCase of every main window test: errors of handlers recorded, a
// fixed seed, the windows created; the main window not yet shown.
inline void ErzeugenHauptfenster() {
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

// For the tests that do not look at the start: the main window shown (which
// starts the first game) without the info box.
inline void ZeigenHauptfenster() {
    InfoBeimStart = false;
    Knobix->show();
    QVERIFY(QTest::qWaitForWindowExposed(Knobix));
}

// init of every main window test.
inline void VorJedemTest() {
    Fehler.clear();
    if (Knobix->isVisible())
        InfoBeimStart = false; // only the first test waits for the info box
}
