// The strategy table service on small endgame tables (the test hook): the
// table computed, written and found again at the next start; a damaged,
// truncated or foreign file reported and computed anew; leftovers of killed
// computations removed at the start, a folder in the file's place told
// once; a computation cancelled, by the service and by the player in the
// progress dialog, with what the computers do then. The same for the eight
// files of the spread of the points to come.
#include "Computerspieler.h"
#include "Extras.h"
#include "Extrastest.h"
#include "Loeser.h"
#include "Rechendialog.h"
#include "Tabellendienst.h"
#include "Unit2.h"

#include <QPushButton>
#include <QSignalSpy>

#include <algorithm>

#include <sys/file.h>

namespace {

// Four rows free: computed in a moment.
const TEndspiel Klein{{5, 9, 18, 19}};
// Nine rows free: long enough to be cancelled.
const TEndspiel Gross{{0, 3, 5, 6, 9, 12, 15, 18, 19}};

std::string Name(const QString& pfad) {
    return QFile::encodeName(pfad).toStdString();
}

QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(inhalt), inhalt.size());
}

void SchreibenZahl(QByteArray& b, int an, std::uint64_t zahl, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b[an + i] = static_cast<char>(zahl >> (8 * i));
}

// The header's own checksum over bytes 0..55, made right again.
void KopfSummeNeu(QByteArray& b) {
    strategie::TPruefsumme summe;
    summe.Weiter(b.constData(), 56);
    SchreibenZahl(b, 56, summe.Ergebnis(), 8);
}

} // namespace

class TestTabellendienst : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void berechnenSpeichernWiederfinden();
    void unbrauchbareDatei_data();
    void unbrauchbareDatei();
    void abbrechen();
    void resteGehenBeimStart();
    void ordnerAmPlatzDerTabelle();
    void restzeit_data();
    void restzeit();
    void streuungBerechnenWiederfinden();
    void abbrechenImFortschrittsdialog();

private:
    QString ordner_;
    QByteArray gut_; // the small table's file
};

void TestTabellendienst::initTestCase() {
    UmgebungImTmp();
    MeldenFehler = FehlerMerken;
    ordner_ = CacheOrdner() + QStringLiteral("/knobix");
}

void TestTabellendienst::berechnenSpeichernWiederfinden() {
    {
        TTabellendienst dienst(ordner_, Klein.Wurzel(), 1);
        QCOMPARE(dienst.Stand(), TTabellendienst::TStand::Fehlt);
        dienst.Laden(); // no file: nothing happens
        QCOMPARE(dienst.Stand(), TTabellendienst::TStand::Fehlt);
        QSignalSpy begonnen(&dienst, &TTabellendienst::RechnenBegonnen);
        QSignalSpy fortschritt(&dienst, &TTabellendienst::Fortschritt);
        QSignalSpy bereit(&dienst, &TTabellendienst::Bereit);
        QSignalSpy hinweis(&dienst, &TTabellendienst::Hinweis);
        dienst.Anfordern();
        QCOMPARE(begonnen.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(bereit.count(), 1, 60000);
        QVERIFY(!fortschritt.isEmpty());
        QCOMPARE(fortschritt.last().at(0).toDouble(), 1.0);
        QCOMPARE(hinweis.count(), 0);
        QVERIFY(dienst.Tabelle());
        QVERIFY(dienst.Tabelle()->Wurzel() == Klein.Wurzel());
        // the values are the engine's
        const strategie::TWertTabelle direkt = strategie::Loesen(Klein.Wurzel(), 1);
        QVERIFY(std::ranges::equal(dienst.Tabelle()->Daten(), direkt.Daten()));
        // written, and mapped from there: the computed copy is gone
        QVERIFY(dienst.Tabelle()->Abgebildet());
        QCOMPARE(dienst.Pfad(), ordner_ + QLatin1Char('/') +
                                    QString::fromStdString(strategie::TabellenDateiname()));
        QCOMPARE(QDir(ordner_).entryList(QDir::Files),
                 QStringList{QString::fromStdString(strategie::TabellenDateiname())});
        gut_ = Lesen(dienst.Pfad());
    }
    // the next start maps the file, nothing is computed
    TTabellendienst wieder(ordner_, Klein.Wurzel(), 1);
    QSignalSpy begonnen(&wieder, &TTabellendienst::RechnenBegonnen);
    QSignalSpy bereit(&wieder, &TTabellendienst::Bereit);
    wieder.Laden();
    QCOMPARE(wieder.Stand(), TTabellendienst::TStand::Laedt);
    wieder.Anfordern(); // asked for while it loads: no second job
    QTRY_COMPARE(bereit.count(), 1);
    QCOMPARE(begonnen.count(), 0);
    QVERIFY(wieder.Tabelle()->Abgebildet());
    QVERIFY(std::ranges::equal(wieder.Tabelle()->Daten(),
                               strategie::Laden(Name(wieder.Pfad())).Daten()));
}

void TestTabellendienst::unbrauchbareDatei_data() {
    QTest::addColumn<QString>("art");
    for (const char* art : {"abgeschnitten", "Wert verändert", "fremde Regeln",
                            "anderer Spielstand", "keine Tabelle", "leer"})
        QTest::newRow(art) << QString::fromUtf8(art);
}

void TestTabellendienst::unbrauchbareDatei() {
    QFETCH(QString, art);
    QVERIFY(!gut_.isEmpty());
    QByteArray b = gut_;
    if (art == QLatin1String("abgeschnitten")) {
        b.chop(100);
    } else if (art == QStringLiteral("Wert verändert")) {
        b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x10);
    } else if (art == QLatin1String("fremde Regeln")) {
        SchreibenZahl(b, 16, 0x0123456789abcdefull, 8);
        KopfSummeNeu(b);
    } else if (art == QLatin1String("anderer Spielstand")) {
        const TEndspiel anderes{{4, 5, 18, 19}};
        const QString pfad = QDir::currentPath() + QStringLiteral("/anderes.tab");
        strategie::Speichern(strategie::Loesen(anderes.Wurzel(), 1), Name(pfad));
        b = Lesen(pfad);
    } else if (art == QLatin1String("keine Tabelle")) {
        b = QByteArray(4096, 'x');
    } else {
        b.clear();
    }
    QVERIFY(QDir().mkpath(ordner_));
    Schreiben(ordner_ + QLatin1Char('/') + QString::fromStdString(strategie::TabellenDateiname()),
              b);

    TTabellendienst dienst(ordner_, Klein.Wurzel(), 1);
    QSignalSpy hinweis(&dienst, &TTabellendienst::Hinweis);
    QSignalSpy begonnen(&dienst, &TTabellendienst::RechnenBegonnen);
    QSignalSpy bereit(&dienst, &TTabellendienst::Bereit);
    dienst.Laden();
    QTRY_COMPARE(hinweis.count(), 1);
    const QString text = hinweis.at(0).at(0).toString();
    QVERIFY2(text.contains(QStringLiteral("neu berechnet")), qPrintable(text));
    QCOMPARE(dienst.Stand(), TTabellendienst::TStand::Fehlt);
    QVERIFY(!dienst.Tabelle());
    QCOMPARE(bereit.count(), 0);

    // when needed, it is computed anew and the file is whole again
    dienst.Anfordern();
    QCOMPARE(begonnen.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(bereit.count(), 1, 60000);
    QCOMPARE(hinweis.count(), 1);
    QCOMPARE(Lesen(dienst.Pfad()), gut_);
}

void TestTabellendienst::abbrechen() {
    const QString ordner = QDir::currentPath() + QStringLiteral("/abbrechen");
    TTabellendienst dienst(ordner, Gross.Wurzel(), 1);
    QSignalSpy abgebrochen(&dienst, &TTabellendienst::Abgebrochen);
    QSignalSpy bereit(&dienst, &TTabellendienst::Bereit);
    // at once, so that however fast the machine, the work is not done yet
    connect(&dienst, &TTabellendienst::RechnenBegonnen, &dienst, &TTabellendienst::Abbrechen);
    dienst.Anfordern();
    QCOMPARE(dienst.Stand(), TTabellendienst::TStand::Rechnet);
    QTRY_COMPARE_WITH_TIMEOUT(abgebrochen.count(), 1, 60000);
    QCOMPARE(bereit.count(), 0);
    QCOMPARE(dienst.Stand(), TTabellendienst::TStand::Fehlt);
    QVERIFY(!dienst.Tabelle());
    QVERIFY(LeerOderFehlt(ordner));
}

void TestTabellendienst::resteGehenBeimStart() {
    // a computation killed midway left its temporary file; another one is
    // being written (locked) by a second instance
    const QString ordner = QDir::currentPath() + QStringLiteral("/reste");
    QVERIFY(QDir().mkpath(ordner));
    const QString name = QString::fromStdString(strategie::TabellenDateiname());
    const QString tot = ordner + QLatin1Char('/') + name + QStringLiteral(".4242.tmp");
    const QString laufend = ordner + QLatin1Char('/') + name + QStringLiteral(".4343.tmp");
    Schreiben(tot, QByteArray(1 << 20, 'x'));
    Schreiben(laufend, "wird geschrieben");
    QFile gesperrt(laufend);
    QVERIFY(gesperrt.open(QIODevice::ReadOnly));
    QCOMPARE(::flock(gesperrt.handle(), LOCK_EX), 0);

    // a player who never lets a computer play: the window shows, no table
    // is needed, and the leftover goes all the same
    TTabellendienst dienst(ordner, Klein.Wurzel(), 1);
    QSignalSpy hinweis(&dienst, &TTabellendienst::Hinweis);
    dienst.Laden();
    QTRY_VERIFY(!QFile::exists(tot));
    QVERIFY(QFile::exists(laufend));
    QCOMPARE(dienst.Stand(), TTabellendienst::TStand::Fehlt);
    QCOMPARE(hinweis.count(), 0);
}

void TestTabellendienst::ordnerAmPlatzDerTabelle() {
    // a folder where the file belongs can never be replaced: no "computed
    // anew" at the start, one note with the path when the table is computed
    const QString ordner = QDir::currentPath() + QStringLiteral("/versperrt");
    for (int start = 1; start <= 2; ++start) {
        TTabellendienst dienst(ordner, Klein.Wurzel(), 1);
        QVERIFY(QDir().mkpath(dienst.Pfad() + QStringLiteral("/drin")));
        QSignalSpy hinweis(&dienst, &TTabellendienst::Hinweis);
        QSignalSpy bereit(&dienst, &TTabellendienst::Bereit);
        dienst.Laden();
        dienst.Anfordern();
        QTRY_COMPARE_WITH_TIMEOUT(bereit.count(), 1, 60000);
        QCOMPARE(hinweis.count(), 1);
        const QString text = hinweis.at(0).at(0).toString();
        QVERIFY2(text.contains(QStringLiteral("steht ein Ordner")) && text.contains(dienst.Pfad()),
                 qPrintable(text));
        QVERIFY(dienst.Tabelle());
        QVERIFY(QFileInfo(dienst.Pfad() + QStringLiteral("/drin")).isDir());
        QCOMPARE(QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QString::fromStdString(strategie::TabellenDateiname())});
    }
}

void TestTabellendienst::restzeit_data() {
    QTest::addColumn<double>("anteil");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("Beginn") << 0.0 << qint64(0)
                            << QStringLiteral(
                                   "0 % berechnet, die Restzeit wird gesch\u00e4tzt \u2026");
    QTest::newRow("Viertel") << 0.25 << qint64(10000)
                             << QStringLiteral("25 % berechnet, noch etwa 30 s");
    QTest::newRow("Hälfte") << 0.5 << qint64(65000)
                            << QStringLiteral("50 % berechnet, noch etwa 1 min 5 s");
}

void TestTabellendienst::restzeit() {
    QFETCH(double, anteil);
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(TRechendialog::Stand(anteil, ms), text);
}

void TestTabellendienst::streuungBerechnenWiederfinden() {
    const QString ordner = QDir::currentPath() + QStringLiteral("/streuung");
    const TTabellendienst werte(ordner, Klein.Wurzel(), 1);
    const auto neu = [&] { return werte.Geschwister(TTabellendienst::TArt::Streuung); };
    const strategie::TStreuung direkt = strategie::LoesenStreuung(Klein.Wurzel(), 1);
    const auto gleich = [&](const strategie::TStreuung& s) {
        for (std::size_t k = 0; k < direkt.Teile.size(); ++k)
            if (!s.Teile[k].Abgebildet() ||
                !std::ranges::equal(s.Teile[k].Daten(), direkt.Teile[k].Daten()))
                return false;
        return s.Teile.size() == direkt.Teile.size();
    };
    QByteArray fuenf; // the sixth file, whole
    {
        const auto dienst = neu();
        QCOMPARE(dienst->Pfade().size(), strategie::StreuungsTeile);
        QSignalSpy bereit(dienst.get(), &TTabellendienst::Bereit);
        QSignalSpy fortschritt(dienst.get(), &TTabellendienst::Fortschritt);
        dienst->Anfordern();
        QTRY_COMPARE_WITH_TIMEOUT(bereit.count(), 1, 60000);
        QVERIFY(!fortschritt.isEmpty());
        QVERIFY(!dienst->Tabelle());
        QVERIFY(dienst->Streuung() && gleich(*dienst->Streuung()));
        QStringList namen;
        for (const QString& pfad : dienst->Pfade())
            namen << QFileInfo(pfad).fileName();
        namen.sort();
        QCOMPARE(QDir(ordner).entryList(QDir::Files), namen);
        fuenf = Lesen(dienst->Pfade()[5]);
    }
    // without the memory it needs it is not begun
    {
        const QString knapp = QDir::currentPath() + QStringLiteral("/knapp");
        TTabellendienst dienst(TTabellendienst::TArt::Streuung, knapp, Klein.Wurzel(), 1);
        dienst.SetzenFreienSpeicher(strategie::StreuungsSpeicher(Klein.Wurzel()) - 1);
        QSignalSpy begonnen(&dienst, &TTabellendienst::RechnenBegonnen);
        QSignalSpy fehlgeschlagen(&dienst, &TTabellendienst::Fehlgeschlagen);
        dienst.Anfordern();
        QTRY_COMPARE(fehlgeschlagen.count(), 1);
        const QString text = fehlgeschlagen.at(0).at(0).toString();
        QVERIFY2(text.startsWith(QStringLiteral("Die Tabelle der Siegchancen braucht zum "
                                                "Berechnen etwa ")) &&
                     text.contains(QStringLiteral("freien Arbeitsspeicher; frei sind")),
                 qPrintable(text));
        QCOMPARE(begonnen.count(), 0);
        QCOMPARE(dienst.Stand(), TTabellendienst::TStand::Fehlt);
        QVERIFY(LeerOderFehlt(knapp));
    }
    // the next start maps the files; one of them cut short: told, all go,
    // and computed anew when needed
    for (const bool beschaedigt : {false, true}) {
        const auto dienst = neu();
        if (beschaedigt)
            Schreiben(dienst->Pfade()[5], fuenf.left(fuenf.size() - 100));
        QSignalSpy begonnen(dienst.get(), &TTabellendienst::RechnenBegonnen);
        QSignalSpy bereit(dienst.get(), &TTabellendienst::Bereit);
        QSignalSpy hinweis(dienst.get(), &TTabellendienst::Hinweis);
        dienst->Laden();
        if (!beschaedigt) {
            QTRY_COMPARE(bereit.count(), 1);
            QCOMPARE(begonnen.count(), 0);
            QVERIFY(gleich(*dienst->Streuung()));
            continue;
        }
        QTRY_COMPARE(hinweis.count(), 1);
        const QString text = hinweis.at(0).at(0).toString();
        QVERIFY2(text.contains(QStringLiteral("Tabelle der Siegchancen ist nicht zu gebrauchen")) &&
                     text.contains(QStringLiteral("sobald sie gebraucht wird")),
                 qPrintable(text));
        QVERIFY(!dienst->Streuung());
        QVERIFY(LeerOderFehlt(ordner));
        dienst->Anfordern();
        QTRY_COMPARE_WITH_TIMEOUT(bereit.count(), 1, 60000);
        QVERIFY(gleich(*dienst->Streuung()));
        QCOMPARE(Lesen(dienst->Pfade()[5]), fuenf);
    }
}

void TestTabellendienst::abbrechenImFortschrittsdialog() {
    // the main window in the extras mode with the larger endgame
    QApplication::setQuitOnLastWindowClosed(false);
    ErzeugenFormulare();
    StartenExtras(
        *Knobix, std::make_unique<TTabellendienst>(QDir::currentPath() + QStringLiteral("/fenster"),
                                                   Gross.Wurzel(), 1));
    TExtras& x = *Extras();
    x.Computer().SetzenSchrittzeit(0);
    InfoBeimStart = false;
    Knobix->show();
    QVERIFY(QTest::qWaitForWindowExposed(Knobix));

    TComputerwahl wahl;
    wahl.Sitze[1] = strategie::TSpielerArt::Stark;
    for (int n = 2; n <= SpielerZahl; ++n)
        Knobix->Edit[n]->clear();
    // the player cancels as soon as the progress dialog shows, before the
    // work can be done however fast the machine
    bool gezeigt = false, gewartet = false;
    connect(&x.Tabellen(), &TTabellendienst::RechnenBegonnen, this, [&] {
        gezeigt = x.Rechendialog() && x.Rechendialog()->isVisible() && !x.Rechendialog()->isModal();
        // the computer waits for the table
        gewartet = x.Computer().ComputerAmZug() && AktuelleStellung().Wurf == 1;
        QTest::mouseClick(x.Rechendialog()->AbbrechenKnopf, Qt::LeftButton);
    });
    x.Uebernehmen(wahl);
    QTRY_VERIFY(gezeigt);
    QVERIFY(gewartet);
    QTRY_VERIFY_WITH_TIMEOUT(x.Hinweis() && x.Hinweis()->isVisible(), 60000);
    QVERIFY(!x.Rechendialog()->isVisible());
    const QString text = x.Hinweis()->text();
    QVERIFY2(text.contains(QStringLiteral(
                 "Spieler 1 (Computer stark) spielt dieses Spiel wie Computer leicht.")),
             qPrintable(text));
    QVERIFY(x.Computer().OhneTabelle());
    // and plays on
    QTRY_VERIFY_WITH_TIMEOUT(DurchgangZahl > 20, 120000);
    QVERIFY(!x.Tabellen().Tabelle());
    QVERIFY(Fehler.isEmpty());
}

QTEST_MAIN(TestTabellendienst)
#include "test_tabellendienst.moc"
