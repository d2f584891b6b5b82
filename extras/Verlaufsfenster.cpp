/*
 * Shows one player's history: a name box and a "Computer einbeziehen" box choose whose games, two
 * labels give the summary and the costliest lines, a chart shows the finished games, and a
 * sortable table lists every game. Aktualisieren refills the names from the history and then calls
 * Zeigen, which reads the overview and the games of the chosen name. Every read goes through the
 * book's Mit with anlegen false, so looking never makes a history file. A double click hands the
 * game to the analysis window. Export writes each listed game's record into a folder. Import runs
 * Einfuehren on a thread of its own with a progress dialog, after which the book is handed its
 * table again and the window refreshes.
 */
#include "Verlaufsfenster.h"

#include "Auswertungsfenster.h"
#include "Auswertungsmenue.h"
#include "Auswertungszahlen.h"
#include "Bericht.h"
#include "Extras.h"
#include "Fensterlage.h"
#include "Rechendialog.h"
#include "Stil.h"
#include "Verlaufsbild.h"
#include "Verlaufsbuch.h"
#include "Verlaufseinfuhr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

namespace {

QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString Partien(int anzahl) {
    return Stueck(anzahl, QStringLiteral("Partie"), QStringLiteral("Partien"));
}

// The file a game is exported to: its time and its number.
QString Exportdatei(const QString& ordner, const verlauf::TPartiezeile& z) {
    // Spaces become underscores and colons become hyphens, so "hh:mm:ss" turns into "hh-mm-ss" and
    // the name is also valid where colons are not allowed; the game's number keeps two games from
    // the same second apart.
    QString zeit = Q(z.Zeit);
    zeit.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char(':'), QLatin1Char('-'));
    return QDir(ordner).filePath(QStringLiteral("Knobix-%1-%2.knobix.json").arg(zeit).arg(z.Id));
}

QString Prozent(int teil, int ganzes) {
    // A whole of zero gives "0 %" instead of dividing by zero; 3 of 12 gives 25.
    return Zahl(ganzes > 0 ? 100.0 * teil / ganzes : 0.0, 0) + QStringLiteral(" %");
}

} // namespace

// ------------------------------------------------------------ TPartienModell

void TPartienModell::Setzen(std::vector<verlauf::TPartiezeile> zeilen) {
    // The reset tells the proxy and the view to drop every index into the old rows before the
    // vector is replaced.
    beginResetModel();
    zeilen_ = std::move(zeilen);
    endResetModel();
}

int TPartienModell::rowCount(const QModelIndex& eltern) const {
    // A flat table: below a valid index there are no rows.
    return eltern.isValid() ? 0 : static_cast<int>(zeilen_.size());
}

int TPartienModell::columnCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : Spalten;
}

QVariant TPartienModell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const verlauf::TPartiezeile& z = Zeile(index.row());
    // Date and opponent are text and go left; every other column holds a number and goes right.
    const bool zahl = index.column() != Datum && index.column() != Gegner;
    if (rolle == Qt::TextAlignmentRole)
        return zahl ? int(Qt::AlignRight | Qt::AlignVCenter)
                    : int(Qt::AlignLeft | Qt::AlignVCenter);
    // Qt::UserRole is the sort key, since the proxy sorts by it.
    const bool sortieren = rolle == Qt::UserRole;
    if (rolle != Qt::DisplayRole && !sortieren)
        return {};
    switch (index.column()) {
    case Datum:
        // The date sorts by row position rather than by the time text, so date order is the order
        // in which the history returned the rows.
        return sortieren ? QVariant(static_cast<qlonglong>(index.row())) : QVariant(Q(z.Zeit));
    case Endstand:
        // Broken-off games sort by their bare final score; the note "(abgebrochen)" is only shown.
        if (sortieren)
            return z.Endstand;
        return z.Abgebrochen ? QStringLiteral("%1 (abgebrochen)").arg(z.Endstand)
                             : QString::number(z.Endstand);
    case Fehler:
        if (!z.Ausgewertet)
            return sortieren ? QVariant(-1.0) : QVariant(QStringLiteral("\u2013"));
        return sortieren ? QVariant(z.Fehler) : QVariant(Zahl(z.Fehler, 2));
    case Glueck:
        if (!z.Ausgewertet)
            return sortieren ? QVariant(-1e9) : QVariant(QStringLiteral("\u2013"));
        return sortieren ? QVariant(z.Glueck) : QVariant(MitVorzeichen(z.Glueck, 2));
    case Gegner:
        // No opponent means the game was played alone; this column gives the same text for
        // sorting, so it sorts by text.
        return z.Gegner.empty() ? QStringLiteral("(allein)") : Q(z.Gegner);
    }
    return {};
}

QVariant TPartienModell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
    if (richtung != Qt::Horizontal || rolle != Qt::DisplayRole)
        return QAbstractTableModel::headerData(abschnitt, richtung, rolle);
    // The titles follow the column numbers Datum to Gegner; value() gives an empty title for any
    // other section.
    static const QStringList titel = {QStringLiteral("Datum"), QStringLiteral("Endstand"),
                                      QStringLiteral("Fehler"), QStringLiteral("Gl\u00fcck"),
                                      QStringLiteral("Gegner")};
    return titel.value(abschnitt);
}

// ------------------------------------------------------------ TVerlaufsfenster

TVerlaufsfenster::TVerlaufsfenster(QWidget* eltern, TVerlaufsbuch& buch)
    : QWidget(eltern, Qt::Window), buch_(buch) {
    setObjectName(QStringLiteral("Verlauf"));
    setWindowTitle(QStringLiteral("Verlauf"));
    setFont(Arial(13));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(12, 10, 12, 12);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("&Spieler:"), this));
    namen_ = new QComboBox(this);
    namen_->setObjectName(QStringLiteral("VerlaufNamen"));
    namen_->setMinimumContentsLength(16);
    // The label added just before gets the name box as its buddy, so Alt+S puts the focus there.
    static_cast<QLabel*>(kopf->itemAt(0)->widget())->setBuddy(namen_);
    kopf->addWidget(namen_);
    computer_ = new QCheckBox(QStringLiteral("&Computer einbeziehen"), this);
    kopf->addWidget(computer_);
    kopf->addStretch(1);
    auto* exportieren = new QPushButton(QStringLiteral("&Exportieren\u2026"), this);
    auto* importieren = new QPushButton(QStringLiteral("&Importieren\u2026"), this);
    kopf->addWidget(exportieren);
    kopf->addWidget(importieren);
    spalte->addLayout(kopf);

    zusammenfassung_ = new QLabel(this);
    zusammenfassung_->setObjectName(QStringLiteral("VerlaufZusammenfassung"));
    zusammenfassung_->setTextFormat(Qt::RichText);
    zusammenfassung_->setWordWrap(true);
    spalte->addWidget(zusammenfassung_);
    bild_ = new TVerlaufsbild(this);
    // The chart takes three parts of the spare height and the list below takes two.
    spalte->addWidget(bild_, 3);
    zeilen_ = new QLabel(this);
    zeilen_->setObjectName(QStringLiteral("VerlaufZeilen"));
    zeilen_->setTextFormat(Qt::RichText);
    zeilen_->setWordWrap(true);
    spalte->addWidget(zeilen_);

    spalte->addWidget(EinrichtenListe(), 2);
    resize(820, 860);

    // A new name only needs its games read, but the computer box changes which names exist, so it
    // refills the names first.
    connect(namen_, &QComboBox::currentTextChanged, this, [this] { Zeigen(); });
    connect(computer_, &QCheckBox::toggled, this, [this] { Aktualisieren(); });
    connect(liste_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { Oeffnen(i.row()); });
    connect(exportieren, &QPushButton::clicked, this, &TVerlaufsfenster::ExportierenMitDialog);
    connect(importieren, &QPushButton::clicked, this, &TVerlaufsfenster::ImportierenMitDialog);
    connect(&buch_, &TVerlaufsbuch::Geaendert, this, [this] {
        // Changes are ignored while the window is hidden, because showEvent refreshes it whenever
        // it is shown.
        if (isVisible())
            Aktualisieren();
    });
    // an import still running at the end is cancelled, before the table goes
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
            importAbbrechen_ = true;
            // Waiting blocks until Einfuehren sees the flag before its next file and has written
            // its last batch.
            if (import_)
                import_->wait();
        });
}

TVerlaufsfenster::~TVerlaufsfenster() {
    // The import thread works through this window's members, so it must end before they are
    // destroyed.
    importAbbrechen_ = true;
    if (import_)
        import_->wait();
}

void TVerlaufsfenster::Melden(const QString& text) {
    // The text is kept in meldung_, and the box is neither modal nor kept, so the window stays
    // usable and the box deletes itself on closing.
    meldung_ = text;
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("VerlaufMeldung"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

// The list of his games, sorted by the numbers the model gives for
// Qt::UserRole, the latest first.
QTableView* TVerlaufsfenster::EinrichtenListe() {
    modell_ = new TPartienModell(this);
    sortiert_ = new QSortFilterProxyModel(this);
    sortiert_->setSourceModel(modell_);
    sortiert_->setSortRole(Qt::UserRole);
    liste_ = new QTableView(this);
    liste_->setObjectName(QStringLiteral("VerlaufListe"));
    liste_->setModel(sortiert_);
    liste_->setSortingEnabled(true);
    // Descending by the date column's row keys puts the last row the history returned at the top.
    liste_->sortByColumn(TPartienModell::Datum, Qt::DescendingOrder);
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->verticalHeader()->hide();
    liste_->horizontalHeader()->setStretchLastSection(true);
    // the date whole, without measuring thousands of rows
    liste_->setColumnWidth(
        TPartienModell::Datum,
        liste_->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 24);
    liste_->setColumnWidth(
        TPartienModell::Endstand,
        liste_->fontMetrics().horizontalAdvance(QStringLiteral("000 (abgebrochen)")) + 16);
    liste_->setToolTip(QStringLiteral("Doppelklick: die Partie auswerten"));
    return liste_;
}

void TVerlaufsfenster::showEvent(QShowEvent* ereignis) {
    // Only the first show started by the program centres the window; later shows keep the place
    // the player gave it.
    if (!platziert_ && !ereignis->spontaneous()) {
        platziert_ = true;
        ZentrierenGross(*this);
    }
    QWidget::showEvent(ereignis);
    // Refreshes on every show, since Geaendert is ignored while the window is hidden.
    Aktualisieren();
}

void TVerlaufsfenster::Aktualisieren() {
    // The name chosen now is kept so that it can be chosen again after the refill.
    const QString vorher = namen_->currentText();
    std::vector<std::string> namen;
    const bool alle = computer_->isChecked();
    // When the history cannot be read, names stays empty and so does the box; the note comes from
    // the book.
    buch_.Mit([&](verlauf::TVerlauf& v) { namen = v.Namen(alle); },
              "Der Verlauf kann nicht gelesen werden", false);
    // Blocking the signals keeps clear and addItem from calling Zeigen for every change; Zeigen
    // runs once at the end instead.
    const QSignalBlocker sperre(namen_);
    namen_->clear();
    for (const std::string& n : namen)
        namen_->addItem(Q(n));
    const int i = namen_->findText(vorher);
    // A name that is gone, such as a computer once the box is unticked, falls back to the first
    // entry; when the box is empty, no entry is chosen and its text is empty.
    namen_->setCurrentIndex(i >= 0 ? i : 0);
    Zeigen();
}

void TVerlaufsfenster::Waehlen(const QString& name) {
    namen_->setCurrentText(name);
}

void TVerlaufsfenster::Zeigen() {
    const std::string name = namen_->currentText().toStdString();
    const bool alle = computer_->isChecked();
    verlauf::TUebersicht u;
    std::vector<verlauf::TPartiezeile> partien;
    // Without a name nothing is read: the overview stays default and the list empty.
    if (!name.empty())
        buch_.Mit(
            [&](verlauf::TVerlauf& v) {
                u = v.Uebersicht(name, alle);
                partien = v.Partien(name, alle);
            },
            "Der Verlauf kann nicht gelesen werden", false);
    ZeigenUebersicht(u);
    std::vector<double> endstaende;
    std::vector<std::optional<double>> fehler;
    for (const verlauf::TPartiezeile& z : partien) {
        // Broken-off games stay out of the chart but remain in the list.
        if (z.Abgebrochen)
            continue;
        endstaende.push_back(z.Endstand);
        // A game without figures gives an empty value at its place, so errors stay in step with
        // the final scores.
        fehler.push_back(z.Ausgewertet ? std::optional<double>(z.Fehler) : std::nullopt);
    }
    bild_->Setzen(std::move(endstaende), std::move(fehler));
    modell_->Setzen(std::move(partien));
}

void TVerlaufsfenster::ZeigenUebersicht(const verlauf::TUebersicht& u) {
    // No names at all means that under this filter the history holds no game.
    if (namen_->count() == 0) {
        zusammenfassung_->setText(
            computer_->isChecked()
                ? QStringLiteral("Im Verlauf ist noch keine Partie.")
                : QStringLiteral("Im Verlauf ist noch keine Partie eines Menschen "
                                 "(\u201eComputer einbeziehen\u201c zeigt auch die Computer)."));
        zeilen_->clear();
        return;
    }
    QStringList z;
    z << QStringLiteral("Partien: <b>%1</b> beendet, %2 abgebrochen")
             .arg(u.Partien)
             .arg(u.Abgebrochen);
    // Averages and the bonus rate only mean something once a game has finished.
    if (u.Partien > 0)
        z << QStringLiteral("Endstand im Mittel <b>%1</b>, bester %2, die letzten %3 im Mittel %4")
                 .arg(Zahl(u.Mittel, 1))
                 .arg(u.Bestes)
                 .arg(u.Letzte)
                 .arg(Zahl(u.MittelLetzte, 1))
          << QStringLiteral("Bonus in %1 der Partien (optimales Spiel: %2)")
                 .arg(Prozent(u.MitBonus, u.Ergebnisse),
                      Zahl(100 * verlauf::OptimaleBonusquote, 0) + QStringLiteral(" %"));
    if (u.Ausgewertet > 0)
        z << QStringLiteral("Fehler je Partie <b>%1</b> Punkte, je Entscheidung %2; Gl\u00fcck je "
                            "Partie %3 Punkte (%4 ausgewertet)")
                 .arg(Zahl(u.FehlerJePartie, 2), Zahl(u.VerlustJeEntscheidung, 3),
                      MitVorzeichen(u.GlueckJePartie, 2))
                 .arg(u.Ausgewertet);
    else
        z << QStringLiteral(
            "Noch keine Partie ausgewertet (dazu braucht es die Strategietabelle).");
    zusammenfassung_->setText(z.join(QStringLiteral("<br>")));
    QString t = QStringLiteral("<b>Die teuersten Zeilen</b> (mittlere Kosten der Entscheidungen, "
                               "die zu der Zeile f\u00fchrten: die gebuchte Zeile, beim Behalten "
                               "von W\u00fcrfeln die am Ende des Zuges gebuchte):");
    // At most the first five lines are shown, in the order the overview gives them; the line names
    // are escaped because the label shows rich text.
    for (std::size_t i = 0; i < u.Zeilen.size() && i < 5; ++i)
        t += (i ? QStringLiteral("; ") : QStringLiteral(" ")) +
             QStringLiteral("%1 %2 (%3\u00d7)")
                 .arg(Q(verlauf::Zeilenname(u.Zeilen[i].Slot)).toHtmlEscaped(),
                      Zahl(u.Zeilen[i].Mittel, 2))
                 .arg(u.Zeilen[i].Entscheidungen);
    // Without lines the label is emptied, rather than showing the heading alone.
    zeilen_->setText(u.Zeilen.empty() ? QString() : t);
}

QString TVerlaufsfenster::Zusammenfassung() const {
    return zusammenfassung_->text();
}

QString TVerlaufsfenster::Zeilentext() const {
    return zeilen_->text();
}

void TVerlaufsfenster::Oeffnen(int zeile) {
    // Sorting reorders the rows, so the row in the view is mapped back to the model's row first.
    const QModelIndex i = sortiert_->mapToSource(sortiert_->index(zeile, 0));
    if (!i.isValid() || !Auswertungsfenster())
        return;
    const verlauf::TPartiezeile& z = modell_->Zeile(i.row());
    std::optional<strategie::TPartie> partie;
    QString fehler;
    // Mit returns false when the history cannot be opened; the book gives its own note for that,
    // so nothing more is said here.
    if (!buch_.Mit(
            [&](verlauf::TVerlauf& v) {
                // a damaged record is that game's fault, never the file's
                try {
                    partie = strategie::PartieAusJson(v.Akte(z.Id));
                } catch (const verlauf::TAktenFehler& e) {
                    fehler = QString::fromUtf8(e.what());
                } catch (const strategie::TPartieFehler& e) {
                    fehler = QString::fromUtf8(e.what());
                }
            },
            "Die Partie kann nicht gelesen werden", false))
        return;
    // No game means that one of the two errors was caught, and fehler holds why.
    if (!partie) {
        Melden(QStringLiteral("Die Partie vom %1 l\u00e4sst sich nicht auswerten: %2")
                   .arg(Q(z.Zeit), fehler));
        return;
    }
    Auswertungsfenster()->ZeigenPartie(*partie, QStringLiteral("Partie vom %1").arg(Q(z.Zeit)));
    Auswertungsfenster()->show();
    Auswertungsfenster()->raise();
    // When the table of optimal play has not been loaded yet, it is asked for from the table
    // service.
    if (Extras() && !Extras()->Tabellen().Tabelle())
        Extras()->Tabellen().Anfordern();
}

// ------------------------------------------------------------ export, import

int TVerlaufsfenster::Exportieren(const QString& ordner, QString& bericht) {
    const std::string name = namen_->currentText().toStdString();
    const bool alle = computer_->isChecked();
    int anzahl = 0;
    QStringList uebersprungen;
    QString fehler;
    // The number of notes before the export, so that a note Mit adds during it can serve as the
    // reason.
    const qsizetype hinweise = buch_.Hinweise().size();
    const bool ok = buch_.Mit(
        [&](verlauf::TVerlauf& v) {
            // Exports the same games the list shows: the chosen name under the current computer
            // setting.
            for (const verlauf::TPartiezeile& z : v.Partien(name, alle)) {
                strategie::TPartie partie;
                try {
                    partie = strategie::PartieAusJson(v.Akte(z.Id));
                } catch (const std::exception& e) {
                    // damaged (TAktenFehler) or no game: this game alone
                    uebersprungen << QStringLiteral("Partie vom %1: %2")
                                         .arg(Q(z.Zeit), QString::fromUtf8(e.what()));
                    continue;
                }
                try {
                    strategie::SpeichernPartie(
                        partie, QFile::encodeName(Exportdatei(ordner, z)).toStdString());
                } catch (const std::exception& e) {
                    fehler = QString::fromUtf8(e.what());
                    // A file that cannot be written stops the whole export, since the next would
                    // most likely fail too; the games written so far stay in the folder.
                    return;
                }
                ++anzahl;
            }
        },
        "Die Partien konnten nicht exportiert werden", false);
    // When Mit failed without a write error of this export, the reason is the note it just added,
    // else that another program holds the file, else that it could not be read.
    if (!ok && fehler.isEmpty())
        fehler = buch_.Hinweise().size() > hinweise ? buch_.Hinweise().back()
                 : buch_.Datei().Belegt()
                     ? QStringLiteral("Die Verlaufsdatei wird gerade von einem anderen Programm "
                                      "benutzt.")
                     : QStringLiteral("Der Verlauf kann nicht gelesen werden.");
    if (!fehler.isEmpty()) {
        bericht = QStringLiteral("Die Partien konnten nicht nach \u201e%1\u201c exportiert "
                                 "werden (%2 geschrieben):\n\n%3")
                      .arg(ordner, Partien(anzahl), fehler);
        // -1 marks failure; the report still names how many files were written before it.
        return -1;
    }
    bericht = QStringLiteral("%1 nach \u201e%2\u201c geschrieben.").arg(Partien(anzahl), ordner);
    // Unreadable games are skipped and listed, ten at most.
    if (!uebersprungen.isEmpty())
        bericht += QStringLiteral("\n\n%1 \u00fcbersprungen, ihre Aufzeichnung ist "
                                  "unlesbar:\n")
                       .arg(Partien(static_cast<int>(uebersprungen.size()))) +
                   uebersprungen.mid(0, 10).join(QLatin1Char('\n'));
    return anzahl;
}

int TVerlaufsfenster::Importieren(const QStringList& dateien, QString& bericht) {
    // the file made or mended here, by the rules of the history (a lock of
    // another program is waited for by the import)
    if (!buch_.Mit([](verlauf::TVerlauf&) {}, "Die Partien konnten nicht importiert werden") &&
        !buch_.Datei().Belegt()) {
        bericht = QStringLiteral("Der Verlauf ist nicht zu haben; nichts wurde importiert.");
        return 0;
    }
    // The import run here waits for its end and is never cancelled.
    const std::atomic<bool> nie{false};
    const TEinfuhrErgebnis e = Einfuehren(buch_.Datei().Pfad(), dateien, buch_.Tabelle(), nie);
    bericht = e.Bericht(static_cast<int>(dateien.size()));
    // games without figures get them from the table
    buch_.SetzenTabelle(buch_.Tabelle());
    Aktualisieren();
    return e.Neu;
}

bool TVerlaufsfenster::ImportierenImHintergrund(const QStringList& dateien) {
    // Only one import runs at a time.
    if (import_)
        return false;
    if (!buch_.Mit([](verlauf::TVerlauf&) {}, "Die Partien konnten nicht importiert werden") &&
        !buch_.Datei().Belegt())
        return false;
    // The flag is shared with the thread as an atomic; it is cleared here because a cancel or the
    // end of an earlier import left it set.
    importAbbrechen_ = false;
    importbericht_.clear();
    importdialog_ = new TRechendialog(this);
    importdialog_->setObjectName(QStringLiteral("VerlaufImport"));
    importdialog_->setWindowTitle(QStringLiteral("Partien importieren"));
    importdialog_->setAttribute(Qt::WA_DeleteOnClose);
    importdialog_->Erklaerung->setText(
        QStringLiteral("%1 werden in den Verlauf gelesen.")
            .arg(Stueck(static_cast<int>(dateien.size()), QStringLiteral("Datei"),
                        QStringLiteral("Dateien"))));
    importdialog_->StandText->setText(QStringLiteral("0 von %1 gelesen").arg(dateien.size()));
    connect(importdialog_, &TRechendialog::Abbrechen, this, [this] { importAbbrechen_ = true; });
    importdialog_->show();

    const std::string pfad = buch_.Datei().Pfad();
    const strategie::TWertTabelle* tabelle = buch_.Tabelle();
    const int zahl = static_cast<int>(dateien.size());
    // Path, files, table and count are copied into the thread; only the cancel flag and the
    // posting of results go through this.
    import_ = QThread::create([this, pfad, dateien, tabelle, zahl] {
        const TEinfuhrErgebnis e =
            Einfuehren(pfad, dateien, tabelle, importAbbrechen_, [this, zahl](int gelesen) {
                // The progress is posted to the GUI thread, which alone touches the dialog; there
                // is no update once there is no dialog.
                QMetaObject::invokeMethod(this, [this, gelesen, zahl] {
                    if (!importdialog_)
                        return;
                    // The bar counts in thousandths: 40 of 100 files give 400. The maximum with 1
                    // keeps an empty list from dividing by zero.
                    importdialog_->Balken->setValue(
                        static_cast<int>(1000.0 * gelesen / std::max(zahl, 1)));
                    importdialog_->StandText->setText(
                        QStringLiteral("%1 von %2 gelesen").arg(gelesen).arg(zahl));
                });
            });
        const QString bericht = e.Bericht(zahl);
        // The report is posted before the thread ends, so it arrives ahead of the queued finished
        // signal and ImportBeenden finds it set.
        QMetaObject::invokeMethod(this, [this, bericht] { importbericht_ = bericht; });
    });
    connect(import_, &QThread::finished, this, &TVerlaufsfenster::ImportBeenden);
    import_->start();
    return true;
}

void TVerlaufsfenster::ImportBeenden() {
    // deleteLater because this slot runs from the thread's own finished signal.
    import_->deleteLater();
    import_ = nullptr;
    // The dialog may already be closed.
    if (importdialog_)
        importdialog_->close();
    // games without figures get them from the table
    buch_.SetzenTabelle(buch_.Tabelle());
    Aktualisieren();
    auto* box = new QMessageBox(QMessageBox::Information, windowTitle(), importbericht_,
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("VerlaufImportbericht"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void TVerlaufsfenster::ExportierenMitDialog() {
    // Without a player there is nothing to export.
    if (namen_->currentText().isEmpty())
        return;
    const QString ordner = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Partien von %1 exportieren").arg(namen_->currentText()),
        QDir::homePath());
    // An empty folder means the dialog was cancelled.
    if (ordner.isEmpty())
        return;
    QString bericht;
    if (Exportieren(ordner, bericht) < 0)
        QMessageBox::warning(this, windowTitle(), bericht);
    else
        QMessageBox::information(this, windowTitle(), bericht);
}

void TVerlaufsfenster::ImportierenMitDialog() {
    const QStringList dateien =
        QFileDialog::getOpenFileNames(this, QStringLiteral("Partien importieren"), QDir::homePath(),
                                      QStringLiteral("Knobix-Partien (*.json);;Alle Dateien (*)"));
    if (!dateien.isEmpty())
        ImportierenImHintergrund(dateien);
}
