#include "Tastatur.h"

#include "Formulare.h"
#include "Info.h"
#include "Spielmodell.h"
#include "Spieltisch.h"
#include "Unit3.h"

#include <QDialog>
#include <QEvent>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

#include <array>

namespace {

// The rows of the pad in the order the arrow keys walk them.
constexpr std::array<int, 20> Zeilenfolge{1,  2,  3,  4,  5,  6,  9,  10, 11, 12,
                                          13, 14, 15, 16, 17, 18, 19, 20, 21, 22};

} // namespace

TTastatur::TTastatur(TSpielmodell& modell, TSpieltisch& tisch, QObject* eltern)
    : QObject(eltern), modell_(modell), tisch_(tisch) {
    QWidget& fenster = tisch_.Fenster();
    for (int n = 1; n <= 6; ++n) {
        auto* kurz = new QShortcut(QKeySequence(Qt::Key_0 + n), &fenster);
        kurz->setObjectName(QStringLiteral("Taste%1").arg(n));
        connect(kurz, &QShortcut::activated, this, [this, n] { Markieren(n); });
    }
    Verbinden(Qt::Key_Space, &TTastatur::Werfen);
    // Enter on the keypad is left to a screen reader ("Where am I")
    Verbinden(Qt::Key_Return, &TTastatur::Eingabe);
    Verbinden(Qt::Key_N, &TTastatur::Weiter);
    auto* hoch = new QShortcut(QKeySequence(Qt::Key_Up), &fenster);
    connect(hoch, &QShortcut::activated, this, [this] { Gehen(-1); });
    auto* runter = new QShortcut(QKeySequence(Qt::Key_Down), &fenster);
    connect(runter, &QShortcut::activated, this, [this] { Gehen(+1); });
    Verbinden(Qt::Key_Escape, &TTastatur::Freigeben);
    connect(&modell_, &TSpielmodell::Geaendert, this, &TTastatur::Geaendert);
    fenster.installEventFilter(this);
    // the boxes without a cancel button close with Escape too
    for (QDialog* box : {static_cast<QDialog*>(InfoBox), static_cast<QDialog*>(HiScoreListe)})
        if (box)
            connect(new QShortcut(QKeySequence(Qt::Key_Escape), box), &QShortcut::activated, box,
                    &QDialog::reject);
}

bool TTastatur::eventFilter(QObject* objekt, QEvent* ereignis) {
    // the focus Qt gives the first name field when the window first becomes
    // active is taken back: the keys play from the start
    if (!aktiviert_ && objekt == &tisch_.Fenster() && ereignis->type() == QEvent::WindowActivate) {
        aktiviert_ = true;
        QTimer::singleShot(0, this, &TTastatur::Freigeben);
    }
    // so is the focus Qt gives it when the window is enabled again after the
    // congratulation: "N" plays, it types no name
    if (objekt == &tisch_.Fenster() && ereignis->type() == QEvent::EnabledChange &&
        tisch_.Fenster().isEnabled())
        Freigeben();
    return QObject::eventFilter(objekt, ereignis);
}

void TTastatur::Freigeben() {
    // a name field being edited keeps the digits, Space and N to itself
    // the window itself holds the focus: its reactivation gives it back to
    // the window, not to the first name field
    tisch_.Fenster().setFocus(Qt::OtherFocusReason);
}

void TTastatur::Verbinden(int taste, void (TTastatur::*aktion)()) {
    auto* kurz = new QShortcut(QKeySequence(taste), &tisch_.Fenster());
    connect(kurz, &QShortcut::activated, this, aktion);
}

QString TTastatur::Hilfetext() {
    return QStringLiteral("Spielen mit der Tastatur:\n\n"
                          "1 bis 6\tW\u00fcrfel markieren\n"
                          "Leertaste\tW\u00fcrfeln\n"
                          "\u2191 \u2193\tdurch die freien Zeilen gehen\n"
                          "Eingabe\tdie Zeile w\u00e4hlen (sonst: W\u00fcrfeln)\n"
                          "N\tN\u00e4chster Zug\n"
                          "Strg+Z\tden letzten Zug zur\u00fccknehmen\n"
                          "Esc\taus dem Namensfeld heraus; schlie\u00dft die Info und "
                          "die Highscore-Liste\n\n"
                          "Ein Rahmen zeigt den W\u00fcrfel und die Zeile. Solange ein "
                          "Computer am Zug ist, tun die Tasten nichts.");
}

bool TTastatur::Frei() const {
    return modell_.Stand().Stellung.ImZug && tisch_.NimmtEingabe();
}

void TTastatur::Ausfuehren(const std::function<void(TSpielmodell&)>& operation) {
    TSpielmodell& modell = modell_;
    // after a reported failure the window shows the game's state again
    if (!Abfangen([&modell, &operation] { operation(modell); }))
        tisch_.ZeigenSpielstand();
}

void TTastatur::Markieren(int wuerfel) {
    if (!Frei())
        return;
    wuerfel_ = wuerfel;
    zeileVorn_ = false;
    Ausfuehren([wuerfel](TSpielmodell& m) { m.Markieren(wuerfel); });
    Zeigen();
}

void TTastatur::Werfen() {
    if (!Frei())
        return;
    Ausfuehren([](TSpielmodell& m) { m.Werfen(); });
    Zeigen();
}

void TTastatur::Eingabe() {
    if (!Frei())
        return;
    if (zeile_ != 0)
        Ausfuehren([z = zeile_](TSpielmodell& m) { m.Waehlen(z); });
    else
        Ausfuehren([](TSpielmodell& m) { m.Werfen(); });
    Zeigen();
}

void TTastatur::Gehen(int richtung) {
    if (!Frei())
        return;
    const std::uint32_t gebucht = modell_.Stand().Stellung.Gebucht;
    const int anzahl = static_cast<int>(Zeilenfolge.size());
    // from the row walked to, else from the row chosen, else from an end
    int start = richtung > 0 ? -1 : anzahl;
    const int von = zeile_ != 0 ? zeile_ : modell_.Stand().Stellung.Zeile;
    for (int i = 0; i < anzahl; ++i)
        if (Zeilenfolge[static_cast<std::size_t>(i)] == von)
            start = i;
    for (int i = start + richtung; i >= 0 && i < anzahl; i += richtung) {
        const int slot = Zeilenfolge[static_cast<std::size_t>(i)];
        if ((gebucht & (1u << slot)) == 0) {
            zeile_ = slot;
            zeileVorn_ = true;
            break;
        }
    }
    Zeigen();
}

void TTastatur::Weiter() {
    if (!Frei())
        return;
    Ausfuehren([](TSpielmodell& m) { m.Weiter(); });
    Zeigen();
}

void TTastatur::Geaendert(const TSpielmeldung& meldung) {
    const TStellung& s = meldung.Stellung;
    // a new turn begins without a row walked to
    // a new game: the keys play, not a name field
    if (s.Partie != partie_)
        Freigeben();
    if (s.Partie != partie_ || s.Spieler != spieler_ || s.Durchgang != durchgang_) {
        partie_ = s.Partie;
        spieler_ = s.Spieler;
        durchgang_ = s.Durchgang;
        zeile_ = 0;
    }
    if (gezeigt_)
        Zeigen();
}

void TTastatur::Zeigen() {
    gezeigt_ = true;
    const TStellung& s = modell_.Stand().Stellung;
    tisch_.SetzenTastenfokus(s.ImZug ? wuerfel_ : 0, s.Spieler, s.ImZug ? zeile_ : 0, zeileVorn_);
}
