#include "Verlaufsfenster.h"

#include "Auswertungsfenster.h"
#include "Auswertungsmenue.h"
#include "Auswertungszahlen.h"
#include "Bericht.h"
#include "Extras.h"
#include "Fensterlage.h"
#include "Stil.h"
#include "Verlaufsbild.h"
#include "Verlaufsbuch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString Prozent(int teil, int ganzes) {
    return Zahl(ganzes > 0 ? 100.0 * teil / ganzes : 0.0, 0) + QStringLiteral(" %");
}

} // namespace

// ------------------------------------------------------------ TPartienModell

void TPartienModell::Setzen(std::vector<verlauf::TPartiezeile> zeilen) {
    beginResetModel();
    zeilen_ = std::move(zeilen);
    endResetModel();
}

int TPartienModell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : static_cast<int>(zeilen_.size());
}

int TPartienModell::columnCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : Spalten;
}

QVariant TPartienModell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const verlauf::TPartiezeile& z = Zeile(index.row());
    const bool zahl = index.column() != Datum && index.column() != Gegner;
    if (rolle == Qt::TextAlignmentRole)
        return zahl ? int(Qt::AlignRight | Qt::AlignVCenter)
                    : int(Qt::AlignLeft | Qt::AlignVCenter);
    const bool sortieren = rolle == Qt::UserRole;
    if (rolle != Qt::DisplayRole && !sortieren)
        return {};
    switch (index.column()) {
    case Datum:
        return sortieren ? QVariant(static_cast<qlonglong>(index.row())) : QVariant(Q(z.Zeit));
    case Endstand:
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
        return z.Gegner.empty() ? QStringLiteral("(allein)") : Q(z.Gegner);
    }
    return {};
}

QVariant TPartienModell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
    if (richtung != Qt::Horizontal || rolle != Qt::DisplayRole)
        return QAbstractTableModel::headerData(abschnitt, richtung, rolle);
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
    spalte->addWidget(bild_, 3);
    zeilen_ = new QLabel(this);
    zeilen_->setObjectName(QStringLiteral("VerlaufZeilen"));
    zeilen_->setTextFormat(Qt::RichText);
    zeilen_->setWordWrap(true);
    spalte->addWidget(zeilen_);

    spalte->addWidget(EinrichtenListe(), 2);
    resize(820, 860);

    connect(namen_, &QComboBox::currentTextChanged, this, [this] { Zeigen(); });
    connect(computer_, &QCheckBox::toggled, this, [this] { Aktualisieren(); });
    connect(liste_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { Oeffnen(i.row()); });
    connect(exportieren, &QPushButton::clicked, this, &TVerlaufsfenster::ExportierenMitDialog);
    connect(importieren, &QPushButton::clicked, this, &TVerlaufsfenster::ImportierenMitDialog);
    connect(&buch_, &TVerlaufsbuch::Geaendert, this, [this] {
        if (isVisible())
            Aktualisieren();
    });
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
    if (!platziert_ && !ereignis->spontaneous()) {
        platziert_ = true;
        ZentrierenGross(*this);
    }
    QWidget::showEvent(ereignis);
    Aktualisieren();
}

void TVerlaufsfenster::Aktualisieren() {
    const QString vorher = namen_->currentText();
    std::vector<std::string> namen;
    const bool alle = computer_->isChecked();
    buch_.Mit([&](verlauf::TVerlauf& v) { namen = v.Namen(alle); },
              "Der Verlauf kann nicht gelesen werden", false);
    const QSignalBlocker sperre(namen_);
    namen_->clear();
    for (const std::string& n : namen)
        namen_->addItem(Q(n));
    const int i = namen_->findText(vorher);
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
        if (z.Abgebrochen)
            continue;
        endstaende.push_back(z.Endstand);
        fehler.push_back(z.Ausgewertet ? std::optional<double>(z.Fehler) : std::nullopt);
    }
    bild_->Setzen(std::move(endstaende), std::move(fehler));
    modell_->Setzen(std::move(partien));
}

void TVerlaufsfenster::ZeigenUebersicht(const verlauf::TUebersicht& u) {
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
    if (u.Partien > 0)
        z << QStringLiteral("Endstand im Mittel <b>%1</b>, bester %2, die letzten %3 im Mittel %4")
                 .arg(Zahl(u.Mittel, 1))
                 .arg(u.Bestes)
                 .arg(u.Letzte)
                 .arg(Zahl(u.MittelLetzte, 1))
          << QStringLiteral("Bonus in %1 der Partien (optimales Spiel: %2)")
                 .arg(Prozent(u.MitBonus, u.Partien),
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
    for (std::size_t i = 0; i < u.Zeilen.size() && i < 5; ++i)
        t += (i ? QStringLiteral("; ") : QStringLiteral(" ")) +
             QStringLiteral("%1 %2 (%3\u00d7)")
                 .arg(Q(verlauf::Zeilenname(u.Zeilen[i].Slot)).toHtmlEscaped(),
                      Zahl(u.Zeilen[i].Mittel, 2))
                 .arg(u.Zeilen[i].Entscheidungen);
    zeilen_->setText(u.Zeilen.empty() ? QString() : t);
}

QString TVerlaufsfenster::Zusammenfassung() const {
    return zusammenfassung_->text();
}

QString TVerlaufsfenster::Zeilentext() const {
    return zeilen_->text();
}

void TVerlaufsfenster::Oeffnen(int zeile) {
    const QModelIndex i = sortiert_->mapToSource(sortiert_->index(zeile, 0));
    if (!i.isValid() || !Auswertungsfenster())
        return;
    const verlauf::TPartiezeile& z = modell_->Zeile(i.row());
    std::string json;
    if (!buch_.Mit([&](verlauf::TVerlauf& v) { json = v.Akte(z.Id); },
                   "Die Partie kann nicht gelesen werden", false))
        return;
    try {
        Auswertungsfenster()->ZeigenPartie(strategie::PartieAusJson(json),
                                           QStringLiteral("Partie vom %1").arg(Q(z.Zeit)));
    } catch (const std::exception& e) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(e.what()));
        return;
    }
    Auswertungsfenster()->show();
    Auswertungsfenster()->raise();
    if (Extras() && !Extras()->Tabellen().Tabelle())
        Extras()->Tabellen().Anfordern();
}

// ------------------------------------------------------------ export, import

int TVerlaufsfenster::Exportieren(const QString& ordner, QString& fehler) {
    const std::string name = namen_->currentText().toStdString();
    const bool alle = computer_->isChecked();
    int anzahl = 0;
    const bool ok = buch_.Mit(
        [&](verlauf::TVerlauf& v) {
            for (const verlauf::TPartiezeile& z : v.Partien(name, alle)) {
                QString datei = Q(z.Zeit);
                datei.replace(QLatin1Char(' '), QLatin1Char('_'))
                    .replace(QLatin1Char(':'), QLatin1Char('-'));
                datei = QDir(ordner).filePath(
                    QStringLiteral("Knobix-%1-%2.knobix.json").arg(datei).arg(z.Id));
                strategie::SpeichernPartie(strategie::PartieAusJson(v.Akte(z.Id)),
                                           QFile::encodeName(datei).toStdString());
                ++anzahl;
            }
        },
        "Die Partien konnten nicht exportiert werden", false);
    if (!ok) {
        fehler = buch_.Hinweise().value(buch_.Hinweise().size() - 1);
        return -1;
    }
    return anzahl;
}

int TVerlaufsfenster::Importieren(const QStringList& dateien, QString& bericht) {
    int neu = 0, schon = 0;
    QStringList abgelehnt;
    for (const QString& datei : dateien) {
        verlauf::TNeuePartie partie;
        try {
            partie.Partie = strategie::LadenPartie(QFile::encodeName(datei).toStdString());
        } catch (const std::exception& e) {
            abgelehnt << QString::fromUtf8(e.what());
            continue;
        }
        partie.Abgebrochen = !strategie::Beendet(partie.Partie);
        partie.Zeit = QFileInfo(datei)
                          .lastModified()
                          .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                          .toStdString();
        if (buch_.Tabelle()) {
            try {
                partie.Zahlen = verlauf::Zahlen(partie.Partie, *buch_.Tabelle());
            } catch (const std::exception&) {
            }
        }
        std::int64_t id = -1;
        if (buch_.Mit([&](verlauf::TVerlauf& v) { id = v.Hinzufuegen(partie); },
                      "Eine Partie konnte nicht importiert werden"))
            ++(id > 0 ? neu : schon);
    }
    bericht =
        QStringLiteral("%1 Partien aufgenommen, %2 waren schon im Verlauf.").arg(neu).arg(schon);
    if (!abgelehnt.isEmpty())
        bericht += QStringLiteral("\n\n%1 Dateien abgelehnt:\n").arg(abgelehnt.size()) +
                   abgelehnt.mid(0, 10).join(QLatin1Char('\n'));
    // games without figures get them from the table
    buch_.SetzenTabelle(buch_.Tabelle());
    Aktualisieren();
    return neu;
}

void TVerlaufsfenster::ExportierenMitDialog() {
    if (namen_->currentText().isEmpty())
        return;
    const QString ordner = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Partien von %1 exportieren").arg(namen_->currentText()),
        QDir::homePath());
    if (ordner.isEmpty())
        return;
    QString fehler;
    const int anzahl = Exportieren(ordner, fehler);
    if (anzahl < 0)
        QMessageBox::warning(this, windowTitle(), fehler);
    else
        QMessageBox::information(
            this, windowTitle(),
            QStringLiteral("%1 Partien nach \u201e%2\u201c geschrieben.").arg(anzahl).arg(ordner));
}

void TVerlaufsfenster::ImportierenMitDialog() {
    const QStringList dateien =
        QFileDialog::getOpenFileNames(this, QStringLiteral("Partien importieren"), QDir::homePath(),
                                      QStringLiteral("Knobix-Partien (*.json);;Alle Dateien (*)"));
    if (dateien.isEmpty())
        return;
    QString bericht;
    Importieren(dateien, bericht);
    QMessageBox::information(this, windowTitle(), bericht);
}
