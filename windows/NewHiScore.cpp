/*
 * Builds the congratulation dialog: two centred labels and a default OK button at fixed places in
 * a fixed 292 x 213 window. The main window's input comes back through
 * FreigebenHauptfenster(true), which OKButtonClick calls before close() and which hideEvent calls
 * through FormClose on every hide the program makes. showEvent centres the window before the base
 * class handles the show.
 */
#include "NewHiScore.h"

#include "Fensterlage.h"
#include "Formulare.h"
#include "Stil.h"

#include <QFont>
#include <QHideEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>

namespace {

// Every label spans the full dialog width of 292, so horizontal centring inside the label centres
// its text in the dialog.
QLabel* Textfeld(QWidget* eltern, const char* name, const QString& text, int y, int hoehe) {
    auto* feld = new QLabel(text, eltern);
    feld->setObjectName(QString::fromLatin1(name));
    feld->setGeometry(0, y, 292, hoehe);
    feld->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    feld->setFont(Arial(15));
    return feld;
}

} // namespace

TNeuerHighscore::TNeuerHighscore(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("NeuerHighscore"));
    setWindowTitle(QStringLiteral("Neuer Highscore"));
    setModal(false);
    SetzenKnopfflaeche(*this);
    setFont(Arial(13));
    setFixedSize(292, 213);

    Label1 = Textfeld(this, "Label1", QStringLiteral("Gratuliere"), 48, 29);
    Label2 = Textfeld(this, "Label2", QStringLiteral("Du hast einen Platz in der Highscoreliste!"),
                      104, 17);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(111, 180, 75, 25);
    // As the default button, OK is pressed by Enter.
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TNeuerHighscore::OKButtonClick);
}

void TNeuerHighscore::OKButtonClick() {
    FreigebenHauptfenster(true);
    close();
}

void TNeuerHighscore::showEvent(QShowEvent* event) {
    // Centred on the screen, frame included, each time it is shown.
    if (!event->spontaneous())
        ZentrierenAufBildschirm(*this);
    QDialog::showEvent(event);
}

void TNeuerHighscore::FormClose() {
    FreigebenHauptfenster(true);
}

void TNeuerHighscore::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Every way of closing ends here: "OK", Enter, Escape, the window
    // manager's close command, reject() or hide().
    if (!event->spontaneous())
        FormClose();
}
