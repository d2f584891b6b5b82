// A bare Qt window of the main window's size, the yardstick for the start-up
// of knobix3: leeres_fenster <width> <height>.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication anwendung(argc, argv);
    const int breite = argc > 2 ? QByteArray(argv[1]).toInt() : 712;
    const int hoehe = argc > 2 ? QByteArray(argv[2]).toInt() : 513;
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Leer"));
    fenster.setFixedSize(breite, hoehe);
    fenster.show();
    return QApplication::exec();
}
