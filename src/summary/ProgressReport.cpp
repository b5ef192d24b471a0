#include "summary/ProgressReport.h"

#include "core/Paths.h"

#include <QTextBoundaryFinder>
#include <QUrl>

namespace qv::summary {

namespace {

// The most characters a title or cell shows without a place to break the
// line: a longer word (a name typed without blanks) may break after every
// this many characters, so it wraps inside the page instead of widening the
// tables past the paper's edge, and shorter words never break.
constexpr int LongestUnbroken = 20;

// The text as HTML: escaped, with a break opportunity (<wbr>) inside each
// word longer than LongestUnbroken, always between whole characters.
QString Html(const QString& text)
{
    qsizetype run = 0;
    bool longWord = false;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > LongestUnbroken) {
            longWord = true;
            break;
        }
    }
    if (!longWord) return text.toHtmlEscaped();

    QString out;
    out.reserve(text.size() + text.size() / LongestUnbroken * 5 + 16);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    int inWord = 0;
    for (qsizetype from = 0, to = characters.toNextBoundary(); to > from; from = to, to = characters.toNextBoundary()) {
        const QString character = text.mid(from, to - from);
        if (character.at(0).isSpace()) {
            inWord = 0;
        } else if (inWord == LongestUnbroken) {
            out += QLatin1String("<wbr>");
            inWord = 1;
        } else {
            ++inWord;
        }
        out += character.toHtmlEscaped();
    }
    return out;
}

} // namespace

QString ProgressReportBaseName(const QString& userName, const QString& caption)
{
    return SafeFileName(userName + QLatin1Char('_') + caption, QStringLiteral("user"));
}

QString ProgressReportPagePath(const QString& baseName) { return QStringLiteral("reports/") + baseName + QStringLiteral(".htm"); }

QString ProgressReportPicturePath(const QString& baseName)
{
    return QStringLiteral("reports/") + baseName + QStringLiteral(".jpg");
}

QByteArray ProgressReportPage(const ProgressReportInput& in)
{
    const QString cellOpen = QStringLiteral("    <td align=center height='20' colspan='11' class='workoutName'>");
    QStringList out;
    out << "<html>"
        << "<head>"
        << "<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>"
        << "<title>Quorvane Summary Reports</title>"
        << "<style type='text/css'>"
        << "body{background-color: #FFFFFF;}"
        << "td.workoutName{font-family:Arial, Helvetica, sans-serif; color: #336699; font-weight:bold}"
        << "td.info{font-family:Arial, Helvetica, sans-serif; color: #000000; font-size:11px;}"
        << "td.info2{font-family:Arial, Helvetica, sans-serif; color: #000000; font-size:11px;border: 1px #C0C0C0 solid;}"
        << "td.headerRow{background-color: #336699; font-family: Arial, Helvetica, sans-serif; color: #FFFFFF; font-size:11px;}"
        << "</style>"
        << "</head>"
        << "<body>"
        << "<table border=0 width=100% align=left cellpadding=0>"
        << "<tr>"
        << "    <td align=left height='22' colspan='11'><img src='athlete_information.jpg'></td>"
        << "  <tr>" << cellOpen + Html(in.caption) + " Report</td>" << "  </tr>"
        << "  <tr>" << cellOpen + " User : " + Html(in.userName) + "</td>" << "  </tr>"
        << "  <tr>" << cellOpen + " From : " + Html(in.firstDay) + " to : " + Html(in.lastDay) + "</td>" << "  </tr>";

    out << "      <td colspan='2' valign='top'>"
        << "        <center>"
        << "          <img src='" + QString::fromLatin1(QUrl::toPercentEncoding(in.pictureName)) + "'>"
        << "        </center>"
        << "        <br />";

    out << "<table width='100%' cellspacing='0' cellpadding='1' border='0'>"
        << "  <tr>";
    for (const QString& header : in.headers) out << "    <td class='headerRow'>" + Html(header) + "</td>";
    out << "  </tr>";
    for (const QStringList& row : in.rows) {
        out << "  <tr>";
        for (int c = 0; c < in.headers.size(); ++c)
            out << "    <td class='info2'>" + Html(row.value(c)) + "&nbsp;</td>";
        out << "  </tr>";
    }
    out << "</table>"
        << "</table>"
        << "</body>"
        << "</html>";
    return (out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace qv::summary
