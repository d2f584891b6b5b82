// The history's file as the game keeps it: found in the player's data
// folder, looked at before SQLite opens it, and never lost.
//
// - Anything under its name or its companions' ("-wal", "-shm", "-journal")
//   that is no regular file (a folder, a FIFO, a link to a device) is never
//   opened: stat alone looks at it, so nothing waits or reads without end.
//   It is moved aside like a damaged file.
// - A damaged file (no database, a damaged one, another program's) is moved
//   aside with its companions as "verlauf.sqlite.defekt-YYYY-MM-DD" ("-2",
//   "-3" … when that is taken), and a new history begins. Nothing is deleted.
// - A folder or file that cannot be written, a full disk, a file of a newer
//   Knobix: the game goes on without (that game in) the history, and the
//   player is told once.
// - A file another program holds locked is no failure: Belegt() says so,
//   no note is given, and the caller tries again later.
#pragma once

#include "Verlauf.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace verlauf {

// $XDG_DATA_HOME/knobix/verlauf.sqlite ($HOME/.local/share/… without it).
std::string Standardpfad();

// What is wrong with the kind of the file or of a companion; empty when
// nothing is (or none is there). Opens nothing.
std::string Mangel(const std::string& pfad);

// Moves the file and its companions aside as "<pfad>.defekt-<datum>"
// ("-2" … when one of those names is taken); the new name, or empty with
// errno set.
std::string Beiseitelegen(const std::string& pfad, const std::string& datum);

// The history of the running game.
class TVerlaufsdatei {
public:
    // A lock of another process is waited for up to `wartezeitMs`.
    explicit TVerlaufsdatei(std::string pfad, int wartezeitMs = 3000);
    ~TVerlaufsdatei();
    TVerlaufsdatei(const TVerlaufsdatei&) = delete;
    TVerlaufsdatei& operator=(const TVerlaufsdatei&) = delete;

    const std::string& Pfad() const { return pfad_; }
    // The database, opened for writing at the first call (its folder made),
    // and again after a failure; nullptr when it cannot be had, the reason
    // among the notes.
    TVerlauf* Verlauf();
    bool Offen() const { return verlauf_ != nullptr; }
    // Runs `arbeit` on the database. When it finds the file damaged, the file
    // is moved aside, a new one begun and `arbeit` runs once more. False when
    // it did not succeed; a note says why.
    bool Mit(const std::function<void(TVerlauf&)>& arbeit, const std::string& was);
    // Closes the database (it is opened again when needed).
    void Schliessen();
    // The last Mit failed because another program held the file locked
    // (no note was given for it).
    bool Belegt() const { return belegt_; }

    // The notes for the player (German) since the last call. A failure (no
    // history to be had, a write that failed) is told once; every file moved
    // aside is told.
    std::vector<std::string> Hinweise();

private:
    void Oeffnen();
    bool Erneuern(const std::string& grund);
    void Melden(const std::string& text);

    std::string pfad_;
    int wartezeit_;
    std::unique_ptr<TVerlauf> verlauf_;
    std::vector<std::string> hinweise_;
    bool gescheitert_ = false; // a failure was told
    bool belegt_ = false;
};

} // namespace verlauf
