/*
 * Builds a printable HTML report as one list of lines, joined and encoded at the end, along with
 * the names its files go by. The page and picture paths share a base name and folder, which lets
 * the page refer to its picture by file name alone. Nothing is written to disk here.
 */
#include "summary/ProgressReport.h"

#include "core/PageText.h"
#include "core/Paths.h"

#include <QUrl>

namespace qv::summary {

QString ProgressReportBaseName(const QString& userName, const QString& caption)
{
    // The parts are joined first, so a slash in a caption such as "Watches / Tests" passes through
    // SafeFileName too.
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
    // The title table's align=left makes it float, so div.year clears both sides to start below
    // it. Percent-encoding also turns a slash into %2F and an apostrophe into %27: the picture
    // name must be a bare file name, and it cannot end the quoted src early.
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
        << "table.grid{table-layout: fixed;}"
        << "div.year{clear: both; content-visibility: auto; contain-intrinsic-size: auto 8000px;}"
        << "@media print{div.year{content-visibility: visible;}}"
        << "</style>"
        << "</head>"
        << "<body>"
        << "<table border=0 width=100% align=left cellpadding=0>"
        << "  <tr>"
        << "    <td align=left height='22' colspan='11'><img src='athlete_information.jpg'></td>"
        << "  </tr>"
        << "  <tr>" << cellOpen + PageText(in.caption) + " Report</td>" << "  </tr>"
        << "  <tr>" << cellOpen + " User : " + PageText(in.userName) + "</td>" << "  </tr>"
        << "  <tr>" << cellOpen + " From : " + PageText(in.firstDay) + " to : " + PageText(in.lastDay) + "</td>" << "  </tr>"
        << "  <tr>"
        << "    <td colspan='11' valign='top'>"
        << "        <center>"
        << "          <img src='" + QString::fromLatin1(QUrl::toPercentEncoding(in.pictureName)) + "'>"
        << "        </center>"
        << "        <br />"
        << "    </td>"
        << "  </tr>"
        << "</table>";

    // The grid: columns of fixed widths, in tables of a year of days each, so
    // that the browser draws the first rows of a report of many years before
    // it has read the last.
    constexpr qsizetype RowsPerTable = 366;
    // The fixed layout, with no column widths given, shares the width equally, so the columns of
    // successive tables line up although the first alone has a header row.
    const QString gridOpen =
        QStringLiteral("<div class='year'><table class='grid' width='100%' cellspacing='0' cellpadding='1' border='0'>");
    const QString gridClose = QStringLiteral("</table></div>");
    out << gridOpen << "  <tr>";
    for (const QString& header : in.headers) out << "    <td class='headerRow'>" + PageText(header) + "</td>";
    out << "  </tr>";
    for (qsizetype r = 0; r < in.rows.size(); ++r) {
        // The test for r > 0 keeps the first table from being closed at once. 800 rows make tables
        // of 366, 366 and 68.
        if (r > 0 && r % RowsPerTable == 0) out << gridClose << gridOpen;
        out << "  <tr>";
        // The headers set the column count: a short row is filled with empty cells, and texts
        // beyond the headers are dropped. The &nbsp; gives an empty cell some content.
        for (int c = 0; c < in.headers.size(); ++c)
            out << "    <td class='info2'>" + PageText(in.rows.at(r).value(c)) + "&nbsp;</td>";
        out << "  </tr>";
    }
    // Closes the last table, or the one holding just the headers when there are no rows.
    out << gridClose << "</body>"
        << "</html>";
    return (out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace qv::summary
