/*
 * Provides one kind of table, the values or the spread, by mapping saved files or computing them
 * in a single worker QThread, and reports back to the main thread through queued calls. Laden maps
 * existing files, or else removes leftovers, and Anfordern chooses between waiting, mapping and
 * computing. Starten always joins the previous worker before it launches the next one. Rechnen and
 * Sichern run on the worker and report through Melden; on the main thread, Geladen,
 * LadenFehlgeschlagen or the failure lambdas then set stand_ and gebraucht_. The worker works on
 * copies of the paths, root and thread count, and shares only the atomic abbrechen_ flag with the
 * main thread.
 */
#include "Tabellendienst.h"

#include "Loeser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <new>
#include <utility>

namespace {

using strategie::TStreuung;
using strategie::TWertTabelle;
using strategie::TWurzel;

// The shared cache location with a knobix subfolder beneath it.
QString CacheOrdner() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/knobix");
}

// The files mapped read-only; they must hold the table from this root.
std::shared_ptr<const TStreuung> Abbilden(const QStringList& pfade, const TWurzel& wurzel) {
    // Each path is mapped in order into Teile. A part built from another root throws
    // TTabellenFehler, and the parts mapped so far are dropped together with tabelle.
    auto tabelle = std::make_shared<TStreuung>();
    for (const QString& pfad : pfade) {
        const std::string name = QFile::encodeName(pfad).toStdString();
        tabelle->Teile.push_back(strategie::Abbilden(name));
        if (!(tabelle->Teile.back().Wurzel() == wurzel))
            throw strategie::TTabellenFehler("Die Tabellendatei \u201e" + name +
                                             "\u201c gilt f\u00fcr einen anderen Spielstand.");
    }
    return tabelle;
}

// A folder under the table's name: a table can never be saved there (a
// link is replaced by the saved file, so it does not count).
bool Versperrt(const QString& pfad) {
    // isDir follows links, so a link to a folder is excluded only by the isSymLink test.
    const QFileInfo info(pfad);
    return info.isDir() && !info.isSymLink();
}
bool Versperrt(const QStringList& pfade) {
    return std::any_of(pfade.begin(), pfade.end(), [](const QString& p) { return Versperrt(p); });
}
bool Vorhanden(const QStringList& pfade) {
    return std::all_of(pfade.begin(), pfade.end(),
                       [](const QString& p) { return QFileInfo::exists(p); });
}

void EntfernenReste(const QStringList& pfade) {
    for (const QString& pfad : pfade)
        strategie::EntfernenTabellenReste(QFile::encodeName(pfad).toStdString());
}

// What the system can give without swapping (MemAvailable), in bytes; when
// it cannot be read, as much as asked for.
std::uint64_t FreierSpeicher() {
    QFile datei(QStringLiteral("/proc/meminfo"));
    if (!datei.open(QIODevice::ReadOnly))
        return UINT64_MAX;
    // At most 64 KiB are read, split into lines.
    const QList<QByteArray> zeilen = datei.read(1 << 16).split('\n');
    for (const QByteArray& zeile : zeilen)
        if (zeile.startsWith("MemAvailable:")) {
            bool ok = false;
            // Example: "MemAvailable:    8123456 kB" gives, after the 13-character key, trimming
            // and the first word, 8123456, which yields 8123456 × 1024 = 8318418944 bytes.
            const qulonglong kb = zeile.mid(13).trimmed().split(' ').front().toULongLong(&ok);
            if (ok)
                return static_cast<std::uint64_t>(kb) * 1024;
        }
    // The maximum makes the memory check in Starten pass when the value is unknown.
    return UINT64_MAX;
}

QString Gigabyte(std::uint64_t bytes) {
    // Example: 2500000000 bytes gives "2,5 GB", with the German decimal comma.
    return QLocale(QLocale::German).toString(static_cast<double>(bytes) / 1e9, 'f', 1) +
           QStringLiteral(" GB");
}

QStringList Dateien(TTabellendienst::TArt art, const QString& ordner) {
    QStringList namen;
    if (art == TTabellendienst::TArt::Werte)
        namen << QString::fromStdString(strategie::TabellenDateiname());
    else
        for (int teil = 0; teil < strategie::StreuungsTeile; ++teil)
            namen << QString::fromStdString(strategie::StreuungsDateiname(teil));
    // Werte has one file and Streuung has StreuungsTeile files, each placed in ordner.
    for (QString& name : namen)
        name = ordner + QLatin1Char('/') + name;
    return namen;
}

} // namespace

TTabellendienst::TTabellendienst(QObject* eltern) : TTabellendienst(TArt::Werte, eltern) {}

TTabellendienst::TTabellendienst(TArt art, QObject* eltern)
    : TTabellendienst(art, CacheOrdner(), TWurzel{}, 0, eltern) {}

TTabellendienst::TTabellendienst(const QString& ordner, const TWurzel& wurzel, int faeden,
                                 QObject* eltern)
    : TTabellendienst(TArt::Werte, ordner, wurzel, faeden, eltern) {}

TTabellendienst::TTabellendienst(TArt art, const QString& ordner, const TWurzel& wurzel, int faeden,
                                 QObject* eltern)
    : QObject(eltern), art_(art), ordner_(ordner), pfade_(Dateien(art, ordner)), wurzel_(wurzel),
      faeden_(faeden) {}

const strategie::TWertTabelle* TTabellendienst::Tabelle() const {
    // Werte keeps its single table as the first part of the shared TStreuung.
    return tabelle_ && art_ == TArt::Werte ? &tabelle_->Teile.front() : nullptr;
}

const strategie::TStreuung* TTabellendienst::Streuung() const {
    return art_ == TArt::Streuung ? tabelle_.get() : nullptr;
}

QString TTabellendienst::Name(TArt art) {
    return art == TArt::Werte ? QStringLiteral("Die Strategietabelle")
                              : QStringLiteral("Die Tabelle der Siegchancen");
}

TTabellendienst::~TTabellendienst() {
    // The worker's lambdas capture this, so the worker is joined before any member is destroyed.
    Beenden();
}

template <class F> void TTabellendienst::Melden(F&& f) {
    // Queued on this object, the call runs in the main thread's event loop, so the worker never
    // writes stand_ or tabelle_ itself.
    QMetaObject::invokeMethod(this, std::forward<F>(f), Qt::QueuedConnection);
}

void TTabellendienst::Laden() {
    // Runs once, and only while no table is loaded, loading or being computed.
    if (geladen_ || stand_ != TStand::Fehlt)
        return;
    geladen_ = true;
    // The files are mapped only when all are present and none is a folder; otherwise the files are
    // only cleaned up and stand_ stays Fehlt.
    if (Vorhanden(pfade_) && !Versperrt(pfade_)) {
        Starten(false);
        return;
    }
    // what computations that were killed left beside the table (each as
    // large as a table) goes now, not only at the next computation
    faden_.reset(QThread::create([pfade = pfade_] { EntfernenReste(pfade); }));
    faden_->start(QThread::LowPriority);
}

void TTabellendienst::Anfordern() {
    switch (stand_) {
    case TStand::Bereit:
    case TStand::Rechnet:
        return;
    case TStand::Laedt:
        // While a file is being mapped, gebraucht_ makes a failed load turn straight into a
        // computation.
        gebraucht_ = true;
        return;
    case TStand::Fehlt:
        gebraucht_ = true;
        // A computation starts when Laden was already tried, or when files are missing or blocked
        // by a folder. Only when Laden never ran and the files exist are they mapped first.
        Starten(geladen_ || !Vorhanden(pfade_) || Versperrt(pfade_));
        geladen_ = true;
        return;
    }
}

// Only a computation polls the flag; a load cannot be cut short.
void TTabellendienst::Abbrechen() {
    if (stand_ == TStand::Rechnet)
        abbrechen_ = true;
}

void TTabellendienst::Beenden() {
    // The flag is set before the wait, so a running computation stops soon; a load is waited out.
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
    // Copies for the worker, so it never reads members the main thread may change meanwhile.
    const QStringList pfade = pfade_;
    const QString ordner = ordner_;
    const TWurzel wurzel = wurzel_;
    const int faeden = faeden_;
    const TArt art = art_;
    if (!rechnen) {
        stand_ = TStand::Laedt;
        // The load job removes leftovers, then maps the files; success reaches Geladen and any
        // failure reaches LadenFehlgeschlagen, both on the main thread.
        faden_.reset(QThread::create([this, pfade, wurzel] {
            EntfernenReste(pfade);
            try {
                TTabelle tabelle = Abbilden(pfade, wurzel);
                Melden([this, tabelle] { Geladen(tabelle); });
            } catch (const std::exception& e) {
                const QString text = QString::fromStdString(e.what());
                Melden([this, text] { LadenFehlgeschlagen(text); });
            }
        }));
        faden_->start(QThread::LowPriority);
        return;
    }

    if (art_ == TArt::Streuung) {
        // so much at once would have the system end the program rather than
        // fail an allocation
        const std::uint64_t bedarf = strategie::StreuungsSpeicher(wurzel_);
        // The value set for tests, else the system's MemAvailable.
        const std::uint64_t frei = freierSpeicher_.value_or(FreierSpeicher());
        // The refusal is queued, so Fehlgeschlagen arrives after Starten and Anfordern have
        // returned.
        if (frei < bedarf) {
            const QString text =
                QStringLiteral("Die Tabelle der Siegchancen braucht zum Berechnen etwa %1 freien "
                               "Arbeitsspeicher; frei sind %2.")
                    .arg(Gigabyte(bedarf), Gigabyte(frei));
            stand_ = TStand::Fehlt;
            gebraucht_ = false;
            Melden([this, text] { emit Fehlgeschlagen(text); });
            return;
        }
    }
    stand_ = TStand::Rechnet;
    // Emitted before the worker exists, on the main thread.
    emit RechnenBegonnen();
    faden_.reset(QThread::create([this, art, pfade, ordner, wurzel, faeden] {
        Rechnen(art, pfade, ordner, wurzel, faeden);
    }));
    faden_->start(QThread::LowPriority);
}

// The worker's job: the table computed, saved and mapped; every outcome is
// reported to the main thread.
void TTabellendienst::Rechnen(TArt art, const QStringList& pfade, const QString& ordner,
                              const TWurzel& wurzel, int faeden) {
    try {
        // The first share always passes, since gemeldet starts at -1; after that a share is
        // reported only once it has grown by 0.001, and 1 always is. Example: with 0.4205
        // reported, 0.4212 is skipped and 0.4216 is sent.
        double gemeldet = -1;
        const auto fortschritt = [this, &gemeldet](double anteil) {
            if (anteil - gemeldet < 0.001 && anteil < 1)
                return;
            gemeldet = anteil;
            Melden([this, anteil] { emit Fortschritt(anteil); });
        };
        auto berechnet = std::make_shared<TStreuung>();
        // The solver receives a pointer to abbrechen_; a cancellation arrives here as
        // TAbgebrochen.
        if (art == TArt::Werte)
            berechnet->Teile.push_back(strategie::Loesen(wurzel, faeden, fortschritt, &abbrechen_));
        else
            *berechnet = strategie::LoesenStreuung(wurzel, faeden, fortschritt, &abbrechen_);
        QString hinweis;
        // Sichern always returns a usable table; a non-empty hinweis means it lives only in
        // memory.
        const TTabelle fertig = Sichern(art, std::move(berechnet), pfade, ordner, wurzel, hinweis);
        Melden([this, fertig, hinweis] {
            if (!hinweis.isEmpty())
                emit Hinweis(hinweis);
            Geladen(fertig);
        });
    } catch (const strategie::TAbgebrochen&) {
        // Every failure branch puts the service back to Fehlt and drops the waiting request, on
        // the main thread.
        Melden([this] {
            stand_ = TStand::Fehlt;
            gebraucht_ = false;
            emit Abgebrochen();
        });
    } catch (const std::bad_alloc&) {
        // Caught before std::exception, from which std::bad_alloc derives, so memory gets its own
        // message.
        Melden([this, art] {
            stand_ = TStand::Fehlt;
            gebraucht_ = false;
            emit Fehlgeschlagen(Name(art) + QStringLiteral(" konnte nicht berechnet werden: Der "
                                                           "Speicher reicht nicht aus."));
        });
    } catch (const std::exception& e) {
        const QString text = QString::fromStdString(e.what());
        Melden([this, text, art] {
            stand_ = TStand::Fehlt;
            gebraucht_ = false;
            emit Fehlgeschlagen(Name(art) + QStringLiteral(" konnte nicht berechnet werden: ") +
                                text);
        });
    }
}

TTabellendienst::TTabelle TTabellendienst::Sichern(TArt art, TTabelle berechnet,
                                                   const QStringList& pfade, const QString& ordner,
                                                   const TWurzel& wurzel, QString& hinweis) {
    const QString nurBisZumEnde =
        Name(art) + QStringLiteral(" konnte nicht gespeichert werden; sie "
                                   "gilt nur, bis das Programm endet.\n\n");
    // A folder at any of the paths keeps the computed table in memory and returns before any
    // folder is created or any file is written.
    for (const QString& pfad : pfade)
        if (Versperrt(pfad)) {
            hinweis = nurBisZumEnde +
                      QStringLiteral("An ihrer Stelle steht ein Ordner: \u201e%1\u201c.").arg(pfad);
            return berechnet;
        }
    try {
        // each written under a temporary name and renamed when complete,
        // then mapped: the computed copy is freed
        QDir().mkpath(ordner);
        // Part i goes to path i; for Werte that is the single part.
        for (qsizetype i = 0; i < pfade.size(); ++i)
            strategie::Speichern(berechnet->Teile[static_cast<std::size_t>(i)],
                                 QFile::encodeName(pfade[i]).toStdString());
        // The mapped table replaces the computed one, which is freed when berechnet goes out of
        // scope.
        return Abbilden(pfade, wurzel);
    } catch (const std::exception& e) {
        // A failure in writing or mapping keeps the computed table in memory.
        hinweis = nurBisZumEnde + QString::fromStdString(e.what());
        return berechnet;
    }
}

void TTabellendienst::Geladen(TTabelle tabelle) {
    // Replacing tabelle_ releases any table held before.
    tabelle_ = std::move(tabelle);
    stand_ = TStand::Bereit;
    gebraucht_ = false;
    emit Bereit();
}

void TTabellendienst::LadenFehlgeschlagen(const QString& text) {
    // A failed load leaves geladen_ set, so the next Anfordern computes rather than mapping again.
    stand_ = TStand::Fehlt;
    // the file is of no use; it would be reported again at every start
    for (const QString& pfad : pfade_)
        QFile::remove(pfad);
    emit Hinweis(
        (art_ == TArt::Werte
             ? QStringLiteral("Die gespeicherte Strategietabelle ist nicht zu gebrauchen und wird ")
             : QStringLiteral(
                   "Die gespeicherte Tabelle der Siegchancen ist nicht zu gebrauchen und wird ")) +
        (gebraucht_ ? QStringLiteral("jetzt neu berechnet.")
         : art_ == TArt::Werte
             ? QStringLiteral("neu berechnet, sobald ein Computerspieler sie braucht.")
             : QStringLiteral("neu berechnet, sobald sie gebraucht wird.")) +
        QStringLiteral("\n\n") + text);
    // A computation starts now only when Anfordern was waiting; otherwise it waits for the next
    // request.
    if (gebraucht_)
        Starten(true);
}
