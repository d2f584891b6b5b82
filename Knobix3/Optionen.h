// The program's command line: `--extras` switches the extras mode on,
// `--help` shows the options. The toolkit's own options (-platform, -style
// ...) are left to it.
#pragma once

#include <string>

struct TOptionen {
    bool Extras = false;
    bool Hilfe = false;
    std::string Fehler; // not empty: the line is wrong, this says why (German)
};

// Reads the arguments after the program's name; nothing is changed.
TOptionen LesenOptionen(int argc, const char* const* argv);

// The text of `--help`, in German.
extern const char* const HilfeText;
