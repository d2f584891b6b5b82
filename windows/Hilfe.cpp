#include "Hilfe.h"

#include "Fensterlage.h"
#include "Formulare.h"
#include "RtfLeser.h"
#include "Stil.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QShowEvent>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString Dateiname = QStringLiteral("Liesmich.txt");
const QString Fehlerzeile = QStringLiteral("Fehler - \"liesmich.txt\" nicht vorhanden");

// The whole content of a regular file of at most MaxDateigroesse bytes;
// nothing when the file cannot be opened or read, or is no such file. It is
// opened without blocking, so that a FIFO of that name cannot hang the game,
// and only read once fstat has shown a regular file.
std::optional<QByteArray> LesenDatei(const QString& pfad) {
    const int fd =
        ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> ergebnis;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        st.st_size <= TKnobixHilfe::MaxDateigroesse) {
        // Read up to one byte more than allowed: a file that grew since
        // fstat is too large all the same. Some files tell no size at all.
        QByteArray inhalt;
        inhalt.resize(std::max<qint64>(st.st_size, 64 * 1024) + 1);
        qint64 gelesen = 0;
        for (;;) {
            if (gelesen == inhalt.size()) {
                if (gelesen > TKnobixHilfe::MaxDateigroesse)
                    break;
                inhalt.resize(std::min(2 * gelesen, TKnobixHilfe::MaxDateigroesse + 1));
            }
            const ssize_t n = ::read(fd, inhalt.data() + gelesen,
                                     static_cast<std::size_t>(inhalt.size() - gelesen));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            if (n == 0) {
                inhalt.truncate(gelesen);
                ergebnis = std::move(inhalt);
                break;
            }
            gelesen += n;
        }
    }
    ::close(fd);
    return ergebnis;
}
} // namespace

TKnobixHilfe::TKnobixHilfe(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Knobix-Hilfe"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    IgnorierenEscape(*this); // there is no cancel button

    Editor = new QTextEdit(this);
    Editor->setFrameShape(QFrame::NoFrame);
    Editor->setFont(Arial(13));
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
    // A file that cannot be opened or read counts as missing, as does one
    // that is no regular file or too large.
    if (!LadenDatei(PfadLiesmich()))
        AnhaengenFehlerzeile();
    Editor->moveCursor(QTextCursor::Start);
    Editor->document()->setModified(false);
}

// RTF first; plain text when the reader rejects the file.
bool TKnobixHilfe::LadenDatei(const QString& pfad) {
    const std::optional<QByteArray> inhalt = LesenDatei(pfad);
    if (!inhalt)
        return false;
    const std::string_view text(inhalt->constData(), static_cast<std::size_t>(inhalt->size()));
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
