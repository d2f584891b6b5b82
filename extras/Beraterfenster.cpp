#include "Beraterfenster.h"

#include "Auswertungszahlen.h"
#include "Beraterwuerfel.h"
#include "Fensterlage.h"
#include "Stil.h"
#include "Unit2.h"
#include "Wuerfelmengen.h"
#include "Zeichensatz.h"
#include "spiel.h"
#include "zeilen.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor Markiert(0xCC, 0xE0, 0xFF); // the row of the player's choice
const QColor Blau(0x00, 0x00, 0xC0);     // its text, as the score pad shows a chosen row
const QColor Blass(0x60, 0x60, 0x60);    // notes

const QString SchluesselOffen = QStringLiteral("Berater/offen");
const QString SchluesselOrt = QStringLiteral("Berater/ort");

constexpr int Luecke = 6; // between the main window's frame and the coach's

QLabel* Beschriftung(QWidget* eltern, const QString& text = {},
                     Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text, eltern);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(ausrichtung);
    return l;
}

void Faerben(QWidget* w, const QColor& farbe, QPalette::ColorRole rolle) {
    QPalette p = w->palette();
    p.setColor(rolle, farbe);
    w->setPalette(p);
}

QString ZeilenText(int slot) {
    return ZuQString(Zeilen[slot].Name);
}

strategie::TWuerfelAugen AugenAus(const TStellung& s) {
    return s.WuerfelAugen();
}

strategie::TWuerfelMarken MarkenAus(const TStellung& s) {
    return s.WuerfelMarken();
}

// Marks the row as the player's choice, or not.
void Hervorheben(QWidget* zeile, bool ja) {
    Faerben(zeile, Markiert, QPalette::Window);
    zeile->setAutoFillBackground(ja);
    for (QLabel* l : zeile->findChildren<QLabel*>()) {
        Faerben(l, ja ? Blau : QColor(Qt::black), QPalette::WindowText);
        QFont f = l->font();
        f.setBold(ja);
        l->setFont(f);
    }
}

} // namespace

TBeraterfenster::TBeraterfenster(TKnobix& hauptfenster, TArtFrage art, QSettings* einstellungen)
    : QWidget(&hauptfenster, Qt::Tool), haupt_(hauptfenster), art_(std::move(art)),
      einstellungen_(einstellungen) {
    setObjectName(QStringLiteral("Berater"));
    setWindowTitle(QStringLiteral("Berater"));
    // it stands beside the game and never takes the keyboard from it
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(Arial(12));
    SetzenKnopfflaeche(*this);

    const QFontMetrics fm(font());
    const int spalteWert = std::max(fm.horizontalAdvance(QStringLiteral("888,8")),
                                    fm.horizontalAdvance(QStringLiteral("erwartet"))) +
                           6;
    const int spalteKosten = std::max(fm.horizontalAdvance(QStringLiteral("\u2212888,8")),
                                      fm.horizontalAdvance(QStringLiteral("Kosten"))) +
                             4;
    const int spalteName = fm.horizontalAdvance(ZeilenText(Slot::Strasse3)) + 6;
    const int spaltePunkte = fm.horizontalAdvance(QStringLiteral("Pkt.")) + 4;
    const int breite =
        std::max(TBeraterwuerfel().sizeHint().width() + spalteWert + spalteKosten + 12,
                 spalteName + spaltePunkte + spalteWert + spalteKosten + 4);
    auto wahlzeile = [&](QWidget* eltern) {
        TWahlzeile z;
        z.zeile = new QWidget(eltern);
        z.zeile->setProperty("Zeile", true);
        auto* reihe = new QHBoxLayout(z.zeile);
        reihe->setContentsMargins(2, 1, 2, 1);
        reihe->setSpacing(4);
        z.wuerfel = new TBeraterwuerfel(z.zeile);
        z.erwartet = Beschriftung(z.zeile, {}, Qt::AlignRight | Qt::AlignVCenter);
        z.kosten = Beschriftung(z.zeile, {}, Qt::AlignRight | Qt::AlignVCenter);
        z.erwartet->setFixedWidth(spalteWert);
        z.kosten->setFixedWidth(spalteKosten);
        reihe->addWidget(z.wuerfel);
        reihe->addStretch(1);
        reihe->addWidget(z.erwartet);
        reihe->addWidget(z.kosten);
        z.zeile->setFixedWidth(breite);
        return z;
    };
    auto buchungszeile = [&](QWidget* eltern) {
        TBuchungszeile z;
        z.zeile = new QWidget(eltern);
        z.zeile->setProperty("Zeile", true);
        auto* reihe = new QHBoxLayout(z.zeile);
        reihe->setContentsMargins(2, 0, 2, 0);
        reihe->setSpacing(0);
        z.name = Beschriftung(z.zeile);
        z.punkte = Beschriftung(z.zeile, {}, Qt::AlignRight | Qt::AlignVCenter);
        z.erwartet = Beschriftung(z.zeile, {}, Qt::AlignRight | Qt::AlignVCenter);
        z.kosten = Beschriftung(z.zeile, {}, Qt::AlignRight | Qt::AlignVCenter);
        z.punkte->setFixedWidth(spaltePunkte);
        z.erwartet->setFixedWidth(spalteWert);
        z.kosten->setFixedWidth(spalteKosten);
        reihe->addWidget(z.name, 1);
        reihe->addWidget(z.punkte);
        reihe->addWidget(z.erwartet);
        reihe->addWidget(z.kosten);
        z.zeile->setFixedWidth(breite);
        return z;
    };
    auto titel = [&](QWidget* eltern, const QString& text) {
        QLabel* l = Beschriftung(eltern, text);
        l->setFont(Arial(12, true));
        l->setFixedWidth(breite);
        return l;
    };
    auto notiz = [&](QWidget* eltern) {
        QLabel* l = Beschriftung(eltern);
        l->setWordWrap(true);
        l->setFixedWidth(breite);
        return l;
    };

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(8, 6, 8, 8);
    spalte->setSpacing(3);
    spalte->setSizeConstraint(QLayout::SetFixedSize);

    kopf_ = titel(this, {});
    kopf_->setObjectName(QStringLiteral("BeraterKopf"));
    jetzt_ = Beschriftung(this);
    jetzt_->setObjectName(QStringLiteral("BeraterJetzt"));
    jetzt_->setFont(Arial(14, true));
    hinweis_ = notiz(this);
    hinweis_->setObjectName(QStringLiteral("BeraterHinweis"));
    spalte->addWidget(kopf_);
    spalte->addWidget(jetzt_);
    spalte->addWidget(hinweis_);

    behaltenTeil_ = new QWidget(this);
    auto* behalten = new QVBoxLayout(behaltenTeil_);
    behalten->setContentsMargins(0, 6, 0, 0);
    behalten->setSpacing(0);
    behalten->addWidget(
        titel(behaltenTeil_, QStringLiteral("Behalten (farbig), neu werfen (grau):")));
    buchenBesser_ = notiz(behaltenTeil_);
    buchenBesser_->setObjectName(QStringLiteral("BeraterBuchenBesser"));
    behalten->addWidget(buchenBesser_);
    for (TWahlzeile& z : behalten_) {
        z = wahlzeile(behaltenTeil_);
        behalten->addWidget(z.zeile);
    }
    behalten->addSpacing(6);
    markierungTitel_ = titel(behaltenTeil_, QStringLiteral("Markierung jetzt:"));
    behalten->addWidget(markierungTitel_);
    markierung_ = wahlzeile(behaltenTeil_);
    markierung_.zeile->setObjectName(QStringLiteral("BeraterMarkierung"));
    behalten->addWidget(markierung_.zeile);
    keineMarkierung_ = notiz(behaltenTeil_);
    keineMarkierung_->setText(QStringLiteral("Kein W\u00fcrfel markiert: so bleibt nur, eine "
                                             "Zeile zu buchen."));
    behalten->addWidget(keineMarkierung_);
    spalte->addWidget(behaltenTeil_);

    zeilenTeil_ = new QWidget(this);
    auto* zeilen = new QVBoxLayout(zeilenTeil_);
    zeilen->setContentsMargins(0, 6, 0, 0);
    zeilen->setSpacing(0);
    zeilen->addWidget(titel(zeilenTeil_, QStringLiteral("Jetzt buchen:")));
    TBuchungszeile kopfzeile = buchungszeile(zeilenTeil_);
    kopfzeile.name->setText(QStringLiteral("Zeile"));
    kopfzeile.punkte->setText(QStringLiteral("Pkt."));
    kopfzeile.erwartet->setText(QStringLiteral("erwartet"));
    kopfzeile.kosten->setText(QStringLiteral("Kosten"));
    for (QLabel* l : kopfzeile.zeile->findChildren<QLabel*>())
        Faerben(l, Blass, QPalette::WindowText);
    zeilen->addWidget(kopfzeile.zeile);
    for (int i = 0; i < strategie::ZeilenZahl; ++i) {
        zeilen_.push_back(buchungszeile(zeilenTeil_));
        zeilen->addWidget(zeilen_.back().zeile);
    }
    spalte->addWidget(zeilenTeil_);

    spalte->addSpacing(6);
    fuss_ = notiz(this);
    fuss_->setObjectName(QStringLiteral("BeraterFuss"));
    fuss_->setText(QStringLiteral("Wer den Berater w\u00e4hrend seines Zuges offen hat, kommt in "
                                  "dieser Partie nicht in die Bestenliste."));
    Faerben(fuss_, Blass, QPalette::WindowText);
    spalte->addWidget(fuss_);

    // the game has changed: read it once the operation has ended
    connect(&haupt_, &TKnobix::Angezeigt, this, &TBeraterfenster::Vormerken);
    Zeigen();
}

void TBeraterfenster::SetzenTabelle(const strategie::TWertTabelle* tabelle) {
    tabelle_ = tabelle;
    Aktualisieren();
}

bool TBeraterfenster::WarOffen() const {
    return einstellungen_ && einstellungen_->value(SchluesselOffen, false).toBool();
}

void TBeraterfenster::MerkenOffen(bool offen) {
    if (einstellungen_)
        einstellungen_->setValue(SchluesselOffen, offen);
    emit Offen(offen);
}

QPoint TBeraterfenster::PlatzDaneben(const QRect& haupt, QSize groesse, const QRect& flaeche) {
    const int rechts = haupt.right() + 1 + Luecke;
    const int links = haupt.left() - Luecke - groesse.width();
    int x = rechts;
    if (rechts + groesse.width() - 1 > flaeche.right()) {
        if (links >= flaeche.left())
            x = links;
        else if (flaeche.right() - haupt.right() < haupt.left() - flaeche.left())
            x = flaeche.left();
        else
            x = flaeche.right() + 1 - groesse.width();
    }
    const int y = std::clamp(haupt.top(), flaeche.top(),
                             std::max(flaeche.top(), flaeche.bottom() + 1 - groesse.height()));
    return {std::max(x, flaeche.left()), y};
}

void TBeraterfenster::Oeffnen() {
    if (!platziert_) {
        platziert_ = true;
        adjustSize();
        // the frame the window manager puts around the main window; the
        // coach gets the same (its own is known once it is shown)
        const QMargins rahmen = RahmenDesFensters(haupt_).value_or(QMargins());
        const QRect hauptRahmen = haupt_.geometry().marginsAdded(rahmen);
        const QSize groesse = size().grownBy(rahmen);
        QScreen* schirm = haupt_.screen() ? haupt_.screen() : QGuiApplication::primaryScreen();
        const QRect flaeche = schirm ? schirm->availableGeometry() : QRect(0, 0, 1280, 1024);
        QPoint ort = PlatzDaneben(hauptRahmen, groesse, flaeche);
        if (einstellungen_ && einstellungen_->contains(SchluesselOrt)) {
            // where it stood last time, if a screen still shows it
            const QPoint frueher = einstellungen_->value(SchluesselOrt).toPoint();
            for (QScreen* s : QGuiApplication::screens())
                if (s->availableGeometry().contains(QRect(frueher, groesse))) {
                    ort = frueher;
                    break;
                }
        }
        PlatzierenRahmen(*this, ort);
    }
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
    Aktualisieren();
}

void TBeraterfenster::moveEvent(QMoveEvent* ereignis) {
    QWidget::moveEvent(ereignis);
    // the frame's corner, once the window manager has framed the window
    // (before that pos() is the client area's, which would put the window
    // lower by its title bar at the next start)
    if (isVisible() && einstellungen_ && frameGeometry() != geometry())
        einstellungen_->setValue(SchluesselOrt, pos());
}

bool TBeraterfenster::Ausgeschlossen(int spieler) const {
    return spieler >= 1 && spieler <= SpielerZahl && AktuelleStellung().Partie == partie_ &&
           gesehen_[static_cast<std::size_t>(spieler)];
}

void TBeraterfenster::Vormerken() {
    if (vorgemerkt_)
        return;
    vorgemerkt_ = true;
    QMetaObject::invokeMethod(this, &TBeraterfenster::Aktualisieren, Qt::QueuedConnection);
}

void TBeraterfenster::Aktualisieren() {
    vorgemerkt_ = false;
    const TStellung s = AktuelleStellung();
    if (s.Partie != partie_) {
        partie_ = s.Partie;
        gesehen_ = {};
    }
    if (!isVisible())
        return;
    if (s.ImZug && s.Spieler >= 1 && s.Spieler <= SpielerZahl &&
        (!art_ || art_(s.Spieler) == strategie::TSpielerArt::Mensch))
        gesehen_[static_cast<std::size_t>(s.Spieler)] = true;
    if (gezeigt_ && s == stellung_ && tabelle_ == gezeigteTabelle_)
        return;
    stellung_ = s;
    gezeigteTabelle_ = tabelle_;
    beratung_ = tabelle_ ? strategie::Beraten(*tabelle_, s) : strategie::TBeratung{};
    Zeigen();
}

void TBeraterfenster::Zeigen() {
    gezeigt_ = true;
    const TStellung& s = stellung_;
    const strategie::TBeratung& b = beratung_;
    const bool imZug = s.ImZug && s.Spieler >= 1 && s.Spieler <= SpielerZahl;

    QString kopf = QStringLiteral("Keine Partie im Gange");
    QStringList hinweis;
    if (imZug) {
        const strategie::TSpielerArt art = art_ ? art_(s.Spieler) : strategie::TSpielerArt::Mensch;
        const QString zug =
            QStringLiteral(" \u2013 Durchgang %1, Wurf %2").arg(s.Durchgang).arg(s.Wurf);
        const QFontMetrics fm(kopf_->font());
        const QString name = fm.elidedText(ZuQString(SpielerNamen[s.Spieler]), Qt::ElideRight,
                                           kopf_->width() - fm.horizontalAdvance(zug));
        kopf = name + zug;
        if (art != strategie::TSpielerArt::Mensch)
            hinweis << QStringLiteral("Ein %1 spielt. So sieht die Tabelle seine Lage:")
                           .arg(QString::fromStdString(strategie::ArtName(art)));
    }
    if (imZug && !tabelle_)
        hinweis << QStringLiteral("Die Strategietabelle wird noch geladen \u2026");
    else if (imZug && !b.Gueltig)
        hinweis << QStringLiteral("Diese Lage kennt die Strategietabelle nicht.");
    kopf_->setText(kopf);
    hinweis_->setText(hinweis.join(QLatin1Char('\n')));
    hinweis_->setVisible(!hinweis.isEmpty());

    jetzt_->setVisible(b.Gueltig);
    if (b.Gueltig)
        jetzt_->setText(QStringLiteral("Jetzt: %1 Punkte erwartet").arg(Zahl(b.Jetzt, 1)));
    ZeigenBehalten();
    ZeigenZeilen();
}

void TBeraterfenster::ZeigenBehalten() {
    const TStellung& s = stellung_;
    const strategie::TBeratung& b = beratung_;
    const bool zeigen = b.Gueltig && (b.Wurf == 1 || b.Wurf == 2) && !b.Behalten.empty();
    behaltenTeil_->setVisible(zeigen);
    if (!zeigen)
        return;
    const strategie::TWuerfelAugen augen = AugenAus(s);
    const strategie::TWuerfelMarken marken = MarkenAus(s);

    if (b.BuchenBesser && !b.Zeilen.empty()) {
        const strategie::TZeilenWahl& z = b.Zeilen.front();
        buchenBesser_->setText(
            QStringLiteral("Am besten jetzt \u201e%1\u201c buchen (%2 Punkte): %3 erwartet.")
                .arg(ZeilenText(z.Slot))
                .arg(z.Punkte)
                .arg(Zahl(z.Erwartet, 1)));
    }
    buchenBesser_->setVisible(b.BuchenBesser && !b.Zeilen.empty());

    const int eigene = b.MarkierungGueltig ? strategie::BehalteneMenge(augen, marken) : -1;
    for (std::size_t i = 0; i < behalten_.size(); ++i) {
        const TWahlzeile& z = behalten_[i];
        z.zeile->setVisible(i < b.Behalten.size());
        if (i >= b.Behalten.size())
            continue;
        const strategie::TBehaltenWahl& w = b.Behalten[i];
        z.wuerfel->Setzen(augen, w.Werfen);
        z.erwartet->setText(Zahl(w.Erwartet, 1));
        z.kosten->setText(Kosten(b.Jetzt - w.Erwartet, 1));
        Hervorheben(z.zeile, w.Menge == eigene);
    }

    markierungTitel_->setVisible(true);
    markierung_.zeile->setVisible(b.MarkierungGueltig);
    keineMarkierung_->setVisible(!b.MarkierungGueltig);
    if (b.MarkierungGueltig) {
        markierung_.wuerfel->Setzen(augen, marken);
        markierung_.erwartet->setText(Zahl(b.Markierung, 1));
        markierung_.kosten->setText(Kosten(b.MarkierungKosten, 1));
    }
}

void TBeraterfenster::ZeigenZeilen() {
    const strategie::TBeratung& b = beratung_;
    const bool zeigen =
        b.Gueltig && !b.Zeilen.empty() && (b.Wurf == strategie::WuerfeJeZug || b.GewaehlteZeile);
    zeilenTeil_->setVisible(zeigen);
    if (!zeigen)
        return;
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        const TBuchungszeile& z = zeilen_[i];
        z.zeile->setVisible(i < b.Zeilen.size());
        if (i >= b.Zeilen.size())
            continue;
        const strategie::TZeilenWahl& w = b.Zeilen[i];
        z.name->setText(ZeilenText(w.Slot));
        z.punkte->setText(QString::number(w.Punkte));
        z.erwartet->setText(Zahl(w.Erwartet, 1));
        z.kosten->setText(Kosten(b.Jetzt - w.Erwartet, 1));
        Hervorheben(z.zeile, w.Slot == b.GewaehlteZeile);
    }
}

QString TBeraterfenster::Klartext() const {
    // a row's labels on one line, separated by " | "
    QStringList zeilen;
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!w->isVisibleTo(this))
            continue;
        if (w->property("Zeile").toBool()) {
            QStringList teile;
            for (QLabel* l : w->findChildren<QLabel*>())
                teile << l->text();
            zeilen << teile.join(QStringLiteral(" | "));
        } else if (auto* l = qobject_cast<QLabel*>(w);
                   l && !l->parentWidget()->property("Zeile").toBool() && !l->text().isEmpty()) {
            zeilen << l->text();
        }
    }
    return zeilen.join(QLatin1Char('\n'));
}
