/*
 * Gives a QLineEdit an accessibility interface of its own: TFeldzugang answers Qt's text,
 * editable-text and state questions from the field. Every text query reads Lesbar(), so offsets
 * count in the shown text: stars for a password field, nothing for a no-echo one. The free helpers
 * Bei, Vor and Nach find the piece at, before and after an offset with at most two steps of
 * QTextBoundaryFinder each. Edits from the assistive side all end in Setzen. NeuerFeldzugang makes
 * a new interface for a given field.
 */
#include "Feldzugang.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace {

using TStrecke = std::pair<int, int>; // [anfang, ende)

// The piece of `text` that holds the character at `stelle` (0 <= stelle <
// text.size()): one step of the finder to either side, never more.
TStrecke Strecke(const QString& text, int stelle, QAccessible::TextBoundaryType art) {
    const int laenge = static_cast<int>(text.size());
    // Characters are graphemes, so a letter followed by a combining accent is one piece of two
    // code units.
    QTextBoundaryFinder::BoundaryType finderart = QTextBoundaryFinder::Grapheme;
    if (art == QAccessible::WordBoundary)
        finderart = QTextBoundaryFinder::Word;
    else if (art == QAccessible::SentenceBoundary)
        finderart = QTextBoundaryFinder::Sentence;
    else if (art != QAccessible::CharBoundary)
        return {0, laenge}; // one line, one paragraph
    QTextBoundaryFinder finder(finderart, text);
    finder.setPosition(stelle);
    // At a boundary the piece starts at stelle, otherwise one step back; a missing previous
    // boundary (-1) becomes 0 and a missing next one the text's end. E.g. "ab cd" as words at 1:
    // start 0, end 2, the piece "ab".
    const auto anfang = finder.isAtBoundary() ? stelle : finder.toPreviousBoundary();
    finder.setPosition(stelle);
    const auto ende = finder.toNextBoundary();
    return {static_cast<int>(std::max<qsizetype>(anfang, 0)),
            ende < 0 ? laenge : static_cast<int>(ende)};
}

// Both out-parameters are always written, also for the empty range.
QString Teil(const QString& text, TStrecke strecke, int* anfang, int* ende) {
    *anfang = strecke.first;
    *ende = strecke.second;
    return text.mid(strecke.first, strecke.second - strecke.first);
}

// The piece at `stelle`; at the end of the text the last one (of
// characters none, the cursor stands behind the last). Outside: -1, -1.
QString Bei(const QString& text, int stelle, QAccessible::TextBoundaryType art, int* anfang,
            int* ende) {
    const int laenge = static_cast<int>(text.size());
    // An offset before the start or past the end gives -1, -1.
    if (stelle < 0 || stelle > laenge)
        return Teil(text, {-1, -1}, anfang, ende);
    // At the end of the text, characters give the empty range behind the last one, and so does an
    // empty text for every kind. Other kinds fall back to the last character's piece: "ab cd" as
    // words at 5 gives "cd", [3, 5).
    if (stelle == laenge && (laenge == 0 || art == QAccessible::CharBoundary))
        return Teil(text, {laenge, laenge}, anfang, ende);
    return Teil(text, Strecke(text, std::min(stelle, laenge - 1), art), anfang, ende);
}

QString Vor(const QString& text, int stelle, QAccessible::TextBoundaryType art, int* anfang,
            int* ende) {
    int a = 0, e = 0;
    // The piece before is the one holding the character just before the start of the piece at
    // stelle. E.g. "ab cd" as words at 5: [3, 5), then [2, 3), the space. At the start (a 0), or
    // outside (a -1), an empty range there.
    Bei(text, stelle, art, &a, &e);
    if (a <= 0)
        return Teil(text, {a, a}, anfang, ende);
    return Teil(text, Strecke(text, a - 1, art), anfang, ende);
}

QString Nach(const QString& text, int stelle, QAccessible::TextBoundaryType art, int* anfang,
             int* ende) {
    int a = 0, e = 0;
    // The piece after starts at the end of the piece at stelle; outside the text (a and e -1), or
    // when that piece reaches the end, an empty range at e.
    Bei(text, stelle, art, &a, &e);
    if (a < 0 || e >= text.size())
        return Teil(text, {e, e}, anfang, ende);
    return Teil(text, Strecke(text, e, art), anfang, ende);
}

class TFeldzugang : public QAccessibleWidget,
                    public QAccessibleTextInterface,
                    public QAccessibleEditableTextInterface {
public:
    // The role is EditableText whatever the field's read-only flag; state() reports that flag.
    explicit TFeldzugang(QLineEdit* feld) : QAccessibleWidget(feld, QAccessible::EditableText) {}

    // Each requested interface is cast to its own base, since with multiple inheritance each base
    // pointer differs from this.
    void* interface_cast(QAccessible::InterfaceType art) override {
        if (art == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (art == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(art);
    }

    QString text(QAccessible::Text art) const override {
        // Value is the shown text, not the field's real one; an empty Description falls back to
        // the placeholder.
        if (art == QAccessible::Value)
            return Lesbar();
        const QString text = QAccessibleWidget::text(art);
        return text.isEmpty() && art == QAccessible::Description ? Feld()->placeholderText() : text;
    }
    void setText(QAccessible::Text art, const QString& text) override {
        if (art == QAccessible::Value)
            Setzen(text);
        else
            QAccessibleWidget::setText(art, text);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = Feld()->isReadOnly();
        s.editable = !s.readOnly;
        // Set for every echo mode but Normal, NoEcho included.
        s.passwordEdit = Feld()->echoMode() != QLineEdit::Normal;
        s.selectableText = true;
        return s;
    }

    // --- text ---
    QString text(int anfang, int ende) const override {
        const QString t = Lesbar();
        // Only the start is clamped; mid cuts off an end past the text, and an end before the
        // start gives an empty text.
        anfang = std::clamp(anfang, 0, static_cast<int>(t.size()));
        return t.mid(anfang, std::max(ende - anfang, 0));
    }
    int characterCount() const override { return static_cast<int>(Lesbar().size()); }
    QString textAtOffset(int stelle, QAccessible::TextBoundaryType art, int* anfang,
                         int* ende) const override {
        return Bei(Lesbar(), Stelle(stelle), art, anfang, ende);
    }
    QString textBeforeOffset(int stelle, QAccessible::TextBoundaryType art, int* anfang,
                             int* ende) const override {
        return Vor(Lesbar(), Stelle(stelle), art, anfang, ende);
    }
    QString textAfterOffset(int stelle, QAccessible::TextBoundaryType art, int* anfang,
                            int* ende) const override {
        return Nach(Lesbar(), Stelle(stelle), art, anfang, ende);
    }
    int cursorPosition() const override { return Feld()->cursorPosition(); }
    void setCursorPosition(int stelle) override { Feld()->setCursorPosition(stelle); }
    // Moving the cursor to the end and then to the start lets the field scroll the substring into
    // view, and leaves the cursor at the start.
    void scrollToSubstring(int anfang, int ende) override {
        Feld()->setCursorPosition(ende);
        Feld()->setCursorPosition(anfang);
    }
    QString attributes(int stelle, int* anfang, int* ende) const override {
        *anfang = *ende = stelle;
        return {};
    }
    QRect characterRect(int stelle) const override;
    int offsetAtPoint(const QPoint& punkt) const override;

    // --- selection: none or one ---
    int selectionCount() const override { return Feld()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* anfang, int* ende) const override {
        *anfang = *ende = 0;
        if (index != 0 || !Feld()->hasSelectedText())
            return;
        *anfang = static_cast<int>(Feld()->selectionStart());
        *ende = static_cast<int>(Feld()->selectionEnd());
    }
    void addSelection(int anfang, int ende) override { setSelection(0, anfang, ende); }
    void removeSelection(int index) override {
        if (index == 0)
            Feld()->deselect();
    }
    void setSelection(int index, int anfang, int ende) override {
        // Only index 0 exists; the field takes a start and a length.
        if (index == 0)
            Feld()->setSelection(anfang, ende - anfang);
    }

    // --- edits, as typing makes them: not in a read-only field, not past
    // what the field's validator allows ---
    void deleteText(int anfang, int ende) override { replaceText(anfang, ende, {}); }
    void insertText(int stelle, const QString& text) override { replaceText(stelle, stelle, text); }
    void replaceText(int anfang, int ende, const QString& text) override {
        // The range is clamped to the field's real text, not to Lesbar, and the change is built on
        // a copy. E.g. "abc" with replaceText(1, 9, "X") clamps ende to 3 and sets "aX".
        const QString alt = Feld()->text();
        anfang = std::clamp(anfang, 0, static_cast<int>(alt.size()));
        ende = std::clamp(ende, anfang, static_cast<int>(alt.size()));
        Setzen(QString(alt).replace(anfang, ende - anfang, text));
    }

private:
    QLineEdit* Feld() const { return static_cast<QLineEdit*>(widget()); }
    // what the field shows: a hidden text as stars, or nothing
    QString Lesbar() const {
        switch (Feld()->echoMode()) {
        case QLineEdit::Normal:
            return Feld()->text();
        case QLineEdit::NoEcho:
            return {};
        default:
            // One star per code unit of the text, so offsets match the field's own.
            return QString(Feld()->text().size(), QLatin1Char('*'));
        }
    }
    // -2: where the cursor stands
    int Stelle(int stelle) const { return stelle == -2 ? cursorPosition() : stelle; }
    void Setzen(QString text) {
        if (Feld()->isReadOnly())
            return;
        int stelle = 0;
        // Only an Invalid verdict is refused, so an Intermediate text is set; a read-only field or
        // a refused text leaves the field unchanged.
        if (const QValidator* pruefer = Feld()->validator();
            pruefer && pruefer->validate(text, stelle) == QValidator::Invalid)
            return;
        Feld()->setText(text);
    }
};

// The character's box as the field's font sets it, from the left of the
// text (or centred or right, as the field aligns it), in screen coordinates.
QRect TFeldzugang::characterRect(int stelle) const {
    const QString t = Lesbar();
    // An offset outside the text gives an empty rectangle, which offsetAtPoint never matches.
    if (stelle < 0 || stelle >= t.size())
        return {};
    const QFontMetrics masse(Feld()->font());
    const QMargins raender = Feld()->textMargins();
    // The contents less the text margins, narrowed by 2 pixels on each side.
    const QRect innen = Feld()->contentsRect().marginsRemoved(raender).adjusted(2, 0, -2, 0);
    int links = innen.left();
    const int breite = masse.horizontalAdvance(t);
    // Centred: half the free width lies before the text; right-aligned: the text ends at the inner
    // right edge. The width of the text before stelle then gives the box's left edge, e.g. inner
    // left 10 and "ab" 14 pixels wide puts character 2 at 24.
    if (Feld()->alignment() & Qt::AlignHCenter)
        links += (innen.width() - breite) / 2;
    else if (Feld()->alignment() & Qt::AlignRight)
        links = innen.right() + 1 - breite;
    links += masse.horizontalAdvance(t.left(stelle));
    // Vertically centred in the inner area, one line high and as wide as this character alone.
    const QRect kasten(links, innen.top() + (innen.height() - masse.height()) / 2,
                       masse.horizontalAdvance(t.at(stelle)), masse.height());
    return {Feld()->mapToGlobal(kasten.topLeft()), kasten.size()};
}

int TFeldzugang::offsetAtPoint(const QPoint& punkt) const {
    // Tests each character's box in turn, so the cost grows with the text's length; -1 when the
    // point lies in none, e.g. beside the text.
    const int zahl = characterCount();
    for (int i = 0; i < zahl; ++i)
        if (characterRect(i).contains(punkt))
            return i;
    return -1;
}

} // namespace

QAccessibleInterface* NeuerFeldzugang(QLineEdit* feld) {
    return new TFeldzugang(feld);
}
