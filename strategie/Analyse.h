// The command-line program knobix-analyse: German verbs, results on `aus`,
// the progress bar and every error message (German) on `fehler`.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace strategie {

inline constexpr int AnalyseOk = 0;
inline constexpr int AnalyseFehler = 1; // a file or the computation failed
inline constexpr int AnalyseAufruf = 2; // the arguments are wrong

// argumente: the arguments after the program's name. `ein` feeds "rat DATEI -".
int Analyse(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler,
            std::istream& ein);

} // namespace strategie
