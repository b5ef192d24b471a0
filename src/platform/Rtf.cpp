#include "platform/Rtf.h"

#include "platform/CodePage.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLocale>
#include <QPainter>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QPixmap>
#include <QUrl>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <map>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

// ---------------------------------------------------------------------------
// Code pages
// ---------------------------------------------------------------------------

QString DecodeCp1252(const QByteArray& bytes) { return DecodeWindows1252(bytes); }
int EncodeCp1252(QChar c) { return EncodeWindows1252(c); }

// The code page of a font's character set (\fcharsetN); 0 = the document's.
int CharsetCodePage(int charset)
{
    switch (charset) {
    case 0: return 1252;     // ANSI
    case 2: return 1252;     // Symbol: its bytes are read as ANSI
    case 77: return 10000;   // Macintosh
    case 128: return 932;    // Shift-JIS
    case 129: return 949;    // Hangul
    case 134: return 936;    // GB2312
    case 136: return 950;    // Big5
    case 161: return 1253;   // Greek
    case 162: return 1254;   // Turkish
    case 163: return 1258;   // Vietnamese
    case 177: return 1255;   // Hebrew
    case 178: return 1256;   // Arabic
    case 186: return 1257;   // Baltic
    case 204: return 1251;   // Cyrillic
    case 222: return 874;    // Thai
    case 238: return 1250;   // Eastern European
    case 254: return 437;    // PC 437
    case 255: return 850;    // OEM
    default: return 0;       // default character set: the document's code page
    }
}

QByteArray CodePageName(int codePage)
{
    switch (codePage) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 10000: return "macintosh";
    case 65001: return "UTF-8";
    default: return "windows-" + QByteArray::number(codePage);
    }
}

// ---------------------------------------------------------------------------
// The reader
// ---------------------------------------------------------------------------

struct CharProps {
    int font = -1;
    int halfPoints = 24;   // RTF's default size: 12 points
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int vertical = 0;      // 0 normal, 1 superscript, 2 subscript
};

enum class Dest {
    Text,        // the document's text
    Skip,        // a group whose content is not shown
    FontTable,
    ColorTable,
    ListText,    // the rendered bullet or number of a list paragraph
    Picture,     // a \pict: the picture's words and data
};

struct GroupState {
    CharProps chr;
    Qt::Alignment align = Qt::AlignLeft;
    int uc = 1;          // fallback characters that follow \uN
    Dest dest = Dest::Text;
};

struct FontEntry {
    QString name;
    int codePage = 0;   // 0: the document's code page
};

// Destinations whose text is not part of the document.
bool IsSkippedDestination(const QString& word)
{
    static const QSet<QString> skipped = {
        QStringLiteral("stylesheet"), QStringLiteral("info"),
        QStringLiteral("object"), QStringLiteral("objdata"), QStringLiteral("header"),
        QStringLiteral("headerl"), QStringLiteral("headerr"), QStringLiteral("headerf"),
        QStringLiteral("footer"), QStringLiteral("footerl"), QStringLiteral("footerr"),
        QStringLiteral("footerf"), QStringLiteral("footnote"), QStringLiteral("annotation"),
        QStringLiteral("fldinst"), QStringLiteral("listtable"), QStringLiteral("listoverridetable"),
        QStringLiteral("revtbl"), QStringLiteral("rsidtbl"), QStringLiteral("generator"),
        QStringLiteral("xmlnstbl"), QStringLiteral("themedata"), QStringLiteral("colorschememapping"),
        QStringLiteral("latentstyles"), QStringLiteral("datastore"), QStringLiteral("pn"),
        QStringLiteral("pntxta"), QStringLiteral("pntxtb"), QStringLiteral("nonshppict"),
        QStringLiteral("shp"), QStringLiteral("shpinst"), QStringLiteral("template"),
        QStringLiteral("userprops"), QStringLiteral("docvar"), QStringLiteral("xe"),
        QStringLiteral("tc"), QStringLiteral("bkmkstart"), QStringLiteral("bkmkend"),
        QStringLiteral("filetbl"), QStringLiteral("pgdsctbl"), QStringLiteral("mmathPr"),
        QStringLiteral("atnid"), QStringLiteral("atnauthor"), QStringLiteral("author"),
        QStringLiteral("operator"), QStringLiteral("title"), QStringLiteral("subject"),
        QStringLiteral("keywords"), QStringLiteral("doccomm"), QStringLiteral("company"),
        QStringLiteral("creatim"), QStringLiteral("revtim"), QStringLiteral("printim"),
        QStringLiteral("buptim"),
    };
    return skipped.contains(word);
}

// Control words that stand for one character.
QChar SpecialCharacter(const QString& word)
{
    static const QHash<QString, char16_t> characters = {
        {QStringLiteral("emdash"), 0x2014},    {QStringLiteral("endash"), 0x2013},
        {QStringLiteral("emspace"), 0x2003},   {QStringLiteral("enspace"), 0x2002},
        {QStringLiteral("qmspace"), 0x2005},   {QStringLiteral("bullet"), 0x2022},
        {QStringLiteral("lquote"), 0x2018},    {QStringLiteral("rquote"), 0x2019},
        {QStringLiteral("ldblquote"), 0x201C}, {QStringLiteral("rdblquote"), 0x201D},
    };
    return QChar(characters.value(word, 0));
}

// The underline styles, all shown as one underline.
bool IsUnderlineWord(const QString& word)
{
    static const QSet<QString> words = {
        QStringLiteral("ul"),      QStringLiteral("uld"),      QStringLiteral("uldb"),
        QStringLiteral("ulw"),     QStringLiteral("ulwave"),   QStringLiteral("uldash"),
        QStringLiteral("uldashd"), QStringLiteral("uldashdd"), QStringLiteral("ulth"),
        QStringLiteral("ulhwave"), QStringLiteral("ululdbwave"),
    };
    return words.contains(word);
}

int HexDigit(QChar h)
{
    const char16_t u = h.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// ---------------------------------------------------------------------------
// Pictures
// ---------------------------------------------------------------------------

// An image of a document carries the bytes its picture is stored in and the
// RTF words that say how (\pngblip\picwN\pichN); a picture kept as it came
// without being shown carries its own words, written back as they were read.
constexpr int PictureBytesProperty = QTextFormat::UserProperty + 0x5101;
constexpr int PictureWordsProperty = QTextFormat::UserProperty + 0x5102;
constexpr int PictureAsCameProperty = QTextFormat::UserProperty + 0x5103;

QString PictureName(const QByteArray& bytes)
{
    return QStringLiteral("picture:") + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

QString MegabytesText(qsizetype bytes)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(bytes / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

QString PixelsText(QSize size)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(size.width()) + QStringLiteral(" x ") + english.toString(size.height())
           + QStringLiteral(" pixels");
}

PictureCheck TooBig(QString size) { return {PictureFault::TooBig, std::move(size)}; }

// Whether a picture of `bytes` and `pixels` is one a document keeps.
PictureCheck SizeCheck(qsizetype bytes, QSize pixels)
{
    if (bytes > LargestPictureBytes) return TooBig(MegabytesText(bytes));
    if (qint64(pixels.width()) * pixels.height() > LargestPicturePixels) return TooBig(PixelsText(pixels));
    return {};
}

// A PNG or JPEG file read into an image, its size checked before its pixels
// are read; `kind` gets "png" or "jpeg" (empty for another format).
QImage DecodePicture(const QByteArray& bytes, const QByteArray& format, QByteArray* kind, PictureCheck* check)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    *check = SizeCheck(bytes.size(), reader.size());
    if (check->fault != PictureFault::None) return {};
    if (kind) *kind = reader.format();
    QImage picture = reader.read();
    if (picture.isNull()) check->fault = PictureFault::CannotBeKept;
    return picture;
}

// The words a PNG or JPEG picture is stored with.
QString StoredWords(const QByteArray& kind, QSize pixels)
{
    return (kind == "jpeg" ? QStringLiteral("\\jpegblip") : QStringLiteral("\\pngblip"))
           + QStringLiteral("\\picw%1\\pich%2").arg(pixels.width()).arg(pixels.height());
}

// The format of a picture `document` holds and shows (`shown`: an image, or
// the bytes of a file the layout reads when it draws it), of `pixels`,
// stored in `bytes`.
QTextImageFormat KeptFormat(QTextDocument* document, const QVariant& shown, QSize pixels, const QByteArray& bytes,
                            const QString& words, bool asCame)
{
    const QString name = PictureName(bytes);
    document->addResource(QTextDocument::ImageResource, QUrl(name), shown);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(pixels.width());
    format.setHeight(pixels.height());
    format.setProperty(PictureBytesProperty, bytes);
    format.setProperty(PictureWordsProperty, words);
    if (asCame) format.setProperty(PictureAsCameProperty, true);
    return format;
}

// Whether `bytes` hold a picture in `format` that a document keeps, read as
// far as its size (its pixels are read when it is drawn).
PictureCheck ProbePicture(const QByteArray& bytes, const QByteArray& format, QSize* pixels)
{
    if (bytes.size() > LargestPictureBytes) return TooBig(MegabytesText(bytes.size()));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    *pixels = reader.size();
    if (!reader.canRead() || !pixels->isValid()) return {PictureFault::CannotBeKept, {}};
    return SizeCheck(bytes.size(), *pixels);
}

// A picture given as an image, stored as a PNG.
PictureCheck PngFormat(QTextDocument* document, const QImage& picture, QTextImageFormat* format)
{
    if (picture.isNull()) return {PictureFault::CannotBeKept, {}};
    if (const PictureCheck c = SizeCheck(0, picture.size()); c.fault != PictureFault::None) return c;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    if (const PictureCheck c = SizeCheck(png.size(), picture.size()); c.fault != PictureFault::None) return c;
    *format = KeptFormat(document, picture, picture.size(), png, StoredWords("png", picture.size()), false);
    return {};
}

// A picture given as a file's bytes: a PNG or JPEG kept as it is, another
// format the program reads stored as a PNG.
PictureCheck FileFormat(QTextDocument* document, const QByteArray& bytes, QTextImageFormat* format)
{
    QByteArray kind;
    PictureCheck check;
    const QImage picture = DecodePicture(bytes, QByteArray(), &kind, &check);
    if (check.fault != PictureFault::None) return check;
    if (kind != "png" && kind != "jpeg") return PngFormat(document, picture, format);
    *format = KeptFormat(document, picture, picture.size(), bytes, StoredWords(kind, picture.size()), false);
    return {};
}

// What a picture that is not shown is shown as: a grey frame of its size.
QImage FramePicture(QSize size)
{
    QImage frame(size.boundedTo(QSize(1600, 1600)).expandedTo(QSize(8, 8)), QImage::Format_RGB32);
    frame.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter painter(&frame);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(frame.rect().adjusted(0, 0, -1, -1));
    painter.drawLine(frame.rect().topLeft(), frame.rect().bottomRight());
    painter.drawLine(frame.rect().topRight(), frame.rect().bottomLeft());
    return frame;
}

// The RTF of one picture of the document, or nothing for an image it cannot
// read. A picture is written in the bytes it is stored in; an image held
// without them (from a paste of HTML into a document of another caller) is
// written as a PNG.
QString StoredPictureRtf(const QTextDocument* document, QTextImageFormat format)
{
    if (!format.hasProperty(PictureBytesProperty)) {
        QTextDocument scratch;
        QTextImageFormat stored;
        if (PngFormat(&scratch, DocumentPicture(document, format.name()), &stored).fault != PictureFault::None)
            return {};
        if (format.width() > 0) stored.setWidth(format.width());
        if (format.height() > 0) stored.setHeight(format.height());
        format = stored;
    }
    QString out = QStringLiteral("{\\pict") + format.property(PictureWordsProperty).toString();
    if (!format.boolProperty(PictureAsCameProperty)) {
        // Goal sizes in twips, at 96 pixels to the inch.
        out += QStringLiteral("\\picwgoal%1\\pichgoal%2").arg(qRound(format.width() * 15)).arg(qRound(format.height() * 15));
    }
    out += QLatin1String("\r\n");
    const QByteArray hex = format.property(PictureBytesProperty).toByteArray().toHex();
    out.reserve(out.size() + hex.size() + hex.size() / 64 + 4);
    for (qsizetype at = 0; at < hex.size(); at += 128) {
        out += QLatin1StringView(hex.constData() + at, qMin<qsizetype>(128, hex.size() - at));
        out += QLatin1StringView("\r\n");
    }
    out += QLatin1Char('}');
    return out;
}

// Empties the format of the block the cursor is in (the only block left
// after the document was emptied).
void ResetBlock(QTextCursor& cursor)
{
    QTextBlock block = cursor.block();
    if (QTextList* list = block.textList()) list->remove(block);
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setBlockCharFormat(QTextCharFormat());
}

// A list paragraph's rendered marker is a bullet when it is one symbol (not
// a number or letter; "o" is the hollow bullet of many editors).
bool IsBulletMarker(const QString& marker)
{
    const QString m = marker.trimmed();
    if (m.size() != 1) return false;
    const QChar c = m.at(0);
    return c == QLatin1Char('o') || !c.isLetterOrNumber();
}

class RtfReader {
public:
    // With a cursor the text goes into its document; without, into plain().
    RtfReader(const QString& rtf, QTextCursor* cursor) : src_(rtf), cursor_(cursor) {}

    void run();
    const QString& plain() const { return plain_; }
    int picturesNotShown() const { return picturesNotShown_; }

private:
    // Lexing
    void controlWord();
    void controlSymbol(QChar c);
    void literal(QChar c);
    void openGroup();
    void closeGroup();

    // Text and paragraphs
    void addText(const QString& s);
    void addChar(QChar c) { addText(QString(c)); }
    void flushBytes();
    void flushRun();
    void emitText(const QString& s, const CharProps& props);
    void endParagraph();
    void paragraphMark();   // \par and its kin: a paragraph's end, or a blank in a table cell
    void finishBlock();
    void finishDocument();
    void openPendingBlock();

    // Tables
    void fontTableWord(const QString& word, bool hasParam, int param);
    void pictureWord(const QString& word, bool hasParam, int param);
    void endPicture();
    void colorTableWord(const QString& word, int param);
    void endFontEntry();

    QString decode(const QByteArray& bytes, int codePage);
    int currentCodePage() const;
    QTextCharFormat charFormat(const CharProps& p) const;

    const QString& src_;
    qsizetype pos_ = 0;
    QTextCursor* cursor_;
    QString plain_;

    QList<GroupState> stack_;
    GroupState st_;
    bool done_ = false;
    bool starPending_ = false;   // a \* opened the group
    bool groupStart_ = false;    // no token read yet in the current group
    int skip_ = 0;               // \uN fallback characters still to skip

    int deff_ = 0;
    int docCodePage_ = 1252;
    std::map<int, FontEntry> fonts_;
    int tableFont_ = -1;         // the font table entry being read
    int tableCharsetCodePage_ = 0;
    int tableCpg_ = 0;
    QString tableName_;
    QList<QColor> colors_;       // an invalid colour is "auto"
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorGiven_ = false;

    QByteArray bytes_;           // pending \'hh bytes
    QString run_;                // pending text in the current character format
    CharProps runProps_;
    QString captured_;           // text of the current list-marker group
    std::map<int, QStringDecoder> decoders_;

    bool parPending_ = false;    // a paragraph ended; the next text starts a block
    // A table row is read as one line, its cells separated by one tab: a
    // paragraph end inside a cell is a blank, and an empty cell before a cell
    // with text keeps its place (its tab), so later cells stay in their
    // columns; empty cells at the row's end add nothing.
    bool inRow_ = false;         // between a row's start (\trowd, \intbl) and its \row
    bool rowHasText_ = false;    // the line (a row's cells so far) has shown text
    int cellsEnded_ = 0;         // the \cell words passed since the last text (or the row's start)
    bool cellBreak_ = false;     // a paragraph ended inside the cell after its text
    bool bulletPending_ = false; // the paragraph being read is a bulleted one
    QTextList* lastList_ = nullptr;

    // The picture being read.
    enum class PictureKind { Other, Png, Jpeg };
    PictureKind pictureKind_ = PictureKind::Other;
    int pictureWidthGoal_ = 0;    // twips
    int pictureHeightGoal_ = 0;
    int pictureScaleX_ = 100;     // per cent
    int pictureScaleY_ = 100;
    QByteArray pictureData_;
    int pictureNibble_ = -1;      // a first hex digit waiting for its second
    int pictureWidth_ = 0;        // \picw, \pich: pixels, or 0.01 mm for a metafile
    int pictureHeight_ = 0;
    QString pictureWords_;        // the picture's control words, as read
    int picturesNotShown_ = 0;
};

void RtfReader::run()
{
    if (cursor_) ResetBlock(*cursor_);
    const qsizetype n = src_.size();
    while (pos_ < n && !done_) {
        const QChar c = src_.at(pos_++);
        switch (c.unicode()) {
        case '{':
            openGroup();
            break;
        case '}':
            closeGroup();
            break;
        case '\\':
            if (pos_ >= n) break;
            if (src_.at(pos_).isLetter() && src_.at(pos_).unicode() < 0x80) {
                controlWord();
            } else {
                controlSymbol(src_.at(pos_++));
            }
            break;
        case '\r':
        case '\n':
            break;
        default:
            literal(c);
            break;
        }
    }
    if (!done_) {
        // A document without its closing brace ends where the text ends.
        flushBytes();
        flushRun();
        finishDocument();
    }
}

void RtfReader::openGroup()
{
    flushBytes();
    flushRun();
    skip_ = 0;
    stack_.push_back(st_);
    groupStart_ = true;
    starPending_ = false;
}

void RtfReader::closeGroup()
{
    flushBytes();
    flushRun();
    skip_ = 0;
    if (st_.dest == Dest::FontTable && tableFont_ >= 0 && !stack_.isEmpty()
        && stack_.back().dest != Dest::FontTable) {
        endFontEntry();   // a table whose last entry lacks its ";"
    }
    if (st_.dest == Dest::Picture && !stack_.isEmpty() && stack_.back().dest != Dest::Picture) endPicture();
    if (st_.dest == Dest::ListText && !stack_.isEmpty() && stack_.back().dest != Dest::ListText) {
        if (IsBulletMarker(captured_)) {
            bulletPending_ = true;
        } else if (stack_.back().dest == Dest::Text && !captured_.trimmed().isEmpty()) {
            // The number or letter of a numbered paragraph stays as text; an
            // empty marker (a heading's "\tab" alone) is no text at all.
            emitText(captured_, st_.chr);
        }
        captured_.clear();
    }
    if (stack_.size() <= 1) {
        // The document's own group ends: its last paragraph takes the
        // format in force at its end, and what follows is not read.
        finishDocument();
        done_ = true;
        return;
    }
    st_ = stack_.takeLast();
    groupStart_ = false;
    starPending_ = false;
}

void RtfReader::literal(QChar c)
{
    if (skip_ > 0) {
        --skip_;
        return;
    }
    flushBytes();
    groupStart_ = false;
    if (c.unicode() < 0x20 && c != QLatin1Char('\t')) return;   // control characters are no text
    switch (st_.dest) {
    case Dest::Skip:
        return;
    case Dest::Picture:
        if (!cursor_) return;   // plain text holds no picture's data
        if (const int d = HexDigit(c); d >= 0) {
            if (pictureNibble_ < 0) {
                pictureNibble_ = d;
            } else {
                pictureData_.append(static_cast<char>(pictureNibble_ * 16 + d));
                pictureNibble_ = -1;
            }
        }
        return;
    case Dest::FontTable:
        if (c == QLatin1Char(';')) endFontEntry();
        else addText(QString(c));
        return;
    case Dest::ColorTable:
        if (c == QLatin1Char(';')) {
            colors_.append(colorGiven_ ? QColor(red_, green_, blue_) : QColor());
            red_ = green_ = blue_ = 0;
            colorGiven_ = false;
        }
        return;
    default:
        addText(QString(c));
        return;
    }
}

void RtfReader::controlSymbol(QChar c)
{
    if (c == QLatin1Char('\'')) {
        // \'hh: one byte in the current code page.
        int value = 0;
        int digits = 0;
        while (digits < 2 && pos_ < src_.size()) {
            const int d = HexDigit(src_.at(pos_));
            if (d < 0) break;
            value = value * 16 + d;
            ++digits;
            ++pos_;
        }
        if (skip_ > 0) {
            --skip_;
            return;
        }
        groupStart_ = false;
        if (digits > 0 && st_.dest != Dest::Skip && st_.dest != Dest::ColorTable)
            bytes_.append(static_cast<char>(value));
        return;
    }
    if (c == QLatin1Char('*')) {
        flushBytes();
        starPending_ = true;
        return;
    }
    flushBytes();
    groupStart_ = false;
    if (st_.dest == Dest::Skip) return;
    if (skip_ > 0 && c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
        --skip_;   // an escaped character can be a \uN fallback
        return;
    }
    switch (c.unicode()) {
    case '\\':
    case '{':
    case '}':
        literal(c);
        break;
    case '~':
        addChar(QChar(0x00A0));
        break;
    case '-':
        addChar(QChar(0x00AD));
        break;
    case '_':
        addChar(QChar(0x2011));
        break;
    case '\r':
    case '\n':
        paragraphMark();
        break;
    default:
        break;   // \| \: and others: nothing to show
    }
}

void RtfReader::controlWord()
{
    const qsizetype n = src_.size();
    const qsizetype start = pos_;
    while (pos_ < n && src_.at(pos_).isLetter() && src_.at(pos_).unicode() < 0x80) ++pos_;
    const QString word = src_.mid(start, pos_ - start);
    bool hasParam = false;
    int param = 0;
    {
        const qsizetype numStart = pos_;
        if (pos_ < n && src_.at(pos_) == QLatin1Char('-')) ++pos_;
        const qsizetype digitsStart = pos_;
        while (pos_ < n && src_.at(pos_).isDigit() && src_.at(pos_).unicode() < 0x80) ++pos_;
        if (pos_ > digitsStart) {
            hasParam = true;
            const qlonglong v = QStringView(src_).mid(numStart, pos_ - numStart).toLongLong();
            param = static_cast<int>(qBound(qlonglong(-0x7FFFFFFF), v, qlonglong(0x7FFFFFFF)));
        } else {
            pos_ = numStart;   // a lone "-" is text
        }
    }
    if (pos_ < n && src_.at(pos_) == QLatin1Char(' ')) ++pos_;   // the delimiter

    if (word == QLatin1String("bin")) {
        // Binary data: skipped whole, whatever the destination.
        flushBytes();
        if (hasParam && param > 0) {
            const qsizetype end = qMin<qsizetype>(n, pos_ + param);
            if (st_.dest == Dest::Picture && cursor_) pictureData_ += QStringView(src_).mid(pos_, end - pos_).toLatin1();
            pos_ = end;
        }
        return;
    }

    flushBytes();
    flushRun();

    const bool firstInGroup = groupStart_;
    groupStart_ = false;
    if (starPending_) {
        starPending_ = false;
        // {\*\shppict {\pict ...}}: a picture as Word writes it, read
        // (its {\nonshppict} copy for older readers is skipped).
        if (word == QLatin1String("shppict") && st_.dest == Dest::Text) return;
        // {\*\dest ...}: a destination this reader does not know.
        st_.dest = Dest::Skip;
        return;
    }
    if (st_.dest == Dest::Skip) return;

    if (firstInGroup) {
        if (word == QLatin1String("fonttbl")) {
            st_.dest = Dest::FontTable;
            tableFont_ = -1;
            return;
        }
        if (word == QLatin1String("colortbl")) {
            st_.dest = Dest::ColorTable;
            colors_.clear();
            red_ = green_ = blue_ = 0;
            colorGiven_ = false;
            return;
        }
        if (word == QLatin1String("pict") && st_.dest == Dest::Text) {
            st_.dest = Dest::Picture;
            pictureKind_ = PictureKind::Other;
            pictureWidthGoal_ = pictureHeightGoal_ = pictureWidth_ = pictureHeight_ = 0;
            pictureScaleX_ = pictureScaleY_ = 100;
            pictureData_.clear();
            pictureWords_.clear();
            pictureNibble_ = -1;
            return;
        }
        if (word == QLatin1String("pict")) {
            st_.dest = Dest::Skip;
            return;
        }
        if (word == QLatin1String("pntext") || word == QLatin1String("listtext")) {
            st_.dest = Dest::ListText;
            captured_.clear();
            return;
        }
        if (IsSkippedDestination(word)) {
            st_.dest = Dest::Skip;
            return;
        }
    }

    if (word == QLatin1String("u")) {
        int code = param;
        if (code < 0) code += 65536;
        if ((code >= 0x20 || code == '\t') && code <= 0xFFFF) addChar(QChar(static_cast<char16_t>(code)));
        skip_ = st_.uc;
        return;
    }
    if (word == QLatin1String("uc")) {
        st_.uc = qMax(0, param);
        return;
    }
    if (st_.dest == Dest::FontTable) {
        fontTableWord(word, hasParam, param);
        return;
    }
    if (st_.dest == Dest::ColorTable) {
        colorTableWord(word, param);
        return;
    }
    if (st_.dest == Dest::Picture) {
        pictureWord(word, hasParam, param);
        return;
    }

    CharProps& chr = st_.chr;
    const bool on = !hasParam || param != 0;
    if (word == QLatin1String("par")) {
        paragraphMark();
    } else if (word == QLatin1String("line")) {
        addChar(QChar(QChar::LineSeparator));
    } else if (word == QLatin1String("tab")) {
        addChar(QLatin1Char('\t'));
    } else if (word == QLatin1String("trowd") || word == QLatin1String("intbl")) {
        if (st_.dest == Dest::Text) inRow_ = true;
    } else if (word == QLatin1String("cell") || word == QLatin1String("nestcell") || word == QLatin1String("nestrow")) {
        if (st_.dest == Dest::Text) {
            inRow_ = true;
            ++cellsEnded_;
            cellBreak_ = false;
        }
    } else if (word == QLatin1String("row")) {
        if (st_.dest == Dest::Text) {
            inRow_ = rowHasText_ = cellBreak_ = false;
            cellsEnded_ = 0;
            endParagraph();
        }
    } else if (word == QLatin1String("page") || word == QLatin1String("sect")) {
        endParagraph();
    } else if (word == QLatin1String("plain")) {
        chr = CharProps();
        chr.font = deff_;
    } else if (word == QLatin1String("f")) {
        chr.font = param;
    } else if (word == QLatin1String("fs")) {
        // RTF's sizes run up to 1,638 points; nothing outside that is used.
        chr.halfPoints = (hasParam && param > 0) ? qMin(param, 3276) : 24;
    } else if (word == QLatin1String("cf")) {
        chr.color = param;
    } else if (word == QLatin1String("b")) {
        chr.bold = on;
    } else if (word == QLatin1String("i")) {
        chr.italic = on;
    } else if (IsUnderlineWord(word)) {
        chr.underline = on;
    } else if (word == QLatin1String("ulnone")) {
        chr.underline = false;
    } else if (word == QLatin1String("strike") || word == QLatin1String("striked")) {
        chr.strike = on;
    } else if (word == QLatin1String("super")) {
        chr.vertical = 1;
    } else if (word == QLatin1String("sub")) {
        chr.vertical = 2;
    } else if (word == QLatin1String("nosupersub")) {
        chr.vertical = 0;
    } else if (word == QLatin1String("up")) {
        chr.vertical = (hasParam && param == 0) ? 0 : 1;
    } else if (word == QLatin1String("dn")) {
        chr.vertical = (hasParam && param == 0) ? 0 : 2;
    } else if (word == QLatin1String("pard")) {
        st_.align = Qt::AlignLeft;
    } else if (word == QLatin1String("ql")) {
        st_.align = Qt::AlignLeft;
    } else if (word == QLatin1String("qc")) {
        st_.align = Qt::AlignHCenter;
    } else if (word == QLatin1String("qr")) {
        st_.align = Qt::AlignRight;
    } else if (word == QLatin1String("qj")) {
        st_.align = Qt::AlignJustify;
    } else if (word == QLatin1String("ansi")) {
        docCodePage_ = 1252;
    } else if (word == QLatin1String("mac")) {
        docCodePage_ = 10000;
    } else if (word == QLatin1String("pc")) {
        docCodePage_ = 437;
    } else if (word == QLatin1String("pca")) {
        docCodePage_ = 850;
    } else if (word == QLatin1String("ansicpg")) {
        if (param > 0) docCodePage_ = param;
    } else if (word == QLatin1String("deff")) {
        deff_ = param;
        chr.font = param;
    } else if (const QChar special = SpecialCharacter(word); !special.isNull()) {
        addChar(special);
    }
    // Any other control word has no effect on what is shown.
}

void RtfReader::fontTableWord(const QString& word, bool hasParam, int param)
{
    if (word == QLatin1String("f") && hasParam) {
        if (tableFont_ >= 0 && !tableName_.trimmed().isEmpty()) endFontEntry();
        tableFont_ = param;
        tableName_.clear();
        tableCharsetCodePage_ = 0;
        tableCpg_ = 0;
    } else if (word == QLatin1String("fcharset")) {
        tableCharsetCodePage_ = CharsetCodePage(param);
    } else if (word == QLatin1String("cpg")) {
        tableCpg_ = param;
    }
}

void RtfReader::pictureWord(const QString& word, bool hasParam, int param)
{
    pictureWords_ += QLatin1Char('\\') + word;
    if (hasParam) pictureWords_ += QString::number(param);
    if (word == QLatin1String("pngblip")) pictureKind_ = PictureKind::Png;
    else if (word == QLatin1String("jpegblip")) pictureKind_ = PictureKind::Jpeg;
    else if (word == QLatin1String("picw")) pictureWidth_ = qMax(0, param);
    else if (word == QLatin1String("pich")) pictureHeight_ = qMax(0, param);
    else if (word == QLatin1String("picwgoal")) pictureWidthGoal_ = qMax(0, param);
    else if (word == QLatin1String("pichgoal")) pictureHeightGoal_ = qMax(0, param);
    else if (word == QLatin1String("picscalex")) pictureScaleX_ = param > 0 ? param : 100;
    else if (word == QLatin1String("picscaley")) pictureScaleY_ = param > 0 ? param : 100;
}

// The picture's group ended: a PNG or JPEG that reads is put into the
// document with the bytes it came in, shown at its goal size; any other
// (another format, one too big to show) is kept as it came, shown as a frame
// of its size, and counted.
void RtfReader::endPicture()
{
    const QByteArray data = std::exchange(pictureData_, QByteArray());
    if (!cursor_) {
        openPendingBlock();
        groupStart_ = false;
        plain_ += QChar(QChar::ObjectReplacementCharacter);
        return;
    }
    QSize pixels;
    const bool shown = pictureKind_ != PictureKind::Other
                       && ProbePicture(data, pictureKind_ == PictureKind::Png ? "PNG" : "JPEG", &pixels).fault
                              == PictureFault::None;
    if (!shown) ++picturesNotShown_;
    openPendingBlock();
    groupStart_ = false;
    // Goal sizes are in twips; the document shows 96 pixels to the inch. A
    // metafile's own size is in hundredths of a millimetre.
    const bool metafile = pictureWords_.contains(QLatin1String("metafile")) || pictureWords_.contains(QLatin1String("emfblip"));
    const auto own = [&](int given, int fallback) {
        if (given <= 0) return double(fallback);
        return metafile ? given * 96.0 / 2540.0 : double(given);
    };
    const double width = pictureWidthGoal_ > 0 ? pictureWidthGoal_ / 15.0 : own(pictureWidth_, shown ? pixels.width() : 96);
    const double height = pictureHeightGoal_ > 0 ? pictureHeightGoal_ / 15.0 : own(pictureHeight_, shown ? pixels.height() : 96);
    const QSizeF shownSize(width * pictureScaleX_ / 100.0, height * pictureScaleY_ / 100.0);
    QTextImageFormat format;
    if (!shown) {
        const QImage frame = FramePicture(shownSize.toSize());
        format = KeptFormat(cursor_->document(), frame, frame.size(), data, pictureWords_, true);
    } else {
        format = KeptFormat(cursor_->document(), data, pixels, data,
                            StoredWords(pictureKind_ == PictureKind::Png ? "png" : "jpeg", pixels), false);
    }
    format.setWidth(shownSize.width());
    format.setHeight(shownSize.height());
    cursor_->insertImage(format);
}

void RtfReader::endFontEntry()
{
    flushBytes();
    if (tableFont_ < 0) return;
    FontEntry entry;
    entry.name = tableName_.trimmed();
    entry.codePage = tableCpg_ > 0 ? tableCpg_ : tableCharsetCodePage_;
    fonts_[tableFont_] = entry;
    tableFont_ = -1;
    tableName_.clear();
}

void RtfReader::colorTableWord(const QString& word, int param)
{
    const int v = qBound(0, param, 255);
    if (word == QLatin1String("red")) {
        red_ = v;
        colorGiven_ = true;
    } else if (word == QLatin1String("green")) {
        green_ = v;
        colorGiven_ = true;
    } else if (word == QLatin1String("blue")) {
        blue_ = v;
        colorGiven_ = true;
    }
}

int RtfReader::currentCodePage() const
{
    if (st_.dest == Dest::FontTable) {
        const int cp = tableCpg_ > 0 ? tableCpg_ : tableCharsetCodePage_;
        return cp > 0 ? cp : docCodePage_;
    }
    const auto it = fonts_.find(st_.chr.font);
    if (it != fonts_.end() && it->second.codePage > 0) return it->second.codePage;
    return docCodePage_;
}

QString RtfReader::decode(const QByteArray& bytes, int codePage)
{
    if (codePage == 1252) return DecodeCp1252(bytes);
    auto it = decoders_.find(codePage);
    if (it == decoders_.end()) it = decoders_.emplace(codePage, QStringDecoder(CodePageName(codePage).constData())).first;
    QStringDecoder& decoder = it->second;
    if (!decoder.isValid()) return DecodeCp1252(bytes);
    decoder.resetState();
    return decoder.decode(bytes);
}

void RtfReader::flushBytes()
{
    if (bytes_.isEmpty()) return;
    const QByteArray bytes = bytes_;
    bytes_.clear();
    const QString text = decode(bytes, currentCodePage());
    // An escaped line end (\'0d, \'0a, or both) ends a paragraph, as a line
    // end in the document does; other control characters are no text.
    QString part;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
            addText(part);
            part.clear();
            if (st_.dest == Dest::Text) paragraphMark();
        } else if (c.unicode() >= 0x20 || c == QLatin1Char('\t')) {
            part += c;
        }
    }
    addText(part);
}

void RtfReader::paragraphMark()
{
    if (!inRow_) {
        endParagraph();
        return;
    }
    // Inside a table row the line goes on.
    if (rowHasText_ && cellsEnded_ == 0) cellBreak_ = true;
}

void RtfReader::addText(const QString& s)
{
    switch (st_.dest) {
    case Dest::Text:
        if (!s.isEmpty()) {
            if (inRow_ && cellsEnded_ > 0) run_ += QString(cellsEnded_, QLatin1Char('\t'));
            else if (inRow_ && cellBreak_) run_ += QLatin1Char(' ');
            rowHasText_ = true;
            cellsEnded_ = 0;
            cellBreak_ = false;
        }
        // Control words and braces flush the run, so it has one format.
        run_ += s;
        runProps_ = st_.chr;
        break;
    case Dest::FontTable:
        tableName_ += s;
        break;
    case Dest::ListText:
        captured_ += s;
        break;
    default:
        break;
    }
}

void RtfReader::flushRun()
{
    if (run_.isEmpty()) return;
    const QString text = run_;
    run_.clear();
    emitText(text, runProps_);
}

void RtfReader::openPendingBlock()
{
    if (!parPending_) return;
    parPending_ = false;
    if (cursor_) cursor_->insertBlock(QTextBlockFormat(), QTextCharFormat());
    else plain_ += QLatin1Char('\n');
}

void RtfReader::emitText(const QString& s, const CharProps& props)
{
    openPendingBlock();
    if (cursor_) {
        cursor_->insertText(s, charFormat(props));
        return;
    }
    for (QChar c : s) {
        if (c == QChar(QChar::LineSeparator)) plain_ += QLatin1Char('\n');
        else if (c == QChar(0x00A0)) plain_ += QLatin1Char(' ');
        else plain_ += c;
    }
}

void RtfReader::endParagraph()
{
    if (st_.dest != Dest::Text) return;
    rowHasText_ = cellBreak_ = false;
    cellsEnded_ = 0;
    flushRun();
    openPendingBlock();
    finishBlock();
    parPending_ = true;
    bulletPending_ = false;
}

void RtfReader::finishBlock()
{
    if (!cursor_) return;
    QTextBlock block = cursor_->block();
    if (block.length() <= 1) cursor_->setBlockCharFormat(charFormat(st_.chr));
    if (!bulletPending_) {
        if (QTextList* list = block.textList()) list->remove(block);
    }
    QTextBlockFormat format;
    format.setAlignment(st_.align);
    cursor_->setBlockFormat(format);
    if (bulletPending_) {
        block = cursor_->block();
        if (lastList_ && block.previous().isValid() && block.previous().textList() == lastList_) {
            lastList_->add(block);
        } else {
            QTextListFormat listFormat;
            listFormat.setStyle(QTextListFormat::ListDisc);
            listFormat.setIndent(1);
            lastList_ = cursor_->createList(listFormat);
        }
    }
}

void RtfReader::finishDocument()
{
    // A last paragraph without its own \par; a final \par opens nothing.
    if (!parPending_) finishBlock();
}

QTextCharFormat RtfReader::charFormat(const CharProps& p) const
{
    QTextCharFormat f;
    const auto it = fonts_.find(p.font);
    if (it != fonts_.end() && !it->second.name.isEmpty()) f.setFontFamilies({it->second.name});
    f.setFontPointSize(p.halfPoints / 2.0);
    if (p.color >= 0 && p.color < colors_.size() && colors_.at(p.color).isValid())
        f.setForeground(colors_.at(p.color));
    f.setFontWeight(p.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(p.italic);
    f.setFontUnderline(p.underline);
    f.setFontStrikeOut(p.strike);
    f.setVerticalAlignment(p.vertical == 1   ? QTextCharFormat::AlignSuperScript
                           : p.vertical == 2 ? QTextCharFormat::AlignSubScript
                                             : QTextCharFormat::AlignNormal);
    return f;
}

// ---------------------------------------------------------------------------
// The writer
// ---------------------------------------------------------------------------

struct RunFormat {
    int font = -1;
    int halfPoints = -1;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int vertical = 0;
};

QString EscapeText(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case '\\':
        case '{':
        case '}':
            out += QLatin1Char('\\');
            out += c;
            continue;
        case '\t':
            out += QLatin1String("\\tab ");
            continue;
        case 0x2028:
            out += QLatin1String("\\line ");
            continue;
        case 0x00A0:
            out += QLatin1String("\\~");
            continue;
        case 0x00AD:
            out += QLatin1String("\\-");
            continue;
        case 0x2011:
            out += QLatin1String("\\_");
            continue;
        case 0xFFFC:   // an embedded object: not part of the text
        case 0x2029:
            continue;
        default:
            break;
        }
        if (u < 0x20) continue;
        if (u < 0x80) {
            out += c;
            continue;
        }
        const int b = EncodeCp1252(c);
        if (b >= 0) {
            out += QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0'));
        } else {
            out += QStringLiteral("\\u%1?").arg(static_cast<int>(static_cast<qint16>(u)));
        }
    }
    return out;
}

class RtfWriter {
public:
    explicit RtfWriter(const QTextDocument* doc) : doc_(doc) {}
    QString write();

private:
    QFont effectiveFont(const QTextCharFormat& f) const;
    RunFormat runFormat(const QTextCharFormat& f);
    int fontIndex(const QString& family);
    int colorIndex(QRgb rgb);
    QString formatWords(const RunFormat& r);

    const QTextDocument* doc_;
    QStringList fonts_;
    QList<QRgb> colors_;
    RunFormat current_;
};

QFont RtfWriter::effectiveFont(const QTextCharFormat& f) const
{
    return ShownFont(f, doc_->defaultFont());
}

int RtfWriter::fontIndex(const QString& family)
{
    QString name = family;
    name.remove(QLatin1Char(';'));
    const int i = fonts_.indexOf(name);
    if (i >= 0) return i;
    fonts_.append(name);
    return int(fonts_.size()) - 1;
}

int RtfWriter::colorIndex(QRgb rgb)
{
    rgb |= 0xFF000000u;
    const int i = colors_.indexOf(rgb);
    if (i >= 0) return i + 1;
    colors_.append(rgb);
    return int(colors_.size());
}

RunFormat RtfWriter::runFormat(const QTextCharFormat& f)
{
    const QFont font = effectiveFont(f);
    RunFormat r;
    r.font = fontIndex(font.family());
    qreal points = font.pointSizeF();
    if (points <= 0 && font.pixelSize() > 0) points = font.pixelSize() * 72.0 / 96.0;
    if (points <= 0) points = 12;
    r.halfPoints = qMax(1, qRound(points * 2));
    r.color = f.foreground().style() == Qt::NoBrush ? 0 : colorIndex(f.foreground().color().rgb());
    r.bold = font.bold();
    r.italic = font.italic();
    r.underline = font.underline();
    r.strike = font.strikeOut();
    r.vertical = f.verticalAlignment() == QTextCharFormat::AlignSuperScript ? 1
                 : f.verticalAlignment() == QTextCharFormat::AlignSubScript ? 2
                                                                            : 0;
    return r;
}

QString RtfWriter::formatWords(const RunFormat& r)
{
    QString w;
    if (r.font != current_.font) w += QStringLiteral("\\f%1").arg(r.font);
    if (r.halfPoints != current_.halfPoints) w += QStringLiteral("\\fs%1").arg(r.halfPoints);
    if (r.color != current_.color) w += QStringLiteral("\\cf%1").arg(r.color);
    if (r.bold != current_.bold) w += r.bold ? QStringLiteral("\\b") : QStringLiteral("\\b0");
    if (r.italic != current_.italic) w += r.italic ? QStringLiteral("\\i") : QStringLiteral("\\i0");
    if (r.underline != current_.underline) w += r.underline ? QStringLiteral("\\ul") : QStringLiteral("\\ulnone");
    if (r.strike != current_.strike) w += r.strike ? QStringLiteral("\\strike") : QStringLiteral("\\strike0");
    if (r.vertical != current_.vertical)
        w += r.vertical == 1 ? QStringLiteral("\\super") : r.vertical == 2 ? QStringLiteral("\\sub") : QStringLiteral("\\nosupersub");
    current_ = r;
    if (!w.isEmpty()) w += QLatin1Char(' ');
    return w;
}

bool IsBulletStyle(QTextListFormat::Style style)
{
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
           || style == QTextListFormat::ListSquare;
}

QString RtfWriter::write()
{
    fontIndex(doc_->defaultFont().family());   // \f0: the document's font

    int symbolFont = -1;

    QString body;
    for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) {
        QString para = QStringLiteral("\\pard");
        const Qt::Alignment align = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter) para += QStringLiteral("\\qc");
        else if (align & Qt::AlignJustify) para += QStringLiteral("\\qj");
        else if (align & Qt::AlignRight) para += QStringLiteral("\\qr");

        QString prefix;
        if (QTextList* list = b.textList()) {
            if (IsBulletStyle(list->format().style())) {
                if (symbolFont < 0) symbolFont = fontIndex(QStringLiteral("Symbol"));
                para += QStringLiteral("{\\pntext\\f%1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf%1\\pnindent0{\\pntxtb\\'b7}}"
                                       "\\fi-360\\li720")
                            .arg(symbolFont);
            } else {
                // Numbered paragraphs keep their numbers as text.
                prefix = list->itemText(b) + QLatin1Char('\t');
            }
        }
        body += para + QLatin1Char(' ');

        bool wroteText = false;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            if (fragment.charFormat().isImageFormat()) {
                const QString picture = StoredPictureRtf(doc_, fragment.charFormat().toImageFormat());
                if (picture.isEmpty()) continue;
                // One object character per picture shown with this format.
                for (int i = 0; i < fragment.length(); ++i) body += picture;
                wroteText = true;
                continue;
            }
            QString text = fragment.text();
            if (!prefix.isEmpty()) {
                text.prepend(prefix);
                prefix.clear();
            }
            const QString escaped = EscapeText(text);
            if (escaped.isEmpty()) continue;
            body += formatWords(runFormat(fragment.charFormat()));
            body += escaped;
            wroteText = true;
        }
        if (!wroteText) body += formatWords(runFormat(b.charFormat())) + EscapeText(prefix);
        body += QStringLiteral("\\par\r\n");
    }

    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl");
    for (int i = 0; i < fonts_.size(); ++i) {
        const bool symbol = i == symbolFont;
        out += QStringLiteral("{\\f%1\\fnil\\fcharset%2 %3;}")
                   .arg(i)
                   .arg(symbol ? 2 : 0)
                   .arg(EscapeText(fonts_.at(i)));
    }
    out += QStringLiteral("}\r\n{\\colortbl ;");
    for (QRgb c : std::as_const(colors_))
        out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
    out += QStringLiteral("}\r\n\\viewkind4\\uc1\r\n");
    out += body;
    out += QLatin1Char('}');
    return out;
}

} // namespace

bool IsRtf(const QString& text)
{
    const QStringView v = QStringView(text).trimmed();
    return v.startsWith(QLatin1String("{\\rtf"));
}

int RtfToDocument(const QString& rtf, QTextDocument* document)
{
    int lost = 0;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    if (IsRtf(rtf)) {
        RtfReader reader(rtf, &cursor);
        reader.run();
        lost = reader.picturesNotShown();
    } else {
        ResetBlock(cursor);
        QString text = rtf;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        cursor.insertText(text, QTextCharFormat());
    }
    cursor.endEditBlock();
    return lost;
}

QVariant PictureDocument::loadResource(int type, const QUrl& name)
{
    if (type != QTextDocument::ImageResource) return {};
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        // data:[<type>][;base64],<data>
        const QByteArray whole = name.toEncoded(QUrl::RemoveScheme);
        const qsizetype comma = whole.indexOf(',');
        if (comma < 0) return {};
        const QByteArray head = whole.left(comma);
        const QByteArray body = whole.mid(comma + 1);
        if (body.size() / 4 * 3 > LargestPictureBytes) return QVariant::fromValue(qint64(body.size() / 4 * 3));
        const QByteArray percent = QByteArray::fromPercentEncoding(body);
        return head.endsWith(";base64") ? QByteArray::fromBase64(percent) : percent;
    }
    if (!name.isLocalFile()) return {};
    // Opened without waiting (a FIFO would block the open) and taken only
    // when it is a plain file no larger than a picture is kept at.
    const QByteArray path = QFile::encodeName(name.toLocalFile());
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {};
    }
    if (info.st_size > LargestPictureBytes) {
        ::close(fd);
        return QVariant::fromValue(qint64(info.st_size));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    return file.read(LargestPictureBytes + 1);
}

namespace {

// Adds the picture `read` makes of what it is given at the end of `document`.
template <typename Read>
PictureCheck InsertAtEnd(QTextDocument* document, Read read)
{
    QTextImageFormat format;
    const PictureCheck check = read(&format);
    if (check.fault != PictureFault::None) return check;
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertImage(format);
    return {};
}

} // namespace

PictureCheck InsertPictureFile(QTextDocument* document, const QByteArray& bytes)
{
    return InsertAtEnd(document, [&](QTextImageFormat* format) { return FileFormat(document, bytes, format); });
}

PictureCheck InsertPicture(QTextDocument* document, const QImage& picture)
{
    return InsertAtEnd(document, [&](QTextImageFormat* format) { return PngFormat(document, picture, format); });
}

QImage DocumentPicture(const QTextDocument* document, const QString& name)
{
    const QVariant resource = document->resource(QTextDocument::ImageResource, QUrl(name));
    switch (resource.userType()) {
    case QMetaType::QImage: return resource.value<QImage>();
    case QMetaType::QPixmap: return resource.value<QPixmap>().toImage();
    case QMetaType::QByteArray: {
        PictureCheck check;
        return DecodePicture(resource.toByteArray(), QByteArray(), nullptr, &check);
    }
    default: return QImage();
    }
}

namespace {

// Calls `visit` with each run of images of the document.
template <typename Visit>
void ForEachImage(const QTextDocument* document, Visit visit)
{
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (const QTextFragment f = it.fragment(); f.isValid() && f.charFormat().isImageFormat()) visit(f);
}

} // namespace

PictureCheck KeepPicturesOf(QTextDocument* document)
{
    struct Change {
        int position;
        int length;
        QTextImageFormat format;
    };
    QList<Change> changes;
    PictureCheck first;
    ForEachImage(document, [&](const QTextFragment& fragment) {
        if (first.fault != PictureFault::None) return;
        const QTextImageFormat format = fragment.charFormat().toImageFormat();
        if (format.hasProperty(PictureBytesProperty)) {
            if (format.boolProperty(PictureAsCameProperty)) {
                const QByteArray bytes = format.property(PictureBytesProperty).toByteArray();
                first = bytes.size() > LargestPictureBytes ? TooBig(MegabytesText(bytes.size()))
                                                           : PictureCheck{PictureFault::CannotBeKept, {}};
            }
            return;
        }
        // An image named by the text (HTML): what its name reads as.
        const QVariant resource = document->resource(QTextDocument::ImageResource, QUrl(format.name()));
        QTextImageFormat stored;
        PictureCheck check;
        if (resource.userType() == QMetaType::LongLong) check = TooBig(MegabytesText(resource.toLongLong()));
        else if (resource.userType() == QMetaType::QByteArray) check = FileFormat(document, resource.toByteArray(), &stored);
        else check = PngFormat(document, DocumentPicture(document, format.name()), &stored);
        if (check.fault != PictureFault::None) {
            first = check;
            return;
        }
        // Shown at the size the text gave it, else at the picture's own.
        QTextImageFormat kept = format;
        kept.merge(stored);
        if (format.width() > 0) kept.setWidth(format.width());
        if (format.height() > 0) kept.setHeight(format.height());
        if (format.width() > 0 && format.height() <= 0)
            kept.setHeight(stored.height() * format.width() / std::max(1.0, stored.width()));
        if (format.height() > 0 && format.width() <= 0)
            kept.setWidth(stored.width() * format.height() / std::max(1.0, stored.height()));
        changes.append({fragment.position(), fragment.length(), kept});
    });
    if (first.fault != PictureFault::None) return first;
    for (const Change& change : std::as_const(changes)) {
        QTextCursor cursor(document);
        cursor.setPosition(change.position);
        cursor.setPosition(change.position + change.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(change.format);
    }
    return {};
}

void KeepPictures(const QTextDocument* from, QTextDocument* into)
{
    ForEachImage(from, [&](const QTextFragment& fragment) {
        const QUrl name(fragment.charFormat().toImageFormat().name());
        const QVariant picture = from->resource(QTextDocument::ImageResource, name);
        if (picture.userType() == QMetaType::QImage || picture.userType() == QMetaType::QByteArray)
            into->addResource(QTextDocument::ImageResource, name, picture);
    });
}

QFont ShownFont(const QTextCharFormat& format, const QFont& defaultFont)
{
    QFont font = format.font().resolve(defaultFont);
    // A size relative to the default (as HTML's headings and <big> give):
    // the format's own font holds it worked out, but resolving takes the
    // default's size back, as the relative size is no size of its own.
    if (format.hasProperty(QTextFormat::FontSizeAdjustment) && !format.hasProperty(QTextFormat::FontPointSize)
        && !format.hasProperty(QTextFormat::FontPixelSize)) {
        const QFont own = format.font();
        if (own.pointSizeF() > 0) font.setPointSizeF(own.pointSizeF());
        else if (own.pixelSize() > 0) font.setPixelSize(own.pixelSize());
    }
    return font;
}

namespace {

// Every table of the frame and of the frames inside it, inner ones first.
void CollectTables(QTextFrame* frame, QList<QTextTable*>& tables)
{
    for (QTextFrame* child : frame->childFrames()) {
        CollectTables(child, tables);
        if (auto* table = qobject_cast<QTextTable*>(child)) tables.append(table);
    }
}

struct Run {
    QString text;
    QTextCharFormat format;
};

// A table cell's text as one line's part: its paragraphs apart by a blank.
QList<Run> CellRuns(const QTextTableCell& cell)
{
    QList<Run> runs;
    bool first = true;
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (!block.isValid()) continue;
        QList<Run> line;
        for (auto f = block.begin(); !f.atEnd(); ++f)
            if (f.fragment().isValid()) line.append({f.fragment().text(), f.fragment().charFormat()});
        if (line.isEmpty()) continue;
        if (!first) runs.append({QStringLiteral(" "), line.first().format.isImageFormat() ? block.charFormat() : line.first().format});
        runs += line;
        first = false;
    }
    return runs;
}

} // namespace

void KeepHtmlAsStored(QTextDocument* document)
{
    QList<QTextTable*> tables;
    CollectTables(document->rootFrame(), tables);
    for (QTextTable* table : std::as_const(tables)) {
        QList<QList<Run>> lines;
        for (int row = 0; row < table->rows(); ++row) {
            QList<QList<Run>> cells;
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                // A cell spanning columns is written once, at its first column.
                if (cell.row() != row || cell.column() != column) continue;
                cells.append(CellRuns(cell));
            }
            while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
            QList<Run> line;
            for (int c = 0; c < cells.size(); ++c) {
                if (c > 0) line.append({QStringLiteral("\t"), cells.at(c - 1).isEmpty() ? QTextCharFormat() : cells.at(c - 1).last().format});
                line += cells.at(c);
            }
            lines.append(line);
        }
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        const int start = table->firstPosition() - 1;
        // The paragraph after the table, which the removal joins to the one
        // before it.
        const QTextBlock after = document->findBlock(table->lastPosition() + 1);
        const QTextBlockFormat afterFormat = after.blockFormat();
        const QTextCharFormat afterCharFormat = after.charFormat();
        cursor.setPosition(start);
        cursor.setPosition(table->lastPosition() + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.setPosition(start);
        // The lines take a paragraph of their own: text before the table's
        // place and text after it keep theirs (a list item its list).
        if (!cursor.atBlockStart()) cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        if (!cursor.atBlockEnd()) {
            cursor.insertBlock(afterFormat, afterCharFormat);
            cursor.movePosition(QTextCursor::PreviousBlock);
        }
        if (QTextList* list = cursor.block().textList()) list->remove(cursor.block());
        cursor.setBlockFormat(QTextBlockFormat());
        for (int l = 0; l < lines.size(); ++l) {
            if (l > 0) cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
            for (const Run& run : lines.at(l)) {
                if (run.format.isImageFormat()) {
                    for (qsizetype i = 0; i < run.text.size(); ++i) cursor.insertImage(run.format.toImageFormat());
                } else {
                    QString text = run.text;
                    text.replace(QChar(QChar::LineSeparator), QLatin1Char(' '));
                    cursor.insertText(text, run.format);
                }
            }
        }
        cursor.endEditBlock();
    }
    // The spacing and indents of paragraphs: kept are the alignment and the
    // list a paragraph belongs to.
    QTextCursor cursor(document);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat was = block.blockFormat();
        QTextBlockFormat kept;
        kept.setAlignment(was.alignment());
        kept.setObjectIndex(was.objectIndex());   // its list
        cursor.setPosition(block.position());
        cursor.setBlockFormat(kept);
    }
}

QString DocumentToRtf(const QTextDocument* document)
{
    RtfWriter writer(document);
    return writer.write();
}

QString RtfToPlainText(const QString& rtf)
{
    if (!IsRtf(rtf)) return rtf;
    RtfReader reader(rtf, nullptr);
    reader.run();
    return reader.plain();
}

} // namespace qv
