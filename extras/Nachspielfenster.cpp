/*
 * A tool window beside the main window that steps through the decisions Nachspielen yields. Each
 * step's picture goes to the main window through ZeigenBild, while a header and the coach's view
 * appear as rich text in two labels. Oeffnen replays the record, picks a step, installs an
 * application-wide key filter and disables two game entries of the extras menu; Schliessen undoes
 * all three. The analysis of the whole record is made lazily on the first Zeigen after a record or
 * table is set, and the coach's view reads from it and from Beraten on the step's position.
 */
#include "Nachspielfenster.h"

#include "Auswertungszahlen.h"
#include "Beratung.h"
#include "Extras.h"
#include "Fensterlage.h"
#include "Spieltisch.h"
#include "Stil.h"
#include "Zeichensatz.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Player names come as UTF-8 and are escaped, so a name holding "<" or "&" cannot break the rich
// text of the labels.
QString Html(const std::string& utf8) {
    return QString::fromStdString(utf8).toHtmlEscaped();
}

// The moves shown at most before the one the player made.
constexpr std::size_t Erste = 8;

QPushButton* Knopf(QWidget* eltern, const char* name, const QString& text, const QString& tipp) {
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QLatin1String(name));
    k->setToolTip(tipp);
    k->setAutoDefault(false);
    return k;
}

// Two choices match when both book the same row, or both keep dice with the same Menge; the
// expected values are not compared.
bool Gleich(const strategie::TWahl& a, const strategie::TWahl& b) {
    return a.Buchen == b.Buchen && (a.Buchen ? a.Slot == b.Slot : a.Menge == b.Menge);
}

// The moves after a throw, best first: the best keeps the coach names and
// every free row.
std::vector<strategie::TWahl> Zuege(const strategie::TBeratung& b) {
    std::vector<strategie::TWahl> wahl;
    for (const strategie::TBehaltenWahl& k : b.Behalten) {
        strategie::TWahl w;
        w.Werfen = k.Werfen;
        w.Menge = k.Menge;
        w.Erwartet = k.Erwartet;
        wahl.push_back(w);
    }
    for (const strategie::TZeilenWahl& z : b.Zeilen) {
        strategie::TWahl w;
        w.Buchen = true;
        w.Slot = z.Slot;
        w.Punkte = z.Punkte;
        w.Erwartet = z.Erwartet;
        wahl.push_back(w);
    }
    std::stable_sort(wahl.begin(), wahl.end(),
                     [](const auto& x, const auto& y) { return x.Erwartet > y.Erwartet; });
    return wahl;
}

} // namespace

// A Qt::Tool child of the main window, so it stays with the main window rather than becoming a
// separate top-level window.
TNachspielfenster::TNachspielfenster(TSpieltisch& tisch)
    : QWidget(&tisch.Fenster(), Qt::Tool), tisch_(tisch) {
    setObjectName(QStringLiteral("Nachspielen"));
    setWindowTitle(QStringLiteral("Nachspielen"));
    setFont(Arial(13));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(10, 8, 10, 10);
    spalte->setSpacing(8);

    auto* leiste = new QHBoxLayout;
    leiste->setSpacing(4);
    anfang_ = Knopf(this, "NachspielenAnfang", QStringLiteral("\u00ab Anfang"),
                    QStringLiteral("Zur ersten Entscheidung (Pos1)"));
    zurueck_ = Knopf(this, "NachspielenZurueck", QStringLiteral("\u2039 Zur\u00fcck"),
                     QStringLiteral("Eine Entscheidung zur\u00fcck (\u2190)"));
    vor_ = Knopf(this, "NachspielenVor", QStringLiteral("Vor \u203a"),
                 QStringLiteral("Eine Entscheidung weiter (\u2192)"));
    ende_ = Knopf(this, "NachspielenEnde", QStringLiteral("Ende \u00bb"),
                  QStringLiteral("Zur letzten Entscheidung (Ende)"));
    auto* schliessen = Knopf(this, "NachspielenSchliessen", QStringLiteral("Schlie\u00dfen"),
                             QStringLiteral("Zur\u00fcck zum Spiel (Esc)"));
    for (QPushButton* k : {anfang_, zurueck_, vor_, ende_})
        leiste->addWidget(k);
    leiste->addStretch(1);
    leiste->addWidget(schliessen);
    connect(anfang_, &QPushButton::clicked, this, &TNachspielfenster::Anfang);
    connect(zurueck_, &QPushButton::clicked, this, [this] { Gehen(-1); });
    connect(vor_, &QPushButton::clicked, this, [this] { Gehen(+1); });
    connect(ende_, &QPushButton::clicked, this, &TNachspielfenster::Ende);
    connect(schliessen, &QPushButton::clicked, this, &TNachspielfenster::Schliessen);
    spalte->addLayout(leiste);

    kopf_ = new QLabel(this);
    kopf_->setObjectName(QStringLiteral("NachspielenKopf"));
    kopf_->setTextFormat(Qt::RichText);
    kopf_->setWordWrap(true);
    spalte->addWidget(kopf_);
    sicht_ = new QLabel(this);
    sicht_->setObjectName(QStringLiteral("NachspielenSicht"));
    sicht_->setTextFormat(Qt::RichText);
    sicht_->setWordWrap(true);
    sicht_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sicht_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    sicht_->setAutoFillBackground(true);
    sicht_->setMargin(8);
    QPalette weiss = sicht_->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    sicht_->setPalette(weiss);
    sicht_->setMinimumHeight(330);
    spalte->addWidget(sicht_, 1);
    setFixedWidth(470);
}

TNachspielfenster::~TNachspielfenster() {
    if (offen_)
        qApp->removeEventFilter(this);
}

// A new table makes the old analysis stale: it is redone on the next Zeigen, which happens at once
// only while the window is open.
void TNachspielfenster::SetzenTabelle(const strategie::TWertTabelle* tabelle) {
    tabelle_ = tabelle;
    ausgewertet_ = false;
    if (offen_)
        Zeigen();
}

// Nachspielen may throw before any member is changed, so a failed record leaves the shown one
// intact. The start step is the last one whose turn and throw match; with no match, it is the
// first. A record with no throw at all is refused.
void TNachspielfenster::Oeffnen(const strategie::TPartie& partie, std::size_t zug, int wurf) {
    std::vector<TNachspielSchritt> schritte = Nachspielen(partie);
    if (schritte.empty())
        throw strategie::TPartieFehler("In dieser Partie ist noch nicht gew\u00fcrfelt worden.");
    partie_ = partie;
    schritte_ = std::move(schritte);
    ausgewertet_ = false;
    index_ = 0;
    for (std::size_t i = 0; i < schritte_.size(); ++i)
        if (schritte_[i].Zug == zug && schritte_[i].Wurf == wurf)
            index_ = i;
    // Done on the first opening only: a second Oeffnen while open would otherwise save the already
    // disabled menu entries as their state before the review.
    if (!offen_) {
        offen_ = true;
        qApp->installEventFilter(this);
        SetzenSpielmenue(false);
    }
    Zeigen();
    // Placed beside the main window only the first time; afterwards the window keeps wherever the
    // player moved it.
    if (!platziert_) {
        platziert_ = true;
        Platzieren();
    }
    // the position shows in the main window: it comes to the front (from
    // behind the analysis), the review beside it
    QWidget& haupt = tisch_.Fenster();
    haupt.raise();
    haupt.activateWindow();
    show();
    raise();
}

// Any exception, from loading the file or from replaying it, becomes a warning naming the cause,
// and the result is false.
bool TNachspielfenster::OeffnenDatei(const QString& pfad, QWidget* eltern) {
    try {
        Oeffnen(strategie::LadenPartie(QFile::encodeName(pfad).toStdString()));
        return true;
    } catch (const std::exception& e) {
        QMessageBox::warning(eltern, QStringLiteral("Partie nachspielen"),
                             QStringLiteral("Die Partie l\u00e4sst sich nicht nachspielen.\n\n") +
                                 QString::fromUtf8(e.what()));
    }
    return false;
}

// Only while open: the filter is removed, the main window is given no recorded picture, and the
// menu entries are restored, so a second call just hides.
void TNachspielfenster::Schliessen() {
    if (offen_) {
        offen_ = false;
        qApp->removeEventFilter(this);
        tisch_.ZeigenBild(nullptr);
        SetzenSpielmenue(true);
    }
    hide();
}

// Closing by the title bar takes the same path as the button and the Esc key.
void TNachspielfenster::closeEvent(QCloseEvent* ereignis) {
    Schliessen();
    QWidget::closeEvent(ereignis);
}

// "Computerspieler…" starts a new game and "Zurücknehmen" changes the
// running one: neither while a recorded game shows; afterwards each as it was.
void TNachspielfenster::SetzenSpielmenue(bool frei) {
    QMenu* menue = ExtrasMenue();
    if (!menue)
        return;
    for (QAction* a : menue->actions()) {
        const QString name = a->objectName();
        if (name != QLatin1String("Computerspieler1") && name != QLatin1String("Zuruecknehmen1"))
            continue;
        if (frei) {
            a->setEnabled(a->property("VorDemNachspielen").toBool());
        } else {
            a->setProperty("VorDemNachspielen", a->isEnabled());
            a->setEnabled(false);
        }
    }
}

// The frame margins are added both to the main window's geometry and to this window's size, so
// that whole frames are compared. Without a screen of its own the primary one is used, and without
// any screen a fixed 1280 by 1024 area.
void TNachspielfenster::Platzieren() {
    adjustSize();
    QWidget& haupt = tisch_.Fenster();
    const QMargins rahmen = RahmenDesFensters(haupt).value_or(QMargins());
    QScreen* schirm = haupt.screen() ? haupt.screen() : QGuiApplication::primaryScreen();
    const QRect flaeche = schirm ? schirm->availableGeometry() : QRect(0, 0, 1280, 1024);
    PlatzierenRahmen(*this, PlatzDaneben(haupt.geometry().marginsAdded(rahmen),
                                         size().grownBy(rahmen), flaeche, tisch_.Bedienfeld()));
}

// Acts only while open, only on keys for widgets in this window or the main window, and only
// without Ctrl, Alt or Meta, so Ctrl+Z and the like still reach the game.
bool TNachspielfenster::eventFilter(QObject* objekt, QEvent* ereignis) {
    const auto art = ereignis->type();
    if (!offen_ || (art != QEvent::ShortcutOverride && art != QEvent::KeyPress))
        return QWidget::eventFilter(objekt, ereignis);
    auto* widget = qobject_cast<QWidget*>(objekt);
    if (!widget || (widget->window() != this && widget->window() != &tisch_.Fenster()))
        return QWidget::eventFilter(objekt, ereignis);
    const auto* taste = static_cast<QKeyEvent*>(ereignis);
    if (taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QWidget::eventFilter(objekt, ereignis);
    switch (taste->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Escape:
        break;
    default:
        return QWidget::eventFilter(objekt, ereignis);
    }
    // the keys are the review's, not a shortcut's of the game
    ereignis->accept();
    if (art == QEvent::ShortcutOverride)
        return true;
    switch (taste->key()) {
    case Qt::Key_Left:
        Gehen(-1);
        break;
    case Qt::Key_Right:
        Gehen(+1);
        break;
    case Qt::Key_Home:
        Anfang();
        break;
    case Qt::Key_End:
        Ende();
        break;
    // The only key left here is Escape.
    default:
        Schliessen();
        break;
    }
    return true;
}

// At either end there is nothing to show anew, so the method returns without redrawing.
void TNachspielfenster::Gehen(int richtung) {
    if (schritte_.empty())
        return;
    if (richtung < 0 && index_ > 0)
        --index_;
    else if (richtung > 0 && index_ + 1 < schritte_.size())
        ++index_;
    else
        return;
    Zeigen();
}

void TNachspielfenster::Anfang() {
    index_ = 0;
    Zeigen();
}

void TNachspielfenster::Ende() {
    // With no steps, index 0 is kept and Zeigen does nothing.
    index_ = schritte_.empty() ? 0 : schritte_.size() - 1;
    Zeigen();
}

// Does nothing while closed, so a table arriving while the window is hidden does not repaint the
// main window.
void TNachspielfenster::Zeigen() {
    if (!offen_ || schritte_.empty())
        return;
    tisch_.ZeigenBild(&schritte_[index_].Bild);
    anfang_->setEnabled(index_ > 0);
    zurueck_->setEnabled(index_ > 0);
    vor_->setEnabled(index_ + 1 < schritte_.size());
    ende_->setEnabled(index_ + 1 < schritte_.size());
    const TNachspielSchritt& s = schritte_[index_];
    // Wurf 0 marks the final step of a finished game, which has no player on turn.
    if (s.Wurf == 0) {
        kopf_->setText(QStringLiteral("Schritt %1 von %2: <b>das Ende der Partie</b>")
                           .arg(index_ + 1)
                           .arg(schritte_.size()));
    } else {
        // The name of the seat on turn; with several entries for a seat, the last one wins, and
        // none leaves it empty.
        const int platz = partie_.Zuege[s.Zug].Platz;
        std::string name;
        for (const strategie::TTeilnehmer& t : partie_.Spieler)
            if (t.Platz == platz)
                name = t.Name;
        kopf_->setText(
            QStringLiteral("Schritt %1 von %2: <b>%3</b>, Durchgang %4, nach dem %5. Wurf")
                .arg(index_ + 1)
                .arg(schritte_.size())
                .arg(Html(name))
                .arg(partie_.Zuege[s.Zug].Durchgang)
                .arg(s.Wurf));
    }
    // The analysis must exist before Sicht, which reads it through Entscheidung.
    Auswerten();
    sicht_->setText(Sicht());
}

// Runs at most once per record and table. If the analysis throws, it is left empty, so
// Entscheidung finds nothing and Sicht says the coach does not know the decision.
void TNachspielfenster::Auswerten() {
    if (ausgewertet_ || !tabelle_)
        return;
    ausgewertet_ = true;
    try {
        auswertung_ = strategie::AuswertenPartie(partie_, *tabelle_);
    } catch (const std::exception&) {
        auswertung_ = {};
    }
}

// Searches every player's decisions for the step's turn and throw; nullptr when the analysis has
// none.
const strategie::TEntscheidung* TNachspielfenster::Entscheidung() const {
    const TNachspielSchritt& s = schritte_[index_];
    for (const strategie::TSpielerAuswertung& sp : auswertung_.Spieler)
        for (const strategie::TEntscheidung& e : sp.Entscheidungen)
            if (e.Zug == s.Zug && e.Wurf == s.Wurf)
                return &e;
    return nullptr;
}

// Checked in order: the game's end, then a missing table, a decision not analysed, and last the
// luck, the verdict and the options.
QString TNachspielfenster::Sicht() const {
    const TNachspielSchritt& s = schritte_[index_];
    if (s.Wurf == 0)
        return Endstaende();
    if (!tabelle_)
        return QStringLiteral("<p>Die Sicht des Beraters braucht die Strategietabelle. Sobald "
                              "sie geladen ist, steht hier, was jede Wahl erwarten lie\u00df.</p>");
    const strategie::TEntscheidung* e = Entscheidung();
    if (!e)
        return QStringLiteral("<p>Diese Entscheidung liegt vor der Ausgangslage der "
                              "Strategietabelle; der Berater kennt sie nicht.</p>");
    QString h = QStringLiteral("<p>Gl\u00fcck dieses Wurfs: <b>%1</b> Punkte</p>")
                    .arg(MitVorzeichen(e->Glueck, strategie::Stellen));
    if (e->Offen) {
        h += QStringLiteral("<p>Die Aufzeichnung endet vor dieser Entscheidung.</p>");
    } else {
        QString urteil = strategie::Sichtbar(e->Kosten)
                             ? QStringLiteral("kostet <b>%1</b> Punkte")
                                   .arg(Kosten(e->Kosten, strategie::Stellen))
                             : QStringLiteral("die beste Wahl");
        if (e->Urteil != strategie::TUrteil::Gut)
            urteil += QStringLiteral(" (<b>%1</b>)")
                          .arg(QString::fromUtf8(strategie::UrteilText(e->Urteil)));
        h += QStringLiteral("<p>Gew\u00e4hlt: %1<br>erwartet %2, %3</p>")
                 .arg(Html(strategie::WahlText(e->Gewaehlt)),
                      Zahl(e->Gewaehlt.Erwartet, strategie::Stellen), urteil);
    }
    return h + Optionen(*e);
}

// Every player's final total, with his mistakes and luck once analysed.
QString TNachspielfenster::Endstaende() const {
    QString h = QStringLiteral("<p><b>Endst\u00e4nde</b></p><table cellspacing=\"0\" "
                               "cellpadding=\"3\"><tr><td></td><td align=\"right\">Punkte</td>"
                               "<td align=\"right\">Fehler</td><td align=\"right\">"
                               "Gl\u00fcck</td></tr>");
    for (const strategie::TTeilnehmer& t : partie_.Spieler) {
        QString fehler, glueck;
        for (const strategie::TSpielerAuswertung& a : auswertung_.Spieler)
            if (a.Spieler.Platz == t.Platz && a.Ausgewertet) {
                fehler = Kosten(a.Fehler, strategie::Stellen);
                glueck = MitVorzeichen(a.Glueck, strategie::Stellen);
            }
        h += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td><td align=\"right\">"
                            "%3</td><td align=\"right\">%4</td></tr>")
                 .arg(Html(t.Name))
                 .arg(strategie::Endstand(partie_, t.Platz))
                 .arg(fehler, glueck);
    }
    return h + QStringLiteral("</table>");
}

// The moves best first with their expected final totals; the one the
// player made on a coloured ground, also when it is not among the first.
QString TNachspielfenster::Optionen(const strategie::TEntscheidung& e) const {
    // The advice is worked out anew from the step's position each time the step is shown.
    const strategie::TBeratung b = strategie::Beraten(*tabelle_, schritte_[index_].Stellung);
    const std::vector<strategie::TWahl> wahl = Zuege(b);
    const auto zeile = [](std::size_t rang, const strategie::TWahl& w, bool gewaehlt) {
        return QStringLiteral("<tr%1><td align=\"right\" width=\"28\">%2</td><td>%3</td>"
                              "<td align=\"right\">%4</td></tr>")
            .arg(gewaehlt ? QStringLiteral(" bgcolor=\"#ffe98a\"") : QString(),
                 rang ? QString::number(rang) + QLatin1Char('.') : QStringLiteral("\u2013"),
                 Html(strategie::WahlText(w)), Zahl(w.Erwartet, strategie::Stellen));
    };
    QString h = QStringLiteral("<p style=\"margin-top:6px\"><b>Die Wahl nach diesem Wurf, die "
                               "beste zuerst</b> (erwarteter Endstand)</p><table width=\"100%\" "
                               "cellspacing=\"0\" cellpadding=\"2\">");
    bool gezeigt = false;
    // At most Erste (8) rows. The chosen move is highlighted unless the record ends before the
    // decision.
    for (std::size_t i = 0; i < wahl.size() && i < Erste; ++i) {
        const bool gewaehlt = !e.Offen && Gleich(wahl[i], e.Gewaehlt);
        gezeigt = gezeigt || gewaehlt;
        h += zeile(i + 1, wahl[i], gewaehlt);
    }
    // A chosen move beyond the first eight follows an ellipsis row with its own rank; if it is the
    // 11th, the row reads "11.". If it is absent from the list, its rank stays 0 and shows as a
    // dash.
    if (!e.Offen && !gezeigt) {
        std::size_t rang = 0;
        for (std::size_t i = 0; i < wahl.size(); ++i)
            if (Gleich(wahl[i], e.Gewaehlt))
                rang = i + 1;
        h += QStringLiteral("<tr><td></td><td>\u2026</td><td></td></tr>") +
             zeile(rang, e.Gewaehlt, true);
    }
    return h + QStringLiteral("</table>");
}

// The header as plain text, with its markup removed through QTextDocument.
QString TNachspielfenster::Kopftext() const {
    QTextDocument d;
    d.setHtml(kopf_->text());
    return d.toPlainText();
}

QString TNachspielfenster::Sichttext() const {
    QTextDocument d;
    d.setHtml(sicht_->text());
    return d.toPlainText();
}
