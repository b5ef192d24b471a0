// A printed page written as it goes: one growing UTF-8 buffer, each line
// ended by CR LF, texts escaped on the way in. The plan, workout and schedule
// sheets write their lines through it, so a large page is never held as a
// list of strings, joined, copied and converted at the end.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace qv {

class PageWriter {
public:
    explicit PageWriter(qsizetype expectedBytes = 0) { bytes_.reserve(expectedBytes); }

    // Markup of the page's own, as it stands (ASCII).
    PageWriter& raw(const char* markup)
    {
        bytes_.append(markup);
        return *this;
    }
    PageWriter& raw(const QByteArray& markup)
    {
        bytes_.append(markup);
        return *this;
    }
    // A whole number as its digits.
    PageWriter& number(qint64 value)
    {
        bytes_.append(QByteArray::number(value));
        return *this;
    }
    // A text as page text: UTF-8 with "&", "<", ">", '"' and "'" escaped.
    PageWriter& text(QStringView text);
    // Ends the line.
    PageWriter& end()
    {
        bytes_.append("\r\n", 2);
        return *this;
    }
    // A whole line of markup.
    PageWriter& line(const char* markup) { return raw(markup).end(); }

    qsizetype size() const { return bytes_.size(); }
    QByteArray take() { return std::move(bytes_); }

private:
    QByteArray bytes_;
};

// A text as page text, in a string of its own.
QString PageText(const QString& text);

} // namespace qv
