/*
 * Builds the printable page of one cardio entry as a list of HTML lines, then names and writes it.
 * CardioPage puts the exercise name on top, the entry's values below it as label and value rows,
 * and the two grids side by side at the bottom, each through GridTable. WriteCardioPage ties the
 * steps together: it takes the name from CardioPageName, hands the finished bytes to
 * WriteProgramFile and returns the name for the caller to open. Nothing is kept between calls, so
 * the page depends on the data passed in alone.
 */
#include "cardio/CardioPage.h"

#include "core/PageText.h"
#include "core/Paths.h"
#include "platform/Failure.h"


namespace qv {

namespace {

// A table of grid rows under the two headings "Item" and "Value".
void GridTable(QStringList& out, const QList<QStringList>& rows)
{
    // Appends to the caller's lines, so the table lands inside whatever cell the caller has
    // opened. With no rows only the headings are written.
    out << QStringLiteral("     <table width='100%' cellspacing='0' cellpadding='1' border='0'>")
        << QStringLiteral("      <tr>")
        << QStringLiteral("        <td class='headerRow' align='center' width='35%'>Item</td>")
        << QStringLiteral("        <td class='headerRow' align='center' width='15%'>Value</td>")
        << QStringLiteral("      </tr>");
    for (const QStringList& row : rows) {
        out << QStringLiteral("      <tr>");
        // Each row gets exactly four cells: a shorter row is filled up with empty ones and texts
        // past the fourth are dropped. The &nbsp; gives an empty cell some content, so that its
        // border is still drawn in viewers that leave empty cells bare.
        for (int c = 0; c < 4; ++c)
            out << QStringLiteral("<td class='info2' align='left'>") + PageText(c < row.size() ? row[c] : QString())
                       + QStringLiteral("&nbsp;</td>");
        out << QStringLiteral("      </tr>");
    }
    out << QStringLiteral("     </table>");
}

} // namespace

QByteArray CardioPage(const CardioPageData& d)
{
    // The order of the appended lines is the page's structure: the rows and cells opened in one
    // block are continued by the next, so a block cannot be moved on its own.
    QStringList out;
    out << QStringLiteral("<html>") << QStringLiteral("<head>")
        << QStringLiteral("<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>")
        << QStringLiteral("<title>Quorvane - ") + HtmlText(d.name) + QStringLiteral("</title>")
        << QStringLiteral("<style type='text/css'>") << QStringLiteral("body{background-color: #FFFFFF;}")
        << QStringLiteral("td.workoutName{font-family:Arial, Helvetica, sans-serif; color: #336699; font-weight:bold};")
        << QStringLiteral("td.info{font-family:Arial, Helvetica, sans-serif; color: #000000; font-size:13px;}")
        << QStringLiteral("td.info2{font-family:Arial, Helvetica, sans-serif; color: #000000; font-size:13px;border: 1px "
                          "#C0C0C0 solid;}")
        << QStringLiteral("td.headerRow{background-color: #336699; font-family: Arial, Helvetica, sans-serif; color: "
                          "#FFFFFF; font-size:13px;}")
        << QStringLiteral("</style>") << QStringLiteral("</head>") << QStringLiteral("<body>")
        << QStringLiteral("<table border='0' width=100% align='left' cellpadding='0'>")
        << QStringLiteral("  <tr><td>&nbsp</td></tr>") << QStringLiteral("<tr>")
        << QStringLiteral("    <td align='left' width='7%'></td>")
        << QStringLiteral("    <td align='left' height='22' colspan='11'><img src='training.jpg'></td>")
        << QStringLiteral("  <tr>") << QStringLiteral("    <td align='left' width='7%'>")
        << QStringLiteral("    <td align='left' height='22' colspan='11' class='workoutName'>") + PageText(d.name)
               + QStringLiteral("</td>")
        << QStringLiteral("  </tr>") << QStringLiteral("  <tr><td>&nbsp</td></tr>") << QStringLiteral("  <tr>")
        << QStringLiteral("    <td align='left' width='7%'>");
    // The rows appear in this order. Calories are not in the list because their row is followed by
    // a spacer row and the grids instead of another value row.
    const std::pair<const char*, QString> values[] = {{"Intruction:", d.instruction}, {"Start Time:", d.startTime},
                                                      {"Distance:", d.distance},      {"Duration:", d.duration},
                                                      {"Pace:", d.pace},              {"Effort:", d.effort}};
    // Each pass writes its two cells, closes the row and opens the next one with its narrow left
    // cell. The first pass relies on the row opened above the loop, and the last leaves a row open
    // for "Cals Burned".
    for (const auto& [label, value] : values)
        out << QStringLiteral("    <td valign='top' class='info'>") + QLatin1String(label) + QStringLiteral("</td>")
            << QStringLiteral("    <td valign='top' class='info'>") + PageText(value) + QStringLiteral("</td>")
            << QStringLiteral("  </tr>") << QStringLiteral("  <tr>") << QStringLiteral("    <td align='left' width='7%'>");
    out << QStringLiteral("    <td valign='top' class='info'>Cals Burned:</td>")
        << QStringLiteral("    <td valign='top' class='info'>") + PageText(d.calories) + QStringLiteral("</td>")
        << QStringLiteral("  </tr>") << QStringLiteral("  <tr><td>&nbsp</td></tr>") << QStringLiteral("  <tr>")
        << QStringLiteral("    <td rowspan='11' valign='top'><img src='quorvanesidebar1.jpg' width='63' height='209'></td>")
        << QStringLiteral("    <td colspan='2' valign='top'>")
        << QStringLiteral("    <table width='100%' cellspacing='0' cellpadding='1' border='0'>")
        << QStringLiteral("      <tr>")
        << QStringLiteral("        <td class='headerRow' align='center' width='50%'><strong>Extra Fields</strong></td>")
        << QStringLiteral("        <td class='headerRow' align='center' width='50%'><strong>Mileage</strong></td>")
        << QStringLiteral("      </tr>") << QStringLiteral("      <tr>")
        << QStringLiteral("        <td align='center' width='25%' valign='top'>");
    // The extra fields fill the left cell opened just above and the mileage the right one,
    // matching the two headings over them.
    GridTable(out, d.fields);
    out << QStringLiteral("        </td>") << QStringLiteral("        <td align='center' width='25%' valign='top'>");
    GridTable(out, d.mileage);
    out << QStringLiteral("      </tr>") << QStringLiteral("    </table>") << QStringLiteral("  </td>")
        << QStringLiteral("  </tr>") << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    // The encoding here must stay the one the meta line at the top declares, or letters outside
    // ASCII would be shown wrongly. The added line end closes the last line, since join puts one
    // only between lines.
    return (out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QString CardioPageName(const QString& exerciseName)
{
    // The name holds neither the day nor the entry's key, so pages of two entries of the same
    // exercise share one file and the later one replaces the earlier.
    return QStringLiteral("reports/") + SafeFileName(exerciseName.trimmed(), QStringLiteral("exercise"))
           + QStringLiteral("_cardio.htm");
}

QString WriteCardioPage(const CardioPageData& data)
{
    const QString name = CardioPageName(data.name);
    // The page is complete in memory before the write begins. A Failure is not caught here, so the
    // caller gets a name only for a page that was written.
    WriteProgramFile(name, CardioPage(data), QStringLiteral("The cardio page"));
    return name;
}

} // namespace qv
