/*
 * The coach window. The constructor measures column widths from the font, builds five stacked
 * parts (head, chances to win, dice to keep, rows to book, footer) in a fixed-size layout and
 * connects to the model's Geaendert signal. Each report runs Verfolgen, then Aktualisieren, then
 * Erneuern, which recomputes the advice through Raten and RatenSieg only when something feeding it
 * changed; Zeigen then writes it into the widgets and hides the rows it does not need. The
 * settings keep whether the window is open and the corner of its frame, and the first opening in a
 * run places it once.
 */
#include "Beraterfenster.h"

#include "Auswertungsmenue.h"
#include "Beraterwuerfel.h"
#include "Fensterlage.h"
#include "Spieltisch.h"
#include "Stil.h"
#include "Zeichensatz.h"
#include "zeilen.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor Markiert(0xCC, 0xE0, 0xFF); // the row of the player's choice
const QColor Blau(0x00, 0x00, 0xC0);     // its text, as the score pad shows a chosen row
const QColor Blass(0x60, 0x60, 0x60);    // notes
const QColor Gruen(0x00, 0x66, 0x00);    // the move for the best chance to win

// Settings keys: whether the coach was open at the end, and the top-left corner of its frame.
const QString SchluesselOffen = QStringLiteral("Berater/offen");
const QString SchluesselOrt = QStringLiteral("Berater/ort");

// Plain text, so names typed by players are never read as rich text.
QLabel* Beschriftung(QWidget* eltern, const QString& text = {},
                     Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text, eltern);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(ausrichtung);
    return l;
}

// Right-aligned at a fixed width, so the numbers of all rows stand in one column.
QLabel* Zahlenfeld(QWidget* eltern, int breite) {
    QLabel* l = Beschriftung(eltern, {}, Qt::AlignRight | Qt::AlignVCenter);
    l->setFixedWidth(breite);
    return l;
}

void Faerben(QWidget* w, const QColor& farbe, QPalette::ColorRole rolle) {
    QPalette p = w->palette();
    p.setColor(rolle, farbe);
    w->setPalette(p);
}

// Marks the row as the player's choice, or not.
void Hervorheben(QWidget* zeile, bool ja) {
    // The colour is set either way; autoFillBackground alone decides whether it is painted, so
    // unmarking needs no colour reset.
    Faerben(zeile, Markiert, QPalette::Window);
    zeile->setAutoFillBackground(ja);
    // findChildren searches recursively and covers every label of the row; the painted dice are no
    // labels and keep their look.
    for (QLabel* l : zeile->findChildren<QLabel*>()) {
        Faerben(l, ja ? Blau : QColor(Qt::black), QPalette::WindowText);
        QFont f = l->font();
        f.setBold(ja);
        l->setFont(f);
    }
}

QVBoxLayout* Teilspalte(QWidget* teil) {
    auto* spalte = new QVBoxLayout(teil);
    // The top margin of 6 separates the parts, and a spacing of 0 lets the marked backgrounds of
    // neighbouring rows touch.
    spalte->setContentsMargins(0, 6, 0, 0);
    spalte->setSpacing(0);
    return spalte;
}

} // namespace

TBeraterfenster::TBeraterfenster(TSpielmodell& modell, TSpieltisch& tisch, QSettings* einstellungen)
    : QWidget(&tisch.Fenster(), Qt::Tool), modell_(&modell), tisch_(tisch),
      einstellungen_(einstellungen), meldung_(modell.Stand()) {
    setObjectName(QStringLiteral("Berater"));
    setWindowTitle(QStringLiteral("Berater"));
    // it stands beside the game and never takes the keyboard from it
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(Arial(12));
    SetzenKnopfflaeche(*this);

    const QFontMetrics fm(font());
    // The number column is as wide as the wider of a sample value and its header word, plus
    // padding.
    spalten_.wert = std::max(fm.horizontalAdvance(QStringLiteral("888,8")),
                             fm.horizontalAdvance(QStringLiteral("erwartet"))) +
                    6;
    spalten_.kosten = std::max(fm.horizontalAdvance(QStringLiteral("\u2212888,8")),
                               fm.horizontalAdvance(QStringLiteral("Kosten"))) +
                      4;
    // The name column is measured on the name of the row Slot::Strasse3.
    spalten_.name = fm.horizontalAdvance(ZuQString(Zeilen[Slot::Strasse3].Name)) + 6;
    spalten_.punkte = fm.horizontalAdvance(QStringLiteral("Pkt.")) + 4;
    // the widest chance, in the bold of the player on turn
    QFont fett = font();
    fett.setBold(true);
    spalten_.chance =
        QFontMetrics(fett).horizontalAdvance(QStringLiteral("Siegchance: \u00fcber 99\u00a0%")) + 4;
    // The common row width is the wider of the two row kinds: a keep row (dice and two numbers,
    // plus 12 for its side margins and gaps) and a booking row (four columns, plus 4 for margins,
    // with a spacing of 0).
    spalten_.breite =
        std::max(TBeraterwuerfel().sizeHint().width() + spalten_.wert + spalten_.kosten + 12,
                 spalten_.name + spalten_.punkte + spalten_.wert + spalten_.kosten + 4);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(8, 6, 8, 8);
    spalte->setSpacing(3);
    // The window takes its layout's size, so it shrinks and grows as parts are hidden or shown.
    spalte->setSizeConstraint(QLayout::SetFixedSize);
    AufbauenKopf(*spalte);
    AufbauenSieg(*spalte);
    AufbauenBehalten(*spalte);
    AufbauenZeilen(*spalte);
    AufbauenFuss(*spalte);

    connect(&modell, &TSpielmodell::Geaendert, this, &TBeraterfenster::Verfolgen);
    // Sets the parts' texts and visibility from rat_ as it stands before any advice exists.
    Zeigen();
}

// --- the widgets ---

// A row of the coach's table: a widget `zeile` with its horizontal layout.
static QHBoxLayout* Zeilenreihe(QWidget* eltern, QWidget*& zeile, int rand, int abstand) {
    // The caller gets the row widget through `zeile`; the returned layout is the row's own.
    zeile = new QWidget(eltern);
    zeile->setProperty("Zeile", true);
    auto* reihe = new QHBoxLayout(zeile);
    reihe->setContentsMargins(2, rand, 2, rand);
    reihe->setSpacing(abstand);
    return reihe;
}

TBeraterfenster::TWahlzeile TBeraterfenster::Wahlzeile(QWidget* eltern) const {
    TWahlzeile z;
    QHBoxLayout* reihe = Zeilenreihe(eltern, z.zeile, 1, 4);
    z.wuerfel = new TBeraterwuerfel(z.zeile);
    z.erwartet = Zahlenfeld(z.zeile, spalten_.wert);
    z.kosten = Zahlenfeld(z.zeile, spalten_.kosten);
    reihe->addWidget(z.wuerfel);
    reihe->addStretch(1);
    reihe->addWidget(z.erwartet);
    reihe->addWidget(z.kosten);
    // Every row and title gets the same fixed width, so the columns of all parts line up.
    z.zeile->setFixedWidth(spalten_.breite);
    return z;
}

TBeraterfenster::TBuchungszeile TBeraterfenster::Buchungszeile(QWidget* eltern) const {
    TBuchungszeile z;
    QHBoxLayout* reihe = Zeilenreihe(eltern, z.zeile, 0, 0);
    z.name = Beschriftung(z.zeile);
    z.punkte = Zahlenfeld(z.zeile, spalten_.punkte);
    z.erwartet = Zahlenfeld(z.zeile, spalten_.wert);
    z.kosten = Zahlenfeld(z.zeile, spalten_.kosten);
    reihe->addWidget(z.name, 1);
    reihe->addWidget(z.punkte);
    reihe->addWidget(z.erwartet);
    reihe->addWidget(z.kosten);
    z.zeile->setFixedWidth(spalten_.breite);
    return z;
}

QLabel* TBeraterfenster::Titel(QWidget* eltern, const QString& text) const {
    QLabel* l = Beschriftung(eltern, text);
    l->setFont(Arial(12, true));
    l->setFixedWidth(spalten_.breite);
    return l;
}

QLabel* TBeraterfenster::Notiz(QWidget* eltern) const {
    QLabel* l = Beschriftung(eltern);
    l->setWordWrap(true);
    l->setFixedWidth(spalten_.breite);
    return l;
}

void TBeraterfenster::AufbauenKopf(QVBoxLayout& spalte) {
    // The head's text is set in Zeigen: the name, elided to make room for the move.
    kopf_ = Titel(this, {});
    kopf_->setObjectName(QStringLiteral("BeraterKopf"));
    jetzt_ = Beschriftung(this);
    jetzt_->setObjectName(QStringLiteral("BeraterJetzt"));
    jetzt_->setFont(Arial(14, true));
    hinweis_ = Notiz(this);
    hinweis_->setObjectName(QStringLiteral("BeraterHinweis"));
    spalte.addWidget(kopf_);
    spalte.addWidget(jetzt_);
    spalte.addWidget(hinweis_);
}

// Each player's chance to win, a row each; the note in their place; the
// move for the best chance when it is not the move for the most points.
void TBeraterfenster::AufbauenSieg(QVBoxLayout& spalte) {
    siegTeil_ = new QWidget(this);
    siegTeil_->setObjectName(QStringLiteral("BeraterSieg"));
    QVBoxLayout* sieg = Teilspalte(siegTeil_);
    for (TSiegzeile& z : siegZeilen_) {
        QHBoxLayout* reihe = Zeilenreihe(siegTeil_, z.zeile, 0, 4);
        z.name = Beschriftung(z.zeile);
        z.chance = Zahlenfeld(z.zeile, spalten_.chance);
        reihe->addWidget(z.name, 1);
        reihe->addWidget(z.chance);
        z.zeile->setFixedWidth(spalten_.breite);
        sieg->addWidget(z.zeile);
    }
    siegNotiz_ = Notiz(siegTeil_);
    siegNotiz_->setObjectName(QStringLiteral("BeraterSiegHinweis"));
    Faerben(siegNotiz_, Blass, QPalette::WindowText);
    sieg->addWidget(siegNotiz_);
    siegVergleich_ = Notiz(siegTeil_);
    siegVergleich_->setObjectName(QStringLiteral("BeraterSiegVergleich"));
    Faerben(siegVergleich_, Gruen, QPalette::WindowText);
    sieg->addSpacing(2);
    sieg->addWidget(siegVergleich_);
    spalte.addWidget(siegTeil_);
}

void TBeraterfenster::AufbauenBehalten(QVBoxLayout& spalte) {
    behaltenTeil_ = new QWidget(this);
    QVBoxLayout* behalten = Teilspalte(behaltenTeil_);
    behalten->addWidget(
        Titel(behaltenTeil_, QStringLiteral("Behalten (farbig), neu werfen (grau):")));
    // Shown above the keep rows only when the advice says booking now is better.
    buchenBesser_ = Notiz(behaltenTeil_);
    buchenBesser_->setObjectName(QStringLiteral("BeraterBuchenBesser"));
    behalten->addWidget(buchenBesser_);
    // A fixed number of keep rows; ZeigenBehalten fills as many as the advice lists and hides the
    // rest.
    for (TWahlzeile& z : behalten_) {
        z = Wahlzeile(behaltenTeil_);
        behalten->addWidget(z.zeile);
    }
    behalten->addSpacing(6);
    markierungTitel_ = Titel(behaltenTeil_, QStringLiteral("Markierung jetzt:"));
    behalten->addWidget(markierungTitel_);
    markierung_ = Wahlzeile(behaltenTeil_);
    markierung_.zeile->setObjectName(QStringLiteral("BeraterMarkierung"));
    behalten->addWidget(markierung_.zeile);
    keineMarkierung_ = Notiz(behaltenTeil_);
    keineMarkierung_->setText(QStringLiteral("Kein W\u00fcrfel markiert: so bleibt nur, eine "
                                             "Zeile zu buchen."));
    behalten->addWidget(keineMarkierung_);
    spalte.addWidget(behaltenTeil_);
}

void TBeraterfenster::AufbauenZeilen(QVBoxLayout& spalte) {
    zeilenTeil_ = new QWidget(this);
    QVBoxLayout* zeilen = Teilspalte(zeilenTeil_);
    zeilen->addWidget(Titel(zeilenTeil_, QStringLiteral("Jetzt buchen:")));
    // Built like the data rows so its headers stand over their columns; it is not kept in zeilen_
    // and never changes.
    TBuchungszeile kopfzeile = Buchungszeile(zeilenTeil_);
    kopfzeile.name->setText(QStringLiteral("Zeile"));
    kopfzeile.punkte->setText(QStringLiteral("Pkt."));
    kopfzeile.erwartet->setText(QStringLiteral("erwartet"));
    kopfzeile.kosten->setText(QStringLiteral("Kosten"));
    for (QLabel* l : kopfzeile.zeile->findChildren<QLabel*>())
        Faerben(l, Blass, QPalette::WindowText);
    zeilen->addWidget(kopfzeile.zeile);
    // One booking row per row of the score pad; ZeigenZeilen fills the first rat_.Zeilen.size() of
    // them.
    for (int i = 0; i < strategie::ZeilenZahl; ++i) {
        zeilen_.push_back(Buchungszeile(zeilenTeil_));
        zeilen->addWidget(zeilen_.back().zeile);
    }
    spalte.addWidget(zeilenTeil_);
}

void TBeraterfenster::AufbauenFuss(QVBoxLayout& spalte) {
    spalte.addSpacing(6);
    fuss_ = Notiz(this);
    fuss_->setObjectName(QStringLiteral("BeraterFuss"));
    fuss_->setText(QStringLiteral("Wer den Berater w\u00e4hrend seines Zuges offen hat, kommt in "
                                  "dieser Partie nicht in die Bestenliste."));
    Faerben(fuss_, Blass, QPalette::WindowText);
    spalte.addWidget(fuss_);
}

// --- open, closed, its place ---

void TBeraterfenster::SetzenTabelle(const strategie::TWertTabelle* tabelle) {
    tabelle_ = tabelle;
    Aktualisieren();
}

bool TBeraterfenster::WarOffen() const {
    // Without settings the window counts as closed at the start.
    return einstellungen_ && einstellungen_->value(SchluesselOffen, false).toBool();
}

void TBeraterfenster::MerkenOffen(bool offen) {
    if (einstellungen_)
        einstellungen_->setValue(SchluesselOffen, offen);
    // Emitted even without settings, so the menu's check mark still follows.
    emit Offen(offen);
}

// Where it stands when first opened: where it stood last time, if a screen
// still shows it, else beside the main window.
QPoint TBeraterfenster::Platz() {
    // Sizes the window to its current content, so size() is the client size before the frame is
    // added.
    adjustSize();
    // the frame the window manager puts around the main window; the coach
    // gets the same (its own is known once it is shown)
    QWidget& haupt = tisch_.Fenster();
    // With the main window's frame unknown, no frame is added.
    const QMargins rahmen = RahmenDesFensters(haupt).value_or(QMargins());
    const QSize groesse = size().grownBy(rahmen);
    if (einstellungen_ && einstellungen_->contains(SchluesselOrt)) {
        const QRect frueher(einstellungen_->value(SchluesselOrt).toPoint(), groesse);
        // A remembered place is used only if its whole frame lies within one screen's available
        // area and does not cover the main window's bars.
        for (QScreen* s : QGuiApplication::screens())
            if (s->availableGeometry().contains(frueher) && !UeberMenue(frueher))
                return frueher.topLeft();
    }
    QScreen* schirm = haupt.screen() ? haupt.screen() : QGuiApplication::primaryScreen();
    // Without any screen a fixed area of 1280 by 1024 stands in.
    const QRect flaeche = schirm ? schirm->availableGeometry() : QRect(0, 0, 1280, 1024);
    return PlatzDaneben(haupt.geometry().marginsAdded(rahmen), groesse, flaeche,
                        tisch_.Bedienfeld());
}

// Whether a frame `rahmen` covers the main window's title bar or menu bar.
bool TBeraterfenster::UeberMenue(const QRect& rahmen) const {
    QWidget& haupt = tisch_.Fenster();
    // A hidden main window has no bars to cover.
    if (!haupt.isVisible())
        return false;
    const QRect aussen = haupt.frameGeometry();
    // Without a visible menu bar the strip runs down to the top of the client area, which is the
    // title bar; with one, to the menu bar's bottom in global coordinates.
    int unten = haupt.geometry().top();
    if (const auto* leiste = haupt.findChild<QMenuBar*>(); leiste && leiste->isVisible())
        unten = leiste->mapToGlobal(QPoint(0, leiste->height())).y();
    // QRect from two corners includes both, so unten - 1 ends the strip on the bar's last row:
    // frame top 0 and a menu bar ending at 50 give rows 0 to 49.
    return rahmen.intersects(QRect(aussen.topLeft(), QPoint(aussen.right(), unten - 1)));
}

void TBeraterfenster::Oeffnen() {
    // The advice is shown before the window, so that its size stands when
    // the window manager takes it: the toolkit may learn a passing place
    // meanwhile (the screen's corner, under openbox), and a resize then
    // moved the window there for good.
    if (!isVisible())
        Erneuern();
    // Placed only at the first opening in a run; later openings keep the place where the window
    // was hidden.
    if (!platziert_) {
        platziert_ = true;
        PlatzierenRahmen(*this, Platz());
    }
    // show() on a visible window sends no showEvent, so the refresh is made here; a hidden window
    // is refreshed by showEvent.
    if (isVisible())
        Aktualisieren();
    show();
    MerkenOffen(true);
}

void TBeraterfenster::Schliessen() {
    hide();
    MerkenOffen(false);
}

void TBeraterfenster::closeEvent(QCloseEvent* ereignis) {
    QWidget::closeEvent(ereignis);
    // closed by the player (its title bar); when the program ends, the
    // toolkit closes every window too, and then it stays open for the next
    // start
    if (ereignis->spontaneous())
        MerkenOffen(false);
}

void TBeraterfenster::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    // The QPointer is null once the model is destroyed, so nothing is reported to a deleted model.
    if (modell_)
        modell_->SetzenBeraterOffen(true);
    // Allows the tables to be asked for once more in this showing.
    gefragtFuer_.reset();
    Aktualisieren();
}

void TBeraterfenster::hideEvent(QHideEvent* ereignis) {
    QWidget::hideEvent(ereignis);
    if (modell_)
        modell_->SetzenBeraterOffen(false);
}

void TBeraterfenster::moveEvent(QMoveEvent* ereignis) {
    QWidget::moveEvent(ereignis);
    // the frame's corner, once the window manager has framed the window
    // (before that pos() is the client area's, which would put the window
    // lower by its title bar at the next start)
    if (isVisible() && einstellungen_ && frameGeometry() != geometry() &&
        !UeberMenue(frameGeometry()))
        einstellungen_->setValue(SchluesselOrt, pos());
}

// --- what it shows ---

void TBeraterfenster::Verfolgen(const TSpielmeldung& meldung) {
    // Stored even while the window is hidden, so opening it shows the latest state.
    meldung_ = meldung;
    Aktualisieren();
}

void TBeraterfenster::Aktualisieren() {
    // Nothing is computed while hidden; showEvent refreshes when the window appears.
    if (!isVisible())
        return;
    // the tables of the chance to win are asked for once a game of several
    // players is shown: when the window opens or a game begins (not again
    // at every change, after the player has stopped their computation)
    if (SpielendeZahl(meldung_) >= 2 && (!tabelle_ || !streuung_) &&
        gefragtFuer_ != meldung_.Stellung.Partie) {
        // Asks once per game: further changes in the same game leave gefragtFuer_ equal, and a new
        // game changes Partie and asks again.
        gefragtFuer_ = meldung_.Stellung.Partie;
        SiegtabellenBrauchen();
    }
    Erneuern();
}

// The advice for the game as reported last, in the widgets (unless they
// show it already).
void TBeraterfenster::Erneuern() {
    const TStellung& s = meldung_.Stellung;
    // The index is checked before it is used on meldung_.Spieler below.
    const bool imZug = s.ImZug && s.Spieler >= 1 && s.Spieler <= SpielerZahl;
    // Everything that feeds the advice is compared; the player's name counts only while someone is
    // on turn, so renaming that player redraws the head.
    const bool gleich = gezeigt_ && s == rat_.Stellung && tabelle_ == gezeigteTabelle_ &&
                        streuung_ == gezeigteStreuung_ && siegHinweis_ == gezeigterSiegHinweis_ &&
                        (!imZug || ZuQString(meldung_.Spieler[s.Spieler].Name) == rat_.Name);
    if (gleich)
        return;
    // Records what this advice was computed from, for the comparison above at the next call.
    gezeigteTabelle_ = tabelle_;
    gezeigteStreuung_ = streuung_;
    gezeigterSiegHinweis_ = siegHinweis_;
    rat_ = Raten(meldung_, tabelle_);
    if (tabelle_ && streuung_) {
        // The chances are computed only when both tables exist; with nullptr RatenSieg receives
        // siegHinweis_ to show in their place.
        const strategie::TSiegTabellen tabellen{*tabelle_, *streuung_};
        RatenSieg(rat_, meldung_, &tabellen, siegBerater_, siegHinweis_);
    } else {
        RatenSieg(rat_, meldung_, nullptr, siegBerater_, siegHinweis_);
    }
    Zeigen();
}

void TBeraterfenster::Zeigen() {
    gezeigt_ = true;
    QString kopf = rat_.Name;
    // Only the name is shortened, so name and move fit kopf_'s width; with a width of 200 and a
    // move of 60 px, the name keeps up to 140 px.
    if (!rat_.Zug.isEmpty()) {
        const QFontMetrics fm(kopf_->font());
        kopf = fm.elidedText(rat_.Name, Qt::ElideRight,
                             kopf_->width() - fm.horizontalAdvance(rat_.Zug)) +
               rat_.Zug;
    }
    kopf_->setText(kopf);
    hinweis_->setText(rat_.Hinweise.join(QLatin1Char('\n')));
    hinweis_->setVisible(!rat_.Hinweise.isEmpty());
    jetzt_->setVisible(rat_.Jetzt.has_value());
    if (rat_.Jetzt)
        jetzt_->setText(*rat_.Jetzt);
    ZeigenSieg();
    ZeigenBehalten();
    ZeigenZeilen();
}

void TBeraterfenster::ZeigenSieg() {
    siegTeil_->setVisible(rat_.SiegZeigen);
    if (!rat_.SiegZeigen)
        return;
    // There are SpielerZahl chance rows; those beyond the listed chances are hidden.
    for (std::size_t i = 0; i < siegZeilen_.size(); ++i) {
        const TSiegzeile& z = siegZeilen_[i];
        z.zeile->setVisible(i < rat_.Siegchancen.size());
        if (i >= rat_.Siegchancen.size())
            continue;
        const TRatSieg& c = rat_.Siegchancen[i];
        const QFontMetrics fm(z.name->font());
        z.name->setText(
            fm.elidedText(c.Name, Qt::ElideRight, spalten_.breite - spalten_.chance - 10));
        z.chance->setText(c.Chance);
        // The tooltip gives the full name even when the label is elided.
        z.zeile->setToolTip(c.Name + QLatin1Char('\n') + c.Erklaerung); // the name in full
        for (QLabel* l : {z.name, z.chance}) {
            QFont f = l->font();
            // The player on turn is bold; the chance column was measured in bold so their text
            // fits.
            f.setBold(c.AmZug);
            l->setFont(f);
        }
    }
    siegNotiz_->setText(rat_.SiegHinweis);
    siegNotiz_->setVisible(!rat_.SiegHinweis.isEmpty());
    siegVergleich_->setText(rat_.SiegVergleich.value_or(QString()));
    siegVergleich_->setVisible(rat_.SiegVergleich.has_value());
}

void TBeraterfenster::ZeigenBehalten() {
    behaltenTeil_->setVisible(rat_.BehaltenZeigen);
    if (!rat_.BehaltenZeigen)
        return;
    // Text is set only when the advice has one; otherwise the label is hidden below.
    if (rat_.BuchenBesser)
        buchenBesser_->setText(*rat_.BuchenBesser);
    buchenBesser_->setVisible(rat_.BuchenBesser.has_value());
    const auto zeigen = [](const TWahlzeile& z, const TRatWahl& w) {
        z.wuerfel->Setzen(w.Augen, w.Werfen);
        z.erwartet->setText(w.Erwartet);
        z.kosten->setText(w.Kosten);
    };
    for (std::size_t i = 0; i < behalten_.size(); ++i) {
        behalten_[i].zeile->setVisible(i < rat_.Behalten.size());
        if (i >= rat_.Behalten.size())
            continue;
        zeigen(behalten_[i], rat_.Behalten[i]);
        Hervorheben(behalten_[i].zeile, rat_.Behalten[i].Hervorgehoben);
    }
    // Below the title stands either the marked dice or the note that nothing is marked, never
    // both.
    markierungTitel_->setVisible(true);
    markierung_.zeile->setVisible(rat_.Markierung.has_value());
    keineMarkierung_->setVisible(!rat_.Markierung);
    if (rat_.Markierung)
        zeigen(markierung_, *rat_.Markierung);
}

void TBeraterfenster::ZeigenZeilen() {
    zeilenTeil_->setVisible(rat_.ZeilenZeigen);
    if (!rat_.ZeilenZeigen)
        return;
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        const TBuchungszeile& z = zeilen_[i];
        z.zeile->setVisible(i < rat_.Zeilen.size());
        if (i >= rat_.Zeilen.size())
            continue;
        const TRatBuchung& w = rat_.Zeilen[i];
        z.name->setText(w.Name);
        z.punkte->setText(w.Punkte);
        z.erwartet->setText(w.Erwartet);
        z.kosten->setText(w.Kosten);
        Hervorheben(z.zeile, w.Hervorgehoben);
    }
}

void TBeraterfenster::SetzenStreuung(const strategie::TStreuung* streuung) {
    // Like the other setters, refreshes at once; a hidden window picks the change up when shown.
    streuung_ = streuung;
    Aktualisieren();
}

void TBeraterfenster::SetzenSiegHinweis(const QString& text) {
    siegHinweis_ = text;
    Aktualisieren();
}
