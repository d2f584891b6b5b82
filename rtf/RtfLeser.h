// A small RTF reader of our own: it turns what help texts use into a
// QTextDocument. Unknown control words are passed over; whatever the input,
// it ends in time linear in its length, with bounded nesting and numbers.
#pragma once

#include <string_view>

class QTextDocument;

namespace rtf {

// Deeper groups than this are passed over whole, with their text.
inline constexpr int MaxTiefe = 200;

// True when the text starts as RTF: "{\rtf" as its very first bytes, as
// rich-edit controls demand.
bool IstRtf(std::string_view text);

// Replaces the document's content with the RTF text and returns true; returns
// false and leaves the document untouched when the text is not RTF. The input
// ends at the brace that closes the outermost group, or at its last byte when
// braces are missing. Bytes of text outside \'hh and \uN are Windows-1252.
bool LesenRtf(std::string_view text, QTextDocument& dokument);

// Replaces the document's content with plain Windows-1252 text; CR LF, LF and
// CR each end a line. The document's default font shows it.
void LesenKlartext(std::string_view text, QTextDocument& dokument);

} // namespace rtf
