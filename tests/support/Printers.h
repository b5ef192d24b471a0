// How a failed comparison shows the values the program works with: a date as
// "2026-01-15", a text in quotes, a rectangle by its place and size, never as
// "8-byte object <4F-80 ...>". GoogleTest finds these PrintTo overloads by
// the type's namespace; every test file reaches this header (the
// architecture test checks it).
#pragma once

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QMargins>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUrl>
#include <QVariant>
#include <concepts>
#include <gtest/gtest-printers.h>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << (s.isNull() ? std::string("(null)") : '"' + s.toStdString() + '"');
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < l.size(); ++i) {
        if (i) *os << ", ";
        PrintTo(l.at(i), os);
    }
    *os << '}';
}
// Bytes as text where they are printable, each other byte as \xNN.
inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << '"';
    for (const char c : b) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') *os << c;
        else *os << "\\x" << QByteArray(1, c).toHex().toStdString();
    }
    *os << '"';
}
inline void PrintTo(QChar c, std::ostream* os) { *os << '\'' << QString(c).toStdString() << "' (U+" << QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper().toStdString() << ')'; }
inline void PrintTo(const QDate& d, std::ostream* os) { *os << (d.isValid() ? d.toString(Qt::ISODate).toStdString() : "(no date)"); }
inline void PrintTo(const QTime& t, std::ostream* os) { *os << (t.isValid() ? t.toString(QStringLiteral("HH:mm:ss.zzz")).toStdString() : "(no time)"); }
inline void PrintTo(const QDateTime& t, std::ostream* os)
{
    *os << (t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz t")).toStdString() : "(no date and time)");
}
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }
inline void PrintTo(const QPointF& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << 'x' << s.height(); }
inline void PrintTo(const QSizeF& s, std::ostream* os) { *os << s.width() << 'x' << s.height(); }
inline void PrintTo(const QRect& r, std::ostream* os) { *os << r.width() << 'x' << r.height() << " at (" << r.x() << ", " << r.y() << ')'; }
inline void PrintTo(const QRectF& r, std::ostream* os) { *os << r.width() << 'x' << r.height() << " at (" << r.x() << ", " << r.y() << ')'; }
inline void PrintTo(const QMargins& m, std::ostream* os)
{
    *os << "margins " << m.left() << ", " << m.top() << ", " << m.right() << ", " << m.bottom() << " (left, top, right, bottom)";
}
inline void PrintTo(const QColor& c, std::ostream* os)
{
    *os << (c.isValid() ? c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb).toStdString() : "(no colour)");
}
inline void PrintTo(const QUrl& u, std::ostream* os) { *os << '<' << u.toString().toStdString() << '>'; }
// A variant shows its type beside its value: 1 and "1" read apart. Taken
// by a variant alone, not by the many types that would become one.
template <typename Variant>
    requires std::same_as<Variant, QVariant>
void PrintTo(const Variant& v, std::ostream* os)
{
    if (!v.isValid()) {
        *os << "(invalid)";
        return;
    }
    if (v.isNull()) {
        *os << "NULL " << v.typeName();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::QString: PrintTo(v.toString(), os); break;
    case QMetaType::QByteArray: PrintTo(v.toByteArray(), os); break;
    case QMetaType::QDate: PrintTo(v.toDate(), os); break;
    case QMetaType::QTime: PrintTo(v.toTime(), os); break;
    case QMetaType::QDateTime: PrintTo(v.toDateTime(), os); break;
    case QMetaType::QStringList: PrintTo(v.toStringList(), os); break;
    default: *os << v.toString().toStdString() << " (" << v.typeName() << ')';
    }
}
QT_END_NAMESPACE

// A literal compared with a text ("EXPECT_EQ(box->text(), \"80\")") reads as
// the text it is, as GoogleTest does for a literal beside a std::string,
// not as the address it stands at.
namespace testing::internal {
#define QV_FORMAT_LITERAL_AS_TEXT(Text)                                                              \
    template <>                                                                                     \
    class FormatForComparison<char*, Text> {                                                        \
    public:                                                                                         \
        static std::string Format(char* value) { return ::testing::PrintToString(value); }          \
    };                                                                                              \
    template <>                                                                                     \
    class FormatForComparison<const char*, Text> {                                                  \
    public:                                                                                         \
        static std::string Format(const char* value) { return ::testing::PrintToString(value); }    \
    }
QV_FORMAT_LITERAL_AS_TEXT(QString);
QV_FORMAT_LITERAL_AS_TEXT(QByteArray);
QV_FORMAT_LITERAL_AS_TEXT(QVariant);
#undef QV_FORMAT_LITERAL_AS_TEXT
} // namespace testing::internal
