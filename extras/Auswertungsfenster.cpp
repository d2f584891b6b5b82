/*
 * Builds and refreshes the analysis window: a scrollable column with a hint, a review button, a
 * points chart, a chance-to-win chart or the text in its place, and one rich-text block per player
 * slot. Aktualisieren analyses the shown game against the table of optimal play, which is either
 * the copy held in fremd_ or the record. It fills the points chart and the blocks, then lets
 * AktualisierenSieg either start the chance computation or ask for its tables. Chances run on at
 * most one QThread at a time over a copied TSiegAuftrag, and siegStand_ is raised on every refresh
 * so that a result for an older state is dropped and computed again. Changes to the game are
 * merged by Vormerken into one queued refresh, and every table swap, like the destructor, first
 * waits for a running thread.
 */
#include "Auswertungsfenster.h"

#include "Auswertungsbild.h"
#include "Auswertungsmenue.h"
#include "Auswertungszahlen.h"
#include "Fensterlage.h"
#include "Partieakte.h"
#include "Spielmodell.h"
#include "Stil.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Escapes the UTF-8 text for the rich-text labels, so a name holding '<' or '&' is shown as text
// and not read as markup.
QString Html(const std::string& utf8) {
    return QString::fromStdString(utf8).toHtmlEscaped();
}

// Joins the dice values with single spaces; for example, {3, 5, 5} gives "3 5 5".
QString Wuerfeltext(const strategie::TWuerfelAugen& augen) {
    QStringList teile;
    for (int a : augen)
        teile << QString::number(a);
    return teile.join(QLatin1Char(' '));
}

// An amount in hundredths of a point, with two decimals.
QString Hundertstel(std::int64_t x) {
    // Dividing by 100 turns 1234 hundredths into 12.34, which is printed with two decimals.
    return Zahl(static_cast<double>(x) / 100, 2);
}

// What a decision cost in chance to win (a share; negative: it won more
// often than the best move by points), in points of percent with a sign.
QString Siegkosten(double kosten) {
    // The sign is flipped, so a cost of 0.05 becomes −5 points of percent and a decision that won
    // more often than the best move shows a positive number.
    return MitVorzeichen(-100 * kosten, 1) + QStringLiteral(" Prozentpunkte Siegchance");
}

// One entry of the list of costliest decisions: the turn, the throw, the dice and the move chosen,
// the better move only where the cost is visible, the cost in points, the cost in chance when
// `sieg` holds one, and the verdict when it is not Gut.
QString Entscheidungstext(const strategie::TEntscheidung& e, std::optional<double> sieg) {
    // the best move only where it is better by what the reader sees
    const QString besser = strategie::Sichtbar(e.Kosten)
                               ? QStringLiteral("; besser: ") + Html(strategie::WahlText(e.Beste))
                               : QString();
    // The two-argument and four-argument arg calls fill %1 to %6 in order: %4 is the escaped
    // chosen move, %5 is the "besser" part (possibly empty) and %6 is the cost in points.
    QString text = QStringLiteral("Durchgang %1, Wurf %2, W\u00fcrfel %3: %4%5; %6")
                       .arg(e.Durchgang)
                       .arg(e.Wurf)
                       .arg(Wuerfeltext(e.Augen), Html(strategie::WahlText(e.Gewaehlt)), besser,
                            Kosten(e.Kosten, strategie::Stellen));
    // `sieg` is empty when the chances are not computed yet or leave this decision out; the line
    // then ends with the cost in points alone.
    if (sieg)
        text += QStringLiteral(" Punkte, ") + Siegkosten(*sieg);
    if (e.Urteil != strategie::TUrteil::Gut)
        text += QStringLiteral(" (%1)").arg(QString::fromUtf8(strategie::UrteilText(e.Urteil)));
    return text;
}

// The lines of an analysed player's figures: the final total, the cost,
// the luck and the identity, whose printed numbers add up.
QStringList Zahlen(const strategie::TSpielerAuswertung& s,
                   const TAuswertungsfenster::TSiegZahlen* sieg) {
    // Each entry becomes one line; Block later joins them with <br>.
    QStringList zeilen;
    // The note appears only when moves were skipped, and the noun is chosen by count: 1 gives
    // "Zug", 2 gives "Zügen".
    if (s.Uebersprungen > 0)
        zeilen << QStringLiteral("Ausgewertet ab der Ausgangslage der Tabelle, nach %1 %2.")
                      .arg(s.Uebersprungen)
                      .arg(s.Uebersprungen == 1 ? QStringLiteral("Zug")
                                                : QStringLiteral("Z\u00fcgen"));
    // A finished game shows its total without decimals; a running game shows the expected total
    // with two.
    if (s.Fertig)
        zeilen << QStringLiteral("<b>Endstand: %1</b>").arg(Zahl(s.Endstand, 0));
    else
        zeilen << QStringLiteral("<b>Erwarteter Endstand: %1</b> (die Partie l\u00e4uft noch)")
                      .arg(Zahl(s.Endstand, 2));
    // Anzahl is indexed by the verdict's enum value.
    const auto anzahl = [&](strategie::TUrteil u) { return s.Anzahl[static_cast<std::size_t>(u)]; };
    // The identity's terms are in hundredths of a point, which is why they go through Hundertstel.
    const strategie::TGleichung g = strategie::Gleichung(s);
    zeilen << QStringLiteral("<b>Fehler:</b> %1 Punkte (ungenau %2, Fehler %3, grober Fehler %4)")
                  .arg(Hundertstel(g.Fehler))
                  .arg(anzahl(strategie::TUrteil::Ungenau))
                  .arg(anzahl(strategie::TUrteil::Fehler))
                  .arg(anzahl(strategie::TUrteil::Grob));
    zeilen << QStringLiteral("<b>Gl\u00fcck:</b> %1 Punkte")
                  .arg(MitVorzeichen(static_cast<double>(g.Glueck) / 100, 2));
    // The luck's sign becomes the operator and only its size is printed, so that a luck of −250
    // reads "− 2.50" and not "+ −2.50".
    const QString glueck = (g.Glueck < 0 ? QStringLiteral(" \u2212 ") : QStringLiteral(" + ")) +
                           Hundertstel(std::abs(g.Glueck));
    // %1, the start, appears twice: once in the formula and once on the right-hand side. For
    // example, with Start 20000, Glueck −250, Fehler 500 and Endstand 19250, the line reads 192.50
    // = 200.00 − 2.50 − 5.00.
    zeilen << QStringLiteral("Endstand = %1 + Gl\u00fcck \u2212 Fehler: %2 = %1%3 \u2212 %4")
                  .arg(Hundertstel(g.Start), Hundertstel(g.Endstand), glueck,
                       Hundertstel(g.Fehler));
    // The line needs the chances at both ends. The sum counts a decision without a chance cost as
    // 0, so costs of 0.02, none and −0.01 sum to 0.01 and print as −1.0.
    if (sieg && sieg->Anfang && sieg->Ende) {
        double summe = 0;
        for (const std::optional<double>& k : sieg->Kosten)
            summe += k.value_or(0);
        zeilen << QStringLiteral("<b>Siegchance:</b> %1 % zu Beginn, %2 % %3; seine "
                                 "Entscheidungen: %4 gegen den besten Zug nach Punkten")
                      .arg(Zahl(100 * *sieg->Anfang, 1), Zahl(100 * *sieg->Ende, 1),
                           s.Fertig ? QStringLiteral("am Ende") : QStringLiteral("jetzt"),
                           Siegkosten(summe));
    }
    return zeilen;
}

// The white block of player i's figures.
QLabel* Spielerblock(QWidget* eltern, int i) {
    // The object name counts from 1, so slot 0 is "AuswertungSpieler1".
    auto* block = new QLabel(eltern);
    block->setObjectName(QStringLiteral("AuswertungSpieler%1").arg(i + 1));
    block->setTextFormat(Qt::RichText);
    block->setWordWrap(true);
    // Links must be clickable for the costliest decisions to emit linkActivated.
    block->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    block->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Without autoFillBackground, the white Window colour of the palette would not be painted.
    block->setAutoFillBackground(true);
    QPalette p = block->palette();
    p.setColor(QPalette::Window, Qt::white);
    block->setPalette(p);
    block->setMargin(8);
    return block;
}

} // namespace

// The Qt::Window flag makes it a top-level window of its own, while `eltern` still owns and
// deletes it.
TAuswertungsfenster::TAuswertungsfenster(QWidget* eltern, const TPartieakte& akte,
                                         TSpielmodell& modell)
    : QWidget(eltern, Qt::Window), akte_(akte) {
    setObjectName(QStringLiteral("Auswertung"));
    setWindowTitle(QStringLiteral("Auswertung"));
    setFont(Arial(13));

    auto* rollbar = new QScrollArea(this);
    // With widgetResizable set, the content follows the width of the scroll area, so the
    // word-wrapped labels reflow.
    rollbar->setWidgetResizable(true);
    rollbar->setFrameShape(QFrame::NoFrame);
    auto* inhalt = new QWidget(rollbar);
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(12, 10, 12, 12);
    spalte->setSpacing(8);

    hinweis_ = new QLabel(inhalt);
    hinweis_->setObjectName(QStringLiteral("AuswertungHinweis"));
    hinweis_->setWordWrap(true);
    nachspielen_ = new QPushButton(QStringLiteral("Nachspielen"), inhalt);
    nachspielen_->setObjectName(QStringLiteral("AuswertungNachspielen"));
    nachspielen_->setToolTip(QStringLiteral("Die Partie Entscheidung f\u00fcr Entscheidung "
                                            "im Hauptfenster ansehen"));
    // The button opens the review at turn 0, throw 1.
    connect(nachspielen_, &QPushButton::clicked, this, [this] { emit Nachspielen(0, 1); });
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(hinweis_, 1);
    kopf->addWidget(nachspielen_, 0, Qt::AlignTop);
    spalte->addLayout(kopf);

    EinrichtenBilder(inhalt, *spalte);

    spielerTeil_ = new QWidget(inhalt);
    spielerListe_ = new QVBoxLayout(spielerTeil_);
    spielerListe_->setContentsMargins(0, 0, 0, 0);
    spielerListe_->setSpacing(10);
    // All SpielerZahl blocks are created once here; ZeigenBloecke hides and empties those beyond
    // the analysed players.
    for (int i = 0; i < SpielerZahl; ++i) {
        QLabel* block = Spielerblock(spielerTeil_, i);
        // a costly decision's link: "zug/wurf"
        connect(block, &QLabel::linkActivated, this, [this](const QString& ziel) {
            // Block writes each link as "zug/wurf", and any other shape is ignored. A part that
            // does not parse becomes 0.
            const QStringList teile = ziel.split(QLatin1Char('/'));
            if (teile.size() == 2)
                emit Nachspielen(teile[0].toULongLong(), teile[1].toInt());
        });
        spielerListe_->addWidget(block);
        bloecke_.push_back(block);
    }
    spalte->addWidget(spielerTeil_);
    // The stretch keeps the blocks at the top when the content is shorter than the window.
    spalte->addStretch(1);
    rollbar->setWidget(inhalt);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->addWidget(rollbar);
    // The size used before the first show; showEvent then centres the window and enlarges it once.
    resize(800, 760);

    // read once the game's operation is over (the record follows it too)
    connect(&modell, &TSpielmodell::Geaendert, this, &TAuswertungsfenster::Vormerken);
    // the tables go after the end of the program's loop: no computation reads them then
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &TAuswertungsfenster::WartenSiegchance);
}

// The charts: the expected final totals, and the chances to win or, while
// their tables are missing, what is said in their place.
void TAuswertungsfenster::EinrichtenBilder(QWidget* inhalt, QVBoxLayout& spalte) {
    // Both charts emit EntscheidungGeklickt, which is passed on unchanged as this window's
    // Nachspielen signal.
    bild_ = new TAuswertungsbild(inhalt);
    bild_->setMinimumHeight(300);
    connect(bild_, &TAuswertungsbild::EntscheidungGeklickt, this,
            &TAuswertungsfenster::Nachspielen);
    spalte.addWidget(bild_);
    siegbild_ = new TAuswertungsbild(inhalt, TAuswertungsbild::TArt::Siegchance);
    siegbild_->setMinimumHeight(300);
    siegbild_->setToolTip(QStringLiteral(
        "Die Siegchance jedes Spielers nach jeder Entscheidung: wie oft er gewinnt, wenn von da "
        "an alle optimal nach Punkten spielen.\nEndet die Partie mit einem Gleichstand von k "
        "Spielern, z\u00e4hlt sie f\u00fcr jeden von ihnen 1/k."));
    // Hidden until AktualisierenSieg finds two or more players and both tables.
    siegbild_->hide();
    connect(siegbild_, &TAuswertungsbild::EntscheidungGeklickt, this,
            &TAuswertungsfenster::Nachspielen);
    spalte.addWidget(siegbild_);
    siegHinweisFeld_ = new QLabel(inhalt);
    siegHinweisFeld_->setObjectName(QStringLiteral("AuswertungSiegHinweis"));
    siegHinweisFeld_->setWordWrap(true);
    // Also hidden at first; it is shown only while the tables for the chances are missing.
    siegHinweisFeld_->hide();
    spalte.addWidget(siegHinweisFeld_);
}

TAuswertungsfenster::~TAuswertungsfenster() {
    // Joins a running computation before the members go, because the thread reads the tables by
    // pointer and its finished connection captures this.
    WartenSiegchance();
}

void TAuswertungsfenster::SetzenTabelle(const strategie::TWertTabelle* tabelle) {
    // Only a different pointer waits, so setting the same table again does not block.
    if (tabelle != tabelle_)
        WartenSiegchance(); // it may read the table that goes
    tabelle_ = tabelle;
    // A hidden window is refreshed by showEvent instead.
    if (isVisible())
        Aktualisieren();
}

void TAuswertungsfenster::showEvent(QShowEvent* ereignis) {
    // Spontaneous show events come from the window system, such as restoring a minimised window.
    // Only the first show by the program places the window.
    if (!platziert_ && !ereignis->spontaneous()) {
        // the first time in the middle of the screen, as large as it allows
        platziert_ = true;
        ZentrierenGross(*this);
    }
    QWidget::showEvent(ereignis);
    // Every show analyses again, because a hidden window ignores changes of the game (see
    // Vormerken).
    Aktualisieren();
}

void TAuswertungsfenster::ZeigenPartie(const strategie::TPartie& partie, const QString& titel) {
    // The optional holds its own copy of the game, so the caller's game need not outlive the
    // window.
    fremd_ = partie;
    // Clears the chances of the previous game right away, before Aktualisieren computes new ones.
    siegbild_->SetzenSiegchance({}, {}); // not the chances of another game
    setWindowTitle(QStringLiteral("Auswertung – ") + titel);
    if (isVisible())
        Aktualisieren();
}

const strategie::TPartie& TAuswertungsfenster::GezeigtePartie() const {
    return fremd_ ? *fremd_ : akte_.Partie();
}

void TAuswertungsfenster::hideEvent(QHideEvent* ereignis) {
    // closed: the running game again
    if (!ereignis->spontaneous() && fremd_) {
        fremd_.reset();
        siegbild_->SetzenSiegchance({}, {});
        setWindowTitle(QStringLiteral("Auswertung"));
    }
    QWidget::hideEvent(ereignis);
}

void TAuswertungsfenster::Vormerken() {
    // Several Geaendert signals within one operation give one refresh. Nothing is queued while the
    // window is hidden or while it shows a game from the history, since that game does not change.
    if (vorgemerkt_ || !isVisible() || fremd_)
        return;
    vorgemerkt_ = true;
    // Queued, so the refresh runs once control is back in the event loop, after the record has
    // followed the same change.
    QMetaObject::invokeMethod(this, &TAuswertungsfenster::Aktualisieren, Qt::QueuedConnection);
}

QString TAuswertungsfenster::Hinweis() const {
    return hinweis_->text();
}

QString TAuswertungsfenster::Spielertext(std::size_t i) const {
    // An index out of range gives an empty string.
    return i < bloecke_.size() ? bloecke_[i]->text() : QString();
}

// Clearing the state first means that every early outcome leaves an empty, invalid analysis, which
// then empties the chart and hides the blocks.
void TAuswertungsfenster::Aktualisieren() {
    vorgemerkt_ = false;
    gueltig_ = false;
    auswertung_ = {};
    QString hinweis;
    const strategie::TPartie& partie = GezeigtePartie();
    if (!tabelle_) {
        hinweis = QStringLiteral("Die Strategietabelle wird noch geladen \u2026 Sobald sie da ist, "
                                 "erscheint hier die Auswertung.");
    } else if ((!fremd_ && !akte_.Intakt()) || partie.Spieler.empty()) {
        hinweis = QStringLiteral("Von dieser Partie gibt es keine vollst\u00e4ndige Aufzeichnung.");
    } else {
        // A failing analysis shows the exception's message in the hint, and gueltig_ stays false.
        try {
            auswertung_ = strategie::AuswertenPartie(partie, *tabelle_);
            gueltig_ = true;
        } catch (const std::exception& e) {
            hinweis = QStringLiteral("Die Partie l\u00e4sst sich nicht auswerten: %1")
                          .arg(QString::fromUtf8(e.what()));
        }
    }
    // On success, these hints replace the empty one; a game with no moves yet comes first.
    if (gueltig_ && partie.Zuege.empty())
        hinweis = QStringLiteral("In dieser Partie ist noch nicht gew\u00fcrfelt worden.");
    else if (gueltig_)
        hinweis = strategie::Beendet(partie)
                      ? QStringLiteral("Die Partie ist zu Ende.")
                      : QStringLiteral("Die Partie l\u00e4uft noch: ausgewertet ist, was bisher "
                                       "geschehen ist.");
    hinweis_->setText(hinweis);
    // Reviewing needs at least one move and a game from the history or an intact record.
    nachspielen_->setEnabled((fremd_ || akte_.Intakt()) && !partie.Zuege.empty());
    bild_->Setzen(auswertung_);
    // Raising siegStand_ marks any running computation as out of date. Resetting siegverlauf_
    // makes the blocks leave out chance figures until new ones arrive.
    ++siegStand_;
    siegverlauf_.reset();
    ZeigenBloecke();
    AktualisierenSieg();
}

void TAuswertungsfenster::ZeigenBloecke() {
    // Without a finished chance computation, every block gets a nullptr and shows points only.
    const std::vector<TSiegZahlen> sieg =
        siegverlauf_ ? Siegzahlen(auswertung_, *siegverlauf_) : std::vector<TSiegZahlen>{};
    for (std::size_t i = 0; i < bloecke_.size(); ++i) {
        // Slots beyond the analysed players are hidden and emptied, so an earlier game's text does
        // not remain.
        const bool da = i < auswertung_.Spieler.size();
        bloecke_[i]->setVisible(da);
        bloecke_[i]->setText(
            da ? Block(auswertung_.Spieler[i], i, i < sieg.size() ? &sieg[i] : nullptr)
               : QString());
    }
}

std::vector<TAuswertungsfenster::TSiegZahlen>
TAuswertungsfenster::Siegzahlen(const strategie::TAuswertung& auswertung,
                                const strategie::TSiegverlauf& verlauf) {
    // Each Kosten vector has one empty entry per decision of the player. Anfang and Ende are taken
    // only when their vectors have exactly one value per player.
    const std::size_t n = auswertung.Spieler.size();
    std::vector<TSiegZahlen> z(n);
    for (std::size_t i = 0; i < n; ++i) {
        z[i].Kosten.resize(auswertung.Spieler[i].Entscheidungen.size());
        if (verlauf.Anfang.size() == n)
            z[i].Anfang = verlauf.Anfang[i];
        if (verlauf.Ende.size() == n)
            z[i].Ende = verlauf.Ende[i];
    }
    // Steps naming a player or decision out of range are dropped, and decisions with no step stay
    // empty. For example, the step {Spieler 1, Entscheidung 4, Kosten 0.02} fills z[1].Kosten[4].
    for (const strategie::TSiegSchritt& x : verlauf.Schritte)
        if (x.Spieler < n && x.Entscheidung < z[x.Spieler].Kosten.size())
            z[x.Spieler].Kosten[x.Entscheidung] = x.Kosten;
    return z;
}

QString TAuswertungsfenster::SiegHinweis() const {
    return siegHinweisFeld_->text();
}

void TAuswertungsfenster::SetzenStreuung(const strategie::TStreuung* streuung) {
    if (streuung != streuung_)
        WartenSiegchance(); // it may read the tables that go
    streuung_ = streuung;
    if (isVisible())
        Aktualisieren();
}

void TAuswertungsfenster::SetzenSiegHinweis(const QString& text) {
    // The text is kept even while the tables are there, so AktualisierenSieg can show it again.
    // The field changes only while the spread is missing, and an empty text gives the default
    // wording.
    siegHinweis_ = text;
    if (!streuung_)
        siegHinweisFeld_->setText(
            text.isEmpty() ? QStringLiteral("Die Siegchancen erscheinen hier, sobald ihre Tabelle "
                                            "da ist.")
                           : text);
}

void TAuswertungsfenster::AktualisierenSieg() {
    // Chances need a valid analysis of two or more players, and both the table of optimal play and
    // the spread.
    const bool mehrere = gueltig_ && GezeigtePartie().Spieler.size() >= 2;
    const bool tabellen = tabelle_ && streuung_;
    siegbild_->setVisible(mehrere && tabellen);
    siegHinweisFeld_->setVisible(mehrere && !tabellen);
    // Stays true until SiegchanceFertig accepts a result for the current state; SiegRechnet
    // reports it.
    siegGewuenscht_ = mehrere && tabellen;
    if (siegGewuenscht_) {
        siegbild_->SetzenLeertext(QStringLiteral("Die Siegchancen werden berechnet \u2026"));
        StartenSiegchance();
    } else if (mehrere) {
        SetzenSiegHinweis(siegHinweis_);
        SiegtabellenBrauchen();
    }
}

// What the computation beside the GUI thread reads and gives: copies of the
// game and its analysis as they were when it began.
struct TAuswertungsfenster::TSiegAuftrag {
    strategie::TPartie partie;
    strategie::TAuswertung auswertung;
    const strategie::TWertTabelle* werte;
    const strategie::TStreuung* streuung;
    std::uint64_t stand;
    std::optional<strategie::TSiegverlauf> verlauf;
};

// One computation at a time; a state that comes meanwhile waits for its end.
void TAuswertungsfenster::StartenSiegchance() {
    // While a thread runs, the request stays pending in siegGewuenscht_; SiegchanceFertig starts
    // it again when the state has moved on.
    if (siegFaden_ || !siegGewuenscht_)
        return;
    // The task is shared by the thread's lambda, the finished connection and siegAuftrag_, so it
    // lives until the last of them lets go.
    auto auftrag = std::make_shared<TSiegAuftrag>(
        TSiegAuftrag{GezeigtePartie(), auswertung_, tabelle_, streuung_, siegStand_, {}});
    siegFaden_.reset(QThread::create([auftrag] {
        try {
            // An exception leaves `verlauf` empty, and SiegchanceFertig then shows the text saying
            // the chances could not be computed.
            auftrag->verlauf = strategie::VerfolgenSiegchance(
                auftrag->partie, auftrag->auswertung, {*auftrag->werte, *auftrag->streuung});
        } catch (const std::exception&) {
            // no chances (memory): the chart says so
        }
    }));
    siegAuftrag_ = auftrag;
    // delivered on the GUI thread
    connect(siegFaden_.get(), &QThread::finished, this,
            [this, auftrag] { SiegchanceFertig(auftrag); });
    siegFaden_->start(QThread::LowPriority);
}

void TAuswertungsfenster::SiegchanceFertig(const std::shared_ptr<TSiegAuftrag>& auftrag) {
    // WartenSiegchance clears siegAuftrag_, so a finished signal that arrives after a wait for a
    // table swap or the destructor is ignored.
    if (auftrag != siegAuftrag_)
        return; // waited for already
    // The thread has ended; waiting joins it and frees siegFaden_, so StartenSiegchance can start
    // the next one.
    WartenSiegchance();
    // For example, if the task began at stand 7 and two refreshes raised siegStand_ to 9, the
    // result is discarded and state 9 is computed.
    if (auftrag->stand != siegStand_) {
        StartenSiegchance(); // the game has changed: as it stands now
        return;
    }
    // The current state has its answer, even if the computation failed.
    siegGewuenscht_ = false;
    siegverlauf_ = std::move(auftrag->verlauf);
    if (siegverlauf_)
        siegbild_->SetzenSiegchance(auswertung_, *siegverlauf_);
    else
        siegbild_->SetzenLeertext(
            QStringLiteral("Die Siegchancen lie\u00dfen sich nicht berechnen."));
    // The blocks are redrawn, now with the chance figures from Siegzahlen.
    ZeigenBloecke();
}

void TAuswertungsfenster::WartenSiegchance() {
    if (!siegFaden_)
        return;
    // Blocks the GUI thread until the computation ends.
    siegFaden_->wait();
    siegFaden_.reset();
    siegAuftrag_.reset();
}

QString TAuswertungsfenster::Block(const strategie::TSpielerAuswertung& s, std::size_t i,
                                   const TSiegZahlen* sieg) {
    // The square takes the chart's colour for slot i, so each block matches its curve.
    QString h = QStringLiteral("<p style=\"margin:0\"><span style=\"color:%1\">\u25a0</span> "
                               "<b>%2</b> (%3)</p>")
                    .arg(TAuswertungsbild::Farbe(i).name(), Html(s.Spieler.Name),
                         Html(strategie::ArtName(s.Spieler.Art)));
    // A player not analysed gets only his heading and this explanation.
    if (!s.Ausgewertet)
        return h + QStringLiteral("<p>Nicht ausgewertet: die Strategietabelle gilt nur f\u00fcr "
                                  "Lagen, in denen mindestens die Zeilen ihrer Ausgangslage "
                                  "gebucht sind, und so weit ist dieser Spieler nicht "
                                  "gekommen.</p>");
    h += QStringLiteral("<p style=\"margin:4px 0 0 0\">") +
         Zahlen(s, sieg).join(QStringLiteral("<br>")) + QStringLiteral("</p>");
    // No costly decisions: the closing sentence names the threshold zero, printed with
    // strategie::Stellen decimals.
    if (s.Teuerste.empty())
        return h + QStringLiteral("<p style=\"margin:4px 0 0 0\">Keine Entscheidung hat mehr als "
                                  "%1 Punkte gekostet.</p>")
                       .arg(Zahl(0, strategie::Stellen));
    h += QStringLiteral("<p style=\"margin:4px 0 0 0\">Die teuersten Entscheidungen:</p><ol "
                        "style=\"margin:0\">");
    // each a link to its decision in the review
    for (std::size_t k : s.Teuerste) {
        const strategie::TEntscheidung& e = s.Entscheidungen[k];
        h +=
            QStringLiteral("<li><a href=\"%1/%2\">").arg(e.Zug).arg(e.Wurf) +
            Entscheidungstext(e, sieg && k < sieg->Kosten.size() ? sieg->Kosten[k] : std::nullopt) +
            QStringLiteral("</a></li>");
    }
    return h + QStringLiteral("</ol>");
}
