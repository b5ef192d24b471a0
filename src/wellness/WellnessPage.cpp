/*
 * Builds the wellness report as one string of HTML and names its file; writing the file is left to
 * the caller. The shared page opening comes first, then a heading table, the column titles and one
 * row for each line that has a time.
 */
#include "wellness/WellnessPage.h"

#include "core/PageText.h"
#include "core/ReportPage.h"

#include <QStringList>

namespace qv::wellness {

namespace {
} // namespace

QString WellnessPageName(const QString& description)
{
    return QStringLiteral("reports/") + description + QStringLiteral("_wellness.htm");
}

QByteArray WellnessPage(const PageInput& in)
{
    QStringList out = SideStripPageOpening({QStringLiteral("Medications and Readings"), QStringLiteral("wellness.jpg"),
                                            QStringLiteral("Report for: "), in.userName, in.day, in.description});

    const QString spacer = QStringLiteral("<td align=left><font face='Arial' size='2'>&nbsp;</td>");
    const QString blank = QStringLiteral("<td align=left>&nbsp;</td>");
    out << "<table Border = 0 Width = 400 cellpadding=0>"
        << "<tr>" + spacer + spacer + spacer + spacer + "</tr>"
        << "<tr><td align=left colspan=6 class='headerRow'>Medications and Readings</td></tr>"
        << "<tr>" + blank + blank + blank + blank + "</tr>"
        << "<tr>" + blank + "</tr>";
    QString headings = QStringLiteral("<tr>");
    // The titles must keep the order of the cells written below: the taken mark first, then time,
    // item, both amounts and measure.
    for (const char* h : {"Taken", "Time", "Item", "Amount", "Amount 2", "Measure"})
        headings += QStringLiteral("<td align=left>") + QLatin1String(h) + QStringLiteral("</td>");
    out << headings + "</tr>";
    for (const PageLine& l : in.lines) {
        if (l.time.isEmpty()) continue;
        QString row = l.taken ? QStringLiteral("<tr><td>Yes</td>") : QStringLiteral("<tr><td>No</td>");
        // Each cell passes through PageText, as names and measures are free text that could
        // otherwise break the markup.
        for (const QString* cell : {&l.time, &l.item, &l.amount, &l.amount2, &l.measure})
            row += QStringLiteral("<td>") + PageText(*cell) + QStringLiteral("</td>");
        out << row + "</tr>";
    }
    out << "</table>"
        << "</body></html>";
    // The join puts line ends only between the pieces, so the last one is added by hand.
    return out.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

} // namespace qv::wellness
