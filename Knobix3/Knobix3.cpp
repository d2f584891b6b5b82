// The program's start: the command line, the toolkit, the seven windows
// (main window first, which loads "Hi_Score.dat"), in the extras mode the
// extras around them, then the main window shown and the event loop run
// until it is closed.
#include "Formulare.h"
#include "Optionen.h"
#include "Start.h"
#include "Unit2.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

namespace {

// An exception that escapes any event handler of any window is shown in a
// message box, and the program goes on.
class TAnwendung : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* empfaenger, QEvent* ereignis) override {
        bool erledigt = false;
        Abfangen([&] { erledigt = QApplication::notify(empfaenger, ereignis); });
        return erledigt;
    }
};

} // namespace

int main(int argc, char** argv) {
    // read before the toolkit starts, so that --help needs no display
    const TOptionen optionen = LesenOptionen(argc, argv);
    if (optionen.Hilfe) {
        std::fputs(HilfeText, stdout);
        return 0;
    }
    if (optionen.Version) {
        std::fputs(VersionText, stdout);
        return 0;
    }
    if (!optionen.Fehler.empty()) {
        std::fprintf(stderr, "knobix: %s\nDie Optionen zeigt \u201eknobix --help\u201c.\n",
                     optionen.Fehler.c_str());
        return 2;
    }

    TAnwendung anwendung(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Knobix"));
    QApplication::setDesktopFileName(QStringLiteral("de.knobix.Knobix"));
    ErzeugenProgramm(optionen);
    QApplication::setWindowIcon(Knobix->windowIcon());
    Knobix->show();
    return QApplication::exec();
}
