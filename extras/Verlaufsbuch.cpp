#include "Verlaufsbuch.h"

#include "Partieakte.h"
#include "Spielmodell.h"
#include "Spieltisch.h"
#include "Tabellendienst.h"
#include "Verlaufsfenster.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

namespace {

QPointer<TVerlaufsbuch> Buch;
QPointer<TVerlaufsfenster> Fenster;

const QString FuehrenSchluessel = QStringLiteral("Verlauf/Fuehren");

// The GUI thread never waits for another program's lock on the file.
constexpr int KeineWartezeit = 0;
// How often a game kept back is tried again.
constexpr int WiederholenMs = 1000;

const QString Zeitformat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString Dateizeitformat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");

} // namespace

TVerlaufsbuch::TVerlaufsbuch(TSpielmodell& modell, const TPartieakte& akte, const QString& pfad,
                             QObject* eltern)
    : QObject(eltern), akte_(akte),
      datei_(QFile::encodeName(pfad.isEmpty() ? Standardpfad() : pfad).toStdString(),
             KeineWartezeit),
      wiederholen_(new QTimer(this)) {
    wiederholen_->setSingleShot(true);
    wiederholen_->setInterval(WiederholenMs);
    connect(wiederholen_, &QTimer::timeout, this, &TVerlaufsbuch::Schreiben);
    // games kept back at the last end of the program
    if (QFileInfo(AusstehendOrdner()).isDir())
        QTimer::singleShot(0, this, &TVerlaufsbuch::Einlesen);
    // the record has read the game's change before this (it was made first)
    connect(&modell, &TSpielmodell::Geaendert, this, &TVerlaufsbuch::Verfolgen);
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &TVerlaufsbuch::Abschliessen);
}

TVerlaufsbuch::~TVerlaufsbuch() {
    Abschliessen();
}

QString TVerlaufsbuch::Standardpfad() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/knobix/verlauf.sqlite");
}

QString TVerlaufsbuch::Pfad() const {
    return QFile::decodeName(QByteArray::fromStdString(datei_.Pfad()));
}

void TVerlaufsbuch::SetzenFuehren(bool an) {
    fuehren_ = an;
    if (!an)
        laufend_.reset();
}

void TVerlaufsbuch::Verfolgen(const TSpielmeldung& meldung) {
    if (!fuehren_)
        return;
    for (const TSpielschritt& s : meldung.Schritte) {
        if (s.Art == TSpielschritt::TArt::Begonnen && laufend_) {
            // a new game in the middle of one: the old one was broken off
            Behalten(*laufend_, true);
            laufend_.reset();
        } else if (s.Art == TSpielschritt::TArt::Beendet) {
            laufend_.reset();
            if (akte_.Intakt() && strategie::Beendet(akte_.Partie()))
                Behalten(akte_.Partie(), false);
        }
    }
    // The running game as the record holds it now: a move taken back is gone
    // from it there, and so is the game when no booking is left in it (a
    // game is worth keeping once a row was booked in it). A record that
    // broke stays as it was, and so does its copy.
    if (!akte_.Intakt())
        return;
    const strategie::TPartie& p = akte_.Partie();
    if (!p.Zuege.empty() && p.Zuege.front().Slot != 0 && !strategie::Beendet(p))
        laufend_ = p;
    else
        laufend_.reset();
}

QString TVerlaufsbuch::AusstehendOrdner() const {
    return Pfad() + QStringLiteral(".ausstehend");
}

void TVerlaufsbuch::Abschliessen() {
    if (laufend_ && fuehren_)
        Behalten(*laufend_, true);
    laufend_.reset();
    Sichern();
}

void TVerlaufsbuch::Behalten(const strategie::TPartie& partie, bool abgebrochen) {
    verlauf::TNeuePartie neu;
    neu.Partie = partie;
    neu.Zeit = QDateTime::currentDateTime().toString(Zeitformat).toStdString();
    neu.Abgebrochen = abgebrochen;
    if (tabelle_) {
        try {
            neu.Zahlen = verlauf::Zahlen(partie, *tabelle_);
        } catch (const std::exception&) {
            // kept without figures; the record itself is checked on writing
        }
    }
    ausstehend_.push_back({std::move(neu), {}});
    Schreiben();
    if (!ausstehend_.empty() && datei_.Belegt())
        Sagen(QStringLiteral("Die Partie konnte noch nicht im Verlauf gespeichert werden: die "
                             "Verlaufsdatei \u201e%1\u201c wird gerade von einem anderen "
                             "Programm benutzt.\n\nKnobix beh\u00e4lt sie und schreibt sie, "
                             "sobald die Datei frei ist (sp\u00e4testens beim n\u00e4chsten "
                             "Start).")
                  .arg(Pfad()));
}

// Writes the games kept back, all in one transaction. While another
// program holds the file they stay and are tried again; any other failure
// is told once, and the games of this run are given up as before.
void TVerlaufsbuch::Schreiben() {
    if (ausstehend_.empty())
        return;
    std::vector<verlauf::TNeuePartie> neue;
    for (const TAusstehend& a : ausstehend_)
        neue.push_back(a.Neu);
    const bool ok = datei_.Mit([&](verlauf::TVerlauf& v) { v.Hinzufuegen(neue); },
                               "Die Partie konnte nicht im Verlauf gespeichert werden");
    if (!ok && datei_.Belegt()) {
        wiederholen_->start();
    } else {
        // written, or given up; a waiting file stays until its game is in
        std::vector<TAusstehend> bleiben;
        for (TAusstehend& a : ausstehend_)
            if (!ok && !a.Datei.isEmpty())
                bleiben.push_back(std::move(a));
            else if (!a.Datei.isEmpty())
                QFile::remove(a.Datei);
        ausstehend_ = std::move(bleiben);
        if (ok) {
            QDir().rmdir(AusstehendOrdner());
            emit Geaendert();
        }
    }
    Weitersagen();
}

// The games waiting in their folder since the last end of the program.
void TVerlaufsbuch::Einlesen() {
    const QDir ordner(AusstehendOrdner());
    for (const QFileInfo& f :
         ordner.entryInfoList({QStringLiteral("*.knobix.json")}, QDir::Files, QDir::Name)) {
        bool schon = false;
        for (const TAusstehend& a : ausstehend_)
            schon = schon || a.Datei == f.filePath();
        if (schon)
            continue;
        verlauf::TNeuePartie neu;
        try {
            neu.Partie = strategie::LadenPartie(QFile::encodeName(f.filePath()).toStdString());
        } catch (const std::exception&) {
            continue; // no game: left where it is
        }
        QDateTime zeit = QDateTime::fromString(f.fileName().left(19), Dateizeitformat);
        if (!zeit.isValid())
            zeit = f.lastModified();
        neu.Zeit = zeit.toString(Zeitformat).toStdString();
        neu.Abgebrochen = !strategie::Beendet(neu.Partie);
        ausstehend_.push_back({std::move(neu), f.filePath()});
    }
    Schreiben();
}

// At the end of the program: the games still kept back into their folder,
// one record file each, so that the next start writes them.
void TVerlaufsbuch::Sichern() {
    wiederholen_->stop();
    Schreiben(); // one last try
    wiederholen_->stop();
    int n = 0;
    for (TAusstehend& a : ausstehend_) {
        if (!a.Datei.isEmpty())
            continue;
        QDir().mkpath(AusstehendOrdner());
        const QString zeit = QDateTime::fromString(QString::fromStdString(a.Neu.Zeit), Zeitformat)
                                 .toString(Dateizeitformat);
        const QString datei = QDir(AusstehendOrdner())
                                  .filePath(QStringLiteral("%1-%2-%3.knobix.json")
                                                .arg(zeit)
                                                .arg(QCoreApplication::applicationPid())
                                                .arg(++n));
        try {
            strategie::SpeichernPartie(a.Neu.Partie, QFile::encodeName(datei).toStdString());
            a.Datei = datei;
        } catch (const std::exception& e) {
            Sagen(QStringLiteral("Eine Partie, die noch nicht im Verlauf ist, lie\u00df sich "
                                 "nicht aufbewahren: %1")
                      .arg(QString::fromUtf8(e.what())));
        }
    }
}

void TVerlaufsbuch::SetzenTabelle(const strategie::TWertTabelle* tabelle) {
    tabelle_ = tabelle;
    if (tabelle_ && !nachholen_) {
        nachholen_ = true;
        QTimer::singleShot(0, this, &TVerlaufsbuch::Nachholen);
    }
}

// One kept game without figures analysed; the next one at the next turn of
// the event loop, so that the window stays responsive.
void TVerlaufsbuch::Nachholen() {
    nachholen_ = false;
    // no file yet: nothing to analyse, and nothing is made for it
    if (!tabelle_ || !fuehren_ || (!datei_.Offen() && !QFile::exists(Pfad())))
        return;
    bool weiter = false;
    const bool ok = datei_.Mit(
        [&](verlauf::TVerlauf& v) {
            const std::vector<std::int64_t> offen = v.Unausgewertet(1);
            if (offen.empty())
                return;
            v.Auswerten(offen.front(), *tabelle_);
            weiter = true;
        },
        "Eine Partie des Verlaufs konnte nicht ausgewertet werden");
    Weitersagen();
    if (ok && weiter) {
        emit Geaendert();
        nachholen_ = true;
        QTimer::singleShot(0, this, &TVerlaufsbuch::Nachholen);
    }
}

bool TVerlaufsbuch::Mit(const std::function<void(verlauf::TVerlauf&)>& arbeit,
                        const std::string& was, bool anlegen) {
    if (!anlegen && !datei_.Offen() && !QFile::exists(Pfad()))
        return false;
    const bool ok = datei_.Mit(arbeit, was);
    Weitersagen();
    return ok;
}

void TVerlaufsbuch::Weitersagen() {
    for (const std::string& text : datei_.Hinweise())
        Sagen(QString::fromStdString(text));
}

void TVerlaufsbuch::Sagen(const QString& text) {
    hinweise_ << text;
    emit Hinweis(text);
}

// ------------------------------------------------------------ the menu

TVerlaufsbuch* EinrichtenVerlauf(TSpielmodell& modell, const TPartieakte& akte,
                                 TSpieltisch& hauptfenster, QMenu& menue, TTabellendienst& dienst,
                                 QObject* eltern) {
    auto* buch = new TVerlaufsbuch(modell, akte, {}, eltern);
    Buch = buch;
    auto* einstellungen = new QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                        QStringLiteral("knobix"), QStringLiteral("knobix"), buch);
    buch->SetzenFuehren(einstellungen->value(FuehrenSchluessel, true).toBool());

    QAction* fuehren = menue.addAction(QStringLiteral("Verlauf &f\u00fchren"));
    fuehren->setObjectName(QStringLiteral("VerlaufFuehren1"));
    fuehren->setCheckable(true);
    fuehren->setChecked(buch->Fuehren());
    QObject::connect(fuehren, &QAction::toggled, buch, [buch, einstellungen](bool an) {
        buch->SetzenFuehren(an);
        einstellungen->setValue(FuehrenSchluessel, an);
    });

    QAction* zeigen = menue.addAction(QStringLiteral("&Verlauf\u2026"));
    zeigen->setObjectName(QStringLiteral("Verlauf1"));
    QWidget* haupt = &hauptfenster.Fenster();
    QObject::connect(zeigen, &QAction::triggered, buch, [buch, haupt] {
        if (!Fenster)
            Fenster = new TVerlaufsfenster(haupt, *buch);
        Fenster->show();
        Fenster->raise();
        Fenster->activateWindow();
    });

    QObject::connect(&dienst, &TTabellendienst::Bereit, buch,
                     [buch, &dienst] { buch->SetzenTabelle(dienst.Tabelle()); });
    if (dienst.Tabelle())
        buch->SetzenTabelle(dienst.Tabelle());
    // the table ends with the service (a game still running at the end is
    // kept without figures then; they follow at the next start)
    QObject::connect(&dienst, &QObject::destroyed, buch, [buch] { buch->SetzenTabelle(nullptr); });
    QWidget* fenster = &hauptfenster.Fenster();
    QObject::connect(buch, &TVerlaufsbuch::Hinweis, fenster, [fenster](const QString& text) {
        auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Knobix"), text,
                                    QMessageBox::Ok, fenster);
        box->setObjectName(QStringLiteral("VerlaufHinweis"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        box->show();
    });
    return buch;
}

TVerlaufsbuch* Verlaufsbuch() {
    return Buch;
}

TVerlaufsfenster* Verlaufsfenster() {
    return Fenster;
}
