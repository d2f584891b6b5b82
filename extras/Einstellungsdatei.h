// The settings file of the extras ($XDG_CONFIG_HOME/knobix/knobix.conf),
// looked at before Qt reads it: Qt would wait for ever on a FIFO, read a
// device without end and hold a huge file in memory several times over.
#pragma once

#include <QString>

// Where QSettings keeps the extras' settings.
QString Einstellungsdatei();

// Anything under the settings file's name that is no regular file (a FIFO,
// a folder, a link to a device), or a file larger than `hoechstens` bytes, is
// moved aside as "<name>.defekt" (".defekt.2" … when that is taken) and the
// settings start empty; the German note for the player says what happened.
// A usable file or none at all: an empty text, nothing touched. Never opens
// the file, so it never waits.
QString PruefenEinstellungsdatei(const QString& pfad, qint64 hoechstens = 1 << 20);
