// Writing "Hi_Score.dat" so that the list on disk is never lost: a
// temporary file beside it, flushed to the disk and renamed over it.
#include "HiScore.h"

#include "Dateifehler.h"
#include "NeueDatei.h"
#include "Text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

std::string ErstellenHighscoreText() {
    std::string text;
    text.reserve(HighscorePlaetze * 48);
    for (const THighscoreEintrag& e : Highscoreliste) {
        text += Rechtsbuendig(e.Punkte, 5);
        text += " ;; ";
        text += e.Name;
        text += " ;; ";
        text += e.Datum;
        text += "\r\n";
    }
    return text;
}

namespace {

// Where the list really lies: a symbolic link "Hi_Score.dat" is followed, so
// that the file it points to is replaced and the link stays.
std::string Zieldatei() {
    struct stat st {};
    if (::lstat(HighscoreDatei, &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* echt = ::realpath(HighscoreDatei, nullptr)) {
            std::string ziel(echt);
            std::free(echt);
            return ziel;
        }
    }
    return HighscoreDatei;
}

// What stands under the list's name: nothing, a regular file that may be
// written (with its permissions, which the new file keeps), or anything else.
struct TZiel {
    enum { Frei, Datei, Gesperrt } art = Frei;
    mode_t modus = 0;
};

TZiel PruefenZiel(const std::string& ziel) {
    struct stat st {};
    if (::stat(ziel.c_str(), &st) != 0)
        return {};
    if (!S_ISREG(st.st_mode))
        return {TZiel::Gesperrt};
    const int probe = ::open(ziel.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (probe < 0)
        return {TZiel::Gesperrt};
    ::close(probe);
    return {TZiel::Datei, static_cast<mode_t>(st.st_mode & 07777)};
}

} // namespace

void SpeichernHighscore() {
    const std::string text = ErstellenHighscoreText();
    const std::string ziel = Zieldatei();

    // An existing file that may not be written, or that is no regular file,
    // counts as a file that cannot be created: it is left as it is.
    const TZiel vorher = PruefenZiel(ziel);
    if (vorher.art == TZiel::Gesperrt)
        return;
    const bool vorhanden = vorher.art == TZiel::Datei;

    // The new list goes into a temporary file beside the old one and
    // replaces it in one step, so the old list stays whole until the new
    // one is complete: whatever happens, the file holds the one or the other.
    TNeueDatei datei(ziel, ".neu", 0666);
    if (!datei.Offen()) {
        // Nothing can be made beside the list (a directory that may not be
        // written, no free inode). The only copy is never rewritten in place:
        // it stays as it is and the failure is reported. Without an old file
        // the list cannot be created at all, which passes silently.
        if (vorhanden)
            Schreibfehler(HighscoreDatei, datei.Fehler());
        return;
    }
    if (vorhanden)
        ::fchmod(datei.Fd(), vorher.modus);
    if (!datei.Schreiben(text) || !datei.Abschliessen())
        Schreibfehler(HighscoreDatei, datei.Fehler());
}
