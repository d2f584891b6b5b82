// The files the extras mode meets at its start, as a player may have them:
// a settings file that is a FIFO, a link to a device, a folder or far too
// large is moved aside and told once, without waiting and without reading
// it; Qt's own dialogs speak German; the note about a damaged table stays
// above the progress dialog of its new computation.
#include "Computerspieler.h"
#include "Einstellungsdatei.h"
#include "Extras.h"
#include "Extrastest.h"
#include "Unit2.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Nine rows free: long enough to be seen computing.
const TEndspiel Gross{{0, 3, 5, 6, 9, 12, 15, 18, 19}};

// Opens a FIFO for writing whenever a reader waits on it, and closes it at
// once: a program that reads it gets an empty file instead of waiting for
// ever, so that a test of it fails instead of hanging.
class TFifoLoeser {
public:
    explicit TFifoLoeser(const QString& pfad)
        : faden_([this, name = QFile::encodeName(pfad)] {
              while (!ende_) {
                  const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0)
                      ::close(fd);
                  ::usleep(20000);
              }
          }) {}
    ~TFifoLoeser() {
        ende_ = true;
        faden_.join();
    }
    TFifoLoeser(const TFifoLoeser&) = delete;
    TFifoLoeser& operator=(const TFifoLoeser&) = delete;

private:
    std::atomic<bool> ende_{false};
    std::thread faden_;
};

QString Art(const QString& pfad) {
    struct stat st {};
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0)
        return QStringLiteral("fehlt");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("FIFO");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("Verweis");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("Ordner");
    return QStringLiteral("Datei %1").arg(qint64(st.st_size));
}

void Anlegen(const QString& pfad, const QString& art) {
    const QByteArray name = QFile::encodeName(pfad);
    if (art == QLatin1String("FIFO")) {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (art == QLatin1String("Verweis")) {
        QCOMPARE(::symlink("/dev/zero", name.constData()), 0);
    } else if (art == QLatin1String("Ordner")) {
        QVERIFY(QDir().mkpath(pfad));
    } else if (art.startsWith(QLatin1String("Datei "))) {
        // sparse: a huge file costs no disk
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Computerspieler]\nSitz1=stark\n");
        QVERIFY(f.resize(art.mid(6).toLongLong()));
    }
}

} // namespace

class TestExtrasDateien : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void einstellungsdatei_data();
    void einstellungsdatei();
    void einstellungsdateiBeimStart();
    void qtSprichtDeutsch();
    void hinweisBleibtUeberDemFortschritt();

private:
    QString tabelle_;
};

void TestExtrasDateien::initTestCase() {
    UmgebungImTmp();
    MeldenFehler = FehlerMerken;
    QApplication::setQuitOnLastWindowClosed(false);
    // at the start: the settings file is a FIFO, the table file is damaged
    QVERIFY(QDir().mkpath(ConfigOrdner() + QStringLiteral("/knobix")));
    QCOMPARE(Einstellungsdatei(), ConfigOrdner() + QStringLiteral("/knobix/knobix.conf"));
    Anlegen(Einstellungsdatei(), QStringLiteral("FIFO"));
    auto dienst = std::make_unique<TTabellendienst>(CacheOrdner() + QStringLiteral("/knobix"),
                                                    Gross.Wurzel(), 1);
    tabelle_ = dienst->Pfad();
    QVERIFY(QDir().mkpath(QFileInfo(tabelle_).path()));
    QFile kaputt(tabelle_);
    QVERIFY(kaputt.open(QIODevice::WriteOnly));
    kaputt.write(QByteArray(4096, 'x'));
    kaputt.close();

    ErzeugenFormulare();
    {
        const TFifoLoeser loeser(Einstellungsdatei());
        StartenExtras(*Knobix, std::move(dienst));
    }
    InfoBeimStart = false;
    Knobix->show();
    QVERIFY(QTest::qWaitForWindowExposed(Knobix));
}

void TestExtrasDateien::einstellungsdatei_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<bool>("beiseite");
    QTest::newRow("FIFO") << QStringLiteral("FIFO") << true;
    QTest::newRow("Verweis auf /dev/zero") << QStringLiteral("Verweis") << true;
    QTest::newRow("Ordner") << QStringLiteral("Ordner") << true;
    QTest::newRow("300 MB") << QStringLiteral("Datei 314572800") << true;
    QTest::newRow("1 MiB und ein Byte") << QStringLiteral("Datei 1048577") << true;
    QTest::newRow("1 MiB") << QStringLiteral("Datei 1048576") << false;
    QTest::newRow("gewöhnlich") << QStringLiteral("Datei 30") << false;
    QTest::newRow("keine") << QStringLiteral("fehlt") << false;
}

void TestExtrasDateien::einstellungsdatei() {
    QFETCH(QString, art);
    QFETCH(bool, beiseite);
    const QString ordner = QDir::currentPath() + QStringLiteral("/fall/") + QTest::currentDataTag();
    QVERIFY(QDir().mkpath(ordner));
    const QString pfad = ordner + QStringLiteral("/knobix.conf");
    Anlegen(pfad, art);
    // a file moved aside earlier is kept
    Anlegen(pfad + QStringLiteral(".defekt"), QStringLiteral("Datei 5"));

    const QString hinweis = PruefenEinstellungsdatei(pfad);
    if (!beiseite) {
        QCOMPARE(hinweis, QString());
        QCOMPARE(Art(pfad), art);
        return;
    }
    QVERIFY2(hinweis.contains(pfad) && hinweis.contains(QStringLiteral("knobix.conf.defekt.2")) &&
                 hinweis.contains(QStringLiteral("Grundeinstellungen")),
             qPrintable(hinweis));
    QCOMPARE(Art(pfad), QStringLiteral("fehlt"));
    QCOMPARE(Art(pfad + QStringLiteral(".defekt.2")), art);
    QCOMPARE(Art(pfad + QStringLiteral(".defekt")), QStringLiteral("Datei 5"));
}

void TestExtrasDateien::einstellungsdateiBeimStart() {
    // the start went on with the defaults, and says so once
    QCOMPARE(Art(Einstellungsdatei() + QStringLiteral(".defekt")), QStringLiteral("FIFO"));
    for (int n = 1; n <= SpielerZahl; ++n)
        QCOMPARE(Extras()->Computer().Wahl().Sitze[n], strategie::TSpielerArt::Mensch);
    QTRY_VERIFY(Extras()->EinstellungsHinweis() && Extras()->EinstellungsHinweis()->isVisible());
    const QString text = Extras()->EinstellungsHinweis()->text();
    QVERIFY2(text.contains(QStringLiteral("keine gew\u00f6hnliche Datei")) &&
                 text.contains(QStringLiteral("beiseitegelegt")),
             qPrintable(text));
    // the table's note of the same start does not take its place
    QTRY_VERIFY(Extras()->Hinweis() && Extras()->Hinweis()->isVisible());
    QVERIFY(Extras()->EinstellungsHinweis()->isVisible());
    Extras()->EinstellungsHinweis()->close();
}

void TestExtrasDateien::qtSprichtDeutsch() {
    QDialogButtonBox knoepfe(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    QCOMPARE(knoepfe.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(knoepfe.button(QDialogButtonBox::Save)->text(), QStringLiteral("Speichern"));
    // the file dialog of "Partie speichern…"
    QFileDialog datei(Knobix, QStringLiteral("Partie speichern"));
    datei.setOption(QFileDialog::DontUseNativeDialog);
    datei.setAcceptMode(QFileDialog::AcceptSave);
    QStringList texte;
    for (const QLabel* l : datei.findChildren<QLabel*>())
        texte << l->text();
    QVERIFY2(texte.contains(QStringLiteral("Datei&name:")),
             qPrintable(texte.join(QLatin1Char('|'))));
}

void TestExtrasDateien::hinweisBleibtUeberDemFortschritt() {
    // the note about the damaged table is open; now a strong computer
    // needs the table, and its computation begins
    QTRY_VERIFY(Extras()->Hinweis() && Extras()->Hinweis()->isVisible());
    QVERIFY(Extras()->Hinweis()->text().contains(QStringLiteral("neu berechnet")));
    TExtras& x = *Extras();
    x.Computer().SetzenSchrittzeit(0);
    TComputerwahl wahl;
    wahl.Sitze[1] = strategie::TSpielerArt::Stark;
    for (int n = 2; n <= SpielerZahl; ++n)
        Knobix->Edit[n]->clear();
    bool geprueft = false, sichtbar = false;
    QWindow *ueber = nullptr, *dialog = nullptr;
    connect(&x.Tabellen(), &TTabellendienst::RechnenBegonnen, this, [&] {
        QTimer::singleShot(0, this, [&] {
            QMessageBox* hinweis = x.Hinweis();
            sichtbar = x.Rechendialog()->isVisible() && hinweis && hinweis->isVisible();
            dialog = x.Rechendialog()->windowHandle();
            ueber = hinweis && hinweis->windowHandle() ? hinweis->windowHandle()->transientParent()
                                                       : nullptr;
            geprueft = true;
            QTest::mouseClick(x.Rechendialog()->AbbrechenKnopf, Qt::LeftButton);
        });
    });
    x.Uebernehmen(wahl);
    QTRY_VERIFY(geprueft);
    QVERIFY(sichtbar);
    // a window of the progress dialog: every window manager keeps it above
    QVERIFY(dialog);
    QCOMPARE(ueber, dialog);
    QTRY_VERIFY_WITH_TIMEOUT(!x.Rechendialog()->isVisible(), 60000);
}

QTEST_MAIN(TestExtrasDateien)
#include "test_extras_dateien.moc"
