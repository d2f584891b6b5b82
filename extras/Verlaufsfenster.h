// The window "Verlauf": a player's history. A choice of the names (humans,
// or with the box ticked every seat), and for the name chosen his summary
// (games, totals, the last 20, the bonus beside optimal play, mistakes and
// luck per game, the loss per decision), a chart of his totals and mistakes
// over his games, the rows that cost him most, and the list of his games
// (sortable; a double click opens a game in the analysis). Export writes
// all his games as record files into a folder; import reads record files
// into the history, each game once.
#pragma once

#include "Rechendialog.h"
#include "Verlauf.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QWidget>

#include <atomic>

class QCheckBox;
class QComboBox;
class QLabel;
class QSortFilterProxyModel;
class QTableView;
class QThread;
class TVerlaufsbild;
class TVerlaufsbuch;

// The list of a player's games for the table view.
class TPartienModell : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    enum TSpalte { Datum, Endstand, Fehler, Glueck, Gegner, Spalten };
    void Setzen(std::vector<verlauf::TPartiezeile> zeilen);
    const verlauf::TPartiezeile& Zeile(int i) const { return zeilen_[static_cast<std::size_t>(i)]; }

    int rowCount(const QModelIndex& eltern = {}) const override;
    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override;

private:
    std::vector<verlauf::TPartiezeile> zeilen_;
};

class TVerlaufsfenster : public QWidget {
    Q_OBJECT
public:
    // A window of its own above `eltern`, hidden; it reads the history of
    // `buch`.
    TVerlaufsfenster(QWidget* eltern, TVerlaufsbuch& buch);
    ~TVerlaufsfenster() override; // an import running is cancelled

    // Reads the names and the chosen player's figures anew.
    void Aktualisieren();
    // Chooses a player by name.
    void Waehlen(const QString& name);

    // Writes all games of the chosen player into `ordner` as record files;
    // how many, with what was written and the games whose record is
    // damaged (skipped) in `bericht`; or -1 with why in `bericht`.
    int Exportieren(const QString& ordner, QString& bericht);
    // Reads record files into the history: the games added, the ones kept
    // already, and the files refused (with why) are told in `bericht`.
    int Importieren(const QStringList& dateien, QString& bericht);
    // The same in the background, with a progress dialog and "Abbrechen";
    // the report in a message box at the end. False when one runs already.
    bool ImportierenImHintergrund(const QStringList& dateien);
    // The import's progress dialog while it runs; its last report.
    TRechendialog* Importdialog() const { return importdialog_; }
    const QString& Importbericht() const { return importbericht_; }
    // The last message the window gave (not modal), for the tests.
    const QString& Meldung() const { return meldung_; }

    // What it shows, for the tests.
    QComboBox* Namen() const { return namen_; }
    QCheckBox* MitComputern() const { return computer_; }
    QString Zusammenfassung() const;
    QString Zeilentext() const;
    TPartienModell& Modell() const { return *modell_; }
    QTableView* Liste() const { return liste_; }
    TVerlaufsbild* Bild() const { return bild_; }
    // Opens the game of list row `zeile` (of the sorted view) in the analysis.
    void Oeffnen(int zeile);

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    QTableView* EinrichtenListe();
    void Zeigen();
    void ZeigenUebersicht(const verlauf::TUebersicht& u);
    void ExportierenMitDialog();
    void ImportierenMitDialog();
    void Melden(const QString& text);
    void ImportBeenden();

    TVerlaufsbuch& buch_;
    bool platziert_ = false;
    QComboBox* namen_ = nullptr;
    QCheckBox* computer_ = nullptr;
    QLabel* zusammenfassung_ = nullptr;
    QLabel* zeilen_ = nullptr;
    TVerlaufsbild* bild_ = nullptr;
    TPartienModell* modell_ = nullptr;
    QSortFilterProxyModel* sortiert_ = nullptr;
    QTableView* liste_ = nullptr;
    QString meldung_;
    // the import in the background
    QThread* import_ = nullptr;
    std::atomic<bool> importAbbrechen_{false};
    QPointer<TRechendialog> importdialog_;
    QString importbericht_;
};
