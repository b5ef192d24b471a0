// A printed page written as it goes: one growing UTF-8 buffer, each line
// ended by CR LF, texts escaped on the way in (with break places in their
// long words, as every page writes a user's text). The plan, workout and schedule
// sheets write their lines through it, so a large page is never held as a
// list of strings, joined, copied and converted at the end.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstring>

namespace qv {

class PageWriter {
public:
    explicit PageWriter(qsizetype expectedBytes = 0) { bytes_.resize(qMax<qsizetype>(expectedBytes, 256)); }

    // Markup of the page's own, as it stands (ASCII).
    PageWriter& raw(const char* markup) { return append(markup, qsizetype(std::strlen(markup))); }
    PageWriter& raw(const QByteArray& markup) { return append(markup.constData(), markup.size()); }
    // A whole number as its digits.
    PageWriter& number(qint64 value) { return raw(QByteArray::number(value)); }
    // A text as page text (PageText): UTF-8 with "&", "<", ">", '"' and "'"
    // escaped, and a break place inside each word too long for the paper.
    PageWriter& text(QStringView text);
    // A text escaped without break places, for the page's title.
    PageWriter& titleText(QStringView text);
    // Ends the line.
    PageWriter& end() { return append("\r\n", 2); }
    // A whole line of markup.
    PageWriter& line(const char* markup) { return raw(markup).end(); }

    qsizetype size() const { return used_; }
    // The page; the writer is empty afterwards.
    QByteArray take()
    {
        bytes_.truncate(used_);
        used_ = 0;
        return std::move(bytes_);
    }

private:
    // Room for `count` more bytes at the end of what is written; the buffer
    // grows by doubling and is cut to size once, by take().
    char* room(qsizetype count)
    {
        if (used_ + count > bytes_.size()) bytes_.resize(qMax(2 * bytes_.size(), used_ + count));
        return bytes_.data() + used_;
    }
    PageWriter& append(const char* data, qsizetype count)
    {
        std::memcpy(room(count), data, size_t(count));
        used_ += count;
        return *this;
    }

    QByteArray bytes_;
    qsizetype used_ = 0;
};

} // namespace qv
