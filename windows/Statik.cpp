#include "Statik.h"

#include "Fensterlage.h"
#include "Formulare.h"
#include "HiScore.h"
#include "Stil.h"
#include "Text.h"
#include "Zeichensatz.h"
#include "spiel.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>

#include <array>
#include <charconv>

namespace {

// The highest total the rules allow, the lowest, and their mean.
constexpr std::int32_t SystemMaximum = HoechstePunktzahl;
constexpr std::int32_t SystemMinimum = 6;
constexpr std::int32_t SystemMittelwert = 327;

// A figure: a whole number right-aligned in at least 3 characters.
QString FormatierenZahl(std::int32_t wert) {
    return ZuQString(Rechtsbuendig(wert, 3));
}

QLabel* Beschriftung(QWidget* eltern, const char* name, int x, int y, int breite,
                     Qt::Alignment ausrichtung, const QString& text = {}) {
    auto* feld = new QLabel(text, eltern);
    feld->setObjectName(QString::fromLatin1(name));
    feld->setGeometry(x, y, breite, 22);
    feld->setAlignment(ausrichtung | Qt::AlignTop);
    feld->setFont(Arial(15));
    return feld;
}

QLabel* Titel(QWidget* eltern, const char* name, int y, const QString& text) {
    QLabel* feld = Beschriftung(eltern, name, 6, y, 120, Qt::AlignLeft, text);
    QPalette farben = feld->palette();
    farben.setColor(QPalette::WindowText, QColor(0, 0, 128)); // navy
    feld->setPalette(farben);
    return feld;
}

QLabel* Zeile(QWidget* eltern, const char* name, int y, const QString& text) {
    return Beschriftung(eltern, name, 6, y, 120, Qt::AlignLeft, text);
}

QLabel* Zahl(QWidget* eltern, const char* name, int x, int y) {
    return Beschriftung(eltern, name, x, y, 60, Qt::AlignRight);
}

const QString Maximum = QStringLiteral("Maximum :");
const QString Minimum = QStringLiteral("Minimum :");
const QString Mittelwert = QStringLiteral("Mittelwert :");

} // namespace

std::string FormatierenProzent(std::int32_t Wert) {
    const double anteil = static_cast<double>(Wert) / SystemMaximum * 100.0;
    // std::to_chars ignores the locale, so the separator is always ".".
    std::array<char, 64> puffer{};
    const auto ergebnis = std::to_chars(puffer.data(), puffer.data() + puffer.size(), anteil,
                                        std::chars_format::fixed, 1);
    std::string text(puffer.data(), ergebnis.ptr);
    return Rechtsbuendig(std::move(text), 5) + " %";
}

TStatistik::TStatistik(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Statistik"));
    setWindowTitle(QStringLiteral("Statistik"));
    SetzenKnopfflaeche(*this);
    setFont(Arial(13));
    setFixedSize(287, 273);
    // Like a form's position, this is the outer corner of the window, frame
    // included; without a frame the client area starts there.
    PlatzierenRahmen(*this, QPoint(454, 247));
    // Without a cancel button Escape does not close the window.
    IgnorierenEscape(*this);

    AufbauenSystem();
    AufbauenListe();

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(107, 240, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TStatistik::OKButtonClick);
}

// The block of what the rules allow.
void TStatistik::AufbauenSystem() {
    Label1 = Titel(this, "Label1", 10, QStringLiteral("System"));
    Label2 = Zeile(this, "Label2", 40, Maximum);
    Label3 = Zeile(this, "Label3", 66, Minimum);
    Label4 = Zeile(this, "Label4", 92, Mittelwert);
    Label5 = Zahl(this, "Label5", 140, 40);
    Label6 = Zahl(this, "Label6", 140, 66);
    Label7 = Zahl(this, "Label7", 140, 92);
    Label15 = Zahl(this, "Label15", 220, 40);
    Label16 = Zahl(this, "Label16", 220, 66);
    Label17 = Zahl(this, "Label17", 220, 92);
}

// The block of the high score list.
void TStatistik::AufbauenListe() {
    Label14 = Titel(this, "Label14", 128, QStringLiteral("Highscoreliste"));
    Label8 = Zeile(this, "Label8", 158, Maximum);
    Label9 = Zeile(this, "Label9", 184, Minimum);
    Label10 = Zeile(this, "Label10", 210, Mittelwert);
    Label11 = Zahl(this, "Label11", 140, 158);
    Label12 = Zahl(this, "Label12", 140, 184);
    Label13 = Zahl(this, "Label13", 140, 210);
    Label18 = Zahl(this, "Label18", 220, 158);
    Label19 = Zahl(this, "Label19", 220, 184);
    Label20 = Zahl(this, "Label20", 220, 210);
}

void TStatistik::OKButtonClick() {
    accept();
}

void TStatistik::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the window's own showing counts, not the system restoring it.
    if (!event->spontaneous())
        FormShow();
}

void TStatistik::FormShow() {
    Label5->setText(FormatierenZahl(SystemMaximum));
    Label15->setText(ZuQString(FormatierenProzent(SystemMaximum)));
    Label6->setText(FormatierenZahl(SystemMinimum));
    Label16->setText(ZuQString(FormatierenProzent(SystemMinimum)));
    Label7->setText(FormatierenZahl(SystemMittelwert));
    Label17->setText(ZuQString(FormatierenProzent(SystemMittelwert)));

    SortierenPunkte(1, HighscorePlaetze);

    const std::int32_t maximum = Highscoreliste[1].Punkte;
    Label11->setText(FormatierenZahl(maximum));
    Label18->setText(ZuQString(FormatierenProzent(maximum)));

    const std::int32_t minimum = Highscoreliste[HighscorePlaetze].Punkte;
    Label12->setText(FormatierenZahl(minimum));
    Label19->setText(ZuQString(FormatierenProzent(minimum)));

    // Summed in 64 bits: 25 points from an edited file cannot overflow the
    // sum, and their mean always fits again. Division truncates toward zero.
    std::int64_t summe = 0;
    for (const THighscoreEintrag& eintrag : Highscoreliste)
        summe += eintrag.Punkte;
    const auto mittelwert = static_cast<std::int32_t>(summe / HighscorePlaetze);
    Label13->setText(FormatierenZahl(mittelwert));
    Label20->setText(ZuQString(FormatierenProzent(mittelwert)));
}
