// The computer Sieger in the main window, at pace zero, on a small endgame
// table and its tables of the chance to win: as Stark while those are
// missing, by EntscheidenSieger against the other player's column once they
// are there, legal moves throughout; and the dialog "Computerspieler"
// offering it, kept in the settings.
#include "Computer.h"
#include "Computerdialog.h"
#include "Computerspieler.h"
#include "Extras.h"
#include "Extrastest.h"
#include "Unit2.h"

#include <QLabel>
#include <QRadioButton>
#include <QSettings>

#include <set>

using strategie::TSpielerArt;

namespace {

// Sechsen, Drilling, Chance and Super - Knobix free: four turns.
const TEndspiel Endspiel{{5, 9, 18, 19}};

TExtras& X() {
    return *Extras();
}

// Every throw of the games and every booking, with every player's column
// as the game model reported it.
struct TMitschrift {
    struct TEintrag {
        TSpielschritt::TArt Art;
        TStellung Stellung;
        int Slot = 0, Punkte = 0;
        Feld<TSpielerStellung, SpielerZahl> Spieler;
    };
    std::vector<TEintrag> eintraege;

    TMitschrift() {
        verbindung_ = QObject::connect(
            &X().Modell(), &TSpielmodell::Geaendert, [this](const TSpielmeldung& m) {
                for (const TSpielschritt& s : m.Schritte)
                    eintraege.push_back({s.Art, s.Stellung, s.Slot, s.Punkte, m.Spieler});
            });
    }
    ~TMitschrift() { QObject::disconnect(verbindung_); }
    TMitschrift(const TMitschrift&) = delete;
    TMitschrift& operator=(const TMitschrift&) = delete;

private:
    QMetaObject::Connection verbindung_;
};

// Seat 1 Sieger against seat 2 Stark, both in the endgame; seat 2 with
// `vorsprung` points more on its pad, so that Sieger has to catch up.
void StartenEndspiel(int vorsprung) {
    TComputerwahl wahl;
    wahl.Sitze[1] = TSpielerArt::Sieger;
    wahl.Sitze[2] = TSpielerArt::Stark;
    for (int n = 1; n <= SpielerZahl; ++n)
        Knobix->Edit[n]->clear();
    X().Uebernehmen(wahl);
    QCOMPARE(SpielerAnzahl, 2);
    Endspiel.Setzen(1);
    Endspiel.Setzen(2);
    Spielblock[2][Slot::Haus].Wert = vorsprung;
    BerechnenSummen(2);
    X().Modell().Auffrischen(); // the game was changed beside its operations
}

// The other player between his turns, from his column.
std::vector<strategie::TSpielerPosition> Andere(const TMitschrift::TEintrag& e) {
    std::vector<strategie::TSpielerPosition> andere;
    for (int p = 1; p <= SpielerZahl; ++p) {
        if (p == e.Stellung.Spieler || !e.Spieler[p].Aktiv)
            continue;
        TStellung s;
        s.Gebucht = e.Spieler[p].Gebucht;
        s.ObenSumme = e.Spieler[p].ObenSumme;
        andere.push_back({strategie::ZustandAus(s), e.Spieler[p].Punkte, 0, -1});
    }
    return andere;
}

// The step that followed a throw is the decision `zug`.
bool Gefolgt(const strategie::TComputerZug& zug, const TMitschrift::TEintrag& danach) {
    if (zug.Buchen)
        return danach.Art == TSpielschritt::TArt::Gebucht && danach.Slot == zug.Slot;
    if (danach.Art != TSpielschritt::TArt::WurfBeginnt)
        return false;
    for (int w = 1; w <= WuerfelZahl; ++w)
        if (danach.Stellung.Markiert[w] != zug.Werfen[static_cast<std::size_t>(w - 1)])
            return false;
    return true;
}

// The decision after a throw; a throw of no die is the booking after the
// last throw, as the computer makes it.
template <class F> strategie::TComputerZug Entscheidung(const TStellung& s, F entscheiden) {
    strategie::TComputerZug zug = entscheiden(s);
    const bool werfen = std::any_of(zug.Werfen.begin(), zug.Werfen.end(), [](bool w) { return w; });
    if (!zug.Buchen && (!werfen || s.Wurf >= WuerfeJeZug)) {
        TStellung letzter = s;
        letzter.Wurf = WuerfeJeZug;
        zug = entscheiden(letzter);
    }
    return zug;
}

bool Gleich(const strategie::TComputerZug& a, const strategie::TComputerZug& b) {
    return a.Buchen == b.Buchen && (a.Buchen ? a.Slot == b.Slot : a.Werfen == b.Werfen);
}

struct TPruefung {
    int sieger = 0;      // Sieger's decisions
    int wieSieger = 0;   // ... that were EntscheidenSieger's
    int wieStark = 0;    // ... that were Stark's
    int verschieden = 0; // ... where the two differ
    int buchungen = 0;   // of both players
    int regelwidrig = 0; // ... a row booked twice or for points its dice do not give
};

// Every decision of seat 1 against the engine (Sieger's with `sieg`), every
// booking against the rules.
TPruefung Pruefen(const TMitschrift& m, const std::optional<strategie::TSiegTabellen>& sieg) {
    TPruefung p;
    const strategie::TWertTabelle* tabelle = X().Tabellen().Tabelle();
    Feld<std::set<int>, SpielerZahl> gebucht;
    std::mt19937_64 zufall(1);
    const auto& e = m.eintraege;
    for (std::size_t i = 0; i < e.size(); ++i) {
        const TStellung& s = e[i].Stellung;
        if (e[i].Art == TSpielschritt::TArt::Gebucht) {
            ++p.buchungen;
            p.regelwidrig += !IstBuchbar(e[i].Slot) ||
                             !gebucht[s.Spieler].insert(e[i].Slot).second || s.Wurf < 1 ||
                             e[i].Punkte != PunkteSlot(ZaehlenAugen(s.Augen), e[i].Slot);
        }
        if (e[i].Art != TSpielschritt::TArt::WurfGemacht || s.Spieler != 1 || i + 1 == e.size())
            continue;
        ++p.sieger;
        const auto stark = Entscheidung(s, [&](const TStellung& t) {
            return strategie::EntscheidenComputer(TSpielerArt::Stark, tabelle, t, zufall);
        });
        p.wieStark += Gefolgt(stark, e[i + 1]);
        if (!sieg)
            continue;
        const auto andere = Andere(e[i]);
        const auto sieger = Entscheidung(
            s, [&](const TStellung& t) { return strategie::EntscheidenSieger(*sieg, t, andere); });
        p.wieSieger += Gefolgt(sieger, e[i + 1]);
        p.verschieden += !Gleich(stark, sieger);
    }
    return p;
}

} // namespace

class TestComputersieger : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void spieltWieStarkBisDieTabellenDaSind();
    void spieltAufSiegMitDenTabellen();
    void dialogBietetSiegerAn();
};

void TestComputersieger::initTestCase() {
    UmgebungImTmp();
    MeldenFehler = FehlerMerken;
    SetzenStartwert(2024);
    QApplication::setQuitOnLastWindowClosed(false);
    ErzeugenFormulare();
    // the small endgame table; the tables of the chance to win come from
    // the same folder and root
    StartenExtras(*Knobix, std::make_unique<TTabellendienst>(
                               CacheOrdner() + QStringLiteral("/knobix"), Endspiel.Wurzel(), 1));
    QVERIFY(Extras());
    InfoBeimStart = false;
    Knobix->show();
    QVERIFY(QTest::qWaitForWindowExposed(Knobix));
}

void TestComputersieger::init() {
    Fehler.clear();
    X().Computer().SetzenSchrittzeit(0);
    QTRY_VERIFY(Knobix->isEnabled());
}

void TestComputersieger::spieltWieStarkBisDieTabellenDaSind() {
    // the tables of the chance to win are asked for as the game begins; the
    // player stops their computation at once
    int gefragt = 0;
    const QMetaObject::Connection abbrechen =
        connect(&X().Streuungsdienst(), &TTabellendienst::RechnenBegonnen, this, [&] {
            ++gefragt;
            X().Streuungsdienst().Abbrechen();
        });
    TMitschrift mitschrift;
    StartenEndspiel(60);
    QTRY_VERIFY_WITH_TIMEOUT(DurchgangZahl > 20, 120000);
    disconnect(abbrechen);
    QCOMPARE(gefragt, 1);
    QVERIFY(!X().Siegtabellen());

    const TPruefung p = Pruefen(mitschrift, std::nullopt);
    QCOMPARE(p.buchungen, 8);
    QCOMPARE(p.regelwidrig, 0);
    QVERIFY(p.sieger >= 4);
    QCOMPARE(p.wieStark, p.sieger);
    QVERIFY(Fehler.isEmpty());
}

void TestComputersieger::spieltAufSiegMitDenTabellen() {
    X().SiegtabellenAnfordern();
    QTRY_VERIFY_WITH_TIMEOUT(X().Siegtabellen(), 120000);
    const std::optional<strategie::TSiegTabellen> sieg = X().Siegtabellen();
    // behind by 60 points Sieger has to take chances Stark does not: some of
    // its decisions differ from Stark's
    TPruefung summe;
    for (int spiel = 0; spiel < 3; ++spiel) {
        TMitschrift mitschrift;
        StartenEndspiel(60);
        QTRY_VERIFY_WITH_TIMEOUT(DurchgangZahl > 20, 120000);
        const TPruefung p = Pruefen(mitschrift, sieg);
        QCOMPARE(p.buchungen, 8);
        QCOMPARE(p.regelwidrig, 0);
        QVERIFY(p.sieger >= 4);
        QCOMPARE(p.wieSieger, p.sieger);
        summe.sieger += p.sieger;
        summe.verschieden += p.verschieden;
    }
    QVERIFY2(summe.verschieden > 0,
             qPrintable(QStringLiteral("%1 Entscheidungen, alle wie stark").arg(summe.sieger)));
    QVERIFY(Fehler.isEmpty());
}

void TestComputersieger::dialogBietetSiegerAn() {
    QAction* eintrag = ExtrasMenue()->actions().value(0);
    QStringList texte;
    TBeiModal ok([&](QDialog* d) {
        auto* dialog = qobject_cast<TComputerdialog*>(d);
        QVERIFY(dialog);
        for (QLabel* l : dialog->findChildren<QLabel*>())
            texte << l->text();
        for (int n = 1; n <= SpielerZahl; ++n)
            QVERIFY(dialog->SitzKnopf(n, TSpielerArt::Sieger));
        QTest::mouseClick(dialog->SitzKnopf(1, TSpielerArt::Mensch), Qt::LeftButton);
        QTest::mouseClick(dialog->SitzKnopf(3, TSpielerArt::Sieger), Qt::LeftButton);
        QTest::mouseClick(dialog->OKKnopf, Qt::LeftButton);
    });
    eintrag->trigger();
    QVERIFY(texte.contains(QStringLiteral("Computer Sieger")));
    QVERIFY2(texte.contains(SitzMittel(TSpielerArt::Sieger)), qPrintable(texte.join(u'|')));
    QVERIFY(SitzMittel(TSpielerArt::Sieger).contains(QStringLiteral("52 %")));
    QCOMPARE(Knobix->Edit[3]->text(), QStringLiteral("Comp. Sieger"));
    QCOMPARE(X().Computer().Sitz(3), TSpielerArt::Sieger);

    // kept under its key, read again, and checked in the dialog next time
    QSettings datei(ConfigOrdner() + QStringLiteral("/knobix/knobix.conf"), QSettings::IniFormat);
    QCOMPARE(datei.value(QStringLiteral("Computerspieler/Sitz3")).toString(),
             QStringLiteral("sieger"));
    QCOMPARE(LadenComputerwahl().Sitze[3], TSpielerArt::Sieger);
    bool gewaehlt = false;
    TBeiModal abbrechen([&](QDialog* d) {
        auto* dialog = qobject_cast<TComputerdialog*>(d);
        gewaehlt = dialog->SitzKnopf(3, TSpielerArt::Sieger)->isChecked();
        QTest::mouseClick(dialog->AbbrechenKnopf, Qt::LeftButton);
    });
    eintrag->trigger();
    QVERIFY(gewaehlt);
    QVERIFY(Fehler.isEmpty());
}

QTEST_MAIN(TestComputersieger)
#include "test_computersieger.moc"
