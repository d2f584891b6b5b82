// The default start (knobix3 without options) is the game as designed: the
// menu bar holds "&Datei" and "&Hilfe" only, the main window takes every
// click, and nothing of the extras is made: no settings and no table are
// read or written, no history is made, and Qt's own texts stay as Qt has
// them (no translation is loaded).
#include "Extras.h"
#include "Extrastest.h"
#include "Fokusrahmen.h"
#include "Info.h"
#include "Punktbild.h"
#include "Start.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Wuerfelknopf.h"

#include <QDialogButtonBox>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>

#include <csignal>

namespace {

struct sigaction SigtermVorher {};

} // namespace

class TestStandardstart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void nurDateiUndHilfe();
    void keineEinstellungenUndKeineTabelle();
    void keineUebersetzung();
    void tastenOhneWirkung();
    void escapeLaesstInfoUndListeOffen();
    void nachspielenNurMitExtras_data();
    void nachspielenNurMitExtras();
};

void TestStandardstart::initTestCase() {
    UmgebungImTmp();
    MeldenFehler = FehlerMerken;
    SetzenStartwert(4711);
    const char* argv[] = {"knobix3"};
    const TOptionen optionen = LesenOptionen(1, argv);
    QVERIFY(!optionen.Extras);
    QCOMPARE(::sigaction(SIGTERM, nullptr, &SigtermVorher), 0);
    ErzeugenProgramm(optionen);
    InfoBeimStart = false;
    Knobix->show();
    QVERIFY(QTest::qWaitForWindowExposed(Knobix));
}

void TestStandardstart::nurDateiUndHilfe() {
    QStringList menues;
    for (QAction* a : Knobix->menuBar()->actions())
        menues << a->text();
    QCOMPARE(menues, (QStringList{QStringLiteral("&Datei"), QStringLiteral("&Hilfe")}));
    QVERIFY(Extras() == nullptr);
    QVERIFY(ExtrasMenue() == nullptr);
    QVERIFY(!Knobix->EingabeGesperrt);
    QVERIFY(!Knobix->ZeigtBild());
    QCOMPARE(Knobix->windowTitle(), QStringLiteral("Knobix"));
    // SIGTERM is left as it was before the program started
    struct sigaction sigterm {};
    QCOMPARE(::sigaction(SIGTERM, nullptr, &sigterm), 0);
    QVERIFY(sigterm.sa_handler == SigtermVorher.sa_handler);
}

void TestStandardstart::keineEinstellungenUndKeineTabelle() {
    // a few turns and a new game, with the event loop running in between:
    // until the window's own timer has ticked again
    const auto laufen = [] {
        QSignalSpy tick(Knobix->Timer1, &QTimer::timeout);
        QTRY_VERIFY(tick.count() >= 2);
    };
    for (int slot : {1, 9, 21}) {
        QTest::mouseClick(Knobix->w[2], Qt::LeftButton);
        QTest::mouseClick(Knobix->wuerfeln, Qt::LeftButton);
        TPunktbild* bild = IstOben(slot) ? Knobix->O_Sp[1] : Knobix->U_Sp[1];
        const int y = IstOben(slot) ? 20 * (slot - 1) + 5 : 20 * (slot - 9) + 5;
        QTest::mousePress(bild, Qt::LeftButton, {}, QPoint(40, y));
        QTest::mouseRelease(bild, Qt::LeftButton, {}, QPoint(40, y));
        QCOMPARE(GewaehlteZeile, slot);
        QTest::mouseClick(Knobix->Naechster, Qt::LeftButton);
        laufen();
    }
    QCOMPARE(DurchgangZahl, 4);
    Knobix->Neues_Spiel->trigger();
    laufen();
    QCOMPARE(DurchgangZahl, 1);
    QVERIFY(Fehler.isEmpty());
    QVERIFY2(LeerOderFehlt(ConfigOrdner()), "settings were written");
    QVERIFY2(LeerOderFehlt(CacheOrdner()), "the cache folder was used");
    // no history: the data folder holds none (it is the test's own)
    const QString daten = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QVERIFY(daten.startsWith(QDir::tempPath()));
    QVERIFY2(!QFile::exists(daten + QStringLiteral("/knobix/verlauf.sqlite")),
             "the history was made");
}

void TestStandardstart::keineUebersetzung() {
    QDialogButtonBox knoepfe(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    QCOMPARE(knoepfe.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"),
             QStringLiteral("File &name:"));
}

// The keys of the extras' keyboard play do nothing here: the window has no
// short-cuts besides the menus' accelerators, and no focus frame is made;
// nor does Ctrl+Z take a move back.
void TestStandardstart::tastenOhneWirkung() {
    QVERIFY(Knobix->findChildren<QShortcut*>().isEmpty());
    QTest::mouseClick(Knobix->wuerfeln, Qt::LeftButton);
    const TStellung vorher = AktuelleStellung();
    QCOMPARE(vorher.Wurf, 1);
    for (Qt::Key k : {Qt::Key_1, Qt::Key_6, Qt::Key_Space, Qt::Key_Down, Qt::Key_Return,
                      Qt::Key_Enter, Qt::Key_Up, Qt::Key_N})
        QTest::keyClick(Knobix, k);
    QVERIFY2(AktuelleStellung() == vorher, Beschreibung(AktuelleStellung()).constData());
    QVERIFY(Knobix->findChild<TFokusrahmen*>() == nullptr);

    // no move is taken back: Ctrl+Z leaves a marked die marked
    for (QAction* a : Knobix->findChildren<QAction*>())
        QVERIFY2(a->shortcut() != QKeySequence(Qt::CTRL | Qt::Key_Z), qPrintable(a->text()));
    QTest::mouseClick(Knobix->w[3], Qt::LeftButton);
    const TStellung markiert = AktuelleStellung();
    QVERIFY(markiert.Markiert[3]);
    QTest::keyClick(Knobix, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY2(AktuelleStellung() == markiert, Beschreibung(AktuelleStellung()).constData());
}

// The info box and the high score list close as designed, not with Escape.
void TestStandardstart::escapeLaesstInfoUndListeOffen() {
    for (QDialog* box : {static_cast<QDialog*>(InfoBox), static_cast<QDialog*>(HiScoreListe)}) {
        QVERIFY(box->findChildren<QShortcut*>().isEmpty());
        box->show();
        box->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box));
        QTest::keyClick(box, Qt::Key_Escape);
        bool gelaufen = false;
        QTimer::singleShot(0, box, [&gelaufen] { gelaufen = true; });
        QTRY_VERIFY(gelaufen);
        QVERIFY2(box->isVisible(), qPrintable(box->objectName()));
        box->hide();
    }
}

void TestStandardstart::nachspielenNurMitExtras_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<bool>("extras");
    QTest::addColumn<QString>("datei");
    QTest::addColumn<bool>("falsch");
    const QString d = QStringLiteral("Partie.knobix.json");
    QTest::newRow("ohne") << QStringList{} << false << QString() << false;
    QTest::newRow("Datei danach") << QStringList{QStringLiteral("--nachspielen"), d} << true << d
                                  << false;
    QTest::newRow("Datei mit =") << QStringList{QStringLiteral("--nachspielen=") + d} << true << d
                                 << false;
    QTest::newRow("mit --extras") << QStringList{QStringLiteral("--extras"),
                                                 QStringLiteral("--nachspielen"), d}
                                  << true << d << false;
    QTest::newRow("ohne Datei") << QStringList{QStringLiteral("--nachspielen")} << false
                                << QString() << true;
    QTest::newRow("leer mit =") << QStringList{QStringLiteral("--nachspielen=")} << false
                                << QString() << true;
}

// A record to review brings the extras (the review is theirs); without it
// the default start reviews nothing.
void TestStandardstart::nachspielenNurMitExtras() {
    QFETCH(QStringList, argumente);
    QFETCH(bool, extras);
    QFETCH(QString, datei);
    QFETCH(bool, falsch);
    std::vector<QByteArray> texte{QByteArrayLiteral("knobix3")};
    for (const QString& a : argumente)
        texte.push_back(a.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& t : texte)
        argv.push_back(t.constData());
    const TOptionen o = LesenOptionen(static_cast<int>(argv.size()), argv.data());
    QCOMPARE(!o.Fehler.empty(), falsch);
    if (falsch)
        return;
    QCOMPARE(o.Extras, extras);
    QCOMPARE(QString::fromStdString(o.Nachspielen), datei);
}

QTEST_MAIN(TestStandardstart)
#include "test_standardstart.moc"
