/*
 * Keeps a game record in step with the game model and writes it to a file. The constructor ties
 * Verfolgen to the model's Geaendert signal, so each report's steps are replayed into the
 * TAufzeichnung in the order they arrive. Speichern checks the record first and turns every
 * refusal into a German reason; an empty string means the file was written. SpeichernMitDialog
 * asks for a path, adds the game ending to a bare name and shows any reason in a message box.
 */
#include "Partieakte.h"

#include "Spielmodell.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

TPartieakte::TPartieakte(TSpielmodell& modell, QObject* eltern) : QObject(eltern) {
    connect(&modell, &TSpielmodell::Geaendert, this, &TPartieakte::Verfolgen);
}

// One report may carry several steps, and they are applied in order. On Begonnen the kind of each
// seat, counted from 1 to SpielerZahl, is set before the record is told the game began.
void TPartieakte::Verfolgen(const TSpielmeldung& meldung) {
    using TArt = TSpielschritt::TArt;
    for (const TSpielschritt& s : meldung.Schritte) {
        switch (s.Art) {
        case TArt::Begonnen:
            for (int platz = 1; platz <= SpielerZahl; ++platz)
                aufzeichnung_.SetzenArt(platz, meldung.Arten[platz]);
            aufzeichnung_.SpielBegonnen(s.Stellung);
            break;
        case TArt::WurfBeginnt:
            aufzeichnung_.WurfBeginnt(s.Stellung);
            break;
        case TArt::WurfGemacht:
            aufzeichnung_.WurfGemacht(s.Stellung);
            break;
        case TArt::Gebucht:
            aufzeichnung_.ZeileGebucht(s.Stellung, s.Slot, s.Punkte);
            break;
        case TArt::Beendet:
            aufzeichnung_.SpielBeendet();
            break;
        case TArt::Zurueckgenommen:
            aufzeichnung_.Zurueckgenommen(s.Stellung, s.Buchung);
            break;
        }
    }
}

QString TPartieakte::Speichern(const QString& pfad) const {
    if (!Intakt())
        return QStringLiteral("Die Aufzeichnung dieser Partie ist unvollst\u00e4ndig; sie kann "
                              "nicht gespeichert werden.");
    // A record with no turn in it yet is refused rather than written empty.
    if (Partie().Zuege.empty())
        return QStringLiteral("In dieser Partie ist noch nicht gew\u00fcrfelt worden.");
    // Any std::exception from writing becomes the returned reason. The path is handed over in the
    // file system's encoding through QFile::encodeName.
    try {
        strategie::SpeichernPartie(Partie(), QFile::encodeName(pfad).toStdString());
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

void TPartieakte::SpeichernMitDialog(QWidget* eltern) {
    const QString titel = QStringLiteral("Partie speichern");
    // the ending that the desktop knows as a Knobix game (opened in review)
    const QString vorschlag = QDir::home().filePath(
        QStringLiteral("Knobix-Partie %1.knobix.json")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm"))));
    QString pfad = QFileDialog::getSaveFileName(
        eltern, titel, vorschlag,
        QStringLiteral("Knobix-Partien (*.knobix.json);;JSON-Dateien (*.json);;Alle Dateien (*)"));
    // Cancelling the dialog gives an empty path, and nothing is written.
    if (pfad.isEmpty())
        return;
    // Only a name with no suffix at all gets the ending: "Partie" becomes "Partie.knobix.json",
    // while "Partie.json" or "Partie.txt" stays as typed.
    if (QFileInfo(pfad).suffix().isEmpty())
        pfad += QStringLiteral(".knobix.json");
    const QString fehler = Speichern(pfad);
    if (!fehler.isEmpty())
        QMessageBox::warning(eltern, titel,
                             QStringLiteral("Die Partie wurde nicht gespeichert.\n\n") + fehler);
}
