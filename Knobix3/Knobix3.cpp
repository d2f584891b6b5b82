// The program's start: the toolkit, the seven windows (main window first,
// which loads "Hi_Score.dat"), then the main window shown and the event loop
// run until it is closed.
#include "Formulare.h"
#include "Unit2.h"

#include <QApplication>
#include <QIcon>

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
    TAnwendung anwendung(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Knobix"));
    QApplication::setDesktopFileName(QStringLiteral("de.knobix.Knobix"));
    ErzeugenFormulare();
    QApplication::setWindowIcon(Knobix->windowIcon());
    Knobix->show();
    return QApplication::exec();
}
