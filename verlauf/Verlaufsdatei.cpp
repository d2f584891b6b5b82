/*
 * Keeps the game's history file usable: each access goes through Verlauf() or Mit(), which open
 * the database lazily. Before opening, they check the file and its companions with stat and make
 * the folder, and they turn a damaged file into a fresh one by moving it aside. All paths share
 * the object's state: verlauf_ is the open connection or null, and it is reset after a lock or a
 * failed write so that the next call opens anew. belegt_ tells the caller of Mit that a lock
 * stopped it. gescheitert_ lets Melden keep only the first failure, and notes collect in hinweise_
 * until Hinweise() takes them.
 */
#include "Verlaufsdatei.h"

#include "Systemfehler.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace verlauf {

namespace {

// The empty suffix stands for the file itself; Mangel and Beiseitelegen both go through all four
// names.
constexpr const char* Begleiter[] = {"", "-wal", "-shm", "-journal"};

std::string Zitiert(const std::string& text) {
    return "„" + text + "“";
}

// The part after the last slash, for the notes; a path without a slash comes back whole, e.g.
// "a/b/verlauf.sqlite" gives "verlauf.sqlite".
std::string Dateiname(const std::string& pfad) {
    const std::size_t s = pfad.rfind('/');
    return s == std::string::npos ? pfad : pfad.substr(s + 1);
}

// lstat does not follow a symbolic link, so a name held by a link whose target is gone still
// counts as present.
bool Vorhanden(const std::string& pfad) {
    struct stat st {};
    return ::lstat(pfad.c_str(), &st) == 0;
}

// Only the low byte, the primary result code, is compared, so every extended variant of
// SQLITE_BUSY or SQLITE_LOCKED also counts as a lock.
bool IstBelegt(const TVerlaufFehler& e) {
    const int c = e.Code() & 0xff;
    return c == SQLITE_BUSY || c == SQLITE_LOCKED;
}

// The local date for the name of a file moved aside; the 16-byte buffer holds the ten characters
// of "YYYY-MM-DD" and the terminator.
std::string Heute() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm t{};
    localtime_r(&jetzt, &t);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &t);
    return text;
}

} // namespace

// XDG_DATA_HOME counts only when it is an absolute path; otherwise $HOME/.local/share is used, and
// with no HOME the current folder.
std::string Standardpfad() {
    const char* daten = std::getenv("XDG_DATA_HOME");
    std::string ordner;
    if (daten && daten[0] == '/')
        ordner = daten;
    else if (const char* heim = std::getenv("HOME"))
        ordner = std::string(heim) + "/.local/share";
    else
        ordner = ".";
    return ordner + "/knobix/verlauf.sqlite";
}

// stat follows links, so a link to a device is judged by its target; a name that does not exist
// makes stat fail and is passed over, and the first bad name found is the one reported.
std::string Mangel(const std::string& pfad) {
    for (const char* endung : Begleiter) {
        struct stat st {};
        // stat opens nothing: a FIFO or a device is looked at, never waited on
        if (::stat((pfad + endung).c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return Zitiert(Dateiname(pfad + endung)) + " ist keine gewöhnliche Datei";
    }
    return {};
}

std::string Beiseitelegen(const std::string& pfad, const std::string& datum) {
    // Tries "<pfad>.defekt-<datum>", then "-2" up to "-100"; a name is used only when none of its
    // four forms exists, so nothing moved aside earlier is overwritten.
    for (int n = 1; n <= 100; ++n) {
        const std::string neu =
            pfad + ".defekt-" + datum + (n == 1 ? std::string() : "-" + std::to_string(n));
        bool frei = true;
        for (const char* endung : Begleiter)
            frei = frei && !Vorhanden(neu + endung);
        if (!frei)
            continue;
        // the companions first: the file itself goes last, so that a file
        // still under its name keeps its journal beside it
        for (const char* endung : {"-wal", "-shm", "-journal", ""})
            if (Vorhanden(pfad + endung) &&
                std::rename((pfad + endung).c_str(), (neu + endung).c_str()) != 0)
                return {};
        return neu;
    }
    // All 100 names taken: empty, with errno saying the names exist.
    errno = EEXIST;
    return {};
}

// ------------------------------------------------------------ TVerlaufsdatei

TVerlaufsdatei::TVerlaufsdatei(std::string pfad, int wartezeitMs)
    : pfad_(std::move(pfad)), wartezeit_(wartezeitMs) {}

TVerlaufsdatei::~TVerlaufsdatei() = default;

// Only the first failure becomes a note; later failures of this object add none.
void TVerlaufsdatei::Melden(const std::string& text) {
    if (gescheitert_)
        return;
    gescheitert_ = true;
    hinweise_.push_back(text);
}

// Hands over the notes and leaves the list empty, so each note is given once.
std::vector<std::string> TVerlaufsdatei::Hinweise() {
    return std::exchange(hinweise_, {});
}

void TVerlaufsdatei::Schliessen() {
    verlauf_.reset();
}

TVerlauf* TVerlaufsdatei::Verlauf() {
    // After a failed Oeffnen verlauf_ stays null, so every later call tries again.
    if (!verlauf_)
        Oeffnen();
    return verlauf_.get();
}

void TVerlaufsdatei::Oeffnen() {
    const std::string mangel = Mangel(pfad_);
    // A file of the wrong kind is treated like a damaged one; when moving it aside fails, the note
    // is given and nothing is opened.
    if (!mangel.empty() && !Erneuern(mangel))
        return;
    const std::filesystem::path ordner = std::filesystem::path(pfad_).parent_path();
    std::error_code fehler;
    // create_directories also returns false for a folder that exists; only a set error code is a
    // failure.
    if (!ordner.empty() && !std::filesystem::create_directories(ordner, fehler) && fehler) {
        Melden("Der Spielverlauf kann nicht geführt werden. Der Ordner " +
               Zitiert(ordner.string()) + " lässt sich nicht anlegen: " +
               SystemfehlerText(fehler.value()) + ".\n\nKnobix spielt ohne Verlauf weiter.");
        return;
    }
    // a file to be made in a folder that cannot be written: SQLite would
    // tell only that its read-only try found no file
    if (!Vorhanden(pfad_) && ::access(ordner.empty() ? "." : ordner.c_str(), W_OK | X_OK) != 0) {
        Melden("Der Spielverlauf kann nicht geführt werden. In den Ordner " +
               Zitiert(ordner.string()) + " lässt sich nicht schreiben: " +
               SystemfehlerText(errno) + ".\n\nKnobix spielt ohne Verlauf weiter.");
        return;
    }
    try {
        verlauf_ = std::make_unique<TVerlauf>(pfad_, TVerlauf::TModus::Schreiben, wartezeit_);
        return;
    } catch (const TVerlaufFehler& e) {
        // A lock gives no note: belegt_ is set, verlauf_ stays null and the next call tries again.
        if (IstBelegt(e)) {
            belegt_ = true;
            return;
        }
        if (e.Defekt()) {
            Erneuern(e.what());
            return;
        }
        Melden("Der Spielverlauf kann nicht geführt werden. Die Datei " + Zitiert(pfad_) + ": " +
               e.what() + "\n\nKnobix spielt ohne Verlauf weiter.");
    }
}

// Moves the file aside and begins a new one.
bool TVerlaufsdatei::Erneuern(const std::string& grund) {
    // The old connection is closed before the file and its companions are renamed.
    verlauf_.reset();
    const std::string neu = Beiseitelegen(pfad_, Heute());
    if (neu.empty()) {
        Melden("Die Verlaufsdatei " + Zitiert(pfad_) + " ist unbrauchbar (" + grund +
               ") und lässt sich nicht beiseitelegen (" + SystemfehlerText(errno) +
               ").\n\nKnobix spielt ohne Verlauf weiter.");
        return false;
    }
    // Added directly and not through Melden, so every move is told, even after a failure was told
    // or when the new file then fails to open.
    hinweise_.push_back("Die Verlaufsdatei " + Zitiert(pfad_) + " ist unbrauchbar (" + grund +
                        ").\n\nSie wurde als " + Zitiert(Dateiname(neu)) +
                        " beiseitegelegt; ein neuer Verlauf beginnt.");
    try {
        verlauf_ = std::make_unique<TVerlauf>(pfad_, TVerlauf::TModus::Schreiben, wartezeit_);
    } catch (const TVerlaufFehler& e) {
        if (IstBelegt(e)) {
            belegt_ = true;
            return false;
        }
        Melden("Der Spielverlauf kann nicht geführt werden. Die Datei " + Zitiert(pfad_) + ": " +
               e.what() + "\n\nKnobix spielt ohne Verlauf weiter.");
        return false;
    }
    return true;
}

bool TVerlaufsdatei::Mit(const std::function<void(TVerlauf&)>& arbeit, const std::string& was) {
    // belegt_ describes only this call.
    belegt_ = false;
    // At most two tries; the second runs only after the first found the file damaged and Erneuern
    // opened a new one.
    for (int versuch = 0; versuch < 2; ++versuch) {
        TVerlauf* v = Verlauf();
        if (!v)
            return false;
        try {
            arbeit(*v);
            return true;
        } catch (const TVerlaufFehler& e) {
            if (IstBelegt(e)) {
                // tried again later, on a connection of its own
                verlauf_.reset();
                belegt_ = true;
                return false;
            }
            if (e.Defekt()) {
                verlauf_->Datenbank().Bewahren(true);
                // Only on the first try: a second damaged file ends in the note below.
                if (versuch == 0 && Erneuern(e.what()))
                    continue;
            }
            // opened anew next time: after a failed write nothing of this
            // connection is trusted
            verlauf_.reset();
            Melden(was + " (Verlaufsdatei " + Zitiert(pfad_) + "): " + e.what() +
                   "\n\nDer Verlauf bleibt, wie er war.");
            return false;
        } catch (const std::exception& e) {
            Melden(was + ": " + e.what());
            return false;
        }
    }
    return false;
}

} // namespace verlauf
