#include "Extras.h"

#include "Auswertungsmenue.h"
#include "Computerdialog.h"
#include "Computerspieler.h"
#include "Einstellungsdatei.h"
#include "Formulare.h"
#include "Rechendialog.h"
#include "Signalende.h"
#include "Spieltisch.h"
#include "Stil.h"
#include "Tabellendienst.h"
#include "Tastatur.h"
#include "Verlaufsbuch.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QTranslator>

#include <utility>

namespace {

QPointer<TExtras> DieExtras;

bool IstComputername(const QString& text) {
    for (strategie::TSpielerArt stufe : strategie::Computerstufen)
        if (text == SitzFeldname(stufe))
            return true;
    return false;
}

} // namespace

TExtras::TExtras(TSpieltisch& tisch, std::unique_ptr<TTabellendienst> dienst,
                 std::unique_ptr<TTabellendienst> streuung, QObject* eltern)
    : QObject(eltern), tisch_(tisch), fenster_(tisch.Fenster()),
      modell_(std::make_unique<TSpielmodell>()), dienst_(std::move(dienst)),
      streuung_(std::move(streuung)) {
    if (!dienst_)
        dienst_ = std::make_unique<TTabellendienst>();
    // by default the same folder and root as the table of optimal play
    if (!streuung_)
        streuung_ = dienst_->Geschwister(TTabellendienst::TArt::Streuung);
    computer_ = std::make_unique<TComputerspieler>(
        *modell_, tisch_, dienst_.get(),
        TSiegQuelle{[this] { return Siegtabellen(); }, [this] { SiegtabellenAnfordern(); }});

    QMenu* menue = tisch_.NeuesMenue(QStringLiteral("&Extras"));
    menue->setObjectName(QStringLiteral("Extras1"));
    menue->setFont(Arial(13));
    menue_ = menue;
    QAction* computer = menue->addAction(QStringLiteral("&Computerspieler\u2026"));
    computer->setObjectName(QStringLiteral("Computerspieler1"));
    connect(computer, &QAction::triggered, this,
            [this] { Abfangen([this] { ComputerspielerClick(); }); });

    // the last move of the human on turn taken back (Ctrl+Z, in the extras only)
    zuruecknehmen_ = menue->addAction(QStringLiteral("&Zur\u00fccknehmen"));
    zuruecknehmen_->setObjectName(QStringLiteral("Zuruecknehmen1"));
    zuruecknehmen_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    zuruecknehmen_->setEnabled(false);
    fenster_.addAction(zuruecknehmen_);
    connect(zuruecknehmen_, &QAction::triggered, this, [this] {
        if (!Abfangen([this] { modell_->Zuruecknehmen(); }))
            tisch_.ZeigenSpielstand();
    });
    connect(modell_.get(), &TSpielmodell::Geaendert, zuruecknehmen_,
            [a = zuruecknehmen_.data()](const TSpielmeldung& m) {
                a->setEnabled(m.ZuruecknehmenMoeglich);
            });

    // the seats of a game that begins as the computer players will have them;
    // the coach, the game record and its analysis with the table from the
    // service, asked for when the coach or the analysis opens
    menue->addSeparator();
    modell_->SetzenArtFrage([this](int platz) { return computer_->Wahl().Sitze[platz]; });
    EinrichtenAuswertung(
        *modell_, tisch_, *menue,
        new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("knobix"),
                      QStringLiteral("knobix"), this),
        [this] { dienst_->Anfordern(); }, [this] { SiegtabellenAnfordern(); });
    EinrichtenSiegtabellen();
    // the history of the games, after the record it reads
    menue->addSeparator();
    EinrichtenVerlauf(*modell_, *Partieakte(), tisch_, *menue, *dienst_, this);
    connect(dienst_.get(), &TTabellendienst::Bereit, this,
            [this] { SetzenAuswertungsTabelle(dienst_->Tabelle()); });
    connect(dienst_.get(), &TTabellendienst::RechnenBegonnen, this, &TExtras::RechnenBegonnen);
    connect(dienst_.get(), &TTabellendienst::Fortschritt, this, [this](double anteil) {
        if (rechendialog_)
            rechendialog_->Setzen(anteil);
    });
    connect(dienst_.get(), &TTabellendienst::Bereit, this, &TExtras::RechnenVorbei);
    connect(dienst_.get(), &TTabellendienst::Hinweis, this, &TExtras::ZeigenHinweis);
    connect(dienst_.get(), &TTabellendienst::Fehlgeschlagen, this, [this](const QString& text) {
        RechnenVorbei();
        ZeigenHinweis(text + QStringLiteral("\n\n") + computer_->OhneTabelleText());
    });
    connect(dienst_.get(), &TTabellendienst::Abgebrochen, this, [this] {
        RechnenVorbei();
        const QString folge = computer_->OhneTabelleText();
        ZeigenHinweis(QStringLiteral("Die Strategietabelle wurde nicht berechnet.") +
                      (folge.isEmpty() ? QString()
                                       : QStringLiteral("\n\n") + folge +
                                             QStringLiteral(" Beim n\u00e4chsten Spiel wird die "
                                                            "Tabelle wieder berechnet.")));
    });
    // playing by keyboard, and the page that lists its keys
    tastatur_ = new TTastatur(*modell_, tisch_, this);
    menue->addSeparator();
    QAction* tasten = menue->addAction(QStringLiteral("&Tastatur\u2026"));
    tasten->setObjectName(QStringLiteral("Tastatur1"));
    connect(tasten, &QAction::triggered, this, [this] { ZeigenHinweis(TTastatur::Hilfetext()); });
    // the work of the table ends with the program
    if (QCoreApplication::instance())
        for (TTabellendienst* d : {dienst_.get(), streuung_.get()})
            connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, d,
                    &TTabellendienst::Beenden);
    fenster_.installEventFilter(this);
}

TExtras::~TExtras() {
    computer_.reset();
    streuung_.reset();
    dienst_.reset();
    modell_.reset();
}

bool TExtras::eventFilter(QObject* objekt, QEvent* ereignis) {
    // the table file is looked for once the window is shown
    if (objekt == &fenster_ && ereignis->type() == QEvent::Show && !gezeigt_) {
        gezeigt_ = true;
        QTimer::singleShot(0, dienst_.get(), &TTabellendienst::Laden);
        QTimer::singleShot(0, streuung_.get(), &TTabellendienst::Laden);
        if (!einstellungsHinweis_.isEmpty())
            QTimer::singleShot(0, this, &TExtras::ZeigenEinstellungsHinweis);
    }
    return QObject::eventFilter(objekt, ereignis);
}

// The spread of the points to come follows the table of optimal play: it is
// computed after it (the two together would need the memory of both), and
// the coach and the analysis hear how far it is.
void TExtras::EinrichtenSiegtabellen() {
    TTabellendienst* s = streuung_.get();
    connect(dienst_.get(), &TTabellendienst::Bereit, this, [this] {
        if (std::exchange(streuungGewuenscht_, false))
            streuung_->Anfordern();
    });
    connect(s, &TTabellendienst::Bereit, this, [s] {
        SetzenSiegTabelle(s->Streuung());
        SetzenSiegHinweis({});
    });
    connect(s, &TTabellendienst::RechnenBegonnen, this, [] {
        SetzenSiegHinweis(QStringLiteral("Die Tabelle der Siegchancen wird berechnet \u2026"));
    });
    connect(s, &TTabellendienst::Fortschritt, this, [](double anteil) {
        SetzenSiegHinweis(QStringLiteral("Die Tabelle der Siegchancen wird berechnet: %1 %")
                              .arg(qRound(anteil * 100)));
    });
    connect(s, &TTabellendienst::Hinweis, this, &TExtras::ZeigenHinweis);
    connect(s, &TTabellendienst::Fehlgeschlagen, this,
            [](const QString& text) { SetzenSiegHinweis(text); });
    connect(s, &TTabellendienst::Abgebrochen, this, [] { SetzenSiegHinweis({}); });
}

void TExtras::SiegtabellenAnfordern() {
    dienst_->Anfordern();
    if (dienst_->Stand() == TTabellendienst::TStand::Bereit)
        streuung_->Anfordern();
    else
        streuungGewuenscht_ = true;
}

std::optional<strategie::TSiegTabellen> TExtras::Siegtabellen() const {
    const strategie::TWertTabelle* werte = dienst_->Tabelle();
    const strategie::TStreuung* streuung = streuung_->Streuung();
    if (!werte || !streuung)
        return std::nullopt;
    return strategie::TSiegTabellen{*werte, *streuung};
}

void TExtras::ComputerspielerClick() {
    if (!dialog_)
        dialog_ = new TComputerdialog(&fenster_);
    dialog_->Setzen(computer_->Wahl());
    if (dialog_->exec() == QDialog::Accepted)
        Uebernehmen(dialog_->Wahl());
}

void TExtras::Uebernehmen(const TComputerwahl& wahl) {
    SpeichernComputerwahl(wahl);
    computer_->SetzenWahl(wahl);
    SetzenNamensfelder(wahl);
    modell_->NeuesSpiel();
}

void TExtras::SetzenNamensfelder(const TComputerwahl& wahl) {
    for (int n = 1; n <= SpielerZahl; ++n) {
        if (strategie::IstComputer(wahl.Sitze[n]))
            tisch_.SchreibenFeld(n, SitzFeldname(wahl.Sitze[n]));
        else if (IstComputername(tisch_.LesenFeld(n)))
            tisch_.SchreibenFeld(n, {});
    }
}

void TExtras::RechnenBegonnen() {
    if (!rechendialog_) {
        rechendialog_ = new TRechendialog(&fenster_);
        connect(rechendialog_, &TRechendialog::Abbrechen, dienst_.get(),
                &TTabellendienst::Abbrechen);
    }
    rechendialog_->Beginnen();
    rechendialog_->show();
    // a note open now (a damaged table that is computed anew) stays readable
    for (QMessageBox* box : {hinweis_.data(), einstellungsHinweisBox_.data()}) {
        if (box && box->isVisible() && box->parentWidget() != rechendialog_) {
            box->setParent(rechendialog_, box->windowFlags());
            box->show();
        }
    }
}

void TExtras::RechnenVorbei() {
    if (rechendialog_)
        rechendialog_->hide();
}

void TExtras::ZeigenHinweis(const QString& text) {
    if (hinweis_)
        hinweis_->close();
    hinweis_ = NeuerHinweis(text);
    hinweis_->show();
}

QMessageBox* TExtras::NeuerHinweis(const QString& text) {
    // above the progress dialog while it shows (its child window stays on
    // top of it), else above the main window
    QWidget* eltern = rechendialog_ && rechendialog_->isVisible()
                          ? static_cast<QWidget*>(rechendialog_)
                          : static_cast<QWidget*>(&fenster_);
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Knobix"), text,
                                QMessageBox::Ok, eltern);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    return box;
}

void TExtras::ZeigenEinstellungsHinweis() {
    // a note of its own: the table's notes at the start do not replace it
    einstellungsHinweisBox_ = NeuerHinweis(einstellungsHinweis_);
    einstellungsHinweisBox_->show();
}

namespace {

// Qt's own dialogs and buttons (file dialogs, "Abbrechen") in German, as the
// rest of the game; the default start is left as it is.
void LadenQtUebersetzung() {
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(QStringLiteral("qt_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

} // namespace

void StartenExtras(TSpieltisch& hauptfenster, std::unique_ptr<TTabellendienst> dienst,
                   std::unique_ptr<TTabellendienst> streuung) {
    if (DieExtras)
        return;
    LadenQtUebersetzung();
    // before anything reads the settings
    const QString einstellungen = PruefenEinstellungsdatei(Einstellungsdatei());
    auto* extras = new TExtras(hauptfenster, std::move(dienst), std::move(streuung),
                               QCoreApplication::instance());
    DieExtras = extras;
    extras->SetzenEinstellungsHinweis(einstellungen);
    // the seats stored last play from the first game on
    const TComputerwahl wahl = LadenComputerwahl();
    extras->Computer().SetzenWahl(wahl);
    for (int n = 1; n <= SpielerZahl; ++n)
        if (strategie::IstComputer(wahl.Sitze[n]))
            hauptfenster.SchreibenFeld(n, SitzFeldname(wahl.Sitze[n]));
    // a logout ends the program as the player does: the running game is kept
    BeendenBeiSigterm();
}

TExtras* Extras() {
    return DieExtras;
}

QMenu* ExtrasMenue() {
    return DieExtras ? DieExtras->Menue() : nullptr;
}
