// The extras ask for the tables of the chance to win: the table of optimal
// play is computed first, the spread after it, never both at once.
#include "Extras.h"
#include "Extrastest.h"
#include "Tabellendienst.h"
#include "Unit2.h"

#include <QSignalSpy>

namespace {
const TEndspiel Klein{{5, 9, 18, 19}};
} // namespace

class TestSiegtabellen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UmgebungImTmp(); }
    void siegtabellenNachDerStrategietabelle();
};

void TestSiegtabellen::siegtabellenNachDerStrategietabelle() {
    // the extras ask for the tables of the chance to win: the table of
    // optimal play is computed first, the spread after it, never both at once
    QApplication::setQuitOnLastWindowClosed(false);
    ErzeugenFormulare();
    StartenExtras(*Knobix, std::make_unique<TTabellendienst>(
                               QDir::currentPath() + QStringLiteral("/sieg"), Klein.Wurzel(), 1));
    TExtras& x = *Extras();
    QVERIFY(!x.Siegtabellen());
    // what each service began and ended, and whether the table of optimal
    // play was there at that moment
    QStringList folge;
    const auto merken = [&](const QString& was) {
        folge << was + (x.Tabellen().Tabelle() ? QStringLiteral(" (Werte da)") : QString());
    };
    connect(&x.Tabellen(), &TTabellendienst::RechnenBegonnen, this,
            [&] { merken(QStringLiteral("Werte begonnen")); });
    connect(&x.Streuungsdienst(), &TTabellendienst::RechnenBegonnen, this,
            [&] { merken(QStringLiteral("Streuung begonnen")); });
    connect(&x.Streuungsdienst(), &TTabellendienst::Bereit, this,
            [&] { merken(QStringLiteral("Streuung bereit")); });
    x.SiegtabellenAnfordern();
    x.SiegtabellenAnfordern(); // twice: no second job
    QTRY_VERIFY_WITH_TIMEOUT(x.Siegtabellen().has_value(), 60000);
    QCOMPARE(folge, (QStringList{QStringLiteral("Werte begonnen"),
                                 QStringLiteral("Streuung begonnen (Werte da)"),
                                 QStringLiteral("Streuung bereit (Werte da)")}));
    QCOMPARE(&x.Siegtabellen()->Werte, x.Tabellen().Tabelle());
    QCOMPARE(&x.Siegtabellen()->Streuung, x.Streuungsdienst().Streuung());
    x.SiegtabellenAnfordern(); // there: nothing more
    QCOMPARE(folge.size(), 3);
}

QTEST_MAIN(TestSiegtabellen)
#include "test_siegtabellen.moc"
