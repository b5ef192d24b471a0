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
// objects, headers, {\*\...} groups) are skipped whole; the text of the
// document is never lost. Text that is not RTF at all is read as plain text.
// Pictures (\pict) in PNG or JPEG (\pngblip, \jpegblip) are read into the
// document as images it holds itself; a picture in another format (a
// metafile, a bitmap) is counted as one that could not be read.
//
// The writer produces RTF in the form such a control writes: an ANSI document
// in code page 1252 with a font table and a colour table, \'hh for the
// characters of the code page and \uN with a "?" fallback for the others.
// Each image of the document is written as a PNG picture (\pict\pngblip)
// at the size it is shown.
#pragma once

#include <QString>

class QImage;
class QTextDocument;
class QTextImageFormat;

namespace qv {

// Replaces the contents of `document` with the RTF text `rtf`. Every run of
// text gets its explicit font, size and style; the document's default font
// is left as it is. The change is one edit block. Returns the number of
// pictures that could not be read (and so are not in the document).
int RtfToDocument(const QString& rtf, QTextDocument* document);

// The document as RTF. Text without an explicit font or size is written in
// the document's default font.
QString DocumentToRtf(const QTextDocument* document);

// The text of an RTF document without its formatting: paragraphs and line
// breaks end in "\n", tabs stay, no-break spaces become blanks (as
// QTextDocument::toPlainText gives it after RtfToDocument). Text that is not
// RTF comes back as it is.
QString RtfToPlainText(const QString& rtf);

// Makes `picture` one that `document` holds itself and gives back its name
// (the picture's own: two pictures alike are one).
QString AddPicture(QTextDocument* document, const QImage& picture);

// Adds `picture` at the end of `document`, shown at its own size.
void InsertPicture(QTextDocument* document, const QImage& picture);

// The picture an image of `document` shows (its resource, as given or as
// loaded from its name); a null image when it cannot be read.
QImage DocumentPicture(const QTextDocument* document, const QString& name);

// The RTF a picture is written in, shown at `format`'s size (the picture's
// own where the format gives none).
QString PictureRtf(const QImage& picture, const QTextImageFormat& format);

// The characters the pictures of `document` are stored in.
qsizetype StoredPicturesLength(const QTextDocument* document);

// Makes each picture of `from` a picture that `into` holds itself, under its
// name, so that it is kept whatever happens to where it was read from.
// False, with nothing added, when one of them cannot be read.
bool KeepPictures(const QTextDocument* from, QTextDocument* into);

// True when `text` starts (after blanks) with the RTF signature "{\rtf".
bool IsRtf(const QString& text);

} // namespace qv
