#include "platform/XlsWriter.h"

// GLib before Qt: Qt's keywords (signals) would break its headers.
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-utils.h>

#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>


namespace qv {

namespace {

// The most data one record holds; more goes on in CONTINUE records.
constexpr int MaxRecordData = 8224;

enum Record : quint16 {
    BOF = 0x0809,
    EOF_ = 0x000A,
    CODEPAGE = 0x0042,
    WINDOW1 = 0x003D,
    FONT = 0x0031,
    XF = 0x00E0,
    STYLE = 0x0293,
    BOUNDSHEET = 0x0085,
    SST = 0x00FC,
    CONTINUE = 0x003C,
    DIMENSIONS = 0x0200,
    WINDOW2 = 0x023E,
    LABELSST = 0x00FD,
    NUMBER = 0x0203,
};

// The cell XF: the first after the 15 style XFs.
constexpr quint16 CellXf = 15;

class Bytes {
public:
    void u8(quint8 v) { data_.append(char(v)); }
    void u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        data_.append(b, 2);
    }
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        data_.append(b, 4);
    }
    void f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        char b[8];
        qToLittleEndian(bits, b);
        data_.append(b, 8);
    }
    void utf16(const QString& s)
    {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        data_.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
#else
        for (QChar c : s) u16(c.unicode());
#endif
    }
    void append(const Bytes& other) { data_.append(other.data_); }
    int size() const { return int(data_.size()); }
    QByteArray& data() { return data_; }

private:
    QByteArray data_;
};

class Stream {
public:
    void record(quint16 type, const Bytes& body)
    {
        out_.u16(type);
        out_.u16(quint16(body.size()));
        out_.append(body);
    }
    int offset() const { return out_.size(); }
    QByteArray& bytes() { return out_.data(); }

private:
    Bytes out_;
};

void Bof(Stream& s, quint16 kind)
{
    Bytes b;
    b.u16(0x0600);   // BIFF8
    b.u16(kind);     // 0x0005 workbook globals, 0x0010 worksheet
    b.u16(0x0DBB);   // build
    b.u16(0x07CC);   // year
    b.u32(0);
    b.u32(0x0006);
    s.record(BOF, b);
}

void Font(Stream& s)
{
    const QString name = QStringLiteral("Arial");
    Bytes b;
    b.u16(200);      // 10 points, in twentieths
    b.u16(0);
    b.u16(0x7FFF);   // the window text colour
    b.u16(400);      // normal weight
    b.u16(0);
    b.u8(0);
    b.u8(0);
    b.u8(0);
    b.u8(0);
    b.u8(quint8(name.size()));
    b.u8(1);         // UTF-16
    b.utf16(name);
    s.record(FONT, b);
}

void Xf(Stream& s, bool style)
{
    Bytes b;
    b.u16(0);                          // font 0
    b.u16(0);                          // format "General"
    b.u16(style ? 0xFFF5 : 0x0001);    // locked; a style XF has no parent
    b.u8(0x20);                        // aligned to the bottom
    b.u8(0);
    b.u8(0);
    b.u8(style ? 0x00 : 0xF8);         // a cell XF sets its own attributes
    b.u32(0);
    b.u32(0);
    b.u16(0x20C0);                     // pattern colours: the defaults
    s.record(XF, b);
}

// The shared string table: each string as a UTF-16 XLUnicodeString. A record
// full past 8,224 bytes goes on in a CONTINUE record; a string split there
// repeats its flags byte at the start of the continued part, and a string's
// header (length and flags) is never split.
void Sst(Stream& s, const QStringList& strings, quint32 total)
{
    QList<Bytes> parts(1);
    parts[0].u32(total);
    parts[0].u32(quint32(strings.size()));
    for (const QString& text : strings) {
        if (parts.last().size() + 3 + 2 > MaxRecordData) parts.append(Bytes());
        parts.last().u16(quint16(text.size()));
        parts.last().u8(1);
        int at = 0;
        while (at < text.size()) {
            int room = (MaxRecordData - parts.last().size()) / 2;
            int n = std::min(room, int(text.size()) - at);
            // A surrogate pair stays in one part.
            if (n > 0 && at + n < text.size() && text[at + n - 1].isHighSurrogate()) --n;
            if (n <= 0) {
                parts.append(Bytes());
                parts.last().u8(1);
                continue;
            }
            parts.last().utf16(text.mid(at, n));
            at += n;
            if (at < text.size()) {
                parts.append(Bytes());
                parts.last().u8(1);
            }
        }
    }
    s.record(SST, parts[0]);
    for (int i = 1; i < parts.size(); ++i) s.record(CONTINUE, parts[i]);
}

// The workbook as an OLE2 compound file with the stream "Workbook".
QByteArray Compound(const QByteArray& workbook, QString* error)
{
    gsf_init();
    GsfOutput* memory = gsf_output_memory_new();
    GsfOutfile* ole = gsf_outfile_msole_new(memory);
    QByteArray out;
    if (!ole) {
        *error = QStringLiteral("the workbook could not be made");
        g_object_unref(memory);
        return out;
    }
    GsfOutput* stream = gsf_outfile_new_child(ole, "Workbook", FALSE);
    bool ok = stream && gsf_output_write(stream, gsize(workbook.size()),
                                         reinterpret_cast<const guint8*>(workbook.constData()));
    if (stream) {
        ok = gsf_output_close(stream) && ok;
        g_object_unref(stream);
    }
    ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
    g_object_unref(ole);
    if (ok) {
        const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
        out = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(gsf_output_size(memory)));
    } else {
        *error = QStringLiteral("the workbook could not be made");
    }
    if (!gsf_output_is_closed(memory)) gsf_output_close(memory);
    g_object_unref(memory);
    return out;
}

} // namespace

bool XlsIsNumber(const QString& text, double* value)
{
    // -?(digits[.digits*] | .digits), ASCII digits only.
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype n = text.size();
    int before = 0;
    int after = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            ++(point ? after : before);
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (before == 0 && after == 0) return false;
    // The text is ASCII in point form: read it as such, whatever the locale,
    // rounded to the nearest double as QString::toDouble does.
    char small[64];
    std::string large;
    char* chars = small;
    if (n > qsizetype(sizeof small)) {
        large.resize(size_t(n));
        chars = large.data();
    }
    for (qsizetype k = 0; k < n; ++k) chars[k] = char(text[k].unicode());
    double v = 0;
    const auto [end, error] = std::from_chars(chars, chars + n, v);
    if (error != std::errc() || end != chars + n) return false;
    if (value) *value = v;
    return true;
}

XlsResult MakeXlsWorkbook(const QString& sheetName, const QList<QStringList>& rows)
{
    XlsResult result;
    int cols = 0;
    for (const QStringList& row : rows) cols = std::max(cols, int(row.size()));
    if (rows.size() > XlsMaxRows || cols > XlsMaxCols) {
        result.error = QStringLiteral("the grid holds more rows than an Excel 97 file can hold; export it as a text file.");
        if (cols > XlsMaxCols)
            result.error = QStringLiteral("the grid holds more columns than an Excel 97 file can hold; export it as a text file.");
        return result;
    }

    // The strings, each once, in the order the cells first use them; each
    // cell's record is decided here once: a number, a string's index, or
    // nothing for an empty text.
    struct CellRecord {
        bool number = false;
        double value = 0;
        quint32 string = 0;
    };
    QList<CellRecord> cells;
    QStringList strings;
    QHash<QString, quint32> index;
    quint32 uses = 0;
    qsizetype cellCount = 0;
    for (const QStringList& row : rows) cellCount += row.size();
    cells.reserve(cellCount);
    for (const QStringList& row : rows)
        for (const QString& text : row) {
            CellRecord cell;
            if (text.isEmpty() || XlsIsNumber(text, &cell.value)) {
                cell.number = !text.isEmpty();
                cells.append(cell);
                continue;
            }
            ++uses;
            auto known = index.constFind(text);
            if (known == index.constEnd()) {
                known = index.insert(text, quint32(strings.size()));
                strings << text;
            }
            cell.string = *known;
            cells.append(cell);
        }

    Stream s;
    Bof(s, 0x0005);
    {
        Bytes b;
        b.u16(1200);   // UTF-16
        s.record(CODEPAGE, b);
    }
    {
        Bytes b;
        for (quint16 v : {quint16(0), quint16(0), quint16(0x3A98), quint16(0x2328), quint16(0x0038), quint16(0),
                          quint16(0), quint16(1), quint16(0x0258)})
            b.u16(v);
        s.record(WINDOW1, b);
    }
    for (int i = 0; i < 4; ++i) Font(s);
    for (int i = 0; i < 15; ++i) Xf(s, true);
    Xf(s, false);
    {
        Bytes b;
        b.u16(0x8000);   // the built-in style "Normal" on XF 0
        b.u8(0);
        b.u8(0xFF);
        s.record(STYLE, b);
    }
    const QString name = sheetName.left(31);
    Bytes sheet;
    sheet.u32(0);   // patched below
    sheet.u16(0);
    sheet.u8(quint8(name.size()));
    sheet.u8(1);
    sheet.utf16(name);
    const int boundSheetAt = s.offset() + 4;
    s.record(BOUNDSHEET, sheet);
    Sst(s, strings, uses);
    s.record(EOF_, Bytes());

    const int sheetAt = s.offset();
    qToLittleEndian(quint32(sheetAt), s.bytes().data() + boundSheetAt);
    Bof(s, 0x0010);
    {
        Bytes b;
        b.u32(0);
        b.u32(quint32(rows.size()));
        b.u16(0);
        b.u16(quint16(cols));
        b.u16(0);
        s.record(DIMENSIONS, b);
    }
    {
        Bytes b;
        b.u16(0x06B6);
        b.u16(0);
        b.u16(0);
        b.u32(64);
        b.u16(0);
        b.u16(0);
        b.u32(0);
        s.record(WINDOW2, b);
    }
    // The cells' records, written in place: NUMBER is row, column, XF and
    // the double (18 bytes with its header); LABELSST row, column, XF and the
    // string's index (14 bytes).
    qsizetype cellBytes = 0;
    {
        qsizetype at = 0;
        for (const QStringList& row : rows)
            for (const QString& text : row) {
                const CellRecord& cell = cells[at++];
                if (!text.isEmpty()) cellBytes += cell.number ? 18 : 14;
            }
    }
    QByteArray& out = s.bytes();
    qsizetype write = out.size();
    out.resize(write + cellBytes);
    char* p = out.data() + write;
    qsizetype at = 0;
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            const CellRecord& cell = cells[at++];
            if (rows[r][c].isEmpty()) continue;
            qToLittleEndian(quint16(cell.number ? NUMBER : LABELSST), p);
            qToLittleEndian(quint16(cell.number ? 14 : 10), p + 2);
            qToLittleEndian(quint16(r), p + 4);
            qToLittleEndian(quint16(c), p + 6);
            qToLittleEndian(CellXf, p + 8);
            if (cell.number) {
                quint64 bits;
                std::memcpy(&bits, &cell.value, sizeof bits);
                qToLittleEndian(bits, p + 10);
                p += 18;
            } else {
                qToLittleEndian(cell.string, p + 10);
                p += 14;
            }
        }
    s.record(EOF_, Bytes());

    result.bytes = Compound(s.bytes(), &result.error);
    return result;
}

} // namespace qv
