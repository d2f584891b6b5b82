// The congratulation dialog: its layout, and the main window enabled again
// however the dialog is closed.

#include "Formulare.h"
#include "NewHiScore.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>

using Schliessen = std::function<void(TNeuerHighscore&)>;
// Registering the std::function type with Qt's meta-type system is what lets the data function
// below put one closing action into each test row and QFETCH take it out again.
Q_DECLARE_METATYPE(Schliessen)

class TestNeuerHighscore : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> haupt;
    // A new dialog is made for every test function and destroyed before the main window, so a text
    // or a disabled state left over by one row cannot carry into the next.
    std::unique_ptr<TNeuerHighscore> dialog;

    // What the game does for a player who entered the list.
    void Gratulieren(const QString& text) {
        // The dialog is not modal, so disabling the main window is the only thing that keeps the
        // game from being played while it is open; every way of closing must enable that window
        // again.
        FreigebenHauptfenster(false);
        dialog->show();
        dialog->Label1->setText(text);
    }

private slots:
    // The global Hauptfenster is pointed at a fresh, shown widget, so FreigebenHauptfenster and
    // the dialog act on a window whose enabled state the test can read.
    void init() {
        haupt = std::make_unique<QWidget>();
        haupt->show();
        Hauptfenster = haupt.get();
        dialog = std::make_unique<TNeuerHighscore>();
    }
    // The dialog goes first, while Hauptfenster still points at a live widget; the global is
    // cleared before that widget is deleted, so it never points at freed memory.
    void cleanup() {
        dialog.reset();
        Hauptfenster = nullptr;
        haupt.reset();
    }

    void aufbau() {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Neuer Highscore"));
        const Qt::WindowFlags flags = dialog->windowFlags();
        // CustomizeWindowHint with none of the button hints gives a title bar without close,
        // minimise, maximise or help buttons.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        for (Qt::WindowType knopf :
             {Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
              Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
            QVERIFY(!flags.testFlag(knopf));
        QVERIFY(!dialog->isModal());
        // Equal minimum and maximum sizes fix the dialog at 292 x 213.
        QCOMPARE(dialog->minimumSize(), QSize(292, 213));
        QCOMPARE(dialog->maximumSize(), QSize(292, 213));

        QCOMPARE(dialog->Label1->text(), QStringLiteral("Gratuliere"));
        QCOMPARE(dialog->Label1->geometry(), QRect(0, 48, 292, 29));
        QCOMPARE(dialog->Label2->text(),
                 QStringLiteral("Du hast einen Platz in der Highscoreliste!"));
        QCOMPARE(dialog->Label2->geometry(), QRect(0, 104, 292, 17));
        for (QLabel* feld : {dialog->Label1, dialog->Label2}) {
            QVERIFY(feld->alignment().testFlag(Qt::AlignHCenter));
            QCOMPARE(feld->font().family(), QStringLiteral("Arial"));
            QCOMPARE(feld->font().pixelSize(), 15);
        }
        QCOMPARE(dialog->OKButton->text(), QStringLiteral("OK"));
        QCOMPARE(dialog->OKButton->geometry(), QRect(111, 180, 75, 25));
        // Being the default button is what lets the Enter row below close the dialog.
        QVERIFY(dialog->OKButton->isDefault());

        // Centred on the screen, frame included, also when shown again after
        // it was moved.
        for (int mal = 1; mal <= 2; ++mal) {
            // The second pass runs after move(0, 0) and checks that every showing centres the
            // dialog again; a tolerance of 1 allows for rounding when a size is odd.
            dialog->show();
            const QPoint mitte = dialog->screen()->geometry().center();
            QVERIFY2((dialog->frameGeometry().center() - mitte).manhattanLength() <= 1,
                     qPrintable(QStringLiteral("%1,%2").arg(dialog->x()).arg(dialog->y())));
            dialog->close();
            dialog->move(0, 0);
        }
    }

    void schliessenGibtHauptfensterFrei_data() {
        QTest::addColumn<Schliessen>("schliessen");
        QTest::newRow("OK") << Schliessen(
            [](TNeuerHighscore& d) { QTest::mouseClick(d.OKButton, Qt::LeftButton); });
        QTest::newRow("Enter") << Schliessen(
            [](TNeuerHighscore& d) { QTest::keyClick(&d, Qt::Key_Return); });
        QTest::newRow("Escape") << Schliessen(
            [](TNeuerHighscore& d) { QTest::keyClick(&d, Qt::Key_Escape); });
        QTest::newRow("Befehl Schliessen") << Schliessen([](TNeuerHighscore& d) {
            // The event goes to the QWindow rather than to the widget, the route a close request
            // from the window manager takes.
            QCloseEvent befehl; // as the window manager sends it
            QCoreApplication::sendEvent(d.windowHandle(), &befehl);
        });
        QTest::newRow("reject") << Schliessen([](TNeuerHighscore& d) { d.reject(); });
        QTest::newRow("hide") << Schliessen([](TNeuerHighscore& d) { d.hide(); });
    }

    void schliessenGibtHauptfensterFrei() {
        QFETCH(Schliessen, schliessen);
        Gratulieren(QStringLiteral("Gratuliere Anna !"));
        QVERIFY(dialog->isVisible());
        QVERIFY(!haupt->isEnabled());
        // The dialog stays enabled while the main window is disabled, which could not happen if it
        // were that window's child.
        QVERIFY(dialog->isEnabled()); // not a child of the disabled main window
        QVERIFY(!dialog->isModal());

        // Each row closes the dialog in its own way; all six must end with the main window enabled
        // again.
        schliessen(*dialog);
        QVERIFY(!dialog->isVisible());
        QVERIFY(haupt->isEnabled());

        // Shown again the next time, with the new text.
        Gratulieren(QStringLiteral("Gratuliere Bert !"));
        QVERIFY(dialog->isVisible());
        QVERIFY(!haupt->isEnabled());
        QCOMPARE(dialog->Label1->text(), QStringLiteral("Gratuliere Bert !"));
    }

    // Two congratulations in a row without closing in between: the second only replaces the text,
    // and a single OK still enables the main window again.
    void zweiGlueckwuenscheInEinemSpiel() {
        Gratulieren(QStringLiteral("Gratuliere Anna !"));
        Gratulieren(QStringLiteral("Gratuliere J\u00fcrgen !"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->Label1->text(), QStringLiteral("Gratuliere J\u00fcrgen !"));
        QVERIFY(!haupt->isEnabled());

        QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QVERIFY(haupt->isEnabled());
    }
};

QTEST_MAIN(TestNeuerHighscore)
#include "test_neuerhighscore.moc"
