// Text of the user's written into a printable HTML page (a report, a sheet, a
// recipe card). It is escaped, and a word longer than the paper can hold (a
// name typed without blanks) gets places where the line may break, so it
// wraps inside the page instead of widening its tables past the paper's edge.
#pragma once

#include <QString>
#include <QStringView>

namespace qv {

// The most characters a word shows without a place to break the line: a
// longer word may break after every this many characters, shorter words
// never break.
inline constexpr int LongestUnbroken = 20;

// Whether an apostrophe is written as a reference too: the pages whose text
// may stand inside a single-quoted attribute write it "&#39;".
enum class Apostrophe { AsIs, Escaped };

// The text escaped for HTML: "&", "<", ">" and '"' as references (and "'"
// when asked). For the places where markup is not read (a page's title, an
// attribute value).
QString HtmlText(QStringView text, Apostrophe apostrophe = Apostrophe::AsIs);
// The reference HtmlText writes for a character ("&amp;"); null for a
// character written as it is.
const char* HtmlReference(QChar c, Apostrophe apostrophe = Apostrophe::AsIs);

// The text as page text: escaped as HtmlText, with a break place (<wbr>)
// inside each word longer than LongestUnbroken, always between whole
// characters.
QString PageText(QStringView text, Apostrophe apostrophe = Apostrophe::AsIs);

// Whether the text holds a word longer than LongestUnbroken, so that
// PageText gives it break places.
bool HasLongWord(QStringView text);

// An HTML fragment (formatted text already turned into HTML) with break
// places inside its long words: markup is kept as it is and counts no
// character, a character reference counts one, and a line break, paragraph
// or cell ends a word as a blank does.
QString WithBreakPlaces(QStringView html);

} // namespace qv
