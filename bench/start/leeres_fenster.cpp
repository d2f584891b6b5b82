// The yardsticks for the start-up of knobix3, of the main window's size:
//   leeres_fenster <width> <height>         a bare window ("Leer")
//   leeres_fenster <width> <height> text    the same with a menu bar and one
//                                           line of text ("Text"), so with the
//                                           font machinery every text needs
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication anwendung(argc, argv);
    const int breite = argc > 2 ? QByteArray(argv[1]).toInt() : 712;
    const int hoehe = argc > 2 ? QByteArray(argv[2]).toInt() : 513;
    const bool mitText = argc > 3 && QByteArray(argv[3]) == "text";
    QWidget leer;
    QMainWindow text;
    QWidget& fenster = mitText ? static_cast<QWidget&>(text) : leer;
    if (mitText) {
        text.menuBar()->addMenu(QStringLiteral("&Datei"));
        text.setCentralWidget(new QLabel(QStringLiteral("Spieler Eins")));
    }
    fenster.setWindowTitle(mitText ? QStringLiteral("Text") : QStringLiteral("Leer"));
    fenster.setFixedSize(breite, hoehe);
    fenster.show();
    return QApplication::exec();
}
