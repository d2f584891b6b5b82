#include "Hilfe.h"

#include "Fensterlage.h"
#include "Formulare.h"
#include "RtfLeser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QKeyEvent>
#include <QPalette>
#include <QShowEvent>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <string_view>

namespace {
const QString Dateiname = QStringLiteral("Liesmich.txt");
const QString Fehlerzeile = QStringLiteral("Fehler - \"liesmich.txt\" nicht vorhanden");
} // namespace

TKnobixHilfe::TKnobixHilfe(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Knobix-Hilfe"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);

    Editor = new QTextEdit(this);
    Editor->setFrameShape(QFrame::NoFrame);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(13);
    Editor->setFont(schrift);
    QPalette farben = Editor->palette();
    farben.setColor(QPalette::Text, farben.color(QPalette::WindowText));
    Editor->setPalette(farben);
    Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Editor->setLineWrapMode(QTextEdit::WidgetWidth);
    Editor->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Editor->setReadOnly(false);

    auto* anordnung = new QVBoxLayout(this);
    anordnung->setContentsMargins(0, 0, 0, 0);
    anordnung->setSpacing(0);
    anordnung->addWidget(Editor);

    SetzenAussengroesse(*this, QSize(545, 510));
}

QString TKnobixHilfe::PfadLiesmich() {
    if (QFileInfo::exists(Dateiname))
        return Dateiname;
    const QStringList namen =
        QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : namen)
        if (name.compare(Dateiname, Qt::CaseInsensitive) == 0)
            return name;
    return Dateiname;
}

void TKnobixHilfe::FormShow() {
    const QString pfad = PfadLiesmich();
    bool geladen = false;
    // The open test: a file that cannot be opened counts as missing.
    if (QFile test(pfad); test.open(QIODevice::ReadOnly)) {
        test.close();
        // A file that opened but then cannot be read is handled as missing too.
        geladen = LadenDatei(pfad);
    }
    if (!geladen)
        AnhaengenFehlerzeile();
    Editor->moveCursor(QTextCursor::Start);
    Editor->document()->setModified(false);
}

// RTF first; plain text when the reader rejects the file.
bool TKnobixHilfe::LadenDatei(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inhalt = datei.readAll();
    if (datei.error() != QFileDevice::NoError)
        return false;
    const std::string_view text(inhalt.constData(), static_cast<std::size_t>(inhalt.size()));
    QTextDocument& dokument = *Editor->document();
    if (!rtf::LesenRtf(text, dokument))
        rtf::LesenKlartext(text, dokument);
    return true;
}

// One more line after whatever the view holds, in the view's own font.
void TKnobixHilfe::AnhaengenFehlerzeile() {
    QTextDocument& dokument = *Editor->document();
    QTextCursor cursor(&dokument);
    cursor.movePosition(QTextCursor::End);
    if (dokument.isEmpty()) {
        cursor.setBlockFormat(QTextBlockFormat());
        cursor.setBlockCharFormat(QTextCharFormat());
    } else {
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    }
    cursor.insertText(Fehlerzeile, QTextCharFormat());
}

void TKnobixHilfe::showEvent(QShowEvent* ereignis) {
    if (!ereignis->spontaneous()) {
        ZentrierenAufBildschirm(*this);
        FormShow();
    }
    QDialog::showEvent(ereignis);
}

// There is no cancel button: Escape does not close the window.
void TKnobixHilfe::keyPressEvent(QKeyEvent* ereignis) {
    if (ereignis->key() == Qt::Key_Escape) {
        ereignis->accept();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}
