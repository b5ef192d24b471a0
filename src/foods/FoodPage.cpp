/*
 * Turns one food's texts into a complete HTML page and stores it in the program folder.
 * WriteFoodPage derives the file name from the food's name, makes an address of the picture's
 * path, has FoodPage build the bytes and returns the name for the caller to open. FoodPage writes
 * no file itself; it collects the page line by line and encodes it at the end.
 */
#include "foods/FoodPage.h"

#include "core/PageText.h"
#include "core/Paths.h"
#include "platform/Failure.h"

#include <QUrl>

namespace qv {

namespace {


} // namespace

QByteArray FoodPage(const FoodPageData& d, const QString& picture)
{
    // The picture and the food's name span the whole grid, so the number of headings is their
    // colspan.
    const QString n = QString::number(d.headings.size());
    const QString infoCell =
        QStringLiteral("      <td align='left' class='info' colspan='4'><span class='info' style='width:100px'>");
    QStringList out;
    // Where arg() gets two values it fills both places in one pass, so a percent sign in the
    // picture's address or the food's name is not taken for a place marker.
    out << QStringLiteral("<html>") << QStringLiteral("<head>")
        << QStringLiteral("<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>")
        << QStringLiteral("<title>Quorvane - Food Name</title>") << QStringLiteral("<style type='text/css'>")
        << QStringLiteral("body{background-color: #FFFFFF;}")
        << QStringLiteral("td.workoutName{font-family:Arial, Helvetica, sans-serif; color: #336699; font-weight:bold};")
        << QStringLiteral("td.info{font-family:Arial, Helvetica, sans-serif; color: #000000; font-size:13px;}")
        << QStringLiteral("td.headerRow{background-color: #336699; font-family: Arial, Helvetica, sans-serif; "
                          "color: #FFFFFF; font-size:13px;}")
        << QStringLiteral("</style>") << QStringLiteral("</head>") << QStringLiteral("<body>")
        << QStringLiteral("<table border=0 width=100% align=left cellpadding=0>") << QStringLiteral("  <tr>")
        << QStringLiteral("    <td align='left' colspan='%1'><img src='%2'></td>").arg(n, HtmlText(picture))
        << QStringLiteral("  </tr>") << QStringLiteral("  <tr>")
        << QStringLiteral("      <td align='left' colspan='%1' class='workoutName'>%2</td>").arg(n, PageText(d.name))
        << QStringLiteral("  </tr>") << QStringLiteral("  <tr>")
        << infoCell + QStringLiteral("Amount:</span>") + PageText(d.amount) + QLatin1Char(' ') + PageText(d.measure)
               + QStringLiteral("</td>")
        << QStringLiteral("  </tr>") << QStringLiteral("  <tr>")
        << infoCell + QStringLiteral("Weight:</span>") + PageText(d.weight) + QStringLiteral(" grams</td>")
        << QStringLiteral("  </tr>") << QStringLiteral("  <tr>")
        << infoCell + QStringLiteral("Points:</span>") + PageText(d.points) + QStringLiteral("</td>")
        << QStringLiteral("  </tr>");
    out << QStringLiteral("  <tr>");
    for (const QString& h : d.headings) out << QStringLiteral("      <td class='headerRow'>") + PageText(h) + QStringLiteral("</td>");
    out << QStringLiteral("  </tr>");
    for (const QStringList& row : d.rows) {
        out << QStringLiteral("  <tr>");
        // The headings decide the width: with 3 headings, a row of 2 texts gets a third cell made
        // from an empty text, and a fourth text would be left out.
        for (qsizetype c = 0; c < d.headings.size(); ++c)
            out << QStringLiteral("      <td class='info'>") + PageText(c < row.size() ? row[c] : QString())
                       + QStringLiteral("</td>");
        out << QStringLiteral("  </tr>");
    }
    out << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    // join() puts line ends only between the lines, so the last one is added here.
    return (out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// Two foods whose names come out alike here share one file, and the later page replaces the
// earlier.
QString FoodPageName(const QString& foodName) { return SafeFileName(foodName, QStringLiteral("food")) + QStringLiteral(".htm"); }

QString WriteFoodPage(const FoodPageData& data)
{
    const QString name = FoodPageName(data.name);
    const QString picture = QUrl::fromLocalFile(ProgramPath(QStringLiteral("reports/nutrition.jpg"))).toString();
    WriteProgramFile(name, FoodPage(data, picture), QStringLiteral("The food page"));
    return name;
}

} // namespace qv
