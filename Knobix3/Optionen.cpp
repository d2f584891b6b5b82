/*
 * Turns the command line into a TOptionen by checking each argument after the program's name in
 * order. The program's own options set their flags or the review file. The toolkit's own options
 * are recognized by name and skipped, together with their value when they take one. The first
 * wrong argument stops the reading, with a German reason in Fehler.
 */
#include "Optionen.h"

#include <array>
#include <string_view>

const char* const HilfeText =
    "Aufruf: knobix [Optionen]\n"
    "\n"
    "Knobix, das W\u00fcrfelspiel mit sechs W\u00fcrfeln f\u00fcr einen bis vier Spieler.\n"
    "\n"
    "Optionen:\n"
    "  --extras              mit dem Men\u00fc \u201eExtras\u201c: gegen den Computer "
    "spielen\n"
    "  --nachspielen DATEI   eine gespeicherte Partie (*.knobix.json) Entscheidung f\u00fcr\n"
    "                        Entscheidung nachspielen (mit den Extras)\n"
    "  -h, --help            zeigt diese Hilfe und beendet das Programm\n"
    "  --version             zeigt die Version und beendet das Programm\n"
    "\n"
    "Dazu versteht das Programm die \u00fcblichen Optionen von Qt, etwa -platform\n"
    "oder -style.\n"
    "\n"
    "R\u00fcckgabewert: 0 bei Erfolg, 1 wenn der Datenordner nicht zu gebrauchen ist,\n"
    "2 bei falschen Optionen.\n";

// KNOBIX_VERSION: the project's version, given by the build
const char* const VersionText = "knobix (Knobix) " KNOBIX_VERSION "\n";

namespace {

// The options QApplication takes out of the command line itself: those with
// a value (as the next argument or after "=") and those without.
constexpr std::array<std::string_view, 16> QtMitWert = {
    "platform",      "platformpluginpath", "platformtheme", "plugin",
    "qmljsdebugger", "qwindowgeometry",    "geometry",      "qwindowicon",
    "icon",          "qwindowtitle",       "title",         "session",
    "style",         "stylesheet",         "display",       "name"};
constexpr std::array<std::string_view, 5> QtOhneWert = {"reverse", "widgetcount", "nograb",
                                                        "dograb", "sync"};

// Linear search through a short fixed list; exact match only, so "styl" does not match "style".
template <std::size_t N>
bool Enthaelt(const std::array<std::string_view, N>& liste, std::string_view name) {
    for (std::string_view n : liste)
        if (n == name)
            return true;
    return false;
}

// Wraps the text in German low and high quotation marks for the error messages.
std::string Zitiert(std::string_view text) {
    return "\u201e" + std::string(text) + "\u201c";
}

} // namespace

TOptionen LesenOptionen(int argc, const char* const* argv) {
    TOptionen o;
    // Starts at 1 so that the program's name is never read as an option.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--extras") {
            o.Extras = true;
            continue;
        }
        // the file to review, as the next argument or after "="; it brings
        // the extras, whose window reviews it
        if (arg == "--nachspielen" || arg.starts_with("--nachspielen=")) {
            // True for the form "--nachspielen=a.json"; false for "--nachspielen" followed by the
            // file as the next argument.
            const bool gleich = arg != "--nachspielen";
            if (!gleich && i + 1 >= argc) {
                o.Fehler = "der Option " + Zitiert(arg) + " fehlt ihr Wert";
                return o;
            }
            // "--nachspielen=a.json" gives "a.json"; the separate form takes the next argument and
            // moves i past it, so it is not read as an option.
            o.Nachspielen = gleich ? std::string(arg.substr(arg.find('=') + 1)) : argv[++i];
            // "--nachspielen=" with nothing after "=" leaves the path empty, which would mean no
            // review, so it counts as a missing value.
            if (o.Nachspielen.empty()) {
                o.Fehler = "der Option " + Zitiert("--nachspielen") + " fehlt ihr Wert";
                return o;
            }
            o.Extras = true;
            continue;
        }
        // Help and version only set flags and the loop goes on; a later wrong argument still
        // returns with Fehler set.
        if (arg == "--help" || arg == "-h") {
            o.Hilfe = true;
            continue;
        }
        if (arg == "--version") {
            o.Version = true;
            continue;
        }
        // the toolkit's options, with one dash or two
        std::string_view name = arg;
        // "--platform" and "-platform" both give "platform"; an argument without a dash, such as
        // "datei", is an error.
        if (name.starts_with("--"))
            name.remove_prefix(2);
        else if (name.starts_with("-"))
            name.remove_prefix(1);
        else {
            o.Fehler = "unerwartetes Argument " + Zitiert(arg);
            return o;
        }
        // "-style=fusion" is skipped as a whole because "style" takes a value; "-reverse=x" falls
        // through to the unknown-option error.
        const std::size_t gleich = name.find('=');
        if (gleich != std::string_view::npos && Enthaelt(QtMitWert, name.substr(0, gleich)))
            continue;
        // "-style fusion": the value is the next argument, which is skipped too; when none
        // follows, it is an error.
        if (Enthaelt(QtMitWert, name)) {
            if (i + 1 >= argc) {
                o.Fehler = "der Option " + Zitiert(arg) + " fehlt ihr Wert";
                return o;
            }
            ++i;
            continue;
        }
        if (Enthaelt(QtOhneWert, name))
            continue;
        o.Fehler = "unbekannte Option " + Zitiert(arg);
        return o;
    }
    return o;
}
