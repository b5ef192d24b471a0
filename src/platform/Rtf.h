// Our own reader and writer of Rich Text Format, for the formatted texts the
// program stores (journal entries, recipe instructions).
//
// The reader understands what a rich-text edit control writes for typed text:
// font tables and fonts, sizes, colour tables and colours, bold, italic,
// underline, strike-through, super- and subscript, paragraph alignment,
// bulleted paragraphs, tabs, line and paragraph ends, and the escapes \'hh (in
// the document's ANSI code page, or a font's character set) and \uN (with the
// \ucN fallback counts). Control words it does not know are ignored and
// destinations it does not show (style sheets, document information,
// pictures, objects, headers, {\*\...} groups) are skipped whole; the text of
// the document is never lost. Text that is not RTF at all is read as plain
// text.
//
// The writer produces RTF in the form such a control writes: an ANSI document
// in code page 1252 with a font table and a colour table, \'hh for the
// characters of the code page and \uN with a "?" fallback for the others.
#pragma once

#include <QString>

class QTextDocument;

namespace qv {

// Replaces the contents of `document` with the RTF text `rtf`. Every run of
// text gets its explicit font, size and style; the document's default font
// is left as it is. The change is one edit block.
void RtfToDocument(const QString& rtf, QTextDocument* document);

// The document as RTF. Text without an explicit font or size is written in
// the document's default font.
QString DocumentToRtf(const QTextDocument* document);

// The text of an RTF document without its formatting: paragraphs and line
// breaks end in "\n", tabs stay, no-break spaces become blanks (as
// QTextDocument::toPlainText gives it after RtfToDocument). Text that is not
// RTF comes back as it is.
QString RtfToPlainText(const QString& rtf);

// True when `text` starts (after blanks) with the RTF signature "{\rtf".
bool IsRtf(const QString& text);

} // namespace qv
