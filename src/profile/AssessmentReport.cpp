/*
 * Builds the questionnaire page as a list of HTML pieces and writes it to disk. AssessmentPage
 * adds the pieces from top to bottom: the style sheet, a title row, a heading row, then one row
 * for each questionnaire line. It joins and encodes them once at the end. WriteAssessmentPage
 * takes the path from AssessmentPageName, writes those bytes there and hands the path back.
 * Nothing is kept between calls.
 */
#include "profile/AssessmentReport.h"

#include "core/PageText.h"
#include "core/Paths.h"
#include "platform/Failure.h"

#include <QDir>
#include <QFileInfo>

namespace qv {

namespace {

struct Column {
    const char* cls;
    int width;
    const char* align;
};

// In the order AssessmentPage fills the cells; the widths 55, 15 and 30 are percentages and add up
// to 100. Every class draws the bottom and left borders and only rightbot the right one too, so
// neighbours share a line and the last cell closes the row.
constexpr Column LineColumns[3] = {
    {"leftbot", 55, "left"},
    {"bot", 15, "center"},
    {"rightbot", 30, "left"},
};

} // namespace

QByteArray AssessmentPage(const QString& userName, const QStringList& headings, const QList<AssessmentLine>& lines)
{
    const int columns = 3;
    QStringList out;
    out << QStringLiteral("<html>") << QStringLiteral("<head>")
        << QStringLiteral("<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>")
        << QStringLiteral("<title>Quorvane - Assesment</title>");
    out << QStringLiteral("<style type='text/css'>")
        << QStringLiteral("body{background-color: #FFFFFF;}")
        << QStringLiteral("td.workoutName{font-family:Arial, Helvetica, sans-serif; color: #336699; font-weight:bold};")
        << QStringLiteral("td.info{font-family:Arial, Helvetica, sans-serif; color: #000000; font-size:13px;}")
        << QStringLiteral("td.headerRow{background-color: #336699; font-family: Arial, Helvetica, sans-serif; "
                          "color: #FFFFFF; font-size:13px;}")
        << QStringLiteral("td.rightbot{font-family:Arial, Helvetica, sans-serif; color: #000000; font-size:13px;"
                          "border-bottom:#000000 1px solid;border-right:#000000 1px solid;"
                          "border-left:#000000 1px solid;}")
        << QStringLiteral("td.leftbot{font-family:Arial, Helvetica, sans-serif; color: #000000; font-size:13px;"
                          "border-bottom:#000000 1px solid;border-left:#000000 1px solid;}")
        << QStringLiteral("td.bot{font-family:Arial, Helvetica, sans-serif; color: #000000; font-size:13px;"
                          "border-bottom:#000000 1px solid;border-left:#000000 1px solid;}")
        << QStringLiteral("</style>") << QStringLiteral("</head>");
    out << QStringLiteral("<body>")
        << QStringLiteral("<table border=0 width=100% align=left cellpadding=1 cellspacing=0>");

    out << QStringLiteral("  <tr>")
        << QStringLiteral("    <td align='left' colspan='%1'><img src='athlete Information.jpg'></td>").arg(columns)
        << QStringLiteral("  </tr>");

    // The count goes in first and the name last, so a percent sign and digit in the name are not
    // taken for a place marker.
    out << QStringLiteral("  <tr>")
        << QStringLiteral("      <td align='left' colspan='%1' class='workoutName'>Assesment for %2</td>")
               .arg(columns)
               .arg(PageText(userName))
        << QStringLiteral("  </tr>");

    out << QStringLiteral("  <tr>");
    for (int c = 0; c < columns; ++c) {
        // value() gives an empty text for a heading the list lacks, so a short list leaves blank
        // headings.
        out << QStringLiteral("      <td class='headerRow' align='%1'>%2</td>")
                   .arg(c == 1 ? QStringLiteral("center") : QStringLiteral("left"), PageText(headings.value(c)));
    }
    out << QStringLiteral("  </tr>");

    for (const AssessmentLine& line : lines) {
        const QString cells[3] = {line.question, line.answer, line.comments};
        out << QStringLiteral("  <tr>");
        for (int c = 0; c < columns; ++c) {
            const Column& col = LineColumns[c];
            // Alignment and text go in through one call, which fills %3 and %4 in a single pass,
            // so an answer holding "%3" stays as typed. The blank at the end gives an empty
            // answer's cell some content.
            out << QStringLiteral("      <td class='%1' width='%2%' align='%3' valign='top'>%4&nbsp;</td>")
                       .arg(QLatin1String(col.cls))
                       .arg(col.width)
                       .arg(QLatin1String(col.align), PageText(cells[c]));
        }
        out << QStringLiteral("  </tr>");
    }

    out << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    // join() puts CR LF only between the pieces, so the last line gets its own.
    return (out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QString AssessmentPageName(const QString& userName)
{
    // The path depends on the name alone, so a user's new page replaces the one before.
    return QStringLiteral("reports/") + SafeFileName(userName, QStringLiteral("user")) + QStringLiteral("_assesment.htm");
}

QString WriteAssessmentPage(const QString& userName, const QStringList& headings, const QList<AssessmentLine>& lines)
{
    const QString page = AssessmentPageName(userName);
    WriteProgramFile(page, AssessmentPage(userName, headings, lines));
    return page;
}

} // namespace qv
