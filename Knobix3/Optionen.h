// The program's command line: `--extras` switches the extras mode on,
// `--nachspielen FILE` opens a saved game in review (in the extras mode,
// which it switches on: a double-click on a record starts the program so),
// `--help` shows the options and `--version` the version. The toolkit's own options (-platform,
// -style
// ...) are left to it.
#pragma once

#include <string>

struct TOptionen {
    bool Extras = false;
    bool Hilfe = false;
    bool Version = false;
    std::string Nachspielen; // the record file to review; empty: none
    std::string Fehler;      // not empty: the line is wrong, this says why (German)
};

// Reads the arguments after the program's name; nothing is changed.
TOptionen LesenOptionen(int argc, const char* const* argv);

// The text of `--help`, in German.
extern const char* const HilfeText;

// The line of `--version`: the program, the package and its version.
extern const char* const VersionText;
