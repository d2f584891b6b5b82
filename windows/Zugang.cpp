/*
 * Connects the game's widgets to Qt accessibility and builds the spoken news. Fabrik gives
 * interfaces for the die buttons, the info picture, the "Ansage" label, every line edit and the
 * score panel, which it shows as a table of cells that are not widgets. The table registers each
 * cell with Qt on first request and deletes them when it is destroyed. The reporting functions
 * send focus, name and state events through Senden, so an observer set with BeobachtenZugang sees
 * each event right after Qt does. TAnsager, TFokusmelder and TZellenmelder each keep the last
 * state they saw and report only what changed since their previous call.
 */
#include "Zugang.h"

#include "Feldzugang.h"
#include "Info.h"
#include "Punktbild.h"
#include "Unit2.h"
#include "Wuerfelknopf.h"
#include "Zeichensatz.h"
#include "spielbild.h"
#include "stellung.h"
#include "zeilen.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <vector>

namespace {

// Null means no observer; otherwise it is called for every event sent through Senden, after Qt.
void (*Beobachter)(QAccessibleEvent*) = nullptr;

void Senden(QAccessibleEvent* ereignis) {
    QAccessible::updateAccessibility(ereignis);
    if (Beobachter)
        Beobachter(ereignis);
}

QString Zeilenname(int slot) {
    // Slots are 1-based here; rowDescription adds 1 before calling.
    return ZuQString(Zeilen[slot].Name);
}

QString Spielername(int spieler, const std::string& name) {
    // An empty name falls back to a number: player 3 becomes "Spieler 3".
    return name.empty() ? QStringLiteral("Spieler %1").arg(spieler) : ZuQString(name);
}

QString Spielername(int spieler) {
    // A player number outside 1..SpielerZahl gives an empty string.
    return spieler >= 1 && spieler <= SpielerZahl ? Spielername(spieler, SpielerNamen[spieler])
                                                  : QString();
}

// --- a die button ---

// The die button as a toggle button named by its number and face: checked
// while it is marked to be thrown again; its press action is a click.
class TWuerfelZugang : public QAccessibleWidget {
public:
    explicit TWuerfelZugang(TWuerfelknopf* knopf) : QAccessibleWidget(knopf, QAccessible::Button) {}

    QString text(QAccessible::Text art) const override {
        // Without a face set augen is 0. Augenwort(0) is empty, so the name has no face part and
        // the value is empty.
        const int augen = Knopf()->Bildsatz() ? Knopf()->Bildsatz()->Augen() : 0;
        switch (art) {
        case QAccessible::Name: {
            // the buttons are named w1..w6
            const QString name = QStringLiteral("W\u00fcrfel %1").arg(Knopf()->objectName().mid(1));
            // For the object name "w3" showing four pips: "Würfel 3: Vier".
            return augen ? name + QStringLiteral(": ") + Augenwort(augen) : name;
        }
        case QAccessible::Value:
            return Augenwort(augen);
        case QAccessible::Description:
            return Knopf()->isChecked() ? QStringLiteral("wird neu geworfen")
                                        : QStringLiteral("bleibt liegen");
        default:
            return QAccessibleWidget::text(art);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Knopf()->isChecked();
        s.pressed = Knopf()->isDown();
        // Focus comes from the window's Tastenfokus, and only when the button sits in a TKnobix.
        // The button has NoFocus, so Qt's own focus flag would never be set.
        if (const auto* fenster = qobject_cast<const TKnobix*>(Knopf()->window())) {
            s.focused = fenster->Tastenfokus.Wuerfel == Knopf()->objectName().mid(1).toInt() &&
                        !fenster->Tastenfokus.AufZeile;
            s.focusable = fenster->Fokusrahmen != nullptr; // the keys play (extras)
        }
        return s;
    }

    QStringList actionNames() const override {
        // A disabled button offers no actions at all.
        if (!Knopf()->isEnabled())
            return {};
        return {pressAction(), toggleAction()};
    }

    void doAction(const QString& aktion) override {
        if (aktion == pressAction() || aktion == toggleAction())
            Knopf()->click(); // does nothing while the button is disabled
    }

private:
    TWuerfelknopf* Knopf() const { return static_cast<TWuerfelknopf*>(widget()); }
};

// --- the info box's picture ---

// The picture that closes the info box when clicked: a button whose press
// action is that click.
class TInfoBildZugang : public QAccessibleWidget {
public:
    explicit TInfoBildZugang(TInfoBild* bild) : QAccessibleWidget(bild, QAccessible::Button) {}

    QString text(QAccessible::Text art) const override {
        if (art == QAccessible::Name)
            return QStringLiteral("Schlie\u00dfen");
        if (art == QAccessible::Description)
            return QStringLiteral("Ein Klick auf das Bild schlie\u00dft die Info.");
        return QAccessibleWidget::text(art);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& aktion) override {
        if (aktion == pressAction())
            emit static_cast<TInfoBild*>(widget())->Geklickt();
    }
};

// --- the news ---

// The label that tells what happened: a notification, which a screen
// reader speaks each time it is shown.
class TAnsageZugang : public QAccessibleWidget {
public:
    explicit TAnsageZugang(QLabel* label) : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text art) const override {
        if (art == QAccessible::Name)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(art);
    }
};

// --- the score pad ---

class TBlockZugang;

// One cell of the pad: row `slot`, column `spieler`. Its name is the value
// it shows; booked cells are checked, the row chosen for now is selected, and
// the free cells of the player on turn are selectable and offer the press
// action that chooses the row, as a click on it does.
class TZelleZugang : public QAccessibleInterface,
                     public QAccessibleTableCellInterface,
                     public QAccessibleActionInterface {
public:
    // A cell has no QObject (object() returns null), so Qt knows it only by its registered id, and
    // TBlockZugang::indexOfChild finds it by type.
    TZelleZugang(TBlockZugang* tabelle, TKnobix* fenster, int slot, int spieler)
        : tabelle_(tabelle), fenster_(fenster), slot_(slot), spieler_(spieler) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QString text(QAccessible::Text art) const override {
        if (art == QAccessible::Name || art == QAccessible::Value)
            return Wert();
        if (art != QAccessible::Description)
            return {};
        return Beschreibung();
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.checked = Gebucht();
        s.selected = Gewaehlt();
        s.selectable = Waehlbar();
        // The cells are reported invisible while the window is hidden.
        s.invisible = !fenster_->isVisible();
        s.focused = fenster_->Tastenfokus.Spieler == spieler_ &&
                    fenster_->Tastenfokus.Slot == slot_ && fenster_->Tastenfokus.AufZeile;
        // A cell can take focus only when the window has a focus frame, and then only if it holds
        // the focus or can be chosen.
        s.focusable = fenster_->Fokusrahmen && (s.focused || s.selectable);
        return s;
    }

    QRect rect() const override;

    void* interface_cast(QAccessible::InterfaceType art) override {
        if (art == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (art == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // --- cell ---
    bool isSelected() const override { return Gewaehlt(); }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        // The column header is the player's name field Edit[spieler_], the row header the caption
        // Zeilenkopf[slot_].
        return {QAccessible::queryAccessibleInterface(fenster_->Edit[spieler_])};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        return {QAccessible::queryAccessibleInterface(fenster_->Zeilenkopf[slot_])};
    }
    // Qt's indices are 0-based, slot and player 1-based: slot 1 of player 1 is row 0, column 0.
    int columnIndex() const override { return spieler_ - 1; }
    int rowIndex() const override { return slot_ - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

    // --- action ---
    QStringList actionNames() const override {
        return Waehlbar() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& aktion) override {
        if (aktion == pressAction() && Waehlbar())
            fenster_->WaehlenFeld(spieler_, slot_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // what the window shows: the running game, or a recorded position
    const TBlockFeld& Blockfeld() const {
        const TSpielbild* bild = fenster_->GezeigtesBild();
        // While the window shows a recorded position, every cell reads that position's block
        // instead of the live one.
        return bild ? bild->Block[spieler_][slot_] : Spielblock[spieler_][slot_];
    }
    // Rows that cannot be booked, such as the sums, never count as booked.
    bool Gebucht() const { return IstBuchbar(slot_) && Blockfeld().Belegt; }
    bool Gewaehlt() const {
        const TSpielbild* bild = fenster_->GezeigtesBild();
        // The chosen cell belongs to the player on turn (or the position's player) in the chosen
        // row, and stops being chosen once it is booked.
        return spieler_ == (bild ? bild->Spieler : AktuellerSpieler) &&
               slot_ == (bild ? bild->Zeile : GewaehlteZeile) && !Gebucht();
    }
    bool Waehlbar() const {
        if (fenster_->GezeigtesBild())
            return false; // a recorded position is only looked at
        const TStellung stellung = AktuelleStellung();
        // All conditions must hold: a live turn of this cell's player, a bookable and still free
        // row, an enabled window, and input not blocked while an EingabeGesperrt callback is set.
        return stellung.ImZug && stellung.Spieler == spieler_ && IstBuchbar(slot_) && !Gebucht() &&
               fenster_->isEnabled() && !(fenster_->EingabeGesperrt && fenster_->EingabeGesperrt());
    }
    // The row and the player, as the table's headers tell them (which not
    // every screen reader asks for), and whether the row is booked, chosen
    // for now or free: "Drilling, Anna: frei".
    QString Beschreibung() const;
    // The sums show what their labels show; a row shows its value once it
    // is booked or chosen for now.
    QString Wert() const {
        switch (slot_) {
        // The three sum rows read the text of their labels rather than the block.
        case Slot::ObenSumme:
            return fenster_->Bn[spieler_]->text();
        case Slot::Zwischenstand:
            return fenster_->Zw[spieler_]->text();
        case Slot::Gesamt:
            return fenster_->Gs[spieler_]->text();
        default:
            break;
        }
        // A free, unchosen cell has an empty name.
        if (Gebucht() || Gewaehlt())
            return QString::number(Blockfeld().Wert);
        return {};
    }

public:
    // its index among the children of its table
    int Index(const TBlockZugang* tabelle) const {
        // Row-major: with 4 players, slot 2 of player 3 is (2 - 1) * 4 + 3 - 1 = 6. Asked by
        // another table, a cell answers -1.
        return tabelle == tabelle_ ? (slot_ - 1) * SpielerZahl + spieler_ - 1 : -1;
    }

private:
    TBlockZugang* tabelle_;
    TKnobix* fenster_;
    int slot_, spieler_;
};

// The left panel as a table: a row per slot with its caption, a column per
// player with his name field as header. Its children are the cells, row by
// row, then the panel's other widgets (captions, header frames); the score
// images and the sum labels are seen through the cells only.
class TBlockZugang : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    TBlockZugang(QWidget* panel, TKnobix* fenster)
        : QAccessibleWidget(panel, QAccessible::Table), fenster_(fenster) {}
    ~TBlockZugang() override {
        // An id of 0 marks a cell that was never created, so there is nothing to delete.
        for (QAccessible::Id id : zellen_)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    // Children are numbered cells first; the panel's other widgets follow from this index on.
    static constexpr int ZellenZahl = SlotZahl * SpielerZahl;

    void* interface_cast(QAccessible::InterfaceType art) override {
        if (art == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(art);
    }
    QString text(QAccessible::Text art) const override {
        return art == QAccessible::Name ? QStringLiteral("Spielblock") : QString();
    }

    int childCount() const override { return ZellenZahl + static_cast<int>(Andere().size()); }
    QAccessibleInterface* child(int index) const override {
        // Row-major: with 4 players, index 6 gives slot 6 / 4 + 1 = 2 and player 6 % 4 + 1 = 3.
        if (index >= 0 && index < ZellenZahl)
            return Zelle(index / SpielerZahl + 1, index % SpielerZahl + 1);
        // Andere is rebuilt on every call, so the indices after the cells follow the panel's
        // current children.
        const std::vector<QWidget*> andere = Andere();
        const auto i = static_cast<std::size_t>(index - ZellenZahl);
        return index >= ZellenZahl && i < andere.size()
                   ? QAccessible::queryAccessibleInterface(andere[i])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* kind) const override;
    QAccessibleInterface* childAt(int x, int y) const override {
        // A linear hit test in child order, so where a cell and a widget overlap, the cell wins.
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* kind = child(i);
            if (kind && kind->rect().contains(x, y))
                return kind;
        }
        return nullptr;
    }

    // --- table ---
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int zeile, int spalte) const override {
        if (zeile < 0 || zeile >= SlotZahl || spalte < 0 || spalte >= SpielerZahl)
            return nullptr;
        return Zelle(zeile + 1, spalte + 1);
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        // At most one cell is reported: the first selected one in row-major order.
        for (int i = 0; i < ZellenZahl; ++i)
            if (QAccessibleInterface* zelle = child(i); zelle->state().selected)
                return {zelle};
        return {};
    }
    QString columnDescription(int spalte) const override {
        if (spalte < 0 || spalte >= SpielerZahl)
            return {};
        const QString name = fenster_->Edit[spalte + 1]->text();
        // An empty name field is named like an unnamed player.
        return name.isEmpty() ? QStringLiteral("Spieler %1").arg(spalte + 1) : name;
    }
    QString rowDescription(int zeile) const override {
        return zeile >= 0 && zeile < SlotZahl ? Zeilenname(zeile + 1) : QString();
    }
    int columnCount() const override { return SpielerZahl; }
    int rowCount() const override { return SlotZahl; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // made and registered when first asked for; deleted with the table
    QAccessibleInterface* Zelle(int slot, int spieler) const {
        if (zellen_.empty())
            zellen_.assign(ZellenZahl, 0);
        auto& id = zellen_[static_cast<std::size_t>((slot - 1) * SpielerZahl + spieler - 1)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(
                new TZelleZugang(const_cast<TBlockZugang*>(this), fenster_, slot, spieler));
        return QAccessible::accessibleInterface(id);
    }
    // the panel's widgets that are not seen through the cells
    std::vector<QWidget*> Andere() const {
        std::vector<QWidget*> andere;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            // Left out are separate windows, the score images and the sum labels, since the cells
            // stand for these.
            if (!w || w->isWindow() || qobject_cast<TPunktbild*>(w) || IstSumme(w))
                continue;
            andere.push_back(w);
        }
        return andere;
    }
    bool IstSumme(const QWidget* w) const {
        for (int s = 1; s <= SpielerZahl; ++s)
            if (w == fenster_->Bn[s] || w == fenster_->Zw[s] || w == fenster_->Gs[s])
                return true;
        return false;
    }

    TKnobix* fenster_;
    mutable std::vector<QAccessible::Id> zellen_;
};

int TBlockZugang::indexOfChild(const QAccessibleInterface* kind) const {
    // Cells are recognised by type because they have no object to compare.
    if (const auto* zelle = dynamic_cast<const TZelleZugang*>(kind))
        return zelle->Index(this);
    const std::vector<QWidget*> andere = Andere();
    for (std::size_t i = 0; i < andere.size(); ++i)
        if (kind && kind->object() == andere[i])
            return ZellenZahl + static_cast<int>(i);
    return -1;
}

QString TZelleZugang::Beschreibung() const {
    // Row caption, then column name. For rows that cannot be booked, such as the sums, this place
    // is all the description holds.
    const QString wo =
        QStringLiteral("%1, %2").arg(Zeilenname(slot_), tabelle_->columnDescription(spieler_ - 1));
    if (!IstBuchbar(slot_))
        return wo;
    const QString zustand = Gebucht()    ? QStringLiteral("gebucht")
                            : Gewaehlt() ? QStringLiteral("gew\u00e4hlt")
                                         : QStringLiteral("frei");
    return wo + QStringLiteral(": ") + zustand;
}

bool TZelleZugang::isValid() const {
    return tabelle_->isValid();
}

QWindow* TZelleZugang::window() const {
    return tabelle_->window();
}

QAccessibleInterface* TZelleZugang::parent() const {
    return tabelle_;
}

QAccessibleInterface* TZelleZugang::table() const {
    return tabelle_;
}

// The band of the row in its score image, or the sum's label.
QRect TZelleZugang::rect() const {
    QWidget* feld = nullptr;
    int zeilen = 1, index = 0;
    // An upper-section cell is a band of its player's upper score image split into 6, a lower one
    // a band of the lower image split into 14. The sum rows use their whole label.
    if (IstOben(slot_)) {
        feld = fenster_->O_Sp[spieler_];
        zeilen = 6;
        index = slot_ - Slot::Einsen;
    } else if (IstUnten(slot_)) {
        feld = fenster_->U_Sp[spieler_];
        zeilen = 14;
        index = slot_ - Slot::Paar1;
    } else {
        feld = slot_ == Slot::ObenSumme       ? static_cast<QWidget*>(fenster_->Bn[spieler_])
               : slot_ == Slot::Zwischenstand ? fenster_->Zw[spieler_]
                                              : fenster_->Gs[spieler_];
    }
    // Integer bands tile without gaps: a height of 120 with index 1 of 6 gives oben 20 and unten
    // 40.
    const int oben = feld->height() * index / zeilen;
    const int unten = feld->height() * (index + 1) / zeilen;
    // Qt accessibility expects the rectangle in screen coordinates.
    return {feld->mapToGlobal(QPoint(0, oben)), QSize(feld->width(), unten - oben)};
}

// Qt calls the factory with the class names along an object's class hierarchy, and a null result
// lets Qt fall back to its own interfaces.
QAccessibleInterface* Fabrik(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1String("TWuerfelknopf"))
        return new TWuerfelZugang(static_cast<TWuerfelknopf*>(objekt));
    if (klasse == QLatin1String("TInfoBild"))
        return new TInfoBildZugang(static_cast<TInfoBild*>(objekt));
    // every text field of the program, its subclasses included
    if (klasse == QLatin1String("QLineEdit"))
        return NeuerFeldzugang(static_cast<QLineEdit*>(objekt));
    if (klasse == QLatin1String("QLabel") && objekt->objectName() == QLatin1String("Ansage"))
        return new TAnsageZugang(static_cast<QLabel*>(objekt));
    if (klasse == QLatin1String("QFrame")) {
        auto* panel = static_cast<QWidget*>(objekt);
        auto* fenster = qobject_cast<TKnobix*>(panel->window());
        // Only the window's Panel2 becomes the table; any other frame gets Qt's default.
        if (fenster && fenster->Panel2 == panel)
            return new TBlockZugang(panel, fenster);
    }
    return nullptr;
}

} // namespace

void InstallierenZugang() {
    static bool installiert = false;
    // The factory is installed only once, however often this is called.
    if (installiert)
        return;
    installiert = true;
    QAccessible::installFactory(Fabrik);
}

void BeobachtenZugang(void (*beobachter)(QAccessibleEvent*)) {
    Beobachter = beobachter;
}

bool ZugangAktiv() {
    if (QAccessible::isActive())
        return true;
    // Qt offers no getter for the update handler, so it is swapped out and put back just to see
    // whether one is set. A set handler counts as active.
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(handler);
    return handler != nullptr;
}

QString Augenwort(int augen) {
    static const char* const woerter[] = {"Eins", "Zwei", "Drei", "Vier", "F\u00fcnf", "Sechs"};
    // Counts outside 1..6 give an empty string.
    return augen >= 1 && augen <= 6 ? QString::fromUtf8(woerter[augen - 1]) : QString();
}

QString TAnsager::Neues() {
    const TStellung stellung = AktuelleStellung();
    QStringList teile;
    // wurf_[0] holds the game number from the last call. Bookings are spoken only within the same
    // game, so the first call and a new game just record what is already booked.
    const bool gleichePartie = wurf_[0] == static_cast<std::int64_t>(stellung.Partie);
    for (int s = 1; s <= SpielerZahl; ++s)
        for (int slot = 1; slot <= SlotZahl; ++slot) {
            const TBlockFeld& feld = Spielblock[s][slot];
            auto& gesehen = belegt_[static_cast<std::size_t>(s)][static_cast<std::size_t>(slot)];
            if (feld.Belegt && !gesehen && gleichePartie)
                teile << QStringLiteral("Spieler %1 bucht %2: %3 %4")
                             .arg(s)
                             .arg(Zeilenname(slot))
                             .arg(feld.Wert)
                             .arg(feld.Wert == 1 ? QStringLiteral("Punkt")
                                                 : QStringLiteral("Punkte"));
            // Updated on every pass, so each booking is spoken once and an undone booking can be
            // spoken again.
            gesehen = feld.Belegt;
        }
    const std::array<std::int64_t, 4> wurf = {static_cast<std::int64_t>(stellung.Partie),
                                              stellung.Spieler, stellung.Durchgang, stellung.Wurf};
    // Only game, player and round are compared, so a new turn is announced when any of them
    // changed while a player is on turn, and not on a new throw.
    if (stellung.ImZug && !std::equal(wurf.begin(), wurf.begin() + 3, wurf_.begin()))
        teile << QStringLiteral("Durchgang %1: %2 ist am Zug")
                     .arg(stellung.Durchgang)
                     .arg(Spielername(stellung.Spieler));
    // A throw is spoken when any of the four values changed and at least one throw has been made,
    // for example "Wurf 2: 3, 5, 5, 1, 6".
    if (wurf != wurf_ && stellung.ImZug && stellung.Wurf >= 1) {
        QStringList augen;
        for (int a : stellung.Augen)
            augen << QString::number(a);
        teile << QStringLiteral("Wurf %1: %2")
                     .arg(stellung.Wurf)
                     .arg(augen.join(QStringLiteral(", ")));
    }
    wurf_ = wurf;
    // Parts are joined with ". "; nothing new gives an empty string.
    return teile.join(QStringLiteral(". "));
}

void MeldenFokus(QWidget& widget) {
    QAccessibleEvent ereignis(&widget, QAccessible::Focus);
    Senden(&ereignis);
}

QAccessibleInterface* Zellenzugang(QWidget& panel, int spieler, int slot) {
    QAccessibleInterface* tabelle = QAccessible::queryAccessibleInterface(&panel);
    QAccessibleTableInterface* zellen = tabelle ? tabelle->tableInterface() : nullptr;
    // Null when the panel has no table interface, that is, when it is not the window's Panel2.
    return zellen ? zellen->cellAt(slot - 1, spieler - 1) : nullptr;
}

void MeldenFokus(QWidget& panel, int spieler, int slot) {
    QAccessibleInterface* zelle = Zellenzugang(panel, spieler, slot);
    if (!zelle)
        return;
    QAccessibleEvent ereignis(zelle, QAccessible::Focus);
    Senden(&ereignis);
}

void TZellenmelder::Melden(QWidget& panel) {
    // The first call only records every cell's state, so no events are sent for how the pad looked
    // at the start.
    if (!Zellenzugang(panel, 1, 1))
        return;
    const bool erstesMal = gesehen_.empty();
    gesehen_.resize(static_cast<std::size_t>(SlotZahl * SpielerZahl));
    for (std::size_t i = 0; i < gesehen_.size(); ++i) {
        // Cells run row-major: i % SpielerZahl + 1 is the player and i / SpielerZahl + 1 the slot.
        QAccessibleInterface* zelle = Zellenzugang(panel, static_cast<int>(i) % SpielerZahl + 1,
                                                   static_cast<int>(i) / SpielerZahl + 1);
        const QAccessible::State s = zelle->state();
        const TZelle jetzt{zelle->text(QAccessible::Name), s.checked != 0, s.selected != 0,
                           s.selectable != 0};
        TZelle& alt = gesehen_[i];
        if (!erstesMal && alt.Name != jetzt.Name) {
            QAccessibleEvent name(zelle, QAccessible::NameChanged);
            Senden(&name);
        }
        QAccessible::State geaendert;
        // Only the flags that changed are set, so the event names just those states.
        geaendert.checked = alt.Gebucht != jetzt.Gebucht;
        geaendert.selected = alt.Gewaehlt != jetzt.Gewaehlt;
        geaendert.selectable = alt.Waehlbar != jetzt.Waehlbar;
        if (!erstesMal && (geaendert.checked || geaendert.selected || geaendert.selectable)) {
            QAccessibleStateChangeEvent zustand(zelle, geaendert);
            Senden(&zustand);
        }
        alt = jetzt;
    }
}

// Returns text only when the focus stayed on the same interface and its text changed, such as a
// focused cell becoming booked. A move of the focus gives an empty string, since the focus event
// itself is reported.
QString TFokusmelder::Neues(QAccessibleInterface* fokus) {
    QString jetzt;
    if (fokus && fokus->role() == QAccessible::Cell) {
        jetzt = fokus->text(QAccessible::Description);
        if (const QString wert = fokus->text(QAccessible::Name); !wert.isEmpty())
            jetzt += QStringLiteral(", ") + wert;
    } else if (fokus) {
        jetzt = fokus->text(QAccessible::Name) + QStringLiteral(", ") +
                fokus->text(QAccessible::Description);
    }
    const QAccessible::Id id = fokus ? QAccessible::uniqueId(fokus) : 0;
    // No focus (id 0) never counts as staying.
    const bool still = id != 0 && id == fokus_ && jetzt != gesehen_;
    fokus_ = id;
    gesehen_ = jetzt;
    return still ? jetzt : QString();
}

QString Bildansage(const TSpielbild& bild) {
    QStringList augen;
    for (int i = 1; i <= WuerfelZahl; ++i)
        augen << QString::number(bild.Wuerfel[i]);
    // For example "Spieler 1, Durchgang 3, Wurf 2: 1, 4, 4, 6, 2". Round and throw come from the
    // recorded Steuerung texts with spaces trimmed.
    QString satz =
        QStringLiteral("%1, Durchgang %2, Wurf %3: %4")
            .arg(bild.Spieler >= 1 && bild.Spieler <= SpielerZahl
                     ? Spielername(bild.Spieler, bild.Namen[bild.Spieler])
                     : QString())
            .arg(ZuQString(bild.Steuerung.Du1).trimmed(), ZuQString(bild.Steuerung.Wu1).trimmed(),
                 augen.join(QStringLiteral(", ")));
    // The chosen row is added only for a valid player and a bookable row.
    if (bild.Spieler >= 1 && bild.Spieler <= SpielerZahl && IstBuchbar(bild.Zeile))
        satz += QStringLiteral(". Gew\u00e4hlt: %1, %2")
                    .arg(Zeilenname(bild.Zeile))
                    .arg(bild.Block[bild.Spieler][bild.Zeile].Wert);
    return satz;
}

TZugangswache::TZugangswache(std::function<void()> aktiv) : aktiv_(std::move(aktiv)) {
    // Registered for the object's whole lifetime and removed again in the destructor.
    QAccessible::installActivationObserver(this);
}

TZugangswache::~TZugangswache() {
    QAccessible::removeActivationObserver(this);
}

void TZugangswache::accessibilityActiveChanged(bool aktiv) {
    // Only a switch to active runs the callback. An empty callback is skipped.
    if (aktiv && aktiv_)
        aktiv_();
}
