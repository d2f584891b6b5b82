// The RTF reader: small documents for each thing help texts use, broken and
// hostile input, and the plain-text path.
#include "RtfLeser.h"

#include <QFile>
#include <QFont>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <string>

namespace {

// The text of every paragraph, in order.
QStringList Absaetze(const QTextDocument& dok) {
    // One string per block from begin() until an invalid block. A QTextDocument always has at
    // least one block, so an empty document gives {""}.
    QStringList absaetze;
    for (QTextBlock b = dok.begin(); b.isValid(); b = b.next())
        absaetze << b.text();
    return absaetze;
}

QTextDocument* Gelesen(const std::string& rtf) {
    // The caller owns the returned document; the tests hold it in a QScopedPointer. qFatal ends
    // the whole run when the input is not taken as RTF, so no data row ever sees a half-read
    // document.
    auto* dok = new QTextDocument;
    if (!rtf::LesenRtf(rtf, *dok))
        qFatal("not taken as RTF: %s", rtf.c_str());
    return dok;
}

// The format of the last character of the first place where `wort` stands.
QTextCharFormat FormatVon(const QTextDocument& dok, const QString& wort) {
    // The search starts at position 0 and is case-sensitive. The cursor selects the match, and
    // charFormat() reports the format before its position, which is the last character of the
    // word.
    const QTextCursor fund = dok.find(wort, 0, QTextDocument::FindCaseSensitively);
    if (fund.isNull())
        qFatal("not in the document: %s", qPrintable(wort));
    return fund.charFormat();
}

// Turns one property into a string that data rows can spell out: "ja" or "nein", a number,
// "#rrggbb", or "keine" when the property is not set at all. qFatal catches misspelt names in the
// data.
QString Eigenschaft(const QTextCharFormat& f, const QString& name) {
    if (name == "fett")
        return f.fontWeight() == QFont::Bold ? "ja" : "nein";
    if (name == "kursiv")
        return f.fontItalic() ? "ja" : "nein";
    if (name == "unterstrichen")
        return f.fontUnderline() ? "ja" : "nein";
    if (name == "durchgestrichen")
        return f.fontStrikeOut() ? "ja" : "nein";
    // QString::number prints 20.0 as "20" and 10.5 as "10.5", which is how the rows give sizes.
    if (name == "punkte")
        return QString::number(f.fontPointSize());
    if (name == "schrift")
        return f.fontFamilies().toStringList().value(0, "keine");
    // hasProperty tells a colour never set from one explicitly set to black.
    if (name == "farbe")
        return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name()
                                                           : "keine";
    if (name == "hintergrund")
        return f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color().name()
                                                           : "keine";
    // The enum is compared as an int, so rows give QTextCharFormat::AlignSuperScript and
    // AlignSubScript as numbers.
    if (name == "hoehe")
        return QString::number(static_cast<int>(f.verticalAlignment()));
    qFatal("unknown property %s", qPrintable(name));
}

// Concatenates n copies of s; used below to build deep or long inputs.
std::string Wiederholt(const std::string& s, int n) {
    std::string ergebnis;
    for (int i = 0; i < n; ++i)
        ergebnis += s;
    return ergebnis;
}

} // namespace

// Qt Test runs each slot with the rows that the slot of the same name with "_data" adds; QFETCH
// takes the columns by name.
class TestRtf : public QObject {
    Q_OBJECT
private slots:
    void text_data();
    void text();
    void abgelehnt_data();
    void abgelehnt();
    void zeichenformat_data();
    void zeichenformat();
    void absatzformat();
    void absatzformatInGruppen();
    void tabulatorAbstand();
    void ersetztInhaltUndBehaeltRueckgaengig();
    void klartext_data();
    void klartext();
    void tabellenBegrenzt();
    void umbruchstellen_data();
    void umbruchstellen();
    void aufwandBegrenzt_data();
    void aufwandBegrenzt();
    void liesmich();
};

void TestRtf::text_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("absaetze");

    // No-break space, line separator U+2028 and replacement character U+FFFD, used in the expected
    // paragraphs.
    const QString nbsp(QChar(0x00A0));
    const QString zeile(QChar(0x2028));
    const QString fffd(QChar(0xFFFD));
    // "{\rtf" with no version and no closing brace is already accepted and gives one empty
    // paragraph.
    QTest::newRow("kleinstes") << QByteArray("{\\rtf") << QStringList{""};
    QTest::newRow("einfach") << QByteArray("{\\rtf1\\ansi Hallo Welt}")
                             << QStringList{"Hallo Welt"};
    // The first space ends the control word \b and is consumed; the second space is text, so the
    // paragraph is " zwei".
    QTest::newRow("leerzeichen nach wort gehoert zum wort")
        << QByteArray("{\\rtf1 \\b  zwei}") << QStringList{" zwei"};
    // A \par at the very end closes the last paragraph without adding an empty one after it.
    QTest::newRow("par, letztes par ohne leere zeile")
        << QByteArray("{\\rtf1 eins\\par zwei\\par}") << QStringList{"eins", "zwei"};
    QTest::newRow("leerer absatz")
        << QByteArray("{\\rtf1 a\\par\\par b}") << QStringList{"a", "", "b"};
    // A backslash directly before LF or CRLF acts as \par.
    QTest::newRow("backslash und zeilenende ist par")
        << QByteArray("{\\rtf1 a\\\nb\\\r\nc}") << QStringList{"a", "b", "c"};
    // Raw CR and LF inside text are dropped, so "a", "b", "c" and "d" join into one paragraph.
    QTest::newRow("zeilenenden im text zaehlen nicht")
        << QByteArray("{\\rtf1 a\r\nb\nc\rd}") << QStringList{"abcd"};
    // \line stays inside the paragraph as U+2028; \tab and a raw tab both become a tab character.
    QTest::newRow("line") << QByteArray("{\\rtf1 a\\line b}") << QStringList{"a" + zeile + "b"};
    QTest::newRow("tab") << QByteArray("{\\rtf1 a\\tab b\tc}") << QStringList{"a\tb\tc"};
    QTest::newRow("hex windows-1252") << QByteArray("{\\rtf1 Gr\\'fc\\'dfe \\'80 \\'84x\\'93}")
                                      << QStringList{QString::fromUtf8("Grüße € „x“")};
    QTest::newRow("bytes im text sind windows-1252") << QByteArray("{\\rtf1 F\xfc\x6e"
                                                                   "f}")
                                                     << QStringList{QString::fromUtf8("Fünf")};
    // Hex digits consumed by an incomplete \' escape are dropped, non-hex characters stay text:
    // "\'4x" leaves "x", "\'zb" leaves "zb", and the trailing "\'" leaves nothing.
    QTest::newRow("hex unvollstaendig")
        << QByteArray("{\\rtf1 a\\'4x\\'zb\\'") << QStringList{"axzb"};
    // Control bytes (\'00, \'07, \'7f and a raw 0x01) are dropped; the space is kept.
    QTest::newRow("steuerzeichen fallen weg")
        << QByteArray("{\\rtf1 a\\'00\\'07\\'7f\x01 b}") << QStringList{"a b"};
    QTest::newRow("u mit ersatzzeichen") << QByteArray("{\\rtf1 \\u8364?x}") << QStringList{"€x"};
    QTest::newRow("uc2") << QByteArray("{\\rtf1\\uc2 \\u8364??x}") << QStringList{"€x"};
    QTest::newRow("uc0") << QByteArray("{\\rtf1\\uc0\\u8364 x}") << QStringList{"€x"};
    // A fallback written as \'fc counts as one skipped character, so "!" stays.
    QTest::newRow("ersatz als hex")
        << QByteArray("{\\rtf1 \\u252\\'fc!}") << QStringList{QString::fromUtf8("ü!")};
    QTest::newRow("ersatz endet an klammer")
        << QByteArray("{\\rtf1\\uc3 {\\u228}x}") << QStringList{QString::fromUtf8("äx")};
    QTest::newRow("uc gilt nur in der gruppe")
        << QByteArray("{\\rtf1 {\\uc2 \\u8364??}\\u8364?y}") << QStringList{"€€y"};
    QTest::newRow("u negativ") << QByteArray("{\\rtf1 \\u-4064?}")
                               << QStringList{QString(QChar(0xF020))};
    // -10179 and -8704 become 55357 (U+D83D) and 56832 (U+DE00), a high and low surrogate that
    // together form U+1F600.
    QTest::newRow("ersatzpaar") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}")
                                << QStringList{QString::fromUtf8("😀")};
    // A surrogate without its partner, here split by "a", becomes U+FFFD on each side.
    QTest::newRow("halbes paar") << QByteArray("{\\rtf1 \\u55357?a\\u56832?}")
                                 << QStringList{fffd + "a" + fffd};
    // A number too large for any code point gives U+FFFD, and its fallback "?" is still skipped.
    QTest::newRow("u zu gross") << QByteArray("{\\rtf1 \\u99999999999999999999?b}")
                                << QStringList{fffd + "b"};
    // U+2029 (8233) becomes a line separator inside the paragraph; U+FFFC (65532) and the
    // noncharacter U+FDD0 (64976) each become U+FFFD.
    QTest::newRow("strukturzeichen des dokuments")
        << QByteArray("{\\rtf1 \\u8233?\\u65532?\\u64976?}") << QStringList{zeile + fffd + fffd};
    QTest::newRow("maskierte zeichen")
        << QByteArray("{\\rtf1 \\{ \\} \\\\}") << QStringList{"{ } \\"};
    // \~ gives a no-break space, \- a soft hyphen U+00AD, \_ a non-breaking hyphen U+2011.
    QTest::newRow("symbole") << QByteArray("{\\rtf1 a\\~b\\-c\\_d}")
                             << QStringList{"a" + nbsp + "b" + QChar(0xAD) + "c" + QChar(0x2011) +
                                            "d"};
    QTest::newRow("zeichenwoerter")
        << QByteArray("{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}")
        << QStringList{QString::fromUtf8("—–•‘’“”")};
    QTest::newRow("verschachtelte gruppen")
        << QByteArray("{\\rtf1 a{b{c}d}{}e}") << QStringList{"abcde"};
    // Groups left open at the end of input still give their text.
    QTest::newRow("fehlende schliessende klammern")
        << QByteArray("{\\rtf1 a{b{c") << QStringList{"abc"};
    // The brace closing the outermost group ends reading; "b}c" after it is ignored.
    QTest::newRow("ueberzaehlige klammer beendet")
        << QByteArray("{\\rtf1 a}b}c") << QStringList{"a"};
    // A group starting with \* is skipped whole, nested groups included.
    QTest::newRow("stern-ziel") << QByteArray("{\\rtf1 a{\\*\\geheim x{y}z}b}")
                                << QStringList{"ab"};
    QTest::newRow("stylesheet, info, header, footer")
        << QByteArray("{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}"
                      "{\\header K}{\\headerl K}{\\headerr K}{\\headerf K}{\\footer F}"
                      "{\\footerl F}{\\footerr F}{\\footerf F}Text}")
        << QStringList{"Text"};
    QTest::newRow("bild mit hex") << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e47}b}")
                                  << QStringList{"ab"};
    // \bin4 takes the next four bytes "}{\}" as raw data, so their braces do not count as
    // structure; the following "}" closes the picture group.
    QTest::newRow("bild mit binaerdaten")
        << QByteArray("{\\rtf1 {\\pict\\bin4 }{\\}}a}") << QStringList{"a"};
    // Outside any picture, \bin3 skips the three bytes "x}y" after its delimiting space, so "ab"
    // remains.
    QTest::newRow("binaerdaten im text")
        << QByteArray("{\\rtf1 a\\bin3 x}yb}") << QStringList{"ab"};
    // A byte count beyond the end of input skips all that is left.
    QTest::newRow("bin zu lang") << QByteArray("{\\rtf1 a\\bin999999999999 xyz")
                                 << QStringList{"a"};
    // A negative count skips nothing, so "b" is read as text.
    QTest::newRow("bin negativ") << QByteArray("{\\rtf1 a\\bin-5 b}") << QStringList{"ab"};
    // The field instruction is skipped through \*, and only the result text is shown.
    QTest::newRow("feld: ergebnis ja, befehl nein")
        << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt Link}}}")
        << QStringList{"Link"};
    QTest::newRow("tabellen zeigen keinen text")
        << QByteArray(
               "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red1\\green2\\blue3;}x}")
        << QStringList{"x"};
    // \v hides text until its group closes or \v0 follows.
    QTest::newRow("verborgen") << QByteArray("{\\rtf1 a{\\v b}c\\v d\\v0 e}") << QStringList{"ace"};
    // Unknown control words are dropped together with their numbers and the delimiting space.
    QTest::newRow("unbekannte woerter")
        << QByteArray("{\\rtf1\\foo12 a\\bar-3 b\\zzz c}") << QStringList{"abc"};
    // A control word of 40 letters is dropped whole, and the text after it stays.
    QTest::newRow("ueberlanges wort")
        << QByteArray("{\\rtf1 \\" + QByteArray(40, 'b') + " x}") << QStringList{"x"};
    QTest::newRow("backslash am ende") << QByteArray("{\\rtf1 a\\") << QStringList{"a"};
    // \cell becomes a tab and \row ends the paragraph, so one table row reads "a\tb\t".
    QTest::newRow("tabelle als tabulatoren")
        << QByteArray("{\\rtf1 \\trowd\\cellx100\\cellx200 a\\cell b\\cell\\row c}")
        << QStringList{"a\tb\t", "c"};

    // Together with the document's own group this nests exactly rtf::MaxTiefe levels, and "x" is
    // still read.
    const std::string tief =
        Wiederholt("{", rtf::MaxTiefe - 1) + "x" + Wiederholt("}", rtf::MaxTiefe - 1);
    QTest::newRow("tiefe bis zur grenze")
        << QByteArray::fromStdString("{\\rtf1 " + tief + "y}") << QStringList{"xy"};
    // One level more and the whole too-deep group is passed over, so only "y" remains.
    const std::string zuTief =
        Wiederholt("{", rtf::MaxTiefe) + "x" + Wiederholt("}", rtf::MaxTiefe);
    QTest::newRow("tiefer wird uebergangen")
        << QByteArray::fromStdString("{\\rtf1 " + zuTief + "y}") << QStringList{"y"};
    // A million braces that are never closed: only the text before them survives.
    QTest::newRow("sehr tief und offen")
        << QByteArray::fromStdString("{\\rtf1 a" + Wiederholt("{", 1'000'000) + "x")
        << QStringList{"a"};
    // The input is never closed, and each of the three lone high surrogates becomes its own
    // U+FFFD.
    QTest::newRow("viele halbe paare")
        << QByteArray::fromStdString("{\\rtf1 " + Wiederholt("\\u55357?", 3))
        << QStringList{fffd + fffd + fffd};
}

void TestRtf::text() {
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, absaetze);
    QTextDocument dok;
    QVERIFY(rtf::LesenRtf(rtf.toStdString(), dok));
    QCOMPARE(Absaetze(dok), absaetze);
}

// IstRtf accepts only input that begins exactly with lowercase "{\rtf"; no leading space, BOM or
// other text may come first.
void TestRtf::abgelehnt_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("leer") << QByteArray("");
    QTest::newRow("klartext") << QByteArray("Hallo {\\rtf1 x}");
    QTest::newRow("leerzeichen davor") << QByteArray(" {\\rtf1 x}");
    QTest::newRow("bom davor") << QByteArray("\xEF\xBB\xBF{\\rtf1 x}");
    QTest::newRow("grossbuchstaben") << QByteArray("{\\RTF1 x}");
    QTest::newRow("unvollstaendig") << QByteArray("{\\rt");
    QTest::newRow("html") << QByteArray("<html><b>x</b></html>");
}

void TestRtf::abgelehnt() {
    QFETCH(QByteArray, text);
    QVERIFY(!rtf::IstRtf(text.toStdString()));
    QTextDocument dok;
    // The content is set first so the test can show that a rejected input leaves the document as
    // it was.
    dok.setPlainText("vorher");
    QVERIFY(!rtf::LesenRtf(text.toStdString(), dok));
    QCOMPARE(dok.toPlainText(), QString("vorher"));
}

void TestRtf::zeichenformat_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("wort");
    QTest::addColumn<QString>("eigenschaft");
    QTest::addColumn<QString>("wert");

    // \deff1 makes font 1 the default. Entry 1 holds a \* panose group that must not become part
    // of its name, and entry 2 has no group braces. The colour table starts with an empty entry 0,
    // followed by red (1) and navy (2).
    const QByteArray tabellen =
        "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\froman\\fcharset0 Times New "
        "Roman;}{\\f1\\fswiss{\\*\\panose 020b} Arial;}\\f2 Courier "
        "New;}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}";
    QTest::newRow("fett") << QByteArray("{\\rtf1 a \\b fett\\b0  normal}") << "fett"
                          << "fett"
                          << "ja";
    QTest::newRow("b0") << QByteArray("{\\rtf1 a \\b fett\\b0  normal}") << "normal"
                        << "fett"
                        << "nein";
    QTest::newRow("kursiv") << QByteArray("{\\rtf1 {\\i schief} gerade}") << "schief"
                            << "kursiv"
                            << "ja";
    QTest::newRow("gruppe stellt zurueck") << QByteArray("{\\rtf1 {\\i schief} gerade}") << "gerade"
                                           << "kursiv"
                                           << "nein";
    QTest::newRow("ul") << QByteArray("{\\rtf1 \\ul unter\\ulnone  ohne}") << "unter"
                        << "unterstrichen"
                        << "ja";
    QTest::newRow("ulnone") << QByteArray("{\\rtf1 \\ul unter\\ulnone  ohne}") << "ohne"
                            << "unterstrichen"
                            << "nein";
    QTest::newRow("uldb") << QByteArray("{\\rtf1 \\uldb doppelt\\ul0  ohne}") << "doppelt"
                          << "unterstrichen"
                          << "ja";
    QTest::newRow("ul0") << QByteArray("{\\rtf1 \\uldb doppelt\\ul0  ohne}") << "ohne"
                         << "unterstrichen"
                         << "nein";
    QTest::newRow("strike") << QByteArray("{\\rtf1 \\strike weg}") << "weg"
                            << "durchgestrichen"
                            << "ja";
    // Without any \fs the size is 12 points.
    QTest::newRow("groesse ohne fs") << QByteArray("{\\rtf1 normal}") << "normal"
                                     << "punkte"
                                     << "12";
    // \fs counts half points: 40 gives 20, and 21 in the next row gives 10.5.
    QTest::newRow("fs") << QByteArray("{\\rtf1 \\fs40 gross}") << "gross"
                        << "punkte"
                        << "20";
    QTest::newRow("fs ungerade") << QByteArray("{\\rtf1 \\fs21 x}") << "x"
                                 << "punkte"
                                 << "10.5";
    // An overlarge \fs is clamped, here to 1638 points; zero and negative values give 1.
    QTest::newRow("fs zu gross") << QByteArray("{\\rtf1 \\fs99999999999 x}") << "x"
                                 << "punkte"
                                 << "1638";
    QTest::newRow("fs null") << QByteArray("{\\rtf1 \\fs0 x}") << "x"
                             << "punkte"
                             << "1";
    QTest::newRow("fs negativ") << QByteArray("{\\rtf1 \\fs-30 x}") << "x"
                                << "punkte"
                                << "1";
    QTest::newRow("standardschrift") << tabellen + "std}"
                                     << "std"
                                     << "schrift"
                                     << "Arial";
    QTest::newRow("f0") << tabellen + "\\f0 serif}"
                        << "serif"
                        << "schrift"
                        << "Times New Roman";
    QTest::newRow("eintrag ohne gruppe") << tabellen + "\\f2 fest}"
                                         << "fest"
                                         << "schrift"
                                         << "Courier New";
    // An index missing from the font table sets no family, as when there is no table at all.
    QTest::newRow("unbekannte schrift") << tabellen + "\\f7 x}"
                                        << "x"
                                        << "schrift"
                                        << "keine";
    QTest::newRow("ohne schrifttabelle") << QByteArray("{\\rtf1 x}") << "x"
                                         << "schrift"
                                         << "keine";
    QTest::newRow("cf") << tabellen + "\\cf1 rot}"
                        << "rot"
                        << "farbe"
                        << "#ff0000";
    // \cf0 refers to the empty entry 0 and sets no foreground colour; an index beyond the table in
    // the next row does the same.
    QTest::newRow("cf0 ist auto") << tabellen + "\\cf1 a\\cf0 auto}"
                                  << "auto"
                                  << "farbe"
                                  << "keine";
    QTest::newRow("cf ausserhalb") << tabellen + "\\cf9 x}"
                                   << "x"
                                   << "farbe"
                                   << "keine";
    // \highlight and \cb both set the background colour.
    QTest::newRow("highlight") << tabellen + "\\highlight2 blau}"
                               << "blau"
                               << "hintergrund"
                               << "#000080";
    QTest::newRow("cb") << tabellen + "\\cb1 rot}"
                        << "rot"
                        << "hintergrund"
                        << "#ff0000";
    // Each component is clamped to 0..255 (999 gives ff, -4 gives 00). Here entry 0 has values, so
    // \cf0 yields a real colour, unlike the empty entry 0 above.
    QTest::newRow("farbwerte begrenzt")
        << QByteArray("{\\rtf1{\\colortbl\\red999\\green-4\\blue7;}\\cf0 x}") << "x"
        << "farbe"
        << "#ff0007";
    QTest::newRow("hoch") << QByteArray("{\\rtf1 m{\\super 2}}") << "2"
                          << "hoehe" << QString::number(int(QTextCharFormat::AlignSuperScript));
    QTest::newRow("tief") << QByteArray("{\\rtf1 H{\\sub 2}O}") << "2"
                          << "hoehe" << QString::number(int(QTextCharFormat::AlignSubScript));
    // \plain resets bold, italic and size, so "b" is back at 12 points and not bold.
    QTest::newRow("plain") << QByteArray("{\\rtf1 \\b\\i\\fs40 a\\plain  b}") << "b"
                           << "punkte"
                           << "12";
    QTest::newRow("plain fett") << QByteArray("{\\rtf1 \\b\\i\\fs40 a\\plain  b}") << "b"
                                << "fett"
                                << "nein";
}

void TestRtf::zeichenformat() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, wort);
    QFETCH(QString, eigenschaft);
    QFETCH(QString, wert);
    QScopedPointer<QTextDocument> dok(Gelesen(rtf.toStdString()));
    QCOMPARE(Eigenschaft(FormatVon(*dok, wort), eigenschaft), wert);
}

void TestRtf::absatzformat() {
    // Six paragraphs: mitte, links, rechts, block, eingezogen and "ab". Alignment carries over
    // \par until \pard resets it.
    QScopedPointer<QTextDocument> dok(
        Gelesen("{\\rtf1\\qc mitte\\par\\pard links\\par\\qr rechts\\par\\qj block\\par"
                "\\pard\\li720\\ri300\\fi-360\\sb120\\sa240\\tx1440\\tx2880 eingezogen\\par"
                "\\pard\\qc{\\ql a}b}"));
    QList<QTextBlockFormat> f;
    for (QTextBlock b = dok->begin(); b.isValid(); b = b.next())
        f << b.blockFormat();
    QCOMPARE(f.size(), 6);
    QCOMPARE(f[0].alignment(), Qt::AlignHCenter);
    QCOMPARE(f[1].alignment(), Qt::AlignLeft);
    QCOMPARE(f[2].alignment(), Qt::AlignRight);
    QCOMPARE(f[3].alignment(), Qt::AlignJustify);
    QCOMPARE(f[4].alignment(), Qt::AlignLeft);
    // Twips become pixels at 15 twips each: li720 gives 48, ri300 20, fi-360 -24, sb120 8, sa240
    // 16, and tx2880 gives 192.
    QCOMPARE(f[4].leftMargin(), 48.0);
    QCOMPARE(f[4].rightMargin(), 20.0);
    QCOMPARE(f[4].textIndent(), -24.0);
    QCOMPARE(f[4].topMargin(), 8.0);
    QCOMPARE(f[4].bottomMargin(), 16.0);
    QCOMPARE(f[4].tabPositions().size(), 2);
    QCOMPARE(f[4].tabPositions()[1].position, 192.0);
    // A paragraph without a closing mark keeps what was in force at its text.
    QCOMPARE(f[5].alignment(), Qt::AlignHCenter);
    // \li720 was set after the \pard of paragraph five, so paragraph four keeps a zero margin.
    QCOMPARE(f[3].leftMargin(), 0.0);
}

void TestRtf::absatzformatInGruppen() {
    // Paragraph properties set in a group count for the paragraph mark inside it.
    QScopedPointer<QTextDocument> dok(
        Gelesen("{\\rtf1{\\qc mitte\\par}danach\\par{\\qr\\li99999999999 x}}"));
    QCOMPARE(Absaetze(*dok), QStringList({"mitte", "danach", "x"}));
    QCOMPARE(dok->begin().blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(dok->begin().next().blockFormat().alignment(), Qt::AlignLeft);
    const QTextBlockFormat letzter = dok->lastBlock().blockFormat();
    QCOMPARE(letzter.alignment(), Qt::AlignRight);
    QCOMPARE(letzter.leftMargin(), 2000.0); // cut to 30000 twips
}

void TestRtf::tabulatorAbstand() {
    QTextDocument dok;
    QVERIFY(rtf::LesenRtf("{\\rtf1\\deftab1440 a\\tab b}", dok));
    // \deftab1440 gives 96 pixels. A later read without \deftab sets the 48-pixel (720-twip)
    // default again, not the previous value.
    QCOMPARE(dok.defaultTextOption().tabStopDistance(), 96.0);
    QVERIFY(rtf::LesenRtf("{\\rtf1 a}", dok));
    QCOMPARE(dok.defaultTextOption().tabStopDistance(), 48.0);
}

void TestRtf::ersetztInhaltUndBehaeltRueckgaengig() {
    QTextDocument dok;
    // A non-default wrap mode is set before reading, to show that LesenRtf keeps the document's
    // text option.
    QTextOption option = dok.defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    dok.setDefaultTextOption(option);
    dok.setPlainText("alt\nalt");
    QVERIFY(dok.isUndoRedoEnabled());
    QVERIFY(rtf::LesenRtf("{\\rtf1 neu}", dok));
    QCOMPARE(Absaetze(dok), QStringList{"neu"});
    QVERIFY(dok.isUndoRedoEnabled());
    // The replacement leaves no undo step, though undo stays enabled.
    QVERIFY(!dok.isUndoAvailable());
    QCOMPARE(dok.defaultTextOption().wrapMode(), QTextOption::NoWrap);
}

void TestRtf::klartext_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("absaetze");
    QTest::newRow("leer") << QByteArray("") << QStringList{""};
    // CRLF, LF and CR each end a paragraph, and a final line end adds an empty last paragraph.
    QTest::newRow("zeilenenden") << QByteArray("a\r\nb\nc\rd\r\n")
                                 << QStringList{"a", "b", "c", "d", ""};
    QTest::newRow("windows-1252") << QByteArray("Gr\xfc\xdf"
                                                "e \x80 \x84x\x93")
                                  << QStringList{QString::fromUtf8("Grüße € „x“")};
    // The length 6 is given so the NUL byte stays in the array; NUL and BEL are dropped, the tab
    // is kept.
    QTest::newRow("tab bleibt, steuerzeichen nicht") << QByteArray("a\tb\x00\x07"
                                                                   "c",
                                                                   6)
                                                     << QStringList{"a\tbc"};
    QTest::newRow("rtf-zeichen sind text") << QByteArray("{\\b x}") << QStringList{"{\\b x}"};
}

void TestRtf::klartext() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, absaetze);
    QTextDocument dok;
    dok.setDefaultFont(QFont("Arial", 9));
    // Bold 30-point RTF is read first, so the test shows that reading plain text afterwards drops
    // all of it.
    QVERIFY(rtf::LesenRtf("{\\rtf1\\b\\fs60 vorher}", dok));
    rtf::LesenKlartext(text.toStdString(), dok);
    QCOMPARE(Absaetze(dok), absaetze);
    // Shown in the document's own font, none of the earlier formatting left.
    const QTextCharFormat f = dok.begin().charFormat();
    // With no size or weight of its own, the text shows in the document's default font.
    QVERIFY(!f.hasProperty(QTextFormat::FontPointSize));
    QVERIFY(!f.hasProperty(QTextFormat::FontWeight));
    QCOMPARE(dok.defaultTextOption().tabStopDistance(), 48.0);
}

// Colour and font table entries beyond their bound are ignored; those before
// it count.
void TestRtf::tabellenBegrenzt() {
    // Font entries 0..MaxSchriften and colour entries 0..MaxFarben give one entry past each bound.
    // The red component is i % 256 to stay valid, and index MaxFarben - 1 serves as both the font
    // and the colour inside.
    std::string rtf = "{\\rtf1{\\fonttbl";
    for (int i = 0; i <= rtf::MaxSchriften; ++i)
        rtf += "{\\f" + std::to_string(i) + " S" + std::to_string(i) + ";}";
    rtf += "}{\\colortbl";
    for (int i = 0; i <= rtf::MaxFarben; ++i)
        rtf += "\\red" + std::to_string(i % 256) + "\\green0\\blue0;";
    rtf += "}";
    const std::string letzte = std::to_string(rtf::MaxFarben - 1);
    const std::string zuviel = std::to_string(rtf::MaxFarben);
    rtf +=
        "{\\f" + letzte + "\\cf" + letzte + " drin}{\\f" + zuviel + "\\cf" + zuviel + " draussen}}";
    QScopedPointer<QTextDocument> dok(Gelesen(rtf));
    const QTextCharFormat drin = FormatVon(*dok, "drin");
    QCOMPARE(Eigenschaft(drin, "schrift"), "S" + QString::fromStdString(letzte));
    QCOMPARE(Eigenschaft(drin, "farbe"), QColor((rtf::MaxFarben - 1) % 256, 0, 0).name());
    const QTextCharFormat draussen = FormatVon(*dok, "draussen");
    QCOMPARE(Eigenschaft(draussen, "schrift"), QString("keine"));
    QCOMPARE(Eigenschaft(draussen, "farbe"), QString("keine"));
}

// Long runs without a space get an invisible break opportunity, in RTF and
// in plain text alike; spaces, tabs and line breaks start the count anew.
void TestRtf::umbruchstellen_data() {
    // Each case is built once as RTF and once as plain text; n is rtf::MaxOhneUmbruch, and U+200B
    // marks each inserted break opportunity.
    QTest::addColumn<bool>("istRtf");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("absaetze");
    const int n = rtf::MaxOhneUmbruch;
    const QString zw(QChar(0x200B));
    const QByteArray x(n, 'x');
    const QString xs(n, 'x');
    for (bool istRtf : {true, false}) {
        const QByteArray vor = istRtf ? "{\\rtf1 " : "";
        const QByteArray nach = istRtf ? "}" : "";
        const QByteArray absatz = istRtf ? "\\par " : "\n";
        const QByteArray tab = istRtf ? "\\tab " : "\t";
        const char* art = istRtf ? "rtf: " : "klartext: ";
        // n - 1 characters stay below the bound and get no break.
        QTest::newRow(QByteArray(art) + "kurz genug")
            << istRtf << vor + x.chopped(1) + nach << QStringList{xs.chopped(1)};
        // 2n + 2 characters without a space get a break after n and after 2n.
        QTest::newRow(QByteArray(art) + "lang")
            << istRtf << vor + x + x + "yz" + nach << QStringList{xs + zw + xs + zw + "yz"};
        QTest::newRow(QByteArray(art) + "leerzeichen, tab und absatz")
            << istRtf
            << vor + x.chopped(1) + " " + x.chopped(1) + tab + x.chopped(1) + absatz +
                   x.chopped(1) + nach
            << QStringList{xs.chopped(1) + " " + xs.chopped(1) + "\t" + xs.chopped(1),
                           xs.chopped(1)};
    }
    // n - 2 characters, then "y" in a bold group and "z" make n in a row, so the break comes after
    // "z": neither the group nor the format change resets the count.
    QTest::newRow("rtf: formate und gruppen zaehlen nicht")
        << true << "{\\rtf1 " + x.chopped(2) + "{\\b y}z}"
        << QStringList{xs.chopped(2) + "yz" + zw};
}

void TestRtf::umbruchstellen() {
    QFETCH(bool, istRtf);
    QFETCH(QByteArray, text);
    QFETCH(QStringList, absaetze);
    QTextDocument dok;
    if (istRtf)
        QVERIFY(rtf::LesenRtf(text.toStdString(), dok));
    else
        rtf::LesenKlartext(text.toStdString(), dok);
    QCOMPARE(Absaetze(dok), absaetze);
}

// Whatever a document holds, what the view takes is bounded: the text ends
// where the budget is spent, and what it shows is the start of the document.
void TestRtf::aufwandBegrenzt_data() {
    QTest::addColumn<bool>("istRtf");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("ganz");
    QTest::addColumn<int>("hoechstens"); // characters the view may take

    // For plain prose each character costs one, so at most MaxAufwand characters are shown.
    const int zeichen = static_cast<int>(rtf::MaxAufwand);
    // Each second character, or each one, is a piece of its own; the first
    // piece comes free.
    const int jedesZweite =
        static_cast<int>(2 * rtf::MaxAufwand / (rtf::AufwandJeAbschnitt + 1)) + 1;
    const int jedes = static_cast<int>(rtf::MaxAufwand / (rtf::AufwandJeAbschnitt + 1)) + 1;
    std::string groessen = "{\\rtf1 ";
    QString ganzGroessen;
    // Sizes 2 to 2999, each before one letter starting with 'c'; every letter gets a new size, so
    // it costs a new piece and a new font.
    for (int i = 2; i < 3000; ++i) {
        groessen += "\\fs" + std::to_string(i) + " " + static_cast<char>('a' + i % 26);
        ganzGroessen += QChar(u'a' + i % 26);
    }
    // 22 bytes repeated 100000 times: short words, so no break opportunities are added.
    const QByteArray prosa = QByteArray("Ein Wort, noch eines. ").repeated(100'000);
    QTest::newRow("klartext") << false << prosa << QString(prosa) << zeichen;
    QTest::newRow("klartext zeilen") << false << QByteArray("a\r\n").repeated(1'000'000)
                                     << QString("a\n").repeated(1'000'000) << jedesZweite;
    QTest::newRow("klartext tabs") << false << QByteArray("a\t").repeated(1'000'000)
                                   << QString("a\t").repeated(1'000'000) << jedesZweite;
    QTest::newRow("rtf") << true << "{\\rtf1 " + prosa + "}" << QString(prosa) << zeichen;
    QTest::newRow("rtf absaetze") << true
                                  << "{\\rtf1 " + QByteArray("a\\par ").repeated(500'000) + "}"
                                  << QString("a\n").repeated(500'000) << jedesZweite;
    // Switching bold for each letter, or alternating "a" with α, makes every character a piece of
    // its own.
    QTest::newRow("rtf fett an und aus")
        << true << "{\\rtf1 " + QByteArray("\\b a\\b0 b").repeated(500'000) + "}"
        << QString("ab").repeated(500'000) << jedes;
    QTest::newRow("rtf schriftwechsel")
        << true << "{\\rtf1 " + QByteArray("a\\u945?").repeated(500'000) + "}"
        << (QString("a") + QChar(945)).repeated(500'000) << jedes;
    QTest::newRow("rtf schriftgroessen")
        << true << QByteArray::fromStdString(groessen + "}") << ganzGroessen
        << static_cast<int>(rtf::MaxAufwand /
                            (rtf::AufwandJeSchrift + rtf::AufwandJeAbschnitt + 1)) +
               1;
}

void TestRtf::aufwandBegrenzt() {
    QFETCH(bool, istRtf);
    QFETCH(QByteArray, text);
    QFETCH(QString, ganz);
    QFETCH(int, hoechstens);
    QTextDocument dok;
    if (istRtf)
        QVERIFY(rtf::LesenRtf(text.toStdString(), dok));
    else
        rtf::LesenKlartext(text.toStdString(), dok);
    // Without the break opportunities the long words got.
    const QString gezeigt = dok.toPlainText().remove(QChar(0x200B));
    // The view may take no more than the budget allows.
    QVERIFY2(gezeigt.size() <= hoechstens, qPrintable(QString::number(gezeigt.size())));
    // More than half the bound must be shown, so reading does not stop much earlier than the
    // budget.
    QVERIFY(gezeigt.size() > hoechstens / 2);
    // What is shown must be the start of the full text, not some other part of it.
    QVERIFY(ganz.startsWith(gezeigt));
}

// The help text that ships with the game: RTF that the reader takes whole,
// with every row of the score pad explained.
void TestRtf::liesmich() {
    // The help file's path comes from the KNOBIX_LIESMICH macro.
    QFile datei(KNOBIX_LIESMICH);
    QVERIFY(datei.open(QIODevice::ReadOnly));
    const QByteArray inhalt = datei.readAll();
    QTextDocument dok;
    QVERIFY(rtf::LesenRtf(inhalt.toStdString(), dok));
    const QString text = dok.toPlainText();
    // Each label that the help text must explain, including the total "649".
    for (const char* zeile : {"Einsen",
                              "Zweien",
                              "Dreien",
                              "Vieren",
                              "Fünfen",
                              "Sechsen",
                              "Bonus",
                              "Zwischenstand",
                              "Ein Paar",
                              "Zwei Paar",
                              "Drei Paar",
                              "Drilling",
                              "Vierling",
                              "Fünfling",
                              "Untere Straße (1 - 5)",
                              "Obere Straße (2 - 6)",
                              "Große Straße (1 - 6)",
                              "Hütte (2 + 3)",
                              "Haus (3 + 3)",
                              "Schloß (2 + 4)",
                              "Chance",
                              "Super - Knobix",
                              "Gesamt",
                              "Neuer Wurf",
                              "Nächster Zug",
                              "Invertieren",
                              "Highscore",
                              "649"})
        QVERIFY2(text.contains(QString::fromUtf8(zeile)), zeile);
    // Nothing of the markup leaks into the text.
    QVERIFY2(!text.contains('\\') && !text.contains('{') && !text.contains('}'), qPrintable(text));
    // No U+FFFD, so every escape and byte in the file was decoded.
    QVERIFY(!text.contains(QChar(0xFFFD)));
    // The file ends after its outermost group.
    QVERIFY(inhalt.trimmed().endsWith('}'));
}

// QTEST_MAIN builds the application object and runs every private slot; the moc include is needed
// because the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestRtf)
#include "test_rtf.moc"
