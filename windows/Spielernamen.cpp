/*
 * Builds the names dialog with four label and edit pairs and three buttons at fixed places, and
 * exchanges names with the game's SpielerNamen array. showEvent calls FormShow, which fills the
 * edits from that array. Button2Click and Button3Click write the edits back through AuswertenText
 * before accepting. The global NeuesSpielNachEingabe records which button closed the dialog. It is
 * cleared at each showing and by cancel, so after exec it reflects only the last closing.
 * keyPressEvent keeps Escape and Enter from QDialog's own handling.
 */
#include "Spielernamen.h"

#include "Fensterlage.h"
#include "Formulare.h"
#include "Stil.h"
#include "Text.h"
#include "Zeichensatz.h"
#include "spiel.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>

#include <limits>
#include <utility>

// Read by the main window after exec returns Accepted.
bool NeuesSpielNachEingabe = false;

namespace {

QLabel* NeuesLabel(QWidget* eltern, const QString& text, int links, int oben) {
    auto* label = new QLabel(text, eltern);
    label->move(links, oben);
    // Only a position is given, so the label is sized to its text.
    label->adjustSize();
    return label;
}

// Borderless and white, 177 x 17, without a limit on the length of the text.
QLineEdit* NeuesEdit(QWidget* eltern, int oben) {
    auto* edit = new QLineEdit(eltern);
    edit->setGeometry(96, oben, 177, 17);
    edit->setFrame(false);
    // This raises the QLineEdit default limit of 32767 characters.
    edit->setMaxLength(std::numeric_limits<int>::max());
    QPalette farben = edit->palette();
    farben.setColor(QPalette::Base, Qt::white);
    edit->setPalette(farben);
    return edit;
}

// No button is the dialog's default button, not even while it has the focus.
QPushButton* NeuerKnopf(QWidget* eltern, const QString& text, int links, int breite) {
    auto* knopf = new QPushButton(text, eltern);
    knopf->setGeometry(links, 192, breite, 25);
    knopf->setAutoDefault(false);
    knopf->setDefault(false);
    return knopf;
}

} // namespace

TMitspieler::TMitspieler(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Eingabe der Mitspieler"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setFont(Arial(13));

    Label1 = NeuesLabel(this, QStringLiteral("Spieler 1"), 16, 24);
    Label2 = NeuesLabel(this, QStringLiteral("Spieler 2"), 16, 56);
    Label3 = NeuesLabel(this, QStringLiteral("Spieler 3"), 16, 88);
    Label4 = NeuesLabel(this, QStringLiteral("Spieler 4"), 16, 120);
    Edit1 = NeuesEdit(this, 24);
    Edit2 = NeuesEdit(this, 56);
    Edit3 = NeuesEdit(this, 88);
    Edit4 = NeuesEdit(this, 120);
    Button1 = NeuerKnopf(this, QStringLiteral("Abbrechen"), 88, 97);
    Button2 = NeuerKnopf(this, QStringLiteral("Übernehmen"), 192, 97);
    Button3 = NeuerKnopf(this, QStringLiteral("Neues Spiel"), 296, 99);

    // The chain runs from the three buttons to the four edits, so Tab starts at the buttons.
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    // The focus starts on "Abbrechen", so Enter pressed right after opening clicks it and cancels.
    Button1->setFocus();
    // each field is told by its label to a screen reader
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    Label3->setBuddy(Edit3);
    Label4->setBuddy(Edit4);

    // Every child gets its object name in one pass.
    const std::pair<QWidget*, const char*> namen[] = {
        {Label1, "Label1"},   {Label2, "Label2"},   {Label3, "Label3"},  {Label4, "Label4"},
        {Edit1, "Edit1"},     {Edit2, "Edit2"},     {Edit3, "Edit3"},    {Edit4, "Edit4"},
        {Button1, "Button1"}, {Button2, "Button2"}, {Button3, "Button3"}};
    for (const auto& [widget, name] : namen)
        widget->setObjectName(QLatin1String(name));

    connect(Button1, &QPushButton::clicked, this, &TMitspieler::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TMitspieler::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TMitspieler::Button3Click);

    SetzenAussengroesse(*this, QSize(405, 254));
    // The frame's outer corner is placed at 444, 333.
    PlatzierenRahmen(*this, QPoint(444, 333));
}

// Every index other than 1, 2 and 3 gives Edit4, 0 and 5 included.
QLineEdit* TMitspieler::Edit(int i) const {
    switch (i) {
    case 1:
        return Edit1;
    case 2:
        return Edit2;
    case 3:
        return Edit3;
    default:
        return Edit4;
    }
}

void TMitspieler::FormShow() {
    for (int i = 1; i <= SpielerZahl; ++i)
        SetzenFeldtext(*Edit(i), ZuQString(SpielerNamen[i]));
    // The flag is cleared here so that a "Neues Spiel" from an earlier closing is not acted on
    // again.
    NeuesSpielNachEingabe = false;
}

void TMitspieler::AuswertenText() {
    for (int i = 1; i <= SpielerZahl; ++i)
        SpielerNamen[i] = Abschneiden(ZuAnsi(Edit(i)->text()), NamenKapazitaet);
}

void TMitspieler::Button1Click() {
    NeuesSpielNachEingabe = false;
    // reject() leaves SpielerNamen as it was.
    reject();
}

void TMitspieler::Button2Click() {
    AuswertenText();
    NeuesSpielNachEingabe = false;
    accept();
}

void TMitspieler::Button3Click() {
    AuswertenText();
    // The flag is set before accept(), so anything reacting to the accepted or finished signals
    // already sees it.
    NeuesSpielNachEingabe = true;
    accept();
}

void TMitspieler::showEvent(QShowEvent* ereignis) {
    if (!ereignis->spontaneous())
        FormShow();
    QDialog::showEvent(ereignis);
}

// Escape is no cancel (there is no cancel button); Enter presses the button
// that has the focus, as on the system the game was designed for, and does
// nothing elsewhere. The close button in the title bar cancels (QDialog).
void TMitspieler::keyPressEvent(QKeyEvent* ereignis) {
    switch (ereignis->key()) {
    case Qt::Key_Escape:
        // Accepting and returning keeps QDialog::keyPressEvent from rejecting the dialog on
        // Escape.
        ereignis->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Only the dialog's own buttons are clicked. With an edit focused the cast fails, and
        // Enter is swallowed.
        if (auto* knopf = qobject_cast<QPushButton*>(focusWidget());
            knopf && knopf->parent() == this)
            knopf->click();
        ereignis->accept();
        return;
    default:
        QDialog::keyPressEvent(ereignis);
    }
}
