// A small RTF reader of our own: it turns what help texts use into a
// QTextDocument. Unknown control words are passed over; whatever the input,
// it ends in time linear in its length, with bounded nesting and numbers.
#pragma once

#include <string_view>

class QTextDocument;

namespace rtf {

// Deeper groups than this are passed over whole, with their text.
inline constexpr int MaxTiefe = 200;

// Entries of the colour and of the font table beyond these counts are ignored
// (a real document has a few dozen of each).
inline constexpr int MaxFarben = 4096;
inline constexpr int MaxSchriften = 4096;

// What a document takes is bounded by the effort of laying it out, counted in
// ordinary characters: each paragraph, run of text in a format of its own,
// tab, line break and change of script (each a piece the layout shapes on its
// own, costly as some 30 characters) counts AufwandJeAbschnitt. Text beyond
// MaxAufwand is left out: that is a million characters of plain prose, or
// some 450,000 of a text formatted like the help of the game (fifty times
// that help), and a view lays it out in well under a second.
inline constexpr long MaxAufwand = 1'000'000;
inline constexpr long AufwandJeAbschnitt = 32;
// Each font (family, size, weight and slant) the text or a paragraph mark is
// shown in counts this much the first time, as costly as a few thousand
// characters: the view makes and measures it anew.
inline constexpr long AufwandJeSchrift = 4096;

// After this many characters without a space, tab or line break the text
// gets an invisible break opportunity (U+200B): a line is far shorter, and
// a longer unbroken word would take time quadratic in its length to lay out.
inline constexpr int MaxOhneUmbruch = 128;

// True when the text starts as RTF: "{\rtf" as its very first bytes, as
// rich-edit controls demand.
bool IstRtf(std::string_view text);

// Replaces the document's content with the RTF text and returns true; returns
// false and leaves the document untouched when the text is not RTF. The input
// ends at the brace that closes the outermost group, or at its last byte when
// braces are missing. Bytes of text outside \'hh and \uN are Windows-1252.
bool LesenRtf(std::string_view text, QTextDocument& dokument);

// Replaces the document's content with plain Windows-1252 text; CR LF, LF and
// CR each end a line. The document's default font shows it. Bounded like RTF
// by MaxAufwand and MaxOhneUmbruch.
void LesenKlartext(std::string_view text, QTextDocument& dokument);

} // namespace rtf
