// The formatted text of a recipe's instructions (RTF, as a rich-text edit
// control writes it) turned into an HTML fragment for the recipe card: bold,
// italic, underline, strike-through, super- and subscript, colour, font face
// and size, paragraph ends, centred and right-aligned paragraphs (a one-cell
// table each), bulleted paragraphs (<li> items) and the escapes of accented
// letters and symbols. Everything else is skipped or ignored.
//
// A pure text function (QtCore only): no document, no database. The
// document's text is escaped, and every "<" of the result opens or closes one
// of the converter's own tags, whatever the input.
#pragma once

#include <QString>

namespace qv {

// Options, searched anywhere in `options`:
//   "+CR"      a CR LF after every "<br>" and every "</li>" a closing pass writes
//   "+F=<n>"   spans leave out a font size of n points
//   "-FF"      font faces are never written
//   "+I"       recognised, no effect
// An empty or blank `rtf` gives an empty fragment; text that is not RTF comes
// back as text.
QString RtfToHtml(const QString& rtf, const QString& options = QString());

// The replacement of the escape \'hh: the named entity of the 99 codes the
// converter names ("e9" "&eacute;", "00" "&nbsp;", "85" "..."), else the
// Windows-1252 character as a numeric reference ("92" "&#8217;"); nothing for
// 01 to 1f, the code page's unassigned codes and text that is no hexadecimal
// pair. Upper-case digits read as lower-case ones.
QString HexToEntity(const QString& hh);

} // namespace qv
