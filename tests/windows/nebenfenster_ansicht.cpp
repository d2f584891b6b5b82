// For looking at the names dialog, the help window or the info box under a
// real display (built on request): nebenfenster_ansicht NAME BILD.png shows
// the window, saves the whole screen into BILD.png and ends. The help window
// shows "Liesmich.txt" from the current directory, scrolled down by the
// optional third argument (0 to 1 of the way).
#include "Hilfe.h"
#include "Info.h"
#include "Spielernamen.h"
#include "spiel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    QApplication anwendung(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fputs("usage: nebenfenster_ansicht mitspieler|hilfe|info BILD.png [ANTEIL]\n", stderr);
        return 2;
    }
    const QString name = QString::fromLocal8Bit(argv[1]);
    std::unique_ptr<QDialog> fenster;
    if (name == "mitspieler") {
        SpielerNamen[1] = "Spieler Eins";
        SpielerNamen[2] = "J\xFCrgen";
        fenster = std::make_unique<TMitspieler>();
    } else if (name == "hilfe") {
        fenster = std::make_unique<TKnobixHilfe>();
    } else if (name == "info") {
        fenster = std::make_unique<TInfoBox>();
    } else {
        std::fputs("unknown window\n", stderr);
        return 2;
    }
    fenster->show();
    if (auto* hilfe = dynamic_cast<TKnobixHilfe*>(fenster.get()); hilfe && argc == 4) {
        QScrollBar* leiste = hilfe->Editor->verticalScrollBar();
        leiste->setValue(static_cast<int>(leiste->maximum() * std::atof(argv[3])));
    }
    const QString bild = QString::fromLocal8Bit(argv[2]);
    QTimer::singleShot(700, [&] {
        QGuiApplication::primaryScreen()->grabWindow(0).save(bild);
        anwendung.quit();
    });
    return anwendung.exec();
}
