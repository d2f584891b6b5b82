#include "Computerspieler.h"

#include "Formulare.h"
#include "Spieltisch.h"
#include "Tabellendienst.h"

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// While paused the computer looks again this often.
constexpr int PauseMs = 100;

// The other players of the game, each between his turns, as the engine
// takes them; std::nullopt when one of them is in a state the tables do not
// hold (an endgame table from a later root).
std::optional<std::vector<strategie::TSpielerPosition>>
Andere(const TSpielmeldung& stand, int spieler, const strategie::TSiegTabellen& t) {
    std::vector<strategie::TSpielerPosition> andere;
    for (int p = 1; p <= SpielerZahl; ++p) {
        const TSpielerStellung& sp = stand.Spieler[p];
        if (p == spieler || !sp.Aktiv)
            continue;
        const strategie::TSpielerPosition position = strategie::PositionAus(sp);
        if (!t.Werte.Enthaelt(position.Zustand) || !t.Streuung.Enthaelt(position.Zustand))
            return std::nullopt;
        andere.push_back(position);
    }
    return andere;
}

int SpielerZahlIm(const TSpielmeldung& stand) {
    int n = 0;
    for (int p = 1; p <= SpielerZahl; ++p)
        n += stand.Spieler[p].Aktiv;
    return n;
}

} // namespace

TComputerspieler::TComputerspieler(TSpielmodell& modell, TSpieltisch& tisch,
                                   TTabellendienst* dienst, TSiegQuelle sieg, QObject* eltern)
    : QObject(eltern), modell_(modell), tisch_(tisch), fenster_(tisch.Fenster()), dienst_(dienst),
      sieg_(std::move(sieg)), zufall_(std::random_device{}()) {
    takt_.setSingleShot(true);
    connect(&takt_, &QTimer::timeout, this, &TComputerspieler::Schritt);
    if (dienst_) {
        connect(dienst_, &TTabellendienst::Bereit, this, &TComputerspieler::TabelleDa);
        connect(dienst_, &TTabellendienst::Abgebrochen, this, &TComputerspieler::TabelleFehlt);
        connect(dienst_, &TTabellendienst::Fehlgeschlagen, this, &TComputerspieler::TabelleFehlt);
    }
    tisch_.SetzenEingabeSperre([this] { return ComputerAmZug(); });
    fenster_.installEventFilter(this);
    connect(&fenster_, &QObject::destroyed, this, [this] {
        fensterDa_ = false;
        Anhalten();
    });
    connect(&modell_, &TSpielmodell::Geaendert, this, &TComputerspieler::Verfolgen);
}

TComputerspieler::~TComputerspieler() {
    if (fensterDa_) {
        fenster_.removeEventFilter(this);
        tisch_.SetzenEingabeSperre({});
    }
}

void TComputerspieler::SetzenWahl(const TComputerwahl& wahl) {
    wahl_ = wahl;
}

void TComputerspieler::SetzenSchrittzeit(std::optional<int> ms) {
    schrittzeit_ = ms;
}

int TComputerspieler::Schrittzeit() const {
    return schrittzeit_ ? *schrittzeit_ : ::Schrittzeit(wahl_.Tempo);
}

strategie::TSpielerArt TComputerspieler::Sitz(int spieler) const {
    if (spieler < 1 || spieler > SpielerZahl || partie_ == 0)
        return strategie::TSpielerArt::Mensch;
    return sitze_[spieler];
}

bool TComputerspieler::IstComputer(int spieler) const {
    return strategie::IstComputer(Sitz(spieler));
}

bool TComputerspieler::ComputerAmZug() const {
    const TStellung& s = modell_.Stand().Stellung;
    return s.ImZug && s.Partie == partie_ && s.Partie != aufgegeben_ && IstComputer(s.Spieler);
}

QString TComputerspieler::OhneTabelleText() const {
    QStringList namen;
    for (int p = 1; p <= SpielerZahl; ++p)
        if (modell_.Stand().Spieler[p].Aktiv && strategie::BrauchtTabelle(Sitz(p)))
            namen << QStringLiteral("Spieler %1 (%2)").arg(p).arg(SitzName(Sitz(p)));
    if (namen.isEmpty())
        return {};
    const bool einer = namen.size() == 1;
    const QString letzter = namen.takeLast();
    return (einer ? letzter
                  : namen.join(QStringLiteral(", ")) + QStringLiteral(" und ") + letzter) +
           (einer ? QStringLiteral(" spielt") : QStringLiteral(" spielen")) +
           QStringLiteral(" dieses Spiel wie Computer leicht.");
}

void TComputerspieler::Anhalten() {
    takt_.stop();
    plan_.clear();
}

// --- what the game tells ---

void TComputerspieler::Verfolgen(const TSpielmeldung& meldung) {
    for (const TSpielschritt& schritt : meldung.Schritte) {
        switch (schritt.Art) {
        case TSpielschritt::TArt::Begonnen:
            SpielBegonnen(meldung);
            break;
        case TSpielschritt::TArt::WurfGemacht:
            if (schritt.Stellung.Partie == partie_ && IstComputer(schritt.Stellung.Spieler))
                Weitermachen(Schrittzeit());
            break;
        case TSpielschritt::TArt::Beendet:
            Anhalten();
            break;
        default:
            break;
        }
    }
}

void TComputerspieler::SpielBegonnen(const TSpielmeldung& meldung) {
    Anhalten();
    partie_ = meldung.Stellung.Partie;
    sitze_ = wahl_.Sitze;
    ohneTabelle_ = false;
    wartet_ = false;
    bool brauchtTabelle = false, sieger = false;
    for (int p = 1; p <= SpielerZahl; ++p) {
        const bool aktiv = meldung.Spieler[p].Aktiv;
        brauchtTabelle = brauchtTabelle || (aktiv && strategie::BrauchtTabelle(sitze_[p]));
        sieger = sieger || (aktiv && sitze_[p] == strategie::TSpielerArt::Sieger);
    }
    // asked for once the game's operation is over (it may show a window)
    if (brauchtTabelle && dienst_)
        QMetaObject::invokeMethod(dienst_, &TTabellendienst::Anfordern, Qt::QueuedConnection);
    // alone, Sieger plays as Stark: the tables of the chance to win are not
    // needed for it
    if (sieger && SpielerZahlIm(meldung) > 1 && sieg_.Anfordern)
        QTimer::singleShot(0, this, [this] { sieg_.Anfordern(); });
}

bool TComputerspieler::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == &fenster_) {
        if (ereignis->type() == QEvent::Close)
            Anhalten();
        else if (ereignis->type() == QEvent::Show && ComputerAmZug())
            Weitermachen(Schrittzeit());
    }
    return QObject::eventFilter(objekt, ereignis);
}

// --- the steps ---

void TComputerspieler::Weitermachen(int ms) {
    takt_.start(std::max(ms, 0));
}

bool TComputerspieler::Pausiert() const {
    // a recorded game shown in the window (reviewing) holds the game too
    return !fensterDa_ || QApplication::activeModalWidget() != nullptr || !fenster_.isVisible() ||
           !fenster_.isEnabled() || tisch_.ZeigtBild();
}

bool TComputerspieler::TabelleFuer(strategie::TSpielerArt sitz, strategie::TSpielerArt& stufe,
                                   const strategie::TWertTabelle*& tabelle) {
    stufe = sitz;
    tabelle = nullptr;
    if (!strategie::BrauchtTabelle(sitz))
        return true;
    if (!ohneTabelle_ && dienst_) {
        tabelle = dienst_->Tabelle();
        if (!tabelle) {
            // loaded or computed now; TabelleDa or TabelleFehlt go on
            wartet_ = true;
            dienst_->Anfordern();
            return false;
        }
    }
    if (!tabelle)
        stufe = strategie::TSpielerArt::Leicht;
    return true;
}

void TComputerspieler::TabelleDa() {
    if (wartet_) {
        wartet_ = false;
        Weitermachen(0);
    }
}

void TComputerspieler::TabelleFehlt() {
    // the computers that need the table play this game like Leicht
    if (modell_.Stand().Stellung.Partie == partie_)
        ohneTabelle_ = true;
    TabelleDa();
}

void TComputerspieler::Schritt() {
    const TStellung s = modell_.Stand().Stellung;
    if (!fensterDa_ || !ComputerAmZug()) {
        plan_.clear();
        return;
    }
    if (Pausiert()) {
        Weitermachen(std::max(Schrittzeit(), PauseMs));
        emit Gewartet();
        return;
    }
    if (!plan_.empty() &&
        (planPartie_ != s.Partie || planSpieler_ != s.Spieler || planWurf_ != s.Wurf))
        plan_.clear();
    if (plan_.empty()) {
        Planen(s);
        if (plan_.empty())
            return; // waits for the table
    }
    const TAktion a = plan_.front();
    plan_.pop_front();
    Ausfuehren(a);
    if (modell_.Stand().Stellung == s) {
        // the game took nothing of it: hand the turn to the players rather
        // than try for ever
        aufgegeben_ = s.Partie;
        plan_.clear();
        qWarning("Computerspieler: Schritt ohne Wirkung, Spieler %d gibt den Zug ab", s.Spieler);
        return;
    }
    if (!plan_.empty())
        // the dice turn grey at twice the pace
        Weitermachen(plan_.front().Art == TArt::Markieren ? Schrittzeit() / 2 : Schrittzeit());
    emit SchrittGemacht();
}

void TComputerspieler::Planen(const TStellung& s) {
    strategie::TSpielerArt stufe;
    const strategie::TWertTabelle* tabelle;
    if (!TabelleFuer(Sitz(s.Spieler), stufe, tabelle))
        return;
    strategie::TComputerZug zug = Entscheiden(stufe, tabelle, s);
    const bool werfen =
        !zug.Buchen && std::any_of(zug.Werfen.begin(), zug.Werfen.end(), [](bool w) { return w; });
    // ("Würfeln" is enabled only once a die is marked)
    if (!zug.Buchen && (!werfen || s.Wurf >= WuerfeJeZug)) {
        // nothing to throw again: the row is chosen as after the last throw
        TStellung letzter = s;
        letzter.Wurf = WuerfeJeZug;
        zug = Entscheiden(stufe, tabelle, letzter);
    }
    planPartie_ = s.Partie;
    planSpieler_ = s.Spieler;
    planWurf_ = s.Wurf;
    if (zug.Buchen) {
        if (s.Zeile != zug.Slot)
            plan_.push_back({TArt::Waehlen, zug.Slot});
        plan_.push_back({TArt::Weiter, zug.Slot});
        return;
    }
    const TWuerfelMarken markiert = s.WuerfelMarken();
    for (int w = 0; w < WuerfelZahl; ++w)
        if (zug.Werfen[static_cast<std::size_t>(w)] != markiert[static_cast<std::size_t>(w)])
            plan_.push_back({TArt::Markieren, KnopfVon(w)}); // the button the click goes to
    plan_.push_back({TArt::Werfen, 0});
}

strategie::TComputerZug TComputerspieler::Entscheiden(strategie::TSpielerArt stufe,
                                                      const strategie::TWertTabelle* tabelle,
                                                      const TStellung& s) {
    if (stufe == strategie::TSpielerArt::Sieger && sieg_.Tabellen && s.Wurf >= 1) {
        // the tables of the chance to win go with this table of values
        const std::optional<strategie::TSiegTabellen> t = sieg_.Tabellen();
        if (t && &t->Werte == tabelle) {
            const auto andere = Andere(modell_.Stand(), s.Spieler, *t);
            if (andere && !andere->empty())
                return strategie::EntscheidenSieger(*t, s, *andere);
        }
    }
    // (Sieger without them plays as Stark)
    return strategie::EntscheidenComputer(stufe, tabelle, s, zufall_);
}

void TComputerspieler::Ausfuehren(const TAktion& a) {
    const bool gelungen = Abfangen([&] {
        switch (a.Art) {
        case TArt::Markieren:
            modell_.Markieren(a.Wert);
            break;
        case TArt::Werfen:
            modell_.Werfen();
            break;
        case TArt::Waehlen:
            modell_.Waehlen(a.Wert);
            break;
        case TArt::Weiter:
            if (modell_.Stand().Stellung.Zeile == a.Wert)
                modell_.Weiter();
            break;
        }
    });
    // after a reported failure the window shows the game's state again
    if (!gelungen)
        tisch_.ZeigenSpielstand();
}
