// The help window: what each showing puts into the view for the files it may
// find in the current directory (each test program runs in a fresh one), and
// its layout.
#include "Hilfe.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Fehler = QStringLiteral("Fehler - \"liesmich.txt\" nicht vorhanden");

QStringList Absaetze(const QTextEdit* editor) {
    QStringList absaetze;
    for (QTextBlock b = editor->document()->begin(); b.isValid(); b = b.next())
        absaetze << b.text();
    return absaetze;
}

void Schreiben(const QString& name, const QByteArray& inhalt) {
    QFile datei(name);
    QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(datei.write(inhalt), inhalt.size());
}

// Shows the window once, as the menu does, and hides it again.
void Zeigen(TKnobixHilfe& hilfe) {
    hilfe.show();
    hilfe.hide();
}

// Leaves the view as a user might: typed into, caret at the end.
void Bearbeiten(TKnobixHilfe& hilfe) {
    hilfe.Editor->moveCursor(QTextCursor::End);
    hilfe.Editor->insertPlainText("getippt");
    QVERIFY(hilfe.Editor->document()->isModified());
}

// Should the window wait when it opens a FIFO, this opens the FIFO's other
// end after a few seconds, and again until it is dropped: the window then
// reads an empty file, and the test fails instead of hanging.
class Waechter {
public:
    explicit Waechter(const QString& fifo)
        : pfad_(QFile::encodeName(fifo)), faden_([this] { Wachen(); }) {}
    ~Waechter() {
        ende_ = true;
        faden_.join();
    }
    bool Eingegriffen() const { return eingegriffen_; }

private:
    void Wachen() {
        const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!ende_) {
            if (std::chrono::steady_clock::now() >= frist) {
                const int fd = ::open(pfad_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    eingegriffen_ = true;
                    ::close(fd);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    const QByteArray pfad_;
    std::atomic<bool> ende_{false};
    std::atomic<bool> eingegriffen_{false};
    std::thread faden_;
};

void Aufraeumen() {
    const QDir hier = QDir::current();
    // With FIFOs, devices and symbolic links to them.
    for (const QString& name : hier.entryList(QDir::Files | QDir::Hidden | QDir::System))
        QVERIFY(QFile::remove(name));
    for (const QString& name : hier.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QVERIFY(QDir(name).removeRecursively());
}

} // namespace

class TestHilfe : public QObject {
    Q_OBJECT
private slots:
    void init() { Aufraeumen(); }
    void cleanup() { Aufraeumen(); }
    void ohneDateiEineZeileDannZwei();
    void anzeigen_data();
    void anzeigen();
    void dateiZwischenZweiShowings();
    void rtfMitFormat();
    void klartextInDerSchriftDerAnsicht();
    void exakterNameZuerst();
    void dateigroesse_data();
    void dateigroesse();
    void fifo();
    void geraete();
    void layout();
    void escapeSchliesstNicht();
};

void TestHilfe::ohneDateiEineZeileDannZwei() {
    TKnobixHilfe hilfe;
    QCOMPARE(Absaetze(hilfe.Editor), QStringList{""});
    Zeigen(hilfe);
    QCOMPARE(Absaetze(hilfe.Editor), QStringList{Fehler});
    QCOMPARE(hilfe.Editor->textCursor().position(), 0);
    Zeigen(hilfe);
    QCOMPARE(Absaetze(hilfe.Editor), QStringList({Fehler, Fehler}));
    QCOMPARE(hilfe.Editor->textCursor().position(), 0);
    QVERIFY(!hilfe.Editor->document()->isModified());
}

// Each row: the files in the directory when the window is shown over a view
// that holds "vorher" + typed text with the caret at its end.
void TestHilfe::anzeigen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QStringList>("absaetze");

    const QString alt = "vorhergetippt";
    QTest::newRow("keine datei: zeile angehaengt")
        << "" << QByteArray() << QStringList{alt, Fehler};
    QTest::newRow("leere datei") << "Liesmich.txt" << QByteArray() << QStringList{""};
    QTest::newRow("klartext") << "Liesmich.txt" << QByteArray("Zeile 1\r\nZeile 2\r\n\r\nEnde")
                              << QStringList{"Zeile 1", "Zeile 2", "", "Ende"};
    QTest::newRow("klartext windows-1252") << "Liesmich.txt"
                                           << QByteArray("Gr\xFC\xDF"
                                                         "e \x80")
                                           << QStringList{QString::fromUtf8("Grüße €")};
    QTest::newRow("rtf") << "Liesmich.txt" << QByteArray("{\\rtf1 Eins\\par Zw\\'f6lf}")
                         << QStringList{"Eins", QString::fromUtf8("Zwölf")};
    QTest::newRow("kein rtf am anfang: klartext")
        << "Liesmich.txt" << QByteArray(" {\\rtf1 x}") << QStringList{" {\\rtf1 x}"};
    QTest::newRow("name in anderer schreibung")
        << "LIESMICH.TXT" << QByteArray("gross") << QStringList{"gross"};
    QTest::newRow("anderer name: nicht gefunden")
        << "Liesmich.txt.bak" << QByteArray("x") << QStringList{alt, Fehler};
    QTest::newRow("verzeichnis statt datei")
        << "Liesmich.txt/" << QByteArray() << QStringList{alt, Fehler};
}

void TestHilfe::anzeigen() {
    QFETCH(QString, name);
    QFETCH(QByteArray, inhalt);
    QFETCH(QStringList, absaetze);
    if (name.endsWith('/'))
        QVERIFY(QDir::current().mkdir(name.chopped(1)));
    else if (!name.isEmpty())
        Schreiben(name, inhalt);

    TKnobixHilfe hilfe;
    hilfe.Editor->setPlainText("vorher");
    Bearbeiten(hilfe);
    Zeigen(hilfe);
    QCOMPARE(Absaetze(hilfe.Editor), absaetze);
    QCOMPARE(hilfe.Editor->textCursor().position(), 0);
    QVERIFY(!hilfe.Editor->textCursor().hasSelection());
    QVERIFY(!hilfe.Editor->document()->isModified());
}

void TestHilfe::dateiZwischenZweiShowings() {
    TKnobixHilfe hilfe;
    Zeigen(hilfe);
    Zeigen(hilfe);
    QCOMPARE(Absaetze(hilfe.Editor).size(), 2);
    Schreiben("Liesmich.txt", "Jetzt da");
    Zeigen(hilfe);
    QCOMPARE(Absaetze(hilfe.Editor), QStringList{"Jetzt da"});
    // Typed text is lost at the next showing that finds the file.
    Bearbeiten(hilfe);
    Zeigen(hilfe);
    QCOMPARE(Absaetze(hilfe.Editor), QStringList{"Jetzt da"});
    // The file gone again: one error line after what the view holds.
    QVERIFY(QFile::remove("Liesmich.txt"));
    Zeigen(hilfe);
    QCOMPARE(Absaetze(hilfe.Editor), QStringList({"Jetzt da", Fehler}));
    QCOMPARE(hilfe.Editor->textCursor().position(), 0);
}

void TestHilfe::rtfMitFormat() {
    Schreiben("Liesmich.txt", "{\\rtf1{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}"
                              "\\qc\\f0\\fs40\\b Titel\\b0\\par\\pard\\f1\\fs20 normal "
                              "{\\i schief}}");
    TKnobixHilfe hilfe;
    Zeigen(hilfe);
    QTextDocument* dok = hilfe.Editor->document();
    QCOMPARE(Absaetze(hilfe.Editor), QStringList({"Titel", "normal schief"}));
    QCOMPARE(dok->begin().blockFormat().alignment(), Qt::AlignHCenter);
    const QTextCharFormat titel = dok->find("Titel").charFormat();
    QCOMPARE(titel.fontWeight(), int(QFont::Bold));
    QCOMPARE(titel.fontPointSize(), 20.0);
    QCOMPARE(titel.fontFamilies().toStringList(), QStringList{"Times New Roman"});
    QVERIFY(dok->find("schief").charFormat().fontItalic());
    QVERIFY(!dok->find("normal").charFormat().fontItalic());
    QCOMPARE(hilfe.Editor->textCursor().position(), 0);
}

// Plain text carries no formatting of its own: the view's Arial 13 pixels
// shows it, also after an RTF file was shown before.
void TestHilfe::klartextInDerSchriftDerAnsicht() {
    Schreiben("Liesmich.txt", "{\\rtf1\\b\\fs60 fett}");
    TKnobixHilfe hilfe;
    Zeigen(hilfe);
    Schreiben("Liesmich.txt", "schlicht");
    Zeigen(hilfe);
    const QTextDocument* dok = hilfe.Editor->document();
    QCOMPARE(dok->defaultFont().family(), QString("Arial"));
    QCOMPARE(dok->defaultFont().pixelSize(), 13);
    const QTextCharFormat f = dok->find("schlicht").charFormat();
    QVERIFY(!f.hasProperty(QTextFormat::FontPointSize));
    QVERIFY(!f.hasProperty(QTextFormat::FontWeight));
}

void TestHilfe::exakterNameZuerst() {
    Schreiben("LIESMICH.TXT", "gross");
    Schreiben("liesmich.txt", "klein");
    Schreiben("Liesmich.txt", "genau");
    TKnobixHilfe hilfe;
    Zeigen(hilfe);
    QCOMPARE(Absaetze(hilfe.Editor), QStringList{"genau"});
    QCOMPARE(TKnobixHilfe::PfadLiesmich(), QString("Liesmich.txt"));
}

// A file up to the size limit is read; a larger one counts as missing (it
// is not even read: these files hold nothing but a hole).
void TestHilfe::dateigroesse_data() {
    QTest::addColumn<qint64>("groesse");
    QTest::addColumn<QStringList>("absaetze");
    QTest::newRow("an der grenze") << TKnobixHilfe::MaxDateigroesse << QStringList{""};
    QTest::newRow("zu gross") << TKnobixHilfe::MaxDateigroesse + 1
                              << QStringList{"vorhergetippt", Fehler};
}

void TestHilfe::dateigroesse() {
    QFETCH(qint64, groesse);
    QFETCH(QStringList, absaetze);
    QFile datei("Liesmich.txt");
    QVERIFY(datei.open(QIODevice::WriteOnly));
    QVERIFY(datei.resize(groesse));
    datei.close();
    TKnobixHilfe hilfe;
    hilfe.Editor->setPlainText("vorher");
    Bearbeiten(hilfe);
    Zeigen(hilfe);
    QCOMPARE(Absaetze(hilfe.Editor), absaetze);
    QVERIFY(!hilfe.Editor->document()->isModified());
}

// A FIFO of that name: no file to read, and nothing to wait for.
void TestHilfe::fifo() {
    QVERIFY(::mkfifo("Liesmich.txt", 0600) == 0);
    TKnobixHilfe hilfe;
    {
        const Waechter waechter("Liesmich.txt");
        Zeigen(hilfe);
        QVERIFY(!waechter.Eingegriffen());
    }
    QCOMPARE(Absaetze(hilfe.Editor), QStringList{Fehler});
    QCOMPARE(hilfe.Editor->textCursor().position(), 0);
}

// A symbolic link to a device: no file either. The endless one comes only
// after the empty one has been turned down, so that a window that reads
// devices fails here rather than reading without end.
void TestHilfe::geraete() {
    for (const char* geraet : {"/dev/null", "/dev/zero"}) {
        QVERIFY(QFile::link(geraet, "Liesmich.txt"));
        TKnobixHilfe hilfe;
        Zeigen(hilfe);
        QCOMPARE(Absaetze(hilfe.Editor), QStringList{Fehler});
        QVERIFY(QFile::remove("Liesmich.txt"));
    }
}

void TestHilfe::layout() {
    TKnobixHilfe hilfe;
    QCOMPARE(hilfe.windowTitle(), QString("Knobix-Hilfe"));
    // The usual title-bar buttons of a resizable window.
    for (Qt::WindowType knopf : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                 Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint})
        QVERIFY(hilfe.windowFlags().testFlag(knopf));
    // Outer size 545 x 510 less the usual frame.
    QCOMPARE(hilfe.size(), QSize(537, 483));
    QTextEdit* editor = hilfe.Editor;
    QCOMPARE(editor->frameShape(), QFrame::NoFrame);
    QCOMPARE(editor->font().family(), QString("Arial"));
    QCOMPARE(editor->font().pixelSize(), 13);
    QCOMPARE(editor->palette().color(QPalette::Text), hilfe.palette().color(QPalette::WindowText));
    QCOMPARE(editor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(editor->lineWrapMode(), QTextEdit::WidgetWidth);
    QVERIFY(!editor->isReadOnly());

    hilfe.show();
    QCOMPARE(editor->geometry(), hilfe.rect());
    const QPoint mitte = hilfe.screen()->geometry().center();
    QVERIFY((hilfe.frameGeometry().center() - mitte).manhattanLength() <= 2);
    // Resizable, and the view follows.
    hilfe.resize(700, 300);
    QTRY_COMPARE(editor->geometry(), hilfe.rect());
}

void TestHilfe::escapeSchliesstNicht() {
    TKnobixHilfe hilfe;
    hilfe.show();
    QTest::keyClick(hilfe.Editor, Qt::Key_Escape);
    QVERIFY(hilfe.isVisible());
    hilfe.close();
    QVERIFY(!hilfe.isVisible());
    QCOMPARE(hilfe.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestHilfe)
#include "test_hilfe.moc"
