// Shows the high score list, the congratulation dialog and the statistics
// window with a realistic list, for looking at them. Given a folder, it
// saves a picture of each window there instead and ends:
//   hsfenster_ansicht [folder]

#include "Formulare.h"
#include "HiScore.h"
#include "NewHiScore.h"
#include "Statik.h"
#include "Unit3.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace {

// Empties every place of the list, then copies the table's twelve entries into places 1 to 12 in
// order, so the list holds equal totals, names differing only in case and one date with a
// four-digit year.
void SetzenBeispielliste() {
    const THighscoreEintrag eintraege[] = {
        {412, 0, "J\xFCrgen M\xFCller", "03.05.24"},
        {398, 0, "Sabine", "14.12.26"},
        {398, 0, "\xC4nne", "14.12.26"},
        {377, 0, "Bj\xF6rn", "28.02.25"},
        {355, 0,
         "Gro\xDF"
         "vater",
         "01.01.99"},
        {355, 0, "anna", "31.12.98"},
        {340, 0, "ANNA", "31.12.98"},
        {321, 0, "Zoe", "05.06.70"},
        {298, 0, "Max", "05.06.69"},
        {276, 0, "\xD6zlem", "24.12.2003"},
        {250, 0, "Karl-Heinz", "17.07.26"},
        {250, 0, "Fritz", "17.07.26"},
    };
    // Clearing first leaves the places after the twelfth empty.
    for (int k = 1; k <= HighscorePlaetze; ++k)
        Highscoreliste[k] = THighscoreEintrag{};
    int k = 1;
    for (const THighscoreEintrag& e : eintraege)
        Highscoreliste[k++] = e;
    // Called only after all places are written.
    BerechnenPlaetze();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetzenBeispielliste();

    THiScoreListe liste;
    TStatistik statistik;
    TNeuerHighscore glueckwunsch;
    liste.show();
    statistik.show();
    glueckwunsch.show();
    glueckwunsch.Label1->setText(QStringLiteral("Gratuliere J\u00fcrgen M\u00fcller !"));

    // Without a folder the windows stay open until the application is quit.
    if (argc < 2)
        return app.exec();

    const QDir ziel(QString::fromLocal8Bit(argv[1]));
    // The 500 ms delay lets the windows appear before they are grabbed; the locals captured by
    // reference live on while exec() runs.
    QTimer::singleShot(500, [&] {
        liste.grab().save(ziel.filePath(QStringLiteral("hiscoreliste.png")));
        // Each button click is followed by a new picture of the list, so the three pictures show
        // its state before and after each click.
        liste.SpeedButton1->click();
        liste.grab().save(ziel.filePath(QStringLiteral("hiscoreliste_name.png")));
        liste.SpeedButton2->click();
        liste.grab().save(ziel.filePath(QStringLiteral("hiscoreliste_datum.png")));
        statistik.grab().save(ziel.filePath(QStringLiteral("statistik.png")));
        glueckwunsch.grab().save(ziel.filePath(QStringLiteral("glueckwunsch.png")));
        app.quit();
    });
    return app.exec();
}
