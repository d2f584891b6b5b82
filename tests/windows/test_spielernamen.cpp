// The names dialog: what it shows, what its buttons, the close button and
// the keys store in SpielerNamen and NeuesSpielNachEingabe, and its layout.
#include "Spielernamen.h"
#include "spiel.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <string>

namespace {

using Namen = Feld<std::string, SpielerZahl>;

// Gives a copy of the stored names so that an unchanged list can be compared as a whole.
Namen Gespeichert() {
    return SpielerNamen;
}

// SpielerNamen is indexed from 1 to SpielerZahl, not from 0.
void Speichern(const Namen& namen) {
    for (int i = 1; i <= SpielerZahl; ++i)
        SpielerNamen[i] = namen[i];
}

// Runs the dialog modally; `handlung` runs inside its event loop.
int Ausfuehren(TMitspieler& dialog, std::function<void()> handlung) {
    // A zero timer fires only once exec() has started its event loop, so the action runs against
    // the shown modal dialog; it has to close the dialog, or exec() never returns.
    QTimer::singleShot(0, &dialog, std::move(handlung));
    return dialog.exec();
}

} // namespace

// Registers std::string with Qt's meta-type system.
Q_DECLARE_METATYPE(std::string)

class TestSpielernamen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void zeigtGespeicherteNamenUndLoeschtMerker();
    void langerNameZeigtSeinenAnfang();
    void schliessen_data();
    void schliessen();
    void tastenOhneStandardknopf();
    void enterDruecktKnopfMitFokus();
    void layout();
    void tabulatorReihenfolge();
    void groesseAendernLaesstSteuerelementeStehen();
};

// Every test starts with the names reset and the new-game flag cleared.
void TestSpielernamen::init() {
    ZuruecksetzenSpielstand();
    NeuesSpielNachEingabe = false;
}

void TestSpielernamen::zeigtGespeicherteNamenUndLoeschtMerker() {
    // The stored names are 8-bit bytes: the byte E4 must appear as "Bär", and the empty and blank
    // names must reach their fields unchanged, spaces included.
    Speichern({{"Anna", "B\xE4r", "", "   "}});
    NeuesSpielNachEingabe = true;
    TMitspieler dialog;
    // Text typed before showing is replaced by the stored name when the dialog is shown.
    dialog.Edit2->setText("von vorher");
    dialog.show();
    QCOMPARE(dialog.Edit1->text(), QString("Anna"));
    QCOMPARE(dialog.Edit2->text(), QString::fromUtf8("Bär"));
    QCOMPARE(dialog.Edit3->text(), QString(""));
    QCOMPARE(dialog.Edit4->text(), QString("   "));
    // Showing the dialog clears the flag that was set beforehand.
    QVERIFY(!NeuesSpielNachEingabe);
    // Every showing reads the names again.
    dialog.hide();
    SpielerNamen[1] = "Neu";
    dialog.show();
    QCOMPARE(dialog.Edit1->text(), QString("Neu"));
}

// A name longer than its field shows its beginning, as any field the
// program fills.
void TestSpielernamen::langerNameZeigtSeinenAnfang() {
    // 50 characters, more than the field can show at once.
    SpielerNamen[2] = "Anfang" + std::string(40, 'x') + "Ende";
    TMitspieler dialog;
    dialog.show();
    // Cursor position 0 means the field is scrolled to the beginning of the text rather than to
    // its end.
    QCOMPARE(dialog.Edit2->cursorPosition(), 0);
}

// weg is either a button's object name or "close"; ergebnis is the expected exec() result,
// uebernommen whether the fields are stored, and neuesSpiel the expected flag afterwards.
void TestSpielernamen::schliessen_data() {
    QTest::addColumn<QString>("weg");
    QTest::addColumn<int>("ergebnis");
    QTest::addColumn<bool>("uebernommen");
    QTest::addColumn<bool>("neuesSpiel");
    QTest::newRow("Abbrechen") << "Button1" << int(QDialog::Rejected) << false << false;
    QTest::newRow("Übernehmen") << "Button2" << int(QDialog::Accepted) << true << false;
    QTest::newRow("Neues Spiel") << "Button3" << int(QDialog::Accepted) << true << true;
    QTest::newRow("Schließen in der Titelleiste")
        << "close" << int(QDialog::Rejected) << false << false;
}

void TestSpielernamen::schliessen() {
    QFETCH(QString, weg);
    QFETCH(int, ergebnis);
    QFETCH(bool, uebernommen);
    QFETCH(bool, neuesSpiel);

    const Namen vorher = {{"Alt 1", "Alt 2", "Alt 3", "Alt 4"}};
    Speichern(vorher);
    // The flag is set here and checked inside the event loop, which shows that showing the dialog
    // cleared it.
    NeuesSpielNachEingabe = true; // from an earlier showing
    TMitspieler dialog;
    const int rueckgabe = Ausfuehren(dialog, [&] {
        QVERIFY(!NeuesSpielNachEingabe);
        dialog.Edit1->setText("  Neu Eins ");
        dialog.Edit2->setText(QString::fromUtf8("Größe"));
        dialog.Edit3->setText("");
        // 70 characters; the first cannot be held in Windows-1252.
        dialog.Edit4->setText(QString::fromUtf8("Ω") + QString(69, 'a'));
        if (weg == "close")
            dialog.close();
        else
            QTest::mouseClick(dialog.findChild<QPushButton*>(weg), Qt::LeftButton);
    });
    QCOMPARE(rueckgabe, ergebnis);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(NeuesSpielNachEingabe, neuesSpiel);
    if (uebernommen) {
        // Leading and trailing spaces are stored as typed, without trimming.
        QCOMPARE(SpielerNamen[1], std::string("  Neu Eins "));
        // "Größe" is stored in Windows-1252, one byte each for ö (F6) and ß (DF).
        QCOMPARE(SpielerNamen[2], std::string("Gr\xF6\xDF"
                                              "e"));
        QCOMPARE(SpielerNamen[3], std::string(""));
        QCOMPARE(SpielerNamen[4], "?" + std::string(59, 'a'));
    } else {
        // Cancel and the title-bar close leave all four stored names unchanged.
        QVERIFY(Gespeichert() == vorher);
    }
}

// Escape is no cancel, and Enter in a name field presses no button.
void TestSpielernamen::tastenOhneStandardknopf() {
    Speichern({{"A", "B", "C", "D"}});
    TMitspieler dialog;
    bool nochOffen = false;
    const int rueckgabe = Ausfuehren(dialog, [&] {
        dialog.Edit1->setFocus();
        dialog.Edit1->setText("X");
        // Return and Enter go to the focused name field and Escape goes both to that field and to
        // the dialog; none of them may close it.
        QTest::keyClick(dialog.Edit1, Qt::Key_Return);
        QTest::keyClick(dialog.Edit1, Qt::Key_Enter);
        QTest::keyClick(dialog.Edit1, Qt::Key_Escape);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        nochOffen = dialog.isVisible();
        // Only the explicit click on Abbrechen ends exec(); the "X" typed earlier is then
        // discarded, so the first name stays "A".
        dialog.Button1->click();
    });
    QVERIFY(nochOffen);
    QCOMPARE(rueckgabe, int(QDialog::Rejected));
    QCOMPARE(SpielerNamen[1], std::string("A"));
    // No button is default or auto-default, which is why Return in a name field presses none of
    // them.
    for (QPushButton* knopf : {dialog.Button1, dialog.Button2, dialog.Button3})
        QVERIFY(!knopf->isDefault() && !knopf->autoDefault());
}

void TestSpielernamen::enterDruecktKnopfMitFokus() {
    TMitspieler dialog;
    const int rueckgabe = Ausfuehren(dialog, [&] {
        dialog.Edit3->setText("Carla");
        dialog.Button3->setFocus();
        // Return on a focused push button clicks it even though it is not the default, so "Neues
        // Spiel" accepts, sets the flag and stores the third name.
        QTest::keyClick(dialog.Button3, Qt::Key_Return);
    });
    QCOMPARE(rueckgabe, int(QDialog::Accepted));
    QVERIFY(NeuesSpielNachEingabe);
    QCOMPARE(SpielerNamen[3], std::string("Carla"));
}

void TestSpielernamen::layout() {
    TMitspieler dialog;
    QCOMPARE(dialog.windowTitle(), QString("Eingabe der Mitspieler"));
    // The usual title-bar buttons of a resizable window.
    for (Qt::WindowType knopf : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                 Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint})
        QVERIFY(dialog.windowFlags().testFlag(knopf));
    // Outer size 405 x 254 less the usual frame; the frame's corner at 444, 333.
    QCOMPARE(dialog.size(), QSize(397, 227));
    QCOMPARE(dialog.pos(), QPoint(444, 333));
    QCOMPARE(dialog.font().family(), QString("Arial"));
    QCOMPARE(dialog.font().pixelSize(), 13);

    const struct {
        QLabel* label;
        const char* text;
        QPoint lage;
    } labels[] = {{dialog.Label1, "Spieler 1", {16, 24}},
                  {dialog.Label2, "Spieler 2", {16, 56}},
                  {dialog.Label3, "Spieler 3", {16, 88}},
                  {dialog.Label4, "Spieler 4", {16, 120}}};
    for (const auto& l : labels) {
        QCOMPARE(l.label->text(), QString(l.text));
        QCOMPARE(l.label->pos(), l.lage);
        QCOMPARE(l.label->size(), l.label->sizeHint());
    }
    // The fields start at y 24 and step down by 32, level with the labels "Spieler 1" to "Spieler
    // 4".
    int oben = 24;
    for (QLineEdit* edit : {dialog.Edit1, dialog.Edit2, dialog.Edit3, dialog.Edit4}) {
        QCOMPARE(edit->geometry(), QRect(96, oben, 177, 17));
        QVERIFY(!edit->hasFrame());
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(Qt::white));
        oben += 32;
    }
    // No limit on the length: a long text is kept whole.
    const QString lang(40000, 'n');
    // A QLineEdit holds at most 32767 characters by default, so keeping 40000 needs a larger
    // maximum length in the dialog.
    dialog.Edit1->setText(lang);
    QCOMPARE(dialog.Edit1->text(), lang);

    QCOMPARE(dialog.Button1->text(), QString("Abbrechen"));
    QCOMPARE(dialog.Button2->text(), QString::fromUtf8("Übernehmen"));
    QCOMPARE(dialog.Button3->text(), QString("Neues Spiel"));
    QCOMPARE(dialog.Button1->geometry(), QRect(88, 192, 97, 25));
    QCOMPARE(dialog.Button2->geometry(), QRect(192, 192, 97, 25));
    // The third button is 99 pixels wide, two more than the other two.
    QCOMPARE(dialog.Button3->geometry(), QRect(296, 192, 99, 25));
}

void TestSpielernamen::tabulatorReihenfolge() {
    TMitspieler dialog;
    dialog.show();
    // Keyboard focus is set only in an active window, so the test waits for activation before
    // reading the focus widget.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.focusWidget(), dialog.Button1);
    // Focus starts on Abbrechen, goes through the other two buttons and then the four name fields,
    // and comes back to Abbrechen.
    const QList<QWidget*> reihe = {dialog.Button2, dialog.Button3, dialog.Edit1,  dialog.Edit2,
                                   dialog.Edit3,   dialog.Edit4,   dialog.Button1};
    for (QWidget* naechstes : reihe) {
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        QCOMPARE(dialog.focusWidget(), naechstes);
    }
}

// The controls have fixed positions: the window can be resized freely, but nothing inside it moves
// or stretches.
void TestSpielernamen::groesseAendernLaesstSteuerelementeStehen() {
    TMitspieler dialog;
    dialog.show();
    QVERIFY(dialog.minimumSize().width() <= 200 && dialog.maximumSize().width() >= 1000);
    dialog.resize(700, 500);
    QCOMPARE(dialog.size(), QSize(700, 500));
    QCOMPARE(dialog.Button3->geometry(), QRect(296, 192, 99, 25));
    QCOMPARE(dialog.Edit4->geometry(), QRect(96, 120, 177, 17));
    // Even at 150 x 100, smaller than the area the buttons occupy, their geometry stays the same.
    dialog.resize(150, 100);
    QCOMPARE(dialog.Button1->geometry(), QRect(88, 192, 97, 25));
}

QTEST_MAIN(TestSpielernamen)
#include "test_spielernamen.moc"
