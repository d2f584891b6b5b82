#include "Unit2.h"

#include "Fensterlage.h"
#include "Fokusrahmen.h"
#include "Formulare.h"
#include "Funktion.h"
#include "HiScore.h"
#include "Hilfe.h"
#include "Info.h"
#include "NewHiScore.h"
#include "Punktbild.h"
#include "Spielernamen.h"
#include "Statik.h"
#include "Stil.h"
#include "Text.h"
#include "Unit3.h"
#include "Wuerfelknopf.h"
#include "Zeichensatz.h"
#include "Zugang.h"
#include "spielbild.h"
#include "zeilen.h"

#include <QAccessible>
#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QValidator>

#include <array>

bool InfoBeimStart = false;

namespace {

constexpr int Breite = 712, Hoehe = 494; // the client area
const QColor Marineblau(0x00, 0x00, 0x80);
const QColor Grau(0x80, 0x80, 0x80);

// The white rectangle with a black outline behind the status labels.
class TRechteck : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The typing limit of the name fields: typed characters stop at 20, but a
// longer name set by the program stays whole and may be shortened. (The
// field holds the new text already when it is validated, so the length
// before the edit is kept here.)
class TNamensgrenze : public QValidator {
public:
    explicit TNamensgrenze(QLineEdit* feld) : QValidator(feld), laenge_(feld->text().size()) {
        connect(feld, &QLineEdit::textChanged, this,
                [this](const QString& text) { laenge_ = text.size(); });
    }
    State validate(QString& text, int&) const override {
        return text.size() > 20 && text.size() > laenge_ ? Invalid : Acceptable;
    }

private:
    qsizetype laenge_;
};

QLabel* Beschriftung(QWidget* eltern, const char* name, const QString& text, QRect ort,
                     Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignTop) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(ausrichtung);
    l->setGeometry(ort);
    return l;
}

// A status label on its own background (the panel's palette gives it white).
QLabel* Deckend(QLabel* l) {
    l->setAutoFillBackground(true);
    return l;
}

// The raised one-pixel bevel of the panels.
void Erhaben(QFrame* rahmen) {
    rahmen->setFrameStyle(QFrame::Panel | QFrame::Raised);
    rahmen->setLineWidth(1);
}

QFrame* Rahmen(QWidget* eltern, const QString& name, QRect ort) {
    auto* f = new QFrame(eltern);
    f->setObjectName(name);
    Erhaben(f);
    f->setGeometry(ort);
    return f;
}

// A panel with a raised bevel and a centred caption.
QLabel* Tafel(QWidget* eltern, const QString& name, const QString& text, QRect ort) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    Erhaben(l);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(ort);
    return l;
}

QToolButton* Befehlsknopf(QWidget* eltern, const char* name, const QString& text, QRect ort) {
    auto* b = new QToolButton(eltern);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setGeometry(ort);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The client area: fixed size, button face, black texts, Arial 13 pixels.
QWidget* Clientflaeche(QWidget* eltern) {
    auto* client = new QWidget(eltern);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(Breite, Hoehe);
    SetzenKnopfflaeche(*client);
    QPalette farben = client->palette();
    farben.setColor(QPalette::WindowText, Qt::black);
    // a disabled button keeps the style's greyed caption
    for (QPalette::ColorGroup gruppe : {QPalette::Active, QPalette::Inactive})
        farben.setColor(gruppe, QPalette::ButtonText, Qt::black);
    client->setPalette(farben);
    client->setFont(Arial(13));
    return client;
}

// A name field in the header panel of player s, on the button face.
QLineEdit* Namensfeld(QFrame* kopf, int s) {
    auto* feld = new QLineEdit(kopf);
    feld->setObjectName(QStringLiteral("Edit%1").arg(s));
    feld->setFrame(false);
    feld->setGeometry(s <= 2 ? 8 : 10, 3, 83, 17);
    feld->setTextMargins(0, 0, 0, 0);
    QPalette farben = feld->palette();
    farben.setColor(QPalette::Base, farben.color(QPalette::Button));
    farben.setColor(QPalette::Text, Qt::black);
    feld->setPalette(farben);
    feld->setValidator(new TNamensgrenze(feld));
    feld->setAccessibleName(QStringLiteral("Name Spieler %1").arg(s));
    return feld;
}

TPunktbild* Punktbild(QWidget* eltern, int zeilen, const QString& name, QRect ort) {
    auto* bild = new TPunktbild(zeilen, eltern);
    bild->setObjectName(name);
    bild->setGeometry(ort);
    return bild;
}

// The row panels of the score pad by slot: object name, top and height; the
// captions are the game's (Zeilen). As the window was designed, keep them so:
// the name "paar1", and the tops of Chance (430) and Super - Knobix (449),
// 19 pixels below the row before where the others are 20.
struct TZeilenlage {
    const char* name;
    int oben, hoehe;
};
const Feld<TZeilenlage, SlotZahl> Zeilenlagen = {{{
    {"Einsen", 25, 19},       {"Zweien", 45, 19},         {"Dreien", 65, 19},
    {"Vieren", 85, 19},       {"Fuenfen", 105, 19},       {"Sechsen", 125, 19},
    {"Bonus", 145, 22},       {"Zwischenstand", 168, 22}, {"paar1", 191, 19},
    {"Paar2", 211, 19},       {"Paar3", 231, 19},         {"Drilling", 251, 19},
    {"Vierling", 271, 19},    {"Fuenfling", 291, 19},     {"Strasse1", 311, 19},
    {"Strasse2", 331, 19},    {"Strasse3", 351, 19},      {"Huette", 371, 19},
    {"Haus", 391, 19},        {"Schloss", 411, 19},       {"Chance", 430, 19},
    {"SuperKnobix", 449, 19}, {"Gesamt", 468, 23},
}}};

} // namespace

template <class F> void TKnobix::Ausfuehren(F&& handler) {
    if (!Abfangen(std::forward<F>(handler)))
        SteuerungGeaendert();
}

template <class F> void TKnobix::Verbinden(QAbstractButton* knopf, F handler) {
    connect(knopf, &QAbstractButton::clicked, this, [this, handler] { Ausfuehren(handler); });
}

TKnobix::TKnobix(QWidget* parent) : QMainWindow(parent) {
    // before the first widget: Qt makes the interface of a widget as soon as
    // it changes, and keeps it
    InstallierenZugang();
    setObjectName(QStringLiteral("Knobix"));
    setWindowTitle(QStringLiteral("Knobix"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // the sizes a title bar and a task bar use; the large ones are for the
    // desktop entry
    QIcon symbol;
    for (const char* datei : {":/knobix-16.png", ":/knobix.png", ":/knobix-48.png"})
        symbol.addFile(QLatin1String(datei));
    setWindowIcon(symbol);

    setCentralWidget(Clientflaeche(this));
    Panel2 = Rahmen(centralWidget(), QStringLiteral("Panel2"), QRect(0, 0, 552, Hoehe));
    Panel1 = Rahmen(centralWidget(), QStringLiteral("Panel1"), QRect(552, 0, 160, Hoehe));
    AufbauenRechts();
    AufbauenBlock();
    AufbauenMenue();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { Ausfuehren([this] { Timer1Timer(); }); });

    Hauptfenster = this;
    SetzenSpielfenster(this);
    SteuerungGeaendert();
    Ausfuehren([this] { FormCreate(); });
}

TKnobix::~TKnobix() {
    if (Spielfenster() == this)
        SetzenSpielfenster(nullptr);
    if (Hauptfenster == this)
        Hauptfenster = nullptr;
    if (Knobix == this)
        Knobix = nullptr;
}

// The right panel: dice, command buttons, status labels, "Neues Spiel".
void TKnobix::AufbauenRechts() {
    AufbauenWuerfel();
    Invertieren =
        Befehlsknopf(Panel1, "Invertieren", QStringLiteral("Invertieren"), QRect(3, 123, 154, 22));
    wuerfeln =
        Befehlsknopf(Panel1, "wuerfeln", QStringLiteral("Neuer Wurf"), QRect(3, 145, 154, 46));
    Naechster = Befehlsknopf(Panel1, "Naechster", QStringLiteral("N\u00e4chster Zug"),
                             QRect(3, 191, 154, 46));
    Verbinden(Invertieren, [this] {
        if (!Gesperrt())
            InvertierenClick();
    });
    Verbinden(wuerfeln, [this] {
        if (!Gesperrt())
            wuerfelnClick();
    });
    Verbinden(Naechster, [this] {
        if (!Gesperrt())
            NaechsterClick();
    });

    AufbauenAnzeige();

    SpeedButton1 =
        Befehlsknopf(Panel1, "SpeedButton1", QStringLiteral("Neues Spiel"), QRect(2, 468, 154, 23));
    QPalette grau = SpeedButton1->palette();
    grau.setColor(QPalette::ButtonText, Grau);
    SpeedButton1->setPalette(grau);
    Verbinden(SpeedButton1, [this] {
        if (!bild_)
            NeuesSpiel();
    });
}

void TKnobix::AufbauenWuerfel() {
    static const std::array<QPoint, 6> orte = {QPoint(3, 2),  QPoint(55, 2),  QPoint(107, 2),
                                               QPoint(3, 54), QPoint(55, 54), QPoint(107, 54)};
    for (int i = 1; i <= WuerfelZahl; ++i) {
        w[i] = new TWuerfelknopf(Panel1);
        w[i]->setObjectName(QStringLiteral("w%1").arg(i));
        w[i]->setGeometry(QRect(orte[static_cast<std::size_t>(i - 1)], QSize(50, 50)));
        // the game toggles the die; the button shows Steuerung
        Verbinden(w[i], [this, i] {
            if (!Gesperrt())
                UmschaltenWuerfel(i);
        });
    }
}

// The white field with the status labels: captions left, values right.
void TKnobix::AufbauenAnzeige() {
    auto* shape = new TRechteck(Panel1);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setGeometry(3, 238, 154, 229);

    auto beschriftung = [this](const char* name, const char* text, int y) {
        return Deckend(Beschriftung(Panel1, name, QString::fromUtf8(text), QRect(9, y, 95, 20)));
    };
    auto wert = [this](const char* name, int y) {
        return Deckend(
            Beschriftung(Panel1, name, {}, QRect(106, y, 45, 20), Qt::AlignRight | Qt::AlignTop));
    };
    // a caption and its value, paired for an assistive technology
    auto paar = [&](const char* name, const char* text, const char* wertname, int y) {
        QLabel* links = beschriftung(name, text, y);
        QLabel* rechts = wert(wertname, y);
        links->setBuddy(rechts);
        return rechts;
    };
    Sp1 = paar("Spieler", "Spieler :", "Sp1", 244);
    Sp2 = Deckend(Beschriftung(Panel1, "Sp2", {}, QRect(9, 264, 0, 20)));
    Du1 = paar("Durchgang", "Durchgang :", "Du1", 304);
    Wu1 = paar("Wurf", "Wurf :", "Wu1", 324);
    Pu1 = paar("Punkteausgabe", "Punkte :", "Pu1", 344);
    Th1 = paar("THighscore", "Highscore Tag:", "Th1", 384);
    Ah1 = paar("AHighscore", "Highscore Total:", "Ah1", 404);

    QPalette weiss = Panel1->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    weiss.setColor(QPalette::WindowText, Qt::black);
    for (QLabel* l : Panel1->findChildren<QLabel*>())
        l->setPalette(weiss);
    QPalette marine = weiss;
    marine.setColor(QPalette::WindowText, Marineblau);
    Sp2->setPalette(marine);
}

// The left panel: the captions of the rows and a column for each player.
void TKnobix::AufbauenBlock() {
    Rahmen(Panel2, QStringLiteral("Bevel1"), QRect(2, 2, 148, 22));
    for (int slot = 1; slot <= SlotZahl; ++slot) {
        const TZeilenlage& lage = Zeilenlagen[slot];
        Zeilenkopf[slot] = Tafel(Panel2, QLatin1String(lage.name), ZuQString(Zeilen[slot].Name),
                                 QRect(2, lage.oben, 148, lage.hoehe));
    }
    for (int s = 1; s <= SpielerZahl; ++s)
        AufbauenSpalte(s);
    Edit[1]->setText(QStringLiteral("Spieler Eins"));
    connect(Edit[1], &QLineEdit::textChanged, this,
            [this] { Ausfuehren([this] { Edit1Change(); }); });
}

// Player s's column: header with name field, score images, totals.
void TKnobix::AufbauenSpalte(int s) {
    // The names as the window was designed, keep them: the headers skip 3
    // (Spieler1, Spieler2, Spieler4, Spieler5), the first lower image and the
    // first middle total differ in case from the others.
    static const std::array<const char*, 4> koepfe = {"Spieler1", "Spieler2", "Spieler4",
                                                      "Spieler5"};
    static const std::array<const char*, 4> unten = {"U_SP1", "U_Sp2", "U_Sp3", "U_Sp4"};
    static const std::array<const char*, 4> zwischen = {"zw1", "Zw2", "Zw3", "Zw4"};
    const int x = 152 + 100 * (s - 1);
    const auto k = static_cast<std::size_t>(s - 1);

    QFrame* kopf = Rahmen(Panel2, QLatin1String(koepfe[k]), QRect(x, 2, 98, 22));
    Edit[s] = Namensfeld(kopf, s);
    O_Sp[s] = Punktbild(Panel2, 6, QStringLiteral("O_Sp%1").arg(s), QRect(x, 25, 98, 118));
    U_Sp[s] = Punktbild(Panel2, 14, QLatin1String(unten[k]), QRect(x, 191, 98, 276));
    connect(O_Sp[s], &TPunktbild::Gedrueckt, this,
            [this, s](int y) { PunktbildMouseDown(s, true, y); });
    connect(U_Sp[s], &TPunktbild::Gedrueckt, this,
            [this, s](int y) { PunktbildMouseDown(s, false, y); });

    const QString null = QStringLiteral("0");
    Bn[s] = Tafel(Panel2, QStringLiteral("Bn%1").arg(s), null, QRect(x, 145, 98, 22));
    Zw[s] = Tafel(Panel2, QLatin1String(zwischen[k]), null, QRect(x, 168, 98, 22));
    Gs[s] = Tafel(Panel2, QStringLiteral("gs%1").arg(s), null, QRect(x, 468, 98, 23));
}

void TKnobix::AufbauenMenue() {
    QMenuBar* leiste = menuBar();
    leiste->setObjectName(QStringLiteral("MainMenu1"));
    leiste->setFont(Arial(13)); // one face for the whole window
    QMenu* datei = leiste->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("Datei1"));
    datei->setFont(Arial(13));
    auto eintrag = [this](QMenu* menue, const char* name, const QString& text, auto handler) {
        QAction* a = menue->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, handler] { Ausfuehren(handler); });
        return a;
    };
    Neues_Spiel =
        eintrag(datei, "Neues_Spiel", QStringLiteral("&Neues Spiel"), [] { NeuesSpiel(); });
    datei->addSeparator()->setObjectName(QStringLiteral("N1"));
    Spielernamen1 = eintrag(datei, "Spielernamen1", QStringLiteral("&Mitspieler"),
                            [this] { Spielernamen1Click(); });
    datei->addSeparator()->setObjectName(QStringLiteral("N4"));
    HighScore1 =
        eintrag(datei, "HighScore1", QStringLiteral("&HighScore"), [this] { HighScore1Click(); });
    // "Statisik" (sic) is the item's name and caption as designed: keep it
    Statisik1 =
        eintrag(datei, "Statisik1", QStringLiteral("&Statisik"), [this] { Statisik1Click(); });
    datei->addSeparator()->setObjectName(QStringLiteral("N2"));
    // closing the main window ends the program
    Beenden = eintrag(datei, "Beenden", QStringLiteral("&Beenden"), [this] { close(); });

    QMenu* hilfe = leiste->addMenu(QStringLiteral("&Hilfe"));
    hilfe->setObjectName(QStringLiteral("Hilfe1"));
    hilfe->setFont(Arial(13));
    KnobixHilfe1 = eintrag(hilfe, "KnobixHilfe1", QStringLiteral("Knobix-Hilfe"),
                           [this] { KnobixHilfe1Click(); });
    hilfe->addSeparator()->setObjectName(QStringLiteral("N3"));
    Info1 = eintrag(hilfe, "Info1", QStringLiteral("In&fo..."), [this] { Info1Click(); });
}

void TKnobix::FormCreate() {
    InfoBeimStart = true;
    Timer1->start();
    LadenHighscore();
    BerechnenMaxima();
}

void TKnobix::showEvent(QShowEvent* event) {
    if (!gezeigt_ && !event->spontaneous()) {
        gezeigt_ = true;
        adjustSize();
        ZentrierenAufBildschirm(*this, true);
        // the first game is set up before the window is drawn
        Ausfuehren([] { NeuesSpiel(); });
    }
    QMainWindow::showEvent(event);
}

QColor TKnobix::Knopffarbe() const {
    return centralWidget()->palette().color(QPalette::Button);
}

// --- what the extras mode may use ---

QMenu* TKnobix::NeuesMenue(const QString& titel) {
    return menuBar()->addMenu(titel);
}

QString TKnobix::LesenFeld(int n) const {
    return n >= 1 && n <= SpielerZahl ? Edit[n]->text() : QString();
}

void TKnobix::SchreibenFeld(int n, const QString& text) {
    if (n >= 1 && n <= SpielerZahl)
        SetzenFeldtext(*Edit[n], text);
}

void TKnobix::SetzenEingabeSperre(std::function<bool()> gesperrt) {
    EingabeGesperrt = std::move(gesperrt);
}

QRect TKnobix::Bedienfeld() const {
    return {Panel1->mapToGlobal(QPoint(0, 0)), Panel1->size()};
}

void TKnobix::SetzenTastenfokus(int wuerfel, int spieler, int slot, bool zeileVorn) {
    if (!Fokusrahmen)
        Fokusrahmen = new TFokusrahmen(this);
    QRect zeile;
    if (spieler >= 1 && spieler <= SpielerZahl && IstBuchbar(slot)) {
        TPunktbild* bild = IstOben(slot) ? O_Sp[spieler] : U_Sp[spieler];
        const int index = IstOben(slot) ? slot - 1 : slot - 9;
        const int oben = bild->height() * index / bild->Zeilen();
        const int unten = bild->height() * (index + 1) / bild->Zeilen();
        zeile = QRect(bild->mapTo(this, QPoint(0, oben)), QSize(bild->width(), unten - oben));
    }
    QRect knopf;
    if (wuerfel >= 1 && wuerfel <= WuerfelZahl)
        knopf = QRect(w[wuerfel]->mapTo(this, QPoint(0, 0)), w[wuerfel]->size());
    Fokusrahmen->Setzen(knopf, zeile);
    if (bild_) {
        rahmenSichtbar_ = true;
        Fokusrahmen->hide();
    }
    const TTastenfokus vorher = Tastenfokus;
    Tastenfokus = {knopf.isNull() ? 0 : wuerfel, zeile.isNull() ? 0 : spieler,
                   zeile.isNull() ? 0 : slot, false};
    Tastenfokus.AufZeile = Tastenfokus.Slot && (zeileVorn || !Tastenfokus.Wuerfel);
    // an assistive technology follows the focus that moved
    if (!ZugangAktiv() || Tastenfokus == vorher)
        return;
    if (Tastenfokus.AufZeile && (!vorher.AufZeile || Tastenfokus.Slot != vorher.Slot ||
                                 Tastenfokus.Spieler != vorher.Spieler))
        MeldenFokus(*Panel2, Tastenfokus.Spieler, Tastenfokus.Slot);
    else if (!Tastenfokus.AufZeile && Tastenfokus.Wuerfel &&
             (vorher.AufZeile || Tastenfokus.Wuerfel != vorher.Wuerfel))
        MeldenFokus(*w[Tastenfokus.Wuerfel]);
    fokusmelder_.Neues(Fokus()); // told by the event: only taken note of
}

// --- a recorded position in place of the running game ---

void TKnobix::ZeigenBild(const TSpielbild* bild) {
    if (bild) {
        if (!bild_)
            BeginnenBild();
        const bool neu = *bild_ != *bild;
        *bild_ = *bild;
        Malen(*bild_);
        // a screen reader hears each step of a recorded game
        if (neu && ZugangAktiv())
            ZeigenAnsage(Bildansage(*bild_));
    } else if (bild_) {
        BeendenBild();
    }
}

void TKnobix::BeginnenBild() {
    bild_ = std::make_unique<TSpielbild>();
    for (int n = 1; n <= SpielerZahl; ++n) {
        namen_[n] = Edit[n]->text();
        Edit[n]->setReadOnly(true);
    }
    if (Edit[1]->hasFocus() || Edit[2]->hasFocus() || Edit[3]->hasFocus() || Edit[4]->hasFocus())
        setFocus(Qt::OtherFocusReason);
    for (QAction* a : {Neues_Spiel, Spielernamen1})
        a->setEnabled(false);
    rahmenSichtbar_ = Fokusrahmen && Fokusrahmen->isVisible();
    if (Fokusrahmen)
        Fokusrahmen->hide();
    setWindowTitle(QStringLiteral("Knobix \u2013 Nachspielen"));
}

void TKnobix::BeendenBild() {
    bild_.reset();
    for (int n = 1; n <= SpielerZahl; ++n) {
        const QSignalBlocker still(Edit[n]);
        SetzenFeldtext(*Edit[n], namen_[n]);
        Edit[n]->setReadOnly(false);
    }
    for (QAction* a : {Neues_Spiel, Spielernamen1})
        a->setEnabled(true);
    Malen(AktuellesSpielbild());
    if (Fokusrahmen)
        Fokusrahmen->setVisible(rahmenSichtbar_);
    setWindowTitle(QStringLiteral("Knobix"));
}

void TKnobix::Malen(const TSpielbild& b) {
    for (int p = 1; p <= SpielerZahl; ++p)
        MalenSpalte(p, b.Block[p], p == b.Spieler ? b.Zeile : 0, b.Weiss[p]);
    for (int i = 1; i <= WuerfelZahl; ++i)
        if (b.Wuerfel[i] >= 1 && b.Wuerfel[i] <= 6)
            w[i]->SetzenBildsatz(&Nix(b.Wuerfel[i]));
    ZeigenSteuerung(b.Steuerung);
    for (int n = 1; n <= SpielerZahl; ++n) {
        // the game's names are not touched (the first field renames player 1)
        const QSignalBlocker still(Edit[n]);
        SetzenFeldtext(*Edit[n], ZuQString(b.Namen[n]));
    }
}

// --- what the game asks of the window ---

void TKnobix::ZeichnenSpalte(THintergrund hintergrund) {
    const int sp = AktuellerSpieler;
    if (sp < 1 || sp > SpielerZahl || bild_)
        return;
    MalenSpalte(sp, Spielblock[sp], GewaehlteZeile, hintergrund == THintergrund::Weiss);
    // told once the operation is done, unless the controls' change tells it
    if (!nachmelden_ && ZugangAktiv()) {
        nachmelden_ = true;
        QTimer::singleShot(0, this, [this] {
            if (nachmelden_)
                Nachmelden();
        });
    }
}

void TKnobix::MalenSpalte(int sp, const TSpalte& spalte, int zeile, bool weiss) {
    const QColor farbe = weiss ? QColor(Qt::white) : Knopffarbe();
    O_Sp[sp]->Leeren(farbe);
    U_Sp[sp]->Leeren(farbe);
    for (int index = 0; index <= 5; ++index)
        SchreibenWert(spalte[index + 1], index + 1 == zeile, index, O_Sp[sp]);
    for (int index = 0; index <= 13; ++index)
        SchreibenWert(spalte[index + 9], index + 9 == zeile, index, U_Sp[sp]);
    Bn[sp]->setText(QString::number(spalte[Slot::ObenSumme].Wert));
    Zw[sp]->setText(QString::number(spalte[Slot::Zwischenstand].Wert));
    Gs[sp]->setText(QString::number(spalte[Slot::Gesamt].Wert));
}

void TKnobix::SchreibenWert(const TBlockFeld& feld, bool gewaehlt, int index, TPunktbild* bild) {
    std::string text = Rechtsbuendig(feld.Wert, 2);
    EntfernenLeerzeichen(text);
    QColor farbe = feld.Belegt ? QColor(Qt::black) : Knopffarbe();
    if (gewaehlt)
        farbe = Qt::blue;
    bild->Schreiben(index, ZuQString(text), farbe);
}

void TKnobix::ZeigenWuerfel(int i, int augen) {
    if (!bild_ && i >= 1 && i <= WuerfelZahl && augen >= 1 && augen <= 6)
        w[i]->SetzenBildsatz(&Nix(augen));
}

void TKnobix::Gratulieren(const std::string& text) {
    FreigebenHauptfenster(false);
    if (NeuerHighscore) {
        NeuerHighscore->show();
        NeuerHighscore->Label1->setText(ZuQString(text));
    }
}

void TKnobix::SteuerungGeaendert() {
    if (bild_)
        return;
    ZeigenSteuerung(Steuerung);
    Ansagen();
}

void TKnobix::ZeigenSteuerung(const TSteuerung& Steuerung) {
    for (int i = 1; i <= WuerfelZahl; ++i) {
        w[i]->setChecked(Steuerung.WuerfelGedrueckt[i]);
        w[i]->setEnabled(Steuerung.WuerfelAktiv[i]);
    }
    Invertieren->setEnabled(Steuerung.InvertierenAktiv);
    wuerfeln->setEnabled(Steuerung.WuerfelnAktiv);
    Naechster->setEnabled(Steuerung.NaechsterAktiv);
    Naechster->setText(ZuQString(Steuerung.NaechsterText));
    Sp1->setText(ZuQString(Steuerung.Sp1));
    Sp2->setText(ZuQString(Steuerung.Sp2));
    Sp2->adjustSize();
    Du1->setText(ZuQString(Steuerung.Du1));
    Wu1->setText(ZuQString(Steuerung.Wu1));
    Pu1->setText(ZuQString(Steuerung.Pu1));
    Th1->setText(ZuQString(Steuerung.Th1));
    Ah1->setText(ZuQString(Steuerung.Ah1));
}

// After a throw or a booking: the news as the hidden label's name, for an
// assistive technology to tell; and the cells of the pad that changed.
// Nothing is made while none listens. Without news of the game, what
// changed at the keyboard's focus is the news.
void TKnobix::Ansagen() {
    nachmelden_ = false;
    const QString neues = ansager_.Neues();
    if (!ZugangAktiv())
        return;
    zellenmelder_.Melden(*Panel2);
    const QString fokus = fokusmelder_.Neues(Fokus());
    ZeigenAnsage(neues.isEmpty() ? fokus : neues);
}

void TKnobix::Nachmelden() {
    nachmelden_ = false;
    if (!ZugangAktiv() || bild_)
        return;
    zellenmelder_.Melden(*Panel2);
    ZeigenAnsage(fokusmelder_.Neues(Fokus()));
}

// The label is a notification without size: shown again for each news,
// which is what a screen reader speaks.
void TKnobix::ZeigenAnsage(const QString& neues) {
    if (neues.isEmpty())
        return;
    if (!Ansage) {
        Ansage = new QLabel(centralWidget());
        Ansage->setObjectName(QStringLiteral("Ansage"));
        Ansage->setTextFormat(Qt::PlainText);
        Ansage->setGeometry(0, 0, 0, 0);
    }
    Ansage->hide();
    Ansage->setText(neues);
    Ansage->show();
}

QAccessibleInterface* TKnobix::Fokus() {
    if (Tastenfokus.AufZeile)
        return Zellenzugang(*Panel2, Tastenfokus.Spieler, Tastenfokus.Slot);
    if (Tastenfokus.Wuerfel)
        return QAccessible::queryAccessibleInterface(w[Tastenfokus.Wuerfel]);
    return nullptr;
}

std::string TKnobix::LesenNamensfeld(int n) {
    return ZuAnsi(Edit[n]->text());
}

void TKnobix::SchreibenNamensfeld(int n, const std::string& text) {
    SetzenFeldtext(*Edit[n], ZuQString(text));
}

// --- handlers ---

void TKnobix::Edit1Change() {
    AendernName(1, ZuAnsi(Edit[1]->text()));
}

void TKnobix::HighScore1Click() {
    HiScoreListe->exec();
}

void TKnobix::Statisik1Click() {
    Statistik->exec();
}

void TKnobix::Info1Click() {
    InfoBox->exec();
}

void TKnobix::KnobixHilfe1Click() {
    KnobixHilfe->exec();
}

void TKnobix::Spielernamen1Click() {
    if (Mitspieler->exec() != QDialog::Accepted)
        return;
    for (int n = 1; n <= SpielerZahl; ++n)
        SetzenFeldtext(*Edit[n], ZuQString(SpielerNamen[n]));
    if (NeuesSpielNachEingabe)
        NeuesSpiel();
}

void TKnobix::Timer1Timer() {
    if (!InfoBeimStart || !isVisible() || InfoBox->isVisible())
        return;
    InfoBox->exec();
    InfoBeimStart = false;
}

void TKnobix::PunktbildMouseDown(int spieler, bool oben, int y) {
    TPunktbild* bild = oben ? O_Sp[spieler] : U_Sp[spieler];
    const int index = TPunktbild::ZeileBeiY(y, bild->Zeilen(), bild->height());
    WaehlenFeld(spieler, oben ? index + 1 : index + 9);
}

void TKnobix::WaehlenFeld(int spieler, int slot) {
    Ausfuehren([&] {
        if (AktuellerSpieler != spieler || Gesperrt())
            return;
        WaehlenZeile(slot);
    });
}
