#include "RtfLeser.h"

#include "Windows1252.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace rtf {
namespace {

// Numbers are cut to nine digits: no overflow, and nothing a document means
// needs more.
constexpr long long MaxParameter = 999'999'999;
// A control word has at most 32 letters; a longer one is unknown.
constexpr std::size_t MaxWortLaenge = 32;
constexpr int MaxTabstopps = 32;
constexpr qsizetype MaxSchriftname = 128;
// Twips (1/1440 inch) to pixels at 96 pixels per inch.
constexpr double TwipsJePixel = 15.0;
// Distances beyond these are cut (twips, about 2000 pixels).
constexpr int MaxTwips = 30'000;
// Half points of "\fs": 1 to 1638 points, the range rich-edit controls take.
constexpr int MinHalbpunkte = 2;
constexpr int MaxHalbpunkte = 3276;
constexpr int StandardHalbpunkte = 24;
constexpr int StandardTabAbstand = 720; // twips, half an inch
constexpr char16_t Ersatzzeichen = 0xFFFD;

constexpr bool IstBuchstabe(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}
constexpr int Hexwert(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Character properties; a run of text with equal properties is inserted in one go.
struct Zeichenformat {
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    bool durchgestrichen = false;
    bool verborgen = false;
    int hoehe = 0; // -1 subscript, 0 normal, 1 superscript
    int halbpunkte = StandardHalbpunkte;
    int schrift = -1; // font number; -1 = the document's default font
    int farbe = -1;   // colour table index; -1 = the view's own colour
    int hintergrund = -1;
    friend bool operator==(const Zeichenformat&, const Zeichenformat&) = default;
};

// Paragraph properties, in twips.
struct Absatzformat {
    Qt::Alignment ausrichtung = Qt::AlignLeft;
    int links = 0;
    int rechts = 0;
    int ersteZeile = 0;
    int davor = 0;
    int danach = 0;
    int tabAnzahl = 0;
    std::array<int, MaxTabstopps> tabs{};
    friend bool operator==(const Absatzformat&, const Absatzformat&) = default;
};

enum class Ziel : unsigned char { Text, Schrifttabelle, Farbtabelle };

// What a group carries; "{" copies it, "}" restores the outer one.
struct Zustand {
    Ziel ziel = Ziel::Text;
    int ucAnzahl = 1; // fallback characters after \uN
    Zeichenformat zeichen;
    Absatzformat absatz;
};

enum class Wort : unsigned char {
    Unbekannt,
    Ueberspringen, // an ignorable destination: the whole group is passed over
    Schrifttabelle,
    Farbtabelle,
    Rot,
    Gruen,
    Blau,
    StandardSchrift,
    StandardTab,
    Uc,
    U,
    Bin,
    Plain,
    Fett,
    Kursiv,
    Unterstrichen,
    KeinUnterstrich,
    Durchgestrichen,
    Verborgen,
    Hoch,
    Tief,
    Normalhoehe,
    Groesse,
    Schrift,
    Farbe,
    Hintergrund,
    Pard,
    Links,
    Mitte,
    Rechts,
    Block,
    EinzugLinks,
    EinzugRechts,
    EinzugErste,
    AbstandDavor,
    AbstandDanach,
    Tabstopp,
    Absatz,
    Zeile,
    Tab,
    Zeichen, // a word that stands for one character
};

struct Eintrag {
    Wort wort;
    char16_t zeichen = 0;
};

const std::unordered_map<std::string_view, Eintrag>& Woerter() {
    static const std::unordered_map<std::string_view, Eintrag> tabelle = [] {
        std::unordered_map<std::string_view, Eintrag> t = {
            {"fonttbl", {Wort::Schrifttabelle}},
            {"colortbl", {Wort::Farbtabelle}},
            {"red", {Wort::Rot}},
            {"green", {Wort::Gruen}},
            {"blue", {Wort::Blau}},
            {"deff", {Wort::StandardSchrift}},
            {"deftab", {Wort::StandardTab}},
            {"uc", {Wort::Uc}},
            {"u", {Wort::U}},
            {"bin", {Wort::Bin}},
            {"plain", {Wort::Plain}},
            {"b", {Wort::Fett}},
            {"i", {Wort::Kursiv}},
            {"ulnone", {Wort::KeinUnterstrich}},
            {"strike", {Wort::Durchgestrichen}},
            {"striked", {Wort::Durchgestrichen}},
            {"v", {Wort::Verborgen}},
            {"super", {Wort::Hoch}},
            {"sub", {Wort::Tief}},
            {"nosupersub", {Wort::Normalhoehe}},
            {"fs", {Wort::Groesse}},
            {"f", {Wort::Schrift}},
            {"cf", {Wort::Farbe}},
            {"cb", {Wort::Hintergrund}},
            {"highlight", {Wort::Hintergrund}},
            {"pard", {Wort::Pard}},
            {"ql", {Wort::Links}},
            {"qc", {Wort::Mitte}},
            {"qr", {Wort::Rechts}},
            {"qj", {Wort::Block}},
            {"li", {Wort::EinzugLinks}},
            {"ri", {Wort::EinzugRechts}},
            {"fi", {Wort::EinzugErste}},
            {"sb", {Wort::AbstandDavor}},
            {"sa", {Wort::AbstandDanach}},
            {"tx", {Wort::Tabstopp}},
            {"par", {Wort::Absatz}},
            {"sect", {Wort::Absatz}},
            {"page", {Wort::Absatz}},
            {"row", {Wort::Absatz}},
            {"line", {Wort::Zeile}},
            {"tab", {Wort::Tab}},
            {"cell", {Wort::Tab}},
            {"emdash", {Wort::Zeichen, 0x2014}},
            {"endash", {Wort::Zeichen, 0x2013}},
            {"emspace", {Wort::Zeichen, 0x2003}},
            {"enspace", {Wort::Zeichen, 0x2002}},
            {"qmspace", {Wort::Zeichen, 0x2005}},
            {"bullet", {Wort::Zeichen, 0x2022}},
            {"lquote", {Wort::Zeichen, 0x2018}},
            {"rquote", {Wort::Zeichen, 0x2019}},
            {"ldblquote", {Wort::Zeichen, 0x201C}},
            {"rdblquote", {Wort::Zeichen, 0x201D}},
        };
        for (std::string_view u : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhair",
                                   "ulhwave", "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd",
                                   "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t.emplace(u, Eintrag{Wort::Unterstrichen});
        // Destinations whose text a reader of help texts does not show.
        for (std::string_view d : {"stylesheet",
                                   "info",
                                   "pict",
                                   "header",
                                   "headerl",
                                   "headerr",
                                   "headerf",
                                   "footer",
                                   "footerl",
                                   "footerr",
                                   "footerf",
                                   "footnote",
                                   "object",
                                   "fldinst",
                                   "xe",
                                   "tc",
                                   "txe",
                                   "bkmkstart",
                                   "bkmkend",
                                   "listtable",
                                   "listoverridetable",
                                   "revtbl",
                                   "rsidtbl",
                                   "generator",
                                   "themedata",
                                   "colorschememapping",
                                   "latentstyles",
                                   "datastore",
                                   "filetbl",
                                   "pgdsctbl",
                                   "shppict",
                                   "nonshppict",
                                   "shpinst",
                                   "template",
                                   "private",
                                   "comment",
                                   "author",
                                   "operator",
                                   "title",
                                   "subject",
                                   "keywords",
                                   "doccomm",
                                   "buptim",
                                   "creatim",
                                   "printim",
                                   "revtim",
                                   "fchars",
                                   "lchars",
                                   "annotation",
                                   "atnid",
                                   "atnauthor",
                                   "userprops",
                                   "xmlnstbl",
                                   "panose",
                                   "falt",
                                   "fname",
                                   "pn",
                                   "pntxta",
                                   "pntxtb",
                                   "mmathPr",
                                   "wgrffmtfilter"})
            t.emplace(d, Eintrag{Wort::Ueberspringen});
        return t;
    }();
    return tabelle;
}

constexpr int Begrenzt(int wert, int min, int max) {
    return std::clamp(wert, min, max);
}

double Pixel(int twips) {
    return Begrenzt(twips, -MaxTwips, MaxTwips) / TwipsJePixel;
}

// Characters the document must not get as text: controls, and the code points
// QTextDocument uses for its own structure.
std::optional<char16_t> Zulaessig(char16_t z) {
    if (z == u'\t' || z == 0x2028)
        return z;
    if (z < 0x20 || (z >= 0x7F && z <= 0x9F))
        return std::nullopt;
    if (z == 0x2029)
        return char16_t{0x2028};
    if (z == 0xFDD0 || z == 0xFDD1 || z == 0xFFFC || z == 0xFFFE || z == 0xFFFF)
        return Ersatzzeichen;
    return z;
}

constexpr char16_t Umbruchstelle = 0x200B; // zero width space

// The effort of laying out what a document takes so far (see MaxAufwand).
// Once the budget is spent, every further call answers false.
class Aufwand {
public:
    // One character of text; false when it no longer fits.
    bool Zeichen(char32_t z) {
        long kosten = 1;
        if (z == u'\t' || z == 0x2028) {
            kosten = AufwandJeAbschnitt;
            ohneUmbruch_ = 0;
        } else if (z == u' ' || z == Umbruchstelle) {
            ohneUmbruch_ = 0;
        } else if (++ohneUmbruch_ > LangesWort) {
            kosten = AufwandImLangenWort;
        }
        if (NeuerAbschnitt(z))
            kosten += AufwandJeAbschnitt;
        return Verbrauchen(kosten);
    }

    // After a character: true when a break opportunity must follow it now.
    bool UmbruchFaellig() {
        if (ohneUmbruch_ < MaxOhneUmbruch)
            return false;
        ohneUmbruch_ = 0;
        return true;
    }

    // A run of text in a format of its own; false when it no longer fits.
    bool Lauf() { return Verbrauchen(AufwandJeAbschnitt); }

    // A font (family, size and style) the document did not use before;
    // false when it no longer fits.
    bool Schrift() { return Verbrauchen(AufwandJeSchrift); }

    // A new paragraph; false when it no longer fits.
    bool Absatz() {
        ohneUmbruch_ = 0;
        klasse_ = Keine;
        rechtsNachLinks_ = false;
        return Verbrauchen(AufwandJeAbschnitt);
    }

private:
    // The layout looks for a word's end anew for every line the word fills:
    // the characters of a word longer than a line cost it several times more.
    static constexpr int LangesWort = 32;
    static constexpr long AufwandImLangenWort = 6;
    static constexpr int Keine = -1;
    static constexpr int Ziffern = -2;

    // Whether the layout starts a piece of its own at this character: at a
    // change of script, at digits amid right-to-left text, and at each mark
    // that embeds or isolates a direction.
    bool NeuerAbschnitt(char32_t z) {
        const QChar::Direction richtung = QChar::direction(z);
        switch (richtung) {
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return true;
        case QChar::DirR:
        case QChar::DirAL:
            rechtsNachLinks_ = true;
            break;
        default:
            break;
        }
        int klasse = Keine;
        const QChar::Script schrift = QChar::script(z);
        if (schrift != QChar::Script_Common && schrift != QChar::Script_Inherited)
            klasse = static_cast<int>(schrift);
        else if (rechtsNachLinks_ && (richtung == QChar::DirEN || richtung == QChar::DirAN))
            klasse = Ziffern;
        if (klasse == Keine || klasse == klasse_)
            return false;
        const bool wechsel = klasse_ != Keine;
        klasse_ = klasse;
        return wechsel;
    }

    bool Verbrauchen(long kosten) {
        if (verbraucht_ + kosten > MaxAufwand) {
            verbraucht_ = MaxAufwand + 1;
            return false;
        }
        verbraucht_ += kosten;
        return true;
    }

    long verbraucht_ = 0;
    int ohneUmbruch_ = 0;
    int klasse_ = Keine;
    bool rechtsNachLinks_ = false;
};

// The document's tab distance, in twips; unchanged when it is that already,
// as each change lays the whole document out again.
void SetzenTabAbstand(QTextDocument& dokument, int twips) {
    QTextOption option = dokument.defaultTextOption();
    if (option.tabStopDistance() == Pixel(twips))
        return;
    option.setTabStopDistance(Pixel(twips));
    dokument.setDefaultTextOption(option);
}

class Leser {
public:
    Leser(std::string_view text, QTextDocument& dokument)
        : text_(text), dokument_(dokument), cursor_(&dokument) {}

    // The view lays the document out at the end of the edit block, and anew
    // at each change of the tab distance: that is set while the document is
    // empty, and only set again after the text when "\deftab" came late.
    void Lesen() {
        SetzenTabAbstand(dokument_, tabAbstand_);
        cursor_.beginEditBlock();
        while (pos_ < text_.size() && !fertig_) {
            const char c = text_[pos_++];
            if (c == '{')
                Oeffnen();
            else if (c == '}')
                Schliessen();
            else if (c == '\\')
                Steuerung();
            else
                Rohzeichen(c);
        }
        Abschliessen();
        cursor_.endEditBlock();
        SetzenTabAbstand(dokument_, tabAbstand_);
    }

private:
    Zustand& Aktuell() { return stapel_.back(); }

    void Oeffnen() {
        fallback_ = 0;
        if (ueberspringen_ > 0) {
            ++ueberspringen_;
            return;
        }
        if (stapel_.size() >= static_cast<std::size_t>(MaxTiefe)) {
            ueberspringen_ = 1;
            return;
        }
        stapel_.push_back(stapel_.empty() ? Zustand{} : stapel_.back());
    }

    void Schliessen() {
        fallback_ = 0;
        if (ueberspringen_ > 0) {
            --ueberspringen_;
            return;
        }
        if (stapel_.empty() || stapel_.size() == 1) {
            fertig_ = true; // the outermost group has ended, and with it the document
            return;
        }
        if (Aktuell().ziel == Ziel::Schrifttabelle)
            SpeichernSchrift();
        stapel_.pop_back();
    }

    // Passes over the rest of the current group (never the outermost one).
    void UeberspringenGruppe() {
        if (stapel_.size() <= 1)
            return;
        if (Aktuell().ziel == Ziel::Schrifttabelle)
            SpeichernSchrift();
        stapel_.pop_back();
        ueberspringen_ = 1;
        fallback_ = 0;
    }

    void Steuerung() {
        if (pos_ >= text_.size())
            return;
        const char d = text_[pos_];
        if (!IstBuchstabe(d)) {
            ++pos_;
            Symbol(d);
            return;
        }
        const std::size_t anfang = pos_;
        while (pos_ < text_.size() && IstBuchstabe(text_[pos_]))
            ++pos_;
        const std::string_view wort = text_.substr(anfang, pos_ - anfang);
        bool negativ = false;
        if (pos_ + 1 < text_.size() && text_[pos_] == '-' && IstZiffer(text_[pos_ + 1])) {
            negativ = true;
            ++pos_;
        }
        bool hatParameter = false;
        long long wert = 0;
        while (pos_ < text_.size() && IstZiffer(text_[pos_])) {
            hatParameter = true;
            wert = std::min(wert * 10 + (text_[pos_] - '0'), MaxParameter);
            ++pos_;
        }
        if (pos_ < text_.size() && text_[pos_] == ' ')
            ++pos_;
        const int parameter = static_cast<int>(negativ ? -wert : wert);
        Steuerwort(wort.size() <= MaxWortLaenge ? wort : std::string_view{}, hatParameter,
                   parameter);
    }

    void Steuerwort(std::string_view name, bool hatParameter, int p) {
        const auto& tabelle = Woerter();
        const auto gefunden = tabelle.find(name);
        const Eintrag eintrag =
            gefunden == tabelle.end() ? Eintrag{Wort::Unbekannt} : gefunden->second;
        if (eintrag.wort == Wort::Bin) {
            // Binary data: its bytes are no RTF, whatever they look like.
            const std::size_t rest = text_.size() - pos_;
            pos_ += std::min(static_cast<std::size_t>(std::max(p, 0)), rest);
            return;
        }
        if (ueberspringen_ > 0)
            return;
        if (fallback_ > 0) {
            --fallback_;
            return;
        }
        // each group of words has its own function; a word belongs to one
        Zeichenwort(eintrag.wort, hatParameter, p) || Absatzwort(eintrag.wort, p) ||
            Tabellenwort(eintrag.wort, p) || Textwort(eintrag, hatParameter, p);
    }

    // The character format. False for a word of another group.
    bool Zeichenwort(Wort wort, bool hatParameter, int p) {
        Zeichenformat& zf = Aktuell().zeichen;
        const bool ein = !hatParameter || p != 0;
        switch (wort) {
        case Wort::Plain:
            zf = Zeichenformat{};
            return true;
        case Wort::Fett:
            zf.fett = ein;
            return true;
        case Wort::Kursiv:
            zf.kursiv = ein;
            return true;
        case Wort::Unterstrichen:
            zf.unterstrichen = ein;
            return true;
        case Wort::KeinUnterstrich:
            zf.unterstrichen = false;
            return true;
        case Wort::Durchgestrichen:
            zf.durchgestrichen = ein;
            return true;
        case Wort::Verborgen:
            zf.verborgen = ein;
            return true;
        case Wort::Hoch:
        case Wort::Tief:
        case Wort::Normalhoehe:
            zf.hoehe = wort == Wort::Hoch ? 1 : (wort == Wort::Tief ? -1 : 0);
            return true;
        case Wort::Groesse:
            zf.halbpunkte =
                hatParameter ? Begrenzt(p, MinHalbpunkte, MaxHalbpunkte) : StandardHalbpunkte;
            return true;
        case Wort::Farbe:
            zf.farbe = p;
            return true;
        case Wort::Hintergrund:
            zf.hintergrund = p;
            return true;
        default:
            return false;
        }
    }

    // The paragraph format. False for a word of another group.
    bool Absatzwort(Wort wort, int p) {
        Absatzformat& af = Aktuell().absatz;
        switch (wort) {
        case Wort::Pard:
            af = Absatzformat{};
            return true;
        case Wort::Links:
            af.ausrichtung = Qt::AlignLeft;
            return true;
        case Wort::Mitte:
            af.ausrichtung = Qt::AlignHCenter;
            return true;
        case Wort::Rechts:
            af.ausrichtung = Qt::AlignRight;
            return true;
        case Wort::Block:
            af.ausrichtung = Qt::AlignJustify;
            return true;
        case Wort::EinzugLinks:
            af.links = p;
            return true;
        case Wort::EinzugRechts:
            af.rechts = p;
            return true;
        case Wort::EinzugErste:
            af.ersteZeile = p;
            return true;
        case Wort::AbstandDavor:
            af.davor = p;
            return true;
        case Wort::AbstandDanach:
            af.danach = p;
            return true;
        case Wort::Tabstopp:
            if (af.tabAnzahl < MaxTabstopps)
                af.tabs[static_cast<std::size_t>(af.tabAnzahl++)] = p;
            return true;
        default:
            return false;
        }
    }

    // The font and colour tables and the document's defaults. False for a
    // word of another group.
    bool Tabellenwort(Wort wort, int p) {
        Zustand& z = Aktuell();
        switch (wort) {
        case Wort::Schrifttabelle:
            if (stapel_.size() > 1)
                z.ziel = Ziel::Schrifttabelle;
            return true;
        case Wort::Farbtabelle:
            if (stapel_.size() > 1) {
                z.ziel = Ziel::Farbtabelle;
                farben_.clear();
                rot_ = gruen_ = blau_ = -1;
            }
            return true;
        case Wort::Rot:
            rot_ = Begrenzt(p, 0, 255);
            return true;
        case Wort::Gruen:
            gruen_ = Begrenzt(p, 0, 255);
            return true;
        case Wort::Blau:
            blau_ = Begrenzt(p, 0, 255);
            return true;
        case Wort::StandardSchrift:
            standardSchrift_ = p;
            return true;
        case Wort::StandardTab:
            if (p > 0)
                tabAbstand_ = p;
            if (dokument_.isEmpty())
                SetzenTabAbstand(dokument_, tabAbstand_);
            return true;
        case Wort::Schrift:
            if (z.ziel == Ziel::Schrifttabelle) {
                SpeichernSchrift();
                schriftNummer_ = p;
            } else {
                z.zeichen.schrift = p;
            }
            return true;
        default:
            return false;
        }
    }

    // Text, breaks, characters, Unicode and skipped groups; unknown words
    // are passed over.
    bool Textwort(const Eintrag& eintrag, bool hatParameter, int p) {
        Zustand& z = Aktuell();
        switch (eintrag.wort) {
        case Wort::Ueberspringen:
            UeberspringenGruppe();
            break;
        case Wort::Uc:
            z.ucAnzahl = hatParameter ? Begrenzt(p, 0, 255) : 1;
            break;
        case Wort::U:
            if (hatParameter) {
                const int code = p < 0 ? p + 65536 : p;
                Unicode(code >= 0 && code <= 0xFFFF ? static_cast<char16_t>(code) : Ersatzzeichen);
                fallback_ = z.ucAnzahl;
            }
            break;
        case Wort::Absatz:
            if (z.ziel == Ziel::Text)
                EndenAbsatz();
            break;
        case Wort::Zeile:
            Zeichen(0x2028);
            break;
        case Wort::Tab:
            Zeichen(u'\t');
            break;
        case Wort::Zeichen:
            Zeichen(eintrag.zeichen);
            break;
        default:
            break;
        }
        return true;
    }

    // A backslash and one character that is not a letter.
    void Symbol(char d) {
        if (ueberspringen_ > 0)
            return;
        if (d == '\'') {
            int byte = 0;
            int ziffern = 0;
            while (ziffern < 2 && pos_ < text_.size() && Hexwert(text_[pos_]) >= 0) {
                byte = byte * 16 + Hexwert(text_[pos_]);
                ++pos_;
                ++ziffern;
            }
            if (ziffern == 0)
                return;
            if (fallback_ > 0) {
                --fallback_;
                return;
            }
            Zeichen(
                static_cast<char16_t>(windows1252::NachUnicode(static_cast<unsigned char>(byte))));
            return;
        }
        if (d == '*') {
            UeberspringenGruppe();
            return;
        }
        if (fallback_ > 0) {
            --fallback_;
            return;
        }
        switch (d) {
        case '\\':
        case '{':
        case '}':
            Zeichen(static_cast<char16_t>(d));
            break;
        case '~':
            Zeichen(0x00A0);
            break;
        case '_':
            Zeichen(0x2011);
            break;
        case '-':
            Zeichen(0x00AD);
            break;
        case '\t':
            Zeichen(u'\t');
            break;
        case '\n':
        case '\r':
            if (Aktuell().ziel == Ziel::Text)
                EndenAbsatz();
            break;
        default:
            break;
        }
    }

    // A byte of text outside any control word.
    void Rohzeichen(char c) {
        if (ueberspringen_ > 0 || c == '\r' || c == '\n')
            return;
        if (fallback_ > 0) {
            --fallback_;
            return;
        }
        Zeichen(static_cast<char16_t>(windows1252::NachUnicode(static_cast<unsigned char>(c))));
    }

    void Unicode(char16_t z) {
        if (z >= 0xD800 && z <= 0xDBFF) {
            if (hoheHaelfte_) {
                hoheHaelfte_.reset();
                Zeichen(Ersatzzeichen);
            }
            hoheHaelfte_ = z;
            return;
        }
        if (z >= 0xDC00 && z <= 0xDFFF) {
            if (!hoheHaelfte_) {
                Zeichen(Ersatzzeichen);
                return;
            }
            const char16_t hoch = *hoheHaelfte_;
            hoheHaelfte_.reset();
            if (Aktuell().ziel == Ziel::Text)
                Anhaengen({hoch, z});
            else
                Zeichen(Ersatzzeichen);
            return;
        }
        Zeichen(z);
    }

    // One character of the current destination.
    void Zeichen(char16_t z) {
        if (hoheHaelfte_) {
            hoheHaelfte_.reset();
            Zeichen(Ersatzzeichen);
        }
        Zustand& zustand = Aktuell();
        switch (zustand.ziel) {
        case Ziel::Text:
            if (const auto zulaessig = Zulaessig(z))
                Anhaengen({*zulaessig});
            break;
        case Ziel::Schrifttabelle:
            if (z == u';')
                SpeichernSchrift();
            else if (schriftName_.size() < MaxSchriftname && Zulaessig(z))
                schriftName_.append(QChar(z));
            break;
        case Ziel::Farbtabelle:
            if (z == u';') {
                // Entries beyond the table's bound are ignored.
                if (farben_.size() >= static_cast<std::size_t>(MaxFarben)) {
                    rot_ = gruen_ = blau_ = -1;
                    break;
                }
                if (rot_ < 0 && gruen_ < 0 && blau_ < 0)
                    farben_.emplace_back(std::nullopt); // "auto": the view's own colour
                else
                    farben_.emplace_back(
                        QColor(std::max(rot_, 0), std::max(gruen_, 0), std::max(blau_, 0)));
                rot_ = gruen_ = blau_ = -1;
            }
            break;
        }
    }

    // One character, or the two halves of a surrogate pair. Once the
    // budget of the layout is spent, the document ends.
    void Anhaengen(std::initializer_list<char16_t> zeichen) {
        const Zustand& z = stapel_.back();
        if (z.zeichen.verborgen || fertig_)
            return;
        BeginnenAbsatz();
        const bool neuerLauf = puffer_.isEmpty() || !(z.zeichen == pufferFormat_);
        const char32_t code = zeichen.size() == 2
                                  ? QChar::surrogateToUcs4(*zeichen.begin(), *(zeichen.begin() + 1))
                                  : *zeichen.begin();
        if (fertig_ || (neuerLauf && (!aufwand_.Lauf() || !BezahlenSchrift(z.zeichen))) ||
            !aufwand_.Zeichen(code)) {
            fertig_ = true;
            return;
        }
        if (neuerLauf)
            Ausgeben();
        pufferFormat_ = z.zeichen;
        letzterAbsatz_ = z.absatz;
        for (char16_t z16 : zeichen)
            puffer_.append(QChar(z16));
        if (aufwand_.UmbruchFaellig())
            puffer_.append(QChar(Umbruchstelle));
    }

    void Ausgeben() {
        if (puffer_.isEmpty())
            return;
        cursor_.insertText(puffer_, Format(pufferFormat_));
        puffer_.clear();
    }

    // A paragraph mark: the paragraph gets the properties in force now. The
    // next paragraph begins only when something follows, so that the mark
    // that ends the document leaves no empty line behind.
    void EndenAbsatz() {
        hoheHaelfte_.reset();
        BeginnenAbsatz();
        if (fertig_)
            return;
        Ausgeben();
        const Zustand& z = Aktuell();
        if (!BezahlenSchrift(z.zeichen)) {
            fertig_ = true;
            return;
        }
        // Mostly the paragraph got these formats already when it began.
        if (!blockBekannt_ || !(z.absatz == blockAbsatz_))
            cursor_.setBlockFormat(Blockformat(z.absatz));
        if (!blockBekannt_ || !(z.zeichen == blockZeichen_))
            cursor_.setBlockCharFormat(Format(z.zeichen));
        absatzOffen_ = true;
    }

    void BeginnenAbsatz() {
        if (!absatzOffen_ || fertig_)
            return;
        if (!aufwand_.Absatz() || !BezahlenSchrift(Aktuell().zeichen)) {
            fertig_ = true; // the paragraph that ended stays the last one
            return;
        }
        absatzOffen_ = false;
        Ausgeben();
        const Zustand& z = Aktuell();
        cursor_.insertBlock(Blockformat(z.absatz), Format(z.zeichen));
        blockBekannt_ = true;
        blockAbsatz_ = z.absatz;
        blockZeichen_ = z.zeichen;
    }

    void Abschliessen() {
        if (stapel_.empty())
            return;
        if (hoheHaelfte_) {
            hoheHaelfte_.reset();
            Zeichen(Ersatzzeichen);
        }
        Ausgeben();
        if (!absatzOffen_)
            cursor_.setBlockFormat(Blockformat(letzterAbsatz_));
    }

    // The font a format shows its text in (paragraph marks too) counts once
    // in the budget; false when it no longer fits.
    bool BezahlenSchrift(const Zeichenformat& zf) {
        const int nummer = zf.schrift >= 0 ? zf.schrift : standardSchrift_;
        const bool bekannt = schriften_.contains(nummer);
        const std::uint64_t schluessel =
            (static_cast<std::uint64_t>(bekannt ? static_cast<std::uint32_t>(nummer) : 0) << 32) |
            (static_cast<std::uint64_t>(bekannt) << 31) |
            (static_cast<std::uint64_t>(zf.halbpunkte) << 4) | (zf.fett ? 1U : 0U) |
            (zf.kursiv ? 2U : 0U) | (zf.hoehe != 0 ? 4U : 0U);
        return !schriftenBenutzt_.insert(schluessel).second || aufwand_.Schrift();
    }

    void SpeichernSchrift() {
        const QString name = schriftName_.trimmed();
        if (!name.isEmpty() && schriften_.size() < static_cast<std::size_t>(MaxSchriften))
            schriften_.try_emplace(schriftNummer_, name);
        schriftName_.clear();
    }

    QTextCharFormat Format(const Zeichenformat& zf) const {
        QTextCharFormat f;
        f.setFontWeight(zf.fett ? QFont::Bold : QFont::Normal);
        f.setFontItalic(zf.kursiv);
        f.setFontUnderline(zf.unterstrichen);
        f.setFontStrikeOut(zf.durchgestrichen);
        f.setFontPointSize(zf.halbpunkte / 2.0);
        const auto schrift = schriften_.find(zf.schrift >= 0 ? zf.schrift : standardSchrift_);
        if (schrift != schriften_.end())
            f.setFontFamilies(QStringList{schrift->second});
        if (const auto farbe = Farbe(zf.farbe))
            f.setForeground(QBrush(*farbe));
        if (const auto farbe = Farbe(zf.hintergrund))
            f.setBackground(QBrush(*farbe));
        if (zf.hoehe > 0)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (zf.hoehe < 0)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        return f;
    }

    std::optional<QColor> Farbe(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= farben_.size())
            return std::nullopt;
        return farben_[static_cast<std::size_t>(index)];
    }

    static QTextBlockFormat Blockformat(const Absatzformat& af) {
        QTextBlockFormat f;
        f.setAlignment(af.ausrichtung);
        f.setLeftMargin(Pixel(af.links));
        f.setRightMargin(Pixel(af.rechts));
        f.setTextIndent(Pixel(af.ersteZeile));
        f.setTopMargin(Pixel(af.davor));
        f.setBottomMargin(Pixel(af.danach));
        if (af.tabAnzahl > 0) {
            QList<QTextOption::Tab> tabs;
            for (int i = 0; i < af.tabAnzahl; ++i)
                tabs.append(QTextOption::Tab(Pixel(af.tabs[static_cast<std::size_t>(i)]),
                                             QTextOption::LeftTab));
            f.setTabPositions(tabs);
        }
        return f;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    QTextDocument& dokument_;
    QTextCursor cursor_;
    std::vector<Zustand> stapel_;
    bool fertig_ = false; // the document has ended, or the budget is spent
    Aufwand aufwand_;
    int ueberspringen_ = 0; // open braces of the group being passed over
    int fallback_ = 0;      // fallback characters after \uN still to drop
    std::optional<char16_t> hoheHaelfte_;

    QString puffer_;
    Zeichenformat pufferFormat_;
    Absatzformat letzterAbsatz_;
    bool absatzOffen_ = false;
    // The formats the current paragraph began with, when it was inserted.
    bool blockBekannt_ = false;
    Absatzformat blockAbsatz_;
    Zeichenformat blockZeichen_;

    int standardSchrift_ = -1;
    int tabAbstand_ = StandardTabAbstand;
    std::unordered_map<int, QString> schriften_;
    std::unordered_set<std::uint64_t> schriftenBenutzt_;
    int schriftNummer_ = 0;
    QString schriftName_;
    std::vector<std::optional<QColor>> farben_;
    int rot_ = -1;
    int gruen_ = -1;
    int blau_ = -1;
};

} // namespace

bool IstRtf(std::string_view text) {
    return text.starts_with("{\\rtf");
}

bool LesenRtf(std::string_view text, QTextDocument& dokument) {
    if (!IstRtf(text))
        return false;
    const bool rueckgaengig = dokument.isUndoRedoEnabled();
    dokument.setUndoRedoEnabled(false);
    dokument.clear();
    Leser(text, dokument).Lesen();
    dokument.setUndoRedoEnabled(rueckgaengig);
    return true;
}

void LesenKlartext(std::string_view text, QTextDocument& dokument) {
    QString inhalt;
    inhalt.reserve(static_cast<qsizetype>(std::min<std::size_t>(text.size(), MaxAufwand)));
    Aufwand aufwand;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            if (!aufwand.Absatz())
                break;
            inhalt.append(QChar(u'\n'));
        } else if (c == '\t' || static_cast<unsigned char>(c) >= 0x20) {
            const auto z =
                static_cast<char16_t>(windows1252::NachUnicode(static_cast<unsigned char>(c)));
            if (!aufwand.Zeichen(z))
                break;
            inhalt.append(QChar(z));
            if (aufwand.UmbruchFaellig())
                inhalt.append(QChar(Umbruchstelle));
        }
    }
    // The tab distance first, while the document is empty: laid out once.
    dokument.clear();
    SetzenTabAbstand(dokument, StandardTabAbstand);
    dokument.setPlainText(inhalt);
}

} // namespace rtf
