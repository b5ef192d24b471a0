#include "core/PageText.h"

#include <QTextBoundaryFinder>

namespace qv {

namespace {

// Whether the tag (the text between "<" and ">") ends a line or a cell, so
// that the text after it starts a new word.
bool EndsWord(QStringView tag)
{
    if (tag.startsWith(u'/')) tag = tag.mid(1);
    qsizetype length = 0;
    while (length < tag.size() && tag[length].isLetterOrNumber()) ++length;
    const QStringView name = tag.left(length);
    for (const char* breaking : {"br", "p", "li", "ul", "ol", "div", "td", "th", "tr", "table"})
        if (name.compare(QLatin1String(breaking), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Whether a line may break at the character: a blank, but not one of the
// blanks that are meant to hold two words together.
bool BreaksLine(QChar c)
{
    return c.isSpace() && c != QChar(0x00A0) && c != QChar(0x2007) && c != QChar(0x202F);
}

} // namespace

const char* HtmlReference(QChar c, Apostrophe apostrophe)
{
    switch (c.unicode()) {
    case u'&': return "&amp;";
    case u'<': return "&lt;";
    case u'>': return "&gt;";
    case u'"': return "&quot;";
    case u'\'': return apostrophe == Apostrophe::Escaped ? "&#39;" : nullptr;
    default: return nullptr;
    }
}

QString HtmlText(QStringView text, Apostrophe apostrophe)
{
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (const char* reference = HtmlReference(c, apostrophe)) out += QLatin1String(reference);
        else out += c;
    }
    return out;
}

bool HasLongWord(QStringView text)
{
    int run = 0;
    for (const QChar c : text) {
        run = BreaksLine(c) ? 0 : run + 1;
        if (run > LongestUnbroken) return true;
    }
    return false;
}

QString PageText(QStringView text, Apostrophe apostrophe)
{
    return HasLongWord(text) ? WithBreakPlaces(HtmlText(text, apostrophe)) : HtmlText(text, apostrophe);
}

QString WithBreakPlaces(QStringView html)
{
    QString out;
    out.reserve(html.size() + html.size() / LongestUnbroken * 5 + 16);
    const QString whole = html.toString();
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, whole);
    int inWord = 0;
    for (qsizetype i = 0; i < html.size();) {
        const QChar c = html[i];
        if (c == u'<') {
            const qsizetype close = html.indexOf(u'>', i + 1);
            const qsizetype end = close < 0 ? html.size() : close + 1;
            if (EndsWord(html.mid(i + 1, end - i - 1))) inWord = 0;
            out += html.mid(i, end - i);
            i = end;
            continue;
        }
        // One character as the reader sees it: a reference, or a letter with
        // the marks that belong to it.
        qsizetype end = i + 1;
        if (c == u'&') {
            const qsizetype semicolon = html.indexOf(u';', i + 1);
            if (semicolon > i && semicolon - i <= 10) end = semicolon + 1;
        } else {
            characters.setPosition(int(i));
            const int next = characters.toNextBoundary();
            if (next > i) end = next;
            for (qsizetype k = i + 1; k < end; ++k)
                if (html[k] == u'<' || html[k] == u'&') end = k;
        }
        if (BreaksLine(c)) {
            inWord = 0;
        } else if (inWord == LongestUnbroken) {
            out += QLatin1String("<wbr>");
            inWord = 1;
        } else {
            ++inWord;
        }
        out += html.mid(i, end - i);
        i = end;
    }
    return out;
}

} // namespace qv
