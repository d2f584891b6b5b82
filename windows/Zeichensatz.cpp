/*
 * Converts between Windows-1252 byte strings and QString one character at a time through the
 * windows1252 tables, so one byte becomes one UTF-16 unit and back.
 */
#include "Zeichensatz.h"

#include "Windows1252.h"

#include <QList>

QString ZuQString(const std::string& ansi) {
    QString text;
    text.reserve(static_cast<qsizetype>(ansi.size()));
    for (char c : ansi)
        text.append(
            QChar(static_cast<char16_t>(windows1252::NachUnicode(static_cast<unsigned char>(c)))));
    return text;
}

std::string ZuAnsi(const QString& text) {
    std::string ansi;
    ansi.reserve(static_cast<std::size_t>(text.size()));
    // toUcs4 joins surrogate pairs, so a character outside the BMP becomes a single "?".
    for (char32_t zeichen : text.toUcs4()) {
        const int byte = windows1252::AusUnicode(zeichen);
        ansi.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return ansi;
}
