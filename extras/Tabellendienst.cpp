#include "Tabellendienst.h"

#include "Loeser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <utility>

namespace {

using strategie::TWertTabelle;
using strategie::TWurzel;

QString CacheOrdner() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/knobix");
}

// The file mapped read-only; it must hold the table from this root.
std::shared_ptr<const TWertTabelle> Abbilden(const QString& pfad, const TWurzel& wurzel) {
    const std::string name = QFile::encodeName(pfad).toStdString();
    auto tabelle = std::make_shared<const TWertTabelle>(strategie::Abbilden(name));
    if (!(tabelle->Wurzel() == wurzel))
        throw strategie::TTabellenFehler("Die Tabellendatei \u201e" + name +
                                         "\u201c gilt f\u00fcr einen anderen Spielstand.");
    return tabelle;
}

// A folder under the table's name: a table can never be saved there (a
// link is replaced by the saved file, so it does not count).
bool Versperrt(const QString& pfad) {
    const QFileInfo info(pfad);
    return info.isDir() && !info.isSymLink();
}

} // namespace

TTabellendienst::TTabellendienst(QObject* eltern)
    : TTabellendienst(CacheOrdner(), TWurzel{}, 0, eltern) {}

TTabellendienst::TTabellendienst(const QString& ordner, const TWurzel& wurzel, int faeden,
                                 QObject* eltern)
    : QObject(eltern), ordner_(ordner),
      pfad_(ordner + QLatin1Char('/') + QString::fromStdString(strategie::TabellenDateiname())),
      wurzel_(wurzel), faeden_(faeden) {}

TTabellendienst::~TTabellendienst() {
    Beenden();
}

template <class F> void TTabellendienst::Melden(F&& f) {
    QMetaObject::invokeMethod(this, std::forward<F>(f), Qt::QueuedConnection);
}

void TTabellendienst::Laden() {
    if (geladen_ || stand_ != TStand::Fehlt)
        return;
    geladen_ = true;
    if (QFileInfo::exists(pfad_) && !Versperrt(pfad_)) {
        Starten(false);
        return;
    }
    // what computations that were killed left beside the table (each as
    // large as a table) goes now, not only at the next computation
    const std::string pfad = QFile::encodeName(pfad_).toStdString();
    faden_.reset(QThread::create([pfad] { strategie::EntfernenTabellenReste(pfad); }));
    faden_->start(QThread::LowPriority);
}

void TTabellendienst::Anfordern() {
    switch (stand_) {
    case TStand::Bereit:
    case TStand::Rechnet:
        return;
    case TStand::Laedt:
        gebraucht_ = true;
        return;
    case TStand::Fehlt:
        gebraucht_ = true;
        Starten(geladen_ || !QFileInfo::exists(pfad_) || Versperrt(pfad_));
        geladen_ = true;
        return;
    }
}

void TTabellendienst::Abbrechen() {
    if (stand_ == TStand::Rechnet)
        abbrechen_ = true;
}

void TTabellendienst::Beenden() {
    abbrechen_ = true;
    if (faden_) {
        faden_->wait();
        faden_.reset();
    }
}

void TTabellendienst::Starten(bool rechnen) {
    if (faden_) {
        faden_->wait(); // the last job has reported and is at its end
        faden_.reset();
    }
    abbrechen_ = false;
    const QString pfad = pfad_, ordner = ordner_;
    const TWurzel wurzel = wurzel_;
    const int faeden = faeden_;
    if (!rechnen) {
        stand_ = TStand::Laedt;
        faden_.reset(QThread::create([this, pfad, wurzel] {
            strategie::EntfernenTabellenReste(QFile::encodeName(pfad).toStdString());
            try {
                TTabelle tabelle = Abbilden(pfad, wurzel);
                Melden([this, tabelle] { Geladen(tabelle); });
            } catch (const std::exception& e) {
                const QString text = QString::fromStdString(e.what());
                Melden([this, text] { LadenFehlgeschlagen(text); });
            }
        }));
        faden_->start(QThread::LowPriority);
        return;
    }

    stand_ = TStand::Rechnet;
    emit RechnenBegonnen();
    faden_.reset(QThread::create(
        [this, pfad, ordner, wurzel, faeden] { Rechnen(pfad, ordner, wurzel, faeden); }));
    faden_->start(QThread::LowPriority);
}

// The worker's job: the table computed, saved and mapped; every outcome is
// reported to the main thread.
void TTabellendienst::Rechnen(const QString& pfad, const QString& ordner, const TWurzel& wurzel,
                              int faeden) {
    try {
        double gemeldet = -1;
        const auto fortschritt = [this, &gemeldet](double anteil) {
            if (anteil - gemeldet < 0.001 && anteil < 1)
                return;
            gemeldet = anteil;
            Melden([this, anteil] { emit Fortschritt(anteil); });
        };
        auto berechnet = std::make_shared<const TWertTabelle>(
            strategie::Loesen(wurzel, faeden, fortschritt, &abbrechen_));
        QString hinweis;
        const TTabelle fertig = Sichern(std::move(berechnet), pfad, ordner, wurzel, hinweis);
        Melden([this, fertig, hinweis] {
            if (!hinweis.isEmpty())
                emit Hinweis(hinweis);
            Geladen(fertig);
        });
    } catch (const strategie::TAbgebrochen&) {
        Melden([this] {
            stand_ = TStand::Fehlt;
            gebraucht_ = false;
            emit Abgebrochen();
        });
    } catch (const std::exception& e) {
        const QString text = QString::fromStdString(e.what());
        Melden([this, text] {
            stand_ = TStand::Fehlt;
            gebraucht_ = false;
            emit Fehlgeschlagen(
                QStringLiteral("Die Strategietabelle konnte nicht berechnet werden: ") + text);
        });
    }
}

TTabellendienst::TTabelle TTabellendienst::Sichern(TTabelle berechnet, const QString& pfad,
                                                   const QString& ordner, const TWurzel& wurzel,
                                                   QString& hinweis) {
    const QString nurBisZumEnde =
        QStringLiteral("Die Strategietabelle konnte nicht gespeichert werden; sie "
                       "gilt nur, bis das Programm endet.\n\n");
    if (Versperrt(pfad)) {
        hinweis = nurBisZumEnde +
                  QStringLiteral("An ihrer Stelle steht ein Ordner: \u201e%1\u201c.").arg(pfad);
        return berechnet;
    }
    try {
        // written under a temporary name and renamed when complete, then
        // mapped: the computed copy is freed
        QDir().mkpath(ordner);
        strategie::Speichern(*berechnet, QFile::encodeName(pfad).toStdString());
        return Abbilden(pfad, wurzel);
    } catch (const std::exception& e) {
        hinweis = nurBisZumEnde + QString::fromStdString(e.what());
        return berechnet;
    }
}

void TTabellendienst::Geladen(TTabelle tabelle) {
    tabelle_ = std::move(tabelle);
    stand_ = TStand::Bereit;
    gebraucht_ = false;
    emit Bereit();
}

void TTabellendienst::LadenFehlgeschlagen(const QString& text) {
    stand_ = TStand::Fehlt;
    // the file is of no use; it would be reported again at every start
    QFile::remove(pfad_);
    emit Hinweis(
        QStringLiteral("Die gespeicherte Strategietabelle ist nicht zu gebrauchen und wird ") +
        (gebraucht_ ? QStringLiteral("jetzt neu berechnet.")
                    : QStringLiteral("neu berechnet, sobald ein Computerspieler sie braucht.")) +
        QStringLiteral("\n\n") + text);
    if (gebraucht_)
        Starten(true);
}
