// The program's texts are Windows-1252 bytes; Qt speaks Unicode. These two
// functions are the only crossing between them.
#pragma once

#include <QString>
#include <string>

QString ZuQString(const std::string& ansi);
// A character that Windows-1252 cannot hold becomes "?".
std::string ZuAnsi(const QString& text);
