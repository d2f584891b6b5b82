// The reason of a failed file operation in the player's language.
#pragma once

#include <cerrno>
#include <string>
#include <system_error>

// Maps the errno numbers of file operations to short German phrases, with EACCES and EPERM sharing
// one text and EMFILE and ENFILE another.
inline std::string SystemfehlerText(int fehler) {
    // Any number not listed reaches the default, so the result is never empty.
    switch (fehler) {
    case ENOENT:
        return "das Verzeichnis gibt es nicht";
    case EACCES:
    case EPERM:
        return "keine Berechtigung";
    case EISDIR:
        return "das ist ein Verzeichnis";
    case ENOTDIR:
        return "ein Teil des Pfads ist kein Verzeichnis";
    case ENOSPC:
        return "kein Platz mehr auf dem Datenträger";
    case EROFS:
        return "das Dateisystem ist nur lesbar";
    case EIO:
        return "Ein-/Ausgabefehler";
    case EFBIG:
        return "die Datei überschreitet die erlaubte Größe";
    case EDQUOT:
        return "das Kontingent auf dem Datenträger ist erschöpft";
    case ENAMETOOLONG:
        return "der Name ist zu lang";
    case ELOOP:
        return "zu viele symbolische Verknüpfungen";
    case EMFILE:
    case ENFILE:
        return "zu viele offene Dateien";
    case ENOMEM:
        return "nicht genug Arbeitsspeicher";
    default:
        // a rare one: its number and the system's own (English) text
        return "Systemfehler " + std::to_string(fehler) + " (" +
               std::error_code(fehler, std::generic_category()).message() + ")";
    }
}
