/*
 * Shows the high-score table in a fixed-size dialog. Four column-header buttons re-sort the shared
 * Highscoreliste and redraw it into the list image below them. Each header runs two sorts, its own
 * key last; the Platz and Punkte headers both end sorted by points. Showing the dialog sorts by
 * points and draws; hiding it hands control back through FreigebenHauptfenster(true).
 */
#include "Unit3.h"

#include "Fensterlage.h"
#include "Formulare.h"
#include "HiScore.h"
#include "Listenbild.h"
#include "Stil.h"
#include "Text.h"
#include "Zeichensatz.h"

#include <QFont>
#include <QHideEvent>
#include <QPalette>
#include <QShowEvent>
#include <QToolButton>

#include <string>

namespace {

// Makes one header button on the top row, 24 pixels high, at x with the given width. It takes no
// keyboard focus, so a click leaves the focus where it was.
QToolButton* Spaltenkopf(QWidget* eltern, const char* name, const QString& text, int x,
                         int breite) {
    auto* knopf = new QToolButton(eltern);
    knopf->setObjectName(QString::fromLatin1(name));
    knopf->setText(text);
    knopf->setGeometry(x, 0, breite, 24);
    knopf->setFont(Arial(13));
    knopf->setFocusPolicy(Qt::NoFocus);
    return knopf;
}

} // namespace

THiScoreListe::THiScoreListe(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("HiScoreListe"));
    setWindowTitle(QStringLiteral("HiScoreListe"));
    SetzenKnopfflaeche(*this);
    setFixedSize(392, 573);
    // Like a form's position, this is the outer corner of the window, frame
    // included; without a frame the client area starts there.
    PlatzierenRahmen(*this, QPoint(419, 131));
    // Without a cancel button Escape does not close the window.
    IgnorierenEscape(*this);

    // The four headers sit side by side from x 0 to 392, each one pixel after the one before,
    // matching the dialog's fixed width.
    SpeedButton4 = Spaltenkopf(this, "SpeedButton4", QStringLiteral("Platz"), 0, 59);
    SpeedButton1 = Spaltenkopf(this, "SpeedButton1", QStringLiteral("Name"), 60, 110);
    SpeedButton2 = Spaltenkopf(this, "SpeedButton2", QStringLiteral("Datum"), 171, 110);
    SpeedButton3 = Spaltenkopf(this, "SpeedButton3", QStringLiteral("Punkte"), 282, 110);
    connect(SpeedButton4, &QToolButton::clicked, this, &THiScoreListe::SpeedButton4Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &THiScoreListe::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &THiScoreListe::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &THiScoreListe::SpeedButton3Click);

    Listenfeld = new TListenbild(this);
    Listenfeld->setObjectName(QStringLiteral("Listenfeld"));
    Listenfeld->setGeometry(2, 25, 392, 549);
}

// Wraps the list image in a canvas so the same drawing code serves any TZeichenflaeche.
void THiScoreListe::ZeichnenListe(TListenbild* Bild) {
    TBildLeinwand leinwand(*Bild);
    ZeichnenListe(leinwand);
}

void THiScoreListe::ZeichnenListe(TZeichenflaeche& Leinwand) {
    // The whole canvas is filled white first, which wipes the rows of the previous order before
    // the new one is written.
    Leinwand.SetzenPinsel(Qt::white);
    Leinwand.SetzenStift(Qt::white, 1);
    Leinwand.SetzenSchrift(QStringLiteral("Arial"), 11);
    Leinwand.Rechteck(0, 0, Leinwand.Breite(), Leinwand.Hoehe());
    // Entries are numbered from 1 to HighscorePlaetze. Each row lies 22 pixels below the one
    // before, starting at y 2; entry 3, for example, is drawn at y 46.
    for (int k = 1; k <= HighscorePlaetze; ++k) {
        const THighscoreEintrag& eintrag = Highscoreliste[k];
        const int y = 22 * (k - 1) + 2;
        // Place and points are passed with widths 2 and 3; the columns start at x 20, 68, 195 and
        // 325.
        Leinwand.SchreibenText(20, y, ZuQString(Rechtsbuendig(eintrag.Platz, 2)));
        Leinwand.SchreibenText(68, y, ZuQString(eintrag.Name));
        Leinwand.SchreibenText(195, y, ZuQString(eintrag.Datum));
        Leinwand.SchreibenText(325, y, ZuQString(Rechtsbuendig(eintrag.Punkte, 3)));
    }
}

void THiScoreListe::FormShow() {
    // Every non-spontaneous showing re-sorts by points, so the table opens ordered by score
    // whatever header was clicked before.
    SortierenPunkte(1, HighscorePlaetze);
    ZeichnenListe(Listenfeld);
}

void THiScoreListe::FormClose() {
    FreigebenHauptfenster(true);
}

// The name sort runs first and the points sort last, so the final order is by points.
void THiScoreListe::SpeedButton4Click() {
    SortierenName(1, HighscorePlaetze);
    SortierenPunkte(1, HighscorePlaetze);
    ZeichnenListe(Listenfeld);
}

// Points first, then name, so the final order is by name.
void THiScoreListe::SpeedButton1Click() {
    SortierenPunkte(1, HighscorePlaetze);
    SortierenName(1, HighscorePlaetze);
    ZeichnenListe(Listenfeld);
}

// Points first, then date, so the final order is by date.
void THiScoreListe::SpeedButton2Click() {
    SortierenPunkte(1, HighscorePlaetze);
    SortierenDatum(1, HighscorePlaetze);
    ZeichnenListe(Listenfeld);
}

void THiScoreListe::SpeedButton3Click() {
    SortierenName(1, HighscorePlaetze);
    SortierenPunkte(1, HighscorePlaetze);
    ZeichnenListe(Listenfeld);
}

void THiScoreListe::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the window's own showing counts, not the system restoring it.
    if (!event->spontaneous())
        FormShow();
}

void THiScoreListe::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Every way of closing ends here (close command, Escape, done()).
    if (!event->spontaneous())
        FormClose();
}
