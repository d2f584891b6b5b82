/*
 * Reads record files into the history on a connection of its own, opened for writing, which waits
 * up to ten seconds for another program's lock. Each file is loaded, marked broken off unless the
 * game finished, stamped with the file's modification time and analysed when a table is given.
 * Games gather into batches of Stapel that are written together; the last batch is written after
 * the loop, after a cancel as well. The counts go into TEinfuhrErgebnis, and Bericht turns them
 * into the player's text.
 */
#include "Verlaufseinfuhr.h"

#include "Verlauf.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <vector>

namespace {

// Games written in one transaction: a few hundred are written in about the
// time one commit takes, and a cancel loses none of them.
constexpr std::size_t Stapel = 200;
// A lock of another program is waited for here, off the GUI thread.
constexpr int WartezeitMs = 10000;

std::optional<verlauf::TNeuePartie>
Lesen(const QString& datei, const strategie::TWertTabelle* tabelle, QStringList& abgelehnt) {
    verlauf::TNeuePartie partie;
    try {
        // LadenPartie throws for a file that holds no game; the reason goes into abgelehnt and
        // nothing is kept, but the caller still counts the file as read.
        partie.Partie = strategie::LadenPartie(QFile::encodeName(datei).toStdString());
    } catch (const std::exception& e) {
        abgelehnt << QString::fromUtf8(e.what());
        return std::nullopt;
    }
    partie.Abgebrochen = !strategie::Beendet(partie.Partie);
    // The file's modification time stands in as the game's time, in the same text form the history
    // shows in its date column.
    partie.Zeit = QFileInfo(datei)
                      .lastModified()
                      .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                      .toStdString();
    if (tabelle) {
        try {
            partie.Zahlen = verlauf::Zahlen(partie.Partie, *tabelle);
        } catch (const std::exception&) {
            // kept without figures
        }
    }
    return partie;
}

void Schreiben(verlauf::TVerlauf& v, std::vector<verlauf::TNeuePartie>& stapel,
               TEinfuhrErgebnis& e) {
    if (stapel.empty())
        return;
    // Hinzufuegen gives one id per game: a positive id is a new row, and any other id counts the
    // game as kept already.
    for (const std::int64_t id : v.Hinzufuegen(stapel))
        ++(id > 0 ? e.Neu : e.Schon);
    stapel.clear();
}

} // namespace

QString Stueck(int anzahl, const QString& eins, const QString& mehr) {
    return QString::number(anzahl) + QLatin1Char(' ') + (anzahl == 1 ? eins : mehr);
}

TEinfuhrErgebnis Einfuehren(const std::string& pfad, const QStringList& dateien,
                            const strategie::TWertTabelle* tabelle,
                            const std::atomic<bool>& abbrechen,
                            const std::function<void(int)>& fortschritt) {
    TEinfuhrErgebnis e;
    std::vector<verlauf::TNeuePartie> stapel;
    try {
        verlauf::TVerlauf v(pfad, verlauf::TVerlauf::TModus::Schreiben, WartezeitMs);
        for (const QString& datei : dateien) {
            // Checked before each file, so a cancel takes effect once the current file is done,
            // and the batch read so far is still written below.
            if (abbrechen) {
                e.Abgebrochen = true;
                break;
            }
            if (auto partie = Lesen(datei, tabelle, e.Abgelehnt))
                stapel.push_back(std::move(*partie));
            ++e.Gelesen;
            if (stapel.size() >= Stapel)
                Schreiben(v, stapel, e);
            // With 45 files this reports 20, 40 and then 45.
            if (fortschritt && (e.Gelesen % 20 == 0 || e.Gelesen == dateien.size()))
                fortschritt(e.Gelesen);
        }
        Schreiben(v, stapel, e);
    } catch (const std::exception& f) {
        e.Fehler = QString::fromUtf8(f.what());
    }
    return e;
}

QString TEinfuhrErgebnis::Bericht(int dateien) const {
    QString t;
    // With Gelesen 40 of 100 files this begins "Abgebrochen nach 40 von 100 Dateien.".
    if (Abgebrochen)
        t = QStringLiteral("Abgebrochen nach %1 von %2.\n\n")
                .arg(Gelesen)
                .arg(Stueck(dateien, QStringLiteral("Datei"), QStringLiteral("Dateien")));
    if (!Fehler.isEmpty())
        t += QStringLiteral("Der Verlauf konnte nicht geschrieben werden: %1\n\n").arg(Fehler);
    t += QStringLiteral("%1 aufgenommen, %2 %3 schon im Verlauf.")
             .arg(Stueck(Neu, QStringLiteral("Partie"), QStringLiteral("Partien")))
             .arg(Schon)
             .arg(Schon == 1 ? QStringLiteral("war") : QStringLiteral("waren"));
    if (!Abgelehnt.isEmpty())
        t += QStringLiteral("\n\n%1 abgelehnt:\n")
                 .arg(Stueck(static_cast<int>(Abgelehnt.size()), QStringLiteral("Datei"),
                             QStringLiteral("Dateien"))) +
             Abgelehnt.mid(0, 10).join(QLatin1Char('\n'));
    return t;
}
