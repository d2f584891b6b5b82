#include "Partieakte.h"

#include "Beobachter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

TPartieakte::~TPartieakte() {
    AbmeldenBeobachter(this);
}

strategie::TSpielerArt TPartieakte::Art(int platz) const {
    return artFrage_ ? artFrage_(platz) : strategie::TSpielerArt::Mensch;
}

void TPartieakte::SpielBegonnen(const TStellung& stellung) {
    for (int platz = 1; platz <= SpielerZahl; ++platz)
        SetzenArt(platz, Art(platz));
    TAufzeichnung::SpielBegonnen(stellung);
    emit Geaendert();
}

void TPartieakte::WurfGemacht(const TStellung& nachher) {
    TAufzeichnung::WurfGemacht(nachher);
    emit Geaendert();
}

void TPartieakte::ZeileGebucht(const TStellung& vorher, int slot, int punkte) {
    TAufzeichnung::ZeileGebucht(vorher, slot, punkte);
    emit Geaendert();
}

void TPartieakte::SpielBeendet() {
    TAufzeichnung::SpielBeendet();
    emit Geaendert();
}

QString TPartieakte::Speichern(const QString& pfad) const {
    if (!Intakt())
        return QStringLiteral("Die Aufzeichnung dieser Partie ist unvollst\u00e4ndig; sie kann "
                              "nicht gespeichert werden.");
    if (Partie().Zuege.empty())
        return QStringLiteral("In dieser Partie ist noch nicht gew\u00fcrfelt worden.");
    try {
        strategie::SpeichernPartie(Partie(), QFile::encodeName(pfad).toStdString());
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

void TPartieakte::SpeichernMitDialog(QWidget* eltern) {
    const QString titel = QStringLiteral("Partie speichern");
    const QString vorschlag = QDir::home().filePath(
        QStringLiteral("Knobix-Partie %1.json")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm"))));
    const QString pfad = QFileDialog::getSaveFileName(
        eltern, titel, vorschlag, QStringLiteral("Knobix-Partien (*.json);;Alle Dateien (*)"));
    if (pfad.isEmpty())
        return;
    const QString fehler = Speichern(pfad);
    if (!fehler.isEmpty())
        QMessageBox::warning(eltern, titel,
                             QStringLiteral("Die Partie wurde nicht gespeichert.\n\n") + fehler);
}
