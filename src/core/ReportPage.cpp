/*
 * Builds the opening lines of a report page, from the head and styles to the picture and the small
 * table saying whom the report is for, its date and its description. The caller gets a list
 * without line ends and adds the report's own content after it.
 */
#include "core/ReportPage.h"

#include "core/PageText.h"
#include "core/TimeText.h"

#include <QDate>
#include <QLocale>

namespace qv {

QStringList SideStripPageOpening(const ReportOpening& in)
{
    // Parsed once here and used in the date row below. A day that does not parse is shown there as
    // it was stored; a valid one follows the system's language, so 5 March 2024 reads "Mar, 05,
    // 2024" in English.
    const QDate day = ParseStoredDate(in.day);
    QStringList out;
    out << QStringLiteral("<html>") << QStringLiteral("<head>")
        << QStringLiteral("<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>")
        << QStringLiteral("<title>Quorvane - ") + HtmlText(in.title) + QStringLiteral("</title>")
        << QStringLiteral("<style type='text/css'>")
        << QStringLiteral("body{background-color: #FFFFFF;background-position: left;background-repeat:no-repeat;"
                          "background-image:url(quorvanesidebar1.jpg);}")
        << QStringLiteral("td.workoutName{font-family:Arial, Helvetica, sans-serif; color: #336699; font-weight:bold};")
        << QStringLiteral("td{font-family:Arial, Helvetica, sans-serif; color: #000000; font-size:13px;}")
        << QStringLiteral("td.headerRow{background-color: #336699; font-family: Arial, Helvetica, sans-serif; "
                          "color: #FFFFFF; font-size:13px;}")
        << QStringLiteral("</style>") << QStringLiteral("</head>") << QStringLiteral("<body>");
    out << QStringLiteral("<font color='#000000' size='3' face='Arial'>")
        << QStringLiteral("<div align=center> <img src='") + HtmlText(in.picture) + QStringLiteral("'>")
        << QStringLiteral("<table border=0 width=400 cellpadding=0>")
        << QStringLiteral("<tr><td align=left width=150>") + PageText(in.forLabel)
               + QStringLiteral("</td><td align=left width=250>") + PageText(in.userName) + QStringLiteral("</td></tr>")
        << QStringLiteral("<tr><td align=left>Date: </td><td align=left>")
               + PageText(day.isValid() ? QLocale::system().toString(day, QStringLiteral("MMM, dd, yyyy")) : in.day)
               + QStringLiteral("</td></tr>")
        << QStringLiteral("<tr><td align=left>Description: </td><td align=left>") + PageText(in.description)
               + QStringLiteral("</td></tr></table>")
        << QStringLiteral("<br>");
    // The table is closed by now, but the div, font, body and html elements are still open:
    // whoever continues the page has to close them.
    return out;
}

} // namespace qv
