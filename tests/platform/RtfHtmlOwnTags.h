// The rule every RtfToHtml result keeps, whatever its input: each "<" of the
// fragment opens or closes one of the converter's own tags. Shared by the
// converter's tests and its fuzz target.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace qv::test {

// Each "<" of the fragment opens or closes one of the converter's own tags.
inline bool OnlyOwnTags(const QString& html, QString* offending = nullptr)
{
    static const QStringList own = {"<b>",    "</b>",   "<i>",   "</i>",   "<u>",    "</u>",
                                    "<s>",    "</s>",   "<sub>", "</sub>", "<sup>",  "</sup>",
                                    "</span>", "<br>",  "<li>",  "</li>",  "</td></tr></table>",
                                    "<table width=100%><tr><td align=\"center\">",
                                    "<table width=100%><tr><td align=\"right\">"};
    static const QRegularExpression span("^<span style='[^<>]*'>");
    qsizetype at = html.indexOf('<');
    while (at >= 0) {
        const QStringView rest = QStringView(html).mid(at);
        qsizetype length = 0;
        for (const QString& t : own)
            if (rest.startsWith(t)) length = t.size();
        if (length == 0) {
            const QRegularExpressionMatch m = span.match(rest.toString());
            if (m.hasMatch()) length = m.capturedLength();
        }
        if (length == 0) {
            if (offending) *offending = rest.left(40).toString();
            return false;
        }
        at = html.indexOf('<', at + length);
    }
    return true;
}

} // namespace qv::test
