// The coach's chance to win: nothing of it in a game of one player; in a
// game of more, the note while the tables are missing (they are asked for),
// then each player's chance as the engine computes it, and the move for the
// most points beside the move for the best chance where the two differ.
#include "Beratertest.h"

#include "Sieger.h"

#include <QSignalSpy>

class TestBeraterSieg : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void einSpielerOhneSiegchance();
    void hinweisBisDieTabellenDaSind();
    void chancenJeSpieler();
    void punkteOderSiegchance();
    void entschiedenesSpiel();
};

namespace {

// The player's booked points become `punkte`, all in the row "Ein Paar",
// the upper rows at 0: every player of the endgame in its root's state.
void SetzenPunkte(int spieler, int punkte) {
    for (int slot = 1; slot <= 22; ++slot)
        if (IstBuchbar(slot) && Spielblock[spieler][slot].Belegt)
            Spielblock[spieler][slot].Wert = slot == Slot::Paar1 ? punkte : 0;
}

void SetzenAugen(const std::array<int, 6>& augen) {
    for (int i = 1; i <= 6; ++i)
        Wuerfel[i] = augen[static_cast<std::size_t>(i - 1)];
}

strategie::TSiegTabellen Tabellen() {
    return *Extras()->Siegtabellen();
}

QString Text() {
    return Klartext(*Beraterfenster());
}

// A move in the coach's words.
QString Zugtext(const strategie::TOption& o) {
    if (o.Buchen)
        return QStringLiteral("\u201e%1\u201c buchen (%2\u00a0Punkte)")
            .arg(ZuQString(Zeilen[strategie::SlotVonZeile(o.Zeile)].Name)
                     .replace(QLatin1Char(' '), QChar(0xA0))
                     .replace(QLatin1Char('-'), QStringLiteral("-\u2060")))
            .arg(o.Punkte);
    QStringList augen;
    const auto& anzahl = strategie::Mengen().Anzahl[static_cast<std::size_t>(o.Behalten)];
    for (int f = 6; f >= 1; --f)
        for (int n = 0; n < anzahl[static_cast<std::size_t>(f - 1)]; ++n)
            augen << QString::number(f);
    return augen.join(QLatin1Char(' ')) + QStringLiteral(" behalten");
}

// Throw 1 of the player on turn (200 points) against one other player
// (200 + abstand), both in the endgame's root state: the move for the most
// points (the table of values) and Sieger's, with Sieger's worth of each.
struct TFall {
    std::array<int, 6> augen{};
    strategie::TOption punkte, sieg;
    double punkteChance = 0;
};
std::vector<TFall> Faelle(int abstand) {
    using namespace strategie;
    const TSiegTabellen t = Tabellen();
    const TZustand z = EndspielWurzel().Zustand;
    TZugTabelle zug;
    ZugAusTabelle(t.Werte, z, zug);
    auto sieger = std::make_unique<TSiegerZug>();
    BerechnenSiegerZug(t, z, 200, AndereVerteilungen(t, {{z, 200 + abstand, 0, -1, false}}),
                       *sieger);
    std::vector<TFall> faelle;
    for (int w = 0; w < WurfZahl6; ++w) {
        TFall f;
        std::size_t k = 0;
        for (int a = 1; a <= 6; ++a)
            for (int n = 0; n < Mengen().Anzahl[static_cast<std::size_t>(w)][a - 1]; ++n)
                f.augen[k++] = a;
        f.punkte = BesteOption(zug, z, 1, w);
        f.sieg = WaehlenSieger(*sieger, 1, w);
        f.punkteChance = f.punkte.Buchen ? sieger->Buchung[f.punkte.Zeile][f.punkte.Punkte]
                                         : sieger->Vor2[f.punkte.Behalten];
        faelle.push_back(f);
    }
    return faelle;
}

} // namespace

void TestBeraterSieg::initTestCase() {
    ErzeugenExtras();
}

void TestBeraterSieg::init() {
    VorJedemTest();
}

// One player: no chance, no note, and the tables of the chance are not
// asked for.
void TestBeraterSieg::einSpielerOhneSiegchance() {
    NeuesSpielMit({QStringLiteral("Anna")});
    BuchenBisEndspiel(1);
    Beraterfenster()->Oeffnen();
    Nachziehen();
    QVERIFY(Beraterfenster()->Beratung().Gueltig);
    QVERIFY(!Beraterfenster()->Rat().SiegZeigen);
    QVERIFY2(!Text().contains(QStringLiteral("Siegchance")), qPrintable(Text()));
    QCOMPARE(Extras()->Streuungsdienst().Stand(), TTabellendienst::TStand::Fehlt);
}

// Two players: the coach asks for the tables and shows what it hears in
// place of the chances until they are there. It asks when it opens or a
// game begins, not at every change: a computation that failed (or that the
// player stopped) is not started again by a die marked.
void TestBeraterSieg::hinweisBisDieTabellenDaSind() {
    TTabellendienst& dienst = Extras()->Streuungsdienst();
    QSignalSpy fehlgeschlagen(&dienst, &TTabellendienst::Fehlgeschlagen);
    dienst.SetzenFreienSpeicher(0);
    NeuesSpielMit({QStringLiteral("Anna"), QStringLiteral("Bert")});
    Nachziehen();
    QCOMPARE(fehlgeschlagen.count(), 1);
    QVERIFY2(Text().contains(QStringLiteral("braucht zum Berechnen")), qPrintable(Text()));
    QTest::mouseClick(Knobix->w[2], Qt::LeftButton);
    QTest::mouseClick(Knobix->w[2], Qt::LeftButton);
    Nachziehen();
    QCOMPARE(fehlgeschlagen.count(), 1);

    dienst.SetzenFreienSpeicher(std::uint64_t{1} << 50);
    Beraterfenster()->Schliessen();
    Beraterfenster()->Oeffnen();
    QCOMPARE(dienst.Stand(), TTabellendienst::TStand::Rechnet);
    QVERIFY2(Text().contains(QStringLiteral("Die Tabelle der Siegchancen wird berechnet")),
             qPrintable(Text()));
    const QString hinweis = QStringLiteral("Die Tabelle der Siegchancen wird berechnet: 43 %");
    SetzenSiegHinweis(hinweis);
    QVERIFY2(Text().contains(hinweis), qPrintable(Text()));
    QVERIFY(!Text().contains(QStringLiteral("Siegchance:")));

    QTRY_VERIFY_WITH_TIMEOUT(Extras()->Siegtabellen(), 300000);
    BuchenBisEndspiel(2);
    Nachziehen();
    QVERIFY2(!Text().contains(hinweis) && Text().contains(QStringLiteral("Anna | Siegchance: ")),
             qPrintable(Text()));
}

// Three players: a line each with the name, the chances add up to 1 and are
// the engine's, the player on turn with his throw.
void TestBeraterSieg::chancenJeSpieler() {
    QTRY_VERIFY_WITH_TIMEOUT(Extras()->Siegtabellen(), 300000);
    const QStringList namen = {QStringLiteral("Anna"), QStringLiteral("Bert"),
                               QStringLiteral("Cleo")};
    NeuesSpielMit(namen);
    BuchenBisEndspiel(3);
    const std::array<int, 3> punkte = {180, 215, 200};
    for (int p = 1; p <= 3; ++p)
        SetzenPunkte(p, punkte[static_cast<std::size_t>(p - 1)]);
    SetzenAugen({6, 6, 6, 3, 3, 1});
    Extras()->Modell().Auffrischen();
    Nachziehen();

    const strategie::TZustand z = EndspielWurzel().Zustand;
    const int t = strategie::WurfIndex({6, 6, 6, 3, 3, 1});
    const std::vector<strategie::TSiegchance> erwartet = strategie::Siegchancen(
        Tabellen(), {{z, 180, 1, t, false}, {z, 215, 0, -1, false}, {z, 200, 0, -1, false}});
    const TRatschlag& r = Beraterfenster()->Rat();
    QVERIFY(r.SiegZeigen && r.SiegHinweis.isEmpty());
    QCOMPARE(r.Siegchancen.size(), std::size_t{3});
    double summe = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const double c = r.Siegberatung.Chancen[i].Chance;
        QCOMPARE(c, erwartet[i].Chance);
        summe += c;
        QCOMPARE(r.Siegchancen[i].AmZug, i == 0);
        const QString zeile = namen[static_cast<int>(i)] + QStringLiteral(" | Siegchance: ") +
                              Zahl(c * 100, 0) + QStringLiteral("\u00a0%");
        QVERIFY2(Text().contains(zeile), qPrintable(zeile + QStringLiteral("\n") + Text()));
    }
    QCOMPARE(summe, 1.0);
}

// The engine's search for a throw where Sieger keeps or books otherwise
// than the table of values (and gains at least a point of percent), and one
// where they agree: the coach says which is which only in the first.
void TestBeraterSieg::punkteOderSiegchance() {
    QTRY_VERIFY_WITH_TIMEOUT(Extras()->Siegtabellen(), 300000);
    std::optional<TFall> verschieden, gleich;
    int abstand = 0;
    for (abstand = 10; abstand <= 80; abstand += 10) {
        verschieden = gleich = std::nullopt;
        for (const TFall& f : Faelle(abstand)) {
            if (!strategie::GleicherZug(f.punkte, f.sieg) && f.sieg.Wert - f.punkteChance >= 0.01)
                verschieden = f;
            else if (strategie::GleicherZug(f.punkte, f.sieg))
                gleich = f;
        }
        if (verschieden && gleich)
            break;
    }
    QVERIFY(verschieden && gleich);

    NeuesSpielMit({QStringLiteral("Anna"), QStringLiteral("Bert")});
    BuchenBisEndspiel(2);
    SetzenPunkte(1, 200);
    SetzenPunkte(2, 200 + abstand);
    for (const auto& [fall, zeigen] : {std::pair{*verschieden, true}, std::pair{*gleich, false}}) {
        SetzenAugen(fall.augen);
        Extras()->Modell().Auffrischen();
        Nachziehen();
        const int sieg = qRound(fall.sieg.Wert * 100), punkte = qRound(fall.punkteChance * 100);
        const QString zeile =
            QStringLiteral("F\u00fcr die meisten Punkte: %1\nF\u00fcr die beste Siegchance (%2 "
                           "statt %3): %4")
                .arg(Zugtext(fall.punkte),
                     sieg == punkte ? Zahl(fall.sieg.Wert * 100, 1) + QStringLiteral("\u00a0%")
                                    : QString::number(sieg) + QStringLiteral("\u00a0%"),
                     sieg == punkte ? Zahl(fall.punkteChance * 100, 1) + QStringLiteral("\u00a0%")
                                    : QString::number(punkte) + QStringLiteral("\u00a0%"),
                     Zugtext(fall.sieg));
        QVERIFY2(Text().contains(zeile) == zeigen,
                 qPrintable(zeile + QStringLiteral("\n") + Text()));
        QCOMPARE(Text().contains(QStringLiteral("F\u00fcr die beste Siegchance")), zeigen);
    }
}

// A lead the other cannot catch any more (at most 36 + 33 + 36 points to
// come for him): 100 % and 0 %, never "\u00fcber 99 %". The bold line of the
// player on turn holds the widest chance text in full.
void TestBeraterSieg::entschiedenesSpiel() {
    QTRY_VERIFY_WITH_TIMEOUT(Extras()->Siegtabellen(), 300000);
    NeuesSpielMit({QStringLiteral("Anna"), QStringLiteral("Bert")});
    BuchenBisEndspiel(2);
    SetzenPunkte(1, 415);
    SetzenPunkte(2, 300);
    SetzenAugen({6, 6, 6, 3, 3, 1});
    Extras()->Modell().Auffrischen();
    Nachziehen();
    const TRatschlag& r = Beraterfenster()->Rat();
    QVERIFY(r.SiegZeigen && r.Siegchancen.size() == 2 && r.Siegchancen[0].AmZug);
    // exactly (QCOMPARE would allow a trace of rounding)
    QVERIFY(r.Siegberatung.Chancen[0].Chance == 1.0 && r.Siegberatung.Chancen[1].Chance == 0.0);
    for (const QString& zeile : {QStringLiteral("Anna | Siegchance: 100\u00a0%"),
                                 QStringLiteral("Bert | Siegchance: 0\u00a0%")})
        QVERIFY2(Text().contains(zeile), qPrintable(zeile + QStringLiteral("\n") + Text()));

    const QWidget* sieg = Beraterfenster()->findChild<QWidget*>(QStringLiteral("BeraterSieg"));
    QVERIFY(sieg);
    int geprueft = 0;
    for (const QLabel* l : sieg->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(Beraterfenster()) || !l->text().startsWith(QStringLiteral("Siegc")))
            continue;
        QFont fett = l->font();
        fett.setBold(true);
        const int breite =
            QFontMetrics(fett).horizontalAdvance(QStringLiteral("Siegchance: \u00fcber 99\u00a0%"));
        QVERIFY2(breite <= l->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(breite).arg(l->contentsRect().width())));
        ++geprueft;
    }
    QCOMPARE(geprueft, 2);
}

QTEST_MAIN(TestBeraterSieg)
#include "test_berater_sieg.moc"
