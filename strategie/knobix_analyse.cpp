// knobix-analyse: the strategy engine on the command line.
#include "Analyse.h"
#include "Bericht.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> argumente;
    for (int i = 1; i < argc; ++i)
        argumente.emplace_back(argv[i]);
    // KNOBIX_VERSION: the project's version, given by the build
    if (!argumente.empty() && argumente[0] == "--version") {
        if (argumente.size() > 1) {
            std::cerr << "knobix-analyse: Zu viele Angaben. Aufruf: knobix-analyse --version\n"
                         "Hilfe: knobix-analyse --help\n";
            return strategie::AnalyseAufruf;
        }
        std::cout << "knobix-analyse (Knobix) " KNOBIX_VERSION "\n";
        return strategie::AnalyseOk;
    }
    try {
        // the history lives in a layer above the engine
        if (!argumente.empty() && argumente[0] == "verlauf")
            return verlauf::Befehl({argumente.begin() + 1, argumente.end()}, std::cout, std::cerr);
        return strategie::Analyse(argumente, std::cout, std::cerr, std::cin);
    } catch (const std::bad_alloc&) {
        std::cerr << "knobix-analyse: Nicht genug Arbeitsspeicher.\n";
    } catch (const std::exception& e) {
        std::cerr << "knobix-analyse: Unerwarteter Fehler: " << e.what() << "\n";
    }
    return strategie::AnalyseFehler;
}
