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
// document as images it holds itself, each with the bytes it came in; a
// picture in another format (a metafile, a bitmap) or too big to show is
// kept as it came, shown as a grey frame of its size, and counted as one
// that could not be shown.
//
// The writer produces RTF in the form such a control writes: an ANSI document
// in code page 1252 with a font table and a colour table, \'hh for the
// characters of the code page and \uN with a "?" fallback for the others.
// Each picture is written in the bytes it came in (a JPEG as \jpegblip, a
// picture kept as it came with its own words), at the size it is shown; an
// image the document holds without them is written as a PNG.
#pragma once

#include <QString>
#include <QTextDocument>
#include <QVariant>

class QImage;
class QTextCharFormat;
class QUrl;

namespace qv {

// Replaces the contents of `document` with the RTF text `rtf`. Every run of
// text gets its explicit font, size and style; the document's default font
// is left as it is. The change is one edit block. Returns the number of
// pictures kept as they came without being shown (see above).
int RtfToDocument(const QString& rtf, QTextDocument* document);

// The document as RTF. Text without an explicit font or size is written in
// the document's default font.
QString DocumentToRtf(const QTextDocument* document);

// The text of an RTF document without its formatting: paragraphs and line
// breaks end in "\n", tabs stay, no-break spaces become blanks (as
// QTextDocument::toPlainText gives it after RtfToDocument). Text that is not
// RTF comes back as it is.
QString RtfToPlainText(const QString& rtf);

// The largest picture a document keeps: its stored bytes (the PNG or JPEG
// file) and its pixels.
constexpr qsizetype LargestPictureBytes = 32 * 1024 * 1024;
constexpr qsizetype LargestPicturePixels = 64 * 1024 * 1024;

// A document that reads the pictures its text names only from what it holds,
// from a data: address, or from a local file that is a plain file of a
// picture's size (read with that limit, never waiting on a device, a FIFO or
// the web): its loadResource is the one place a picture's name is read.
class PictureDocument : public QTextDocument {
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// Why a picture offered to a document is not taken.
enum class PictureFault {
    None,
    CannotBeKept,   // not read as a picture (a picture on the web, a metafile, an SVG drawing)
    TooBig,         // larger than LargestPictureBytes or LargestPicturePixels
};

struct PictureCheck {
    PictureFault fault = PictureFault::None;
    QString size;   // the picture's size in words, for TooBig ("40.2 MB", "20,000 x 20,000 pixels")
};

// Adds at the end of `document` the picture a file holds (`bytes`: a PNG or
// a JPEG is kept as it is, another format the program reads is stored as a
// PNG), shown at its own size. Its size is checked before it is read.
PictureCheck InsertPictureFile(QTextDocument* document, const QByteArray& bytes);

// Adds `picture` at the end of `document`, stored as a PNG, shown at its own
// size.
PictureCheck InsertPicture(QTextDocument* document, const QImage& picture);

// Makes every image of `document` a picture it keeps with the bytes it is
// stored in (an image read from HTML or a file is stored once, here), and
// says the first one that cannot be: one that cannot be read or was kept as
// it came without being shown, or one too big to keep.
PictureCheck KeepPicturesOf(QTextDocument* document);

// The picture an image of `document` shows (its resource, as given or as
// loaded from its name); a null image when it cannot be read.
QImage DocumentPicture(const QTextDocument* document, const QString& name);

// Makes each picture of `from` a picture that `into` holds itself, under its
// name, so that it is shown whatever happens to where it was read from.
void KeepPictures(const QTextDocument* from, QTextDocument* into);

// The font a run of text is shown in: its format's font with what the format
// leaves open taken from the document's default font, a size given relative
// to it (an HTML heading's) included.
QFont ShownFont(const QTextCharFormat& format, const QFont& defaultFont);

// Makes a document read from HTML show what its RTF keeps: each table
// becomes the lines a table row is read as (cells apart by a tab, the
// paragraphs of a cell apart by a blank), and paragraphs lose the spacing
// and indents RTF is not written with.
void KeepHtmlAsStored(QTextDocument* document);

// True when `text` starts (after blanks) with the RTF signature "{\rtf".
bool IsRtf(const QString& text);

} // namespace qv
