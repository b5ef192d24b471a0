/*
 * Builds the weigh-in assessment as one HTML page, collected as a list of lines and turned into
 * UTF-8 bytes at the end. Current values come from the weigh-in row and goals from the goals row,
 * while the trunk measurements and unit labels arrive as ready texts from the caller. Stored
 * values pass through one formatter before they are wrapped in table cells. Without a weigh-in row
 * the page stops after its heading, so the tables below can rely on the row being there.
 */
#include "bodyweight/WeighInReport.h"

#include "bodyweight/WeighInPictures.h"
#include "core/PageText.h"
#include "core/ReportPage.h"

#include <QDate>
#include <QDir>
#include <QLocale>
#include <QStringList>
#include <QUrl>
#include <QVariant>

namespace qv::weighin {

namespace {

// A stored value as the page shows it: numbers in the system's general form
// without grouping, texts as stored, nothing for an empty column.
QString Value(const std::optional<QSqlRecord>& row, const char* column)
{
    // A missing row, a missing column and a null all give an empty text, so callers need no checks
    // of their own.
    if (!row) return QString();
    const QVariant v = row->value(QLatin1String(column));
    if (v.isNull() || !v.isValid()) return QString();
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong: {
        QLocale locale = QLocale::system();
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        // The shortest form that reads back as the same number is used, so 72.5 shows as 72.5 with
        // the system's decimal sign and without padding zeros.
        return locale.toString(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    default: return PageText(v.toString());
    }
}

// The content goes in as it is, which lets markup such as &nbsp; through. Any text from the user
// or the database must therefore be escaped by PageText or Value before it gets here.
QString Cell(const QString& content) { return QStringLiteral("<td align=left>") + content + QStringLiteral("</td>"); }
const QString Blank = QStringLiteral("<td align=left>&nbsp;</td>");

} // namespace

QString WeighInReportName(const QString& description)
{
    // "Weigh In" gives "reports/Weigh In_weighin.htm"; the description is not altered, so its
    // spaces stay in the name.
    return QStringLiteral("reports/") + description + QStringLiteral("_weighin.htm");
}

QByteArray WeighInReportPage(const WeighInReportInput& in)
{
    QStringList out = SideStripPageOpening({QStringLiteral("Weigh In Assesment"), QStringLiteral("weigh_in.jpg"),
                                            QStringLiteral("Weigh In for: "), in.userName, in.day, in.description});
    if (!in.weighIn) return out.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";

    // The weigh-in is known to be present from here on, but the goals may still be none. Value
    // then gives an empty text, and a goal cell keeps just its fixed part, such as " %".
    const auto& w = in.weighIn;
    const auto& g = in.goals;
    const QString wu = PageText(in.weightUnit);
    const QString spacer4 = "<td align=left><font face='Arial' size='2'>&nbsp;</td>";
    out << "<table Border = 0 Width = 400 cellpadding=0>"
        << "<tr>" + spacer4 + spacer4 + spacer4 + spacer4 + "</tr>"
        << "<tr><td align=left colspan=4 class='headerRow'>Conditioning</td></tr>"
        << "<tr>" + Blank + Blank + Blank + Blank + "</tr>"
        << "<tr>" + Blank + Cell("Current") + Cell("Goal") + Blank + "</tr>"
        << "<tr>" + Cell("Weight") + Cell(Value(w, "weight") + " (" + wu + ")") + Cell(Value(w, "weightgoal") + " (" + wu + ")") + "</tr>"
        << "<tr>" + Cell("Height") + Cell(Value(w, "height") + " " + PageText(in.heightUnit)) + "</tr>"
        << "<tr>" + Cell("Bodyfat %") + Cell(Value(w, "Bodyfat") + " %") + Cell(Value(g, "Bodyfat") + " %") + "</tr>"
        << "<tr>" + Cell("Condition") + "<td align=left colspan=3>" + Value(w, "condition") + "</td></tr>"
        << "<tr>" + Cell(PageText(in.bmrLabel)) + Cell(Value(w, "BMR")) + Blank + Blank + "</tr>"
        << "<tr>" + Cell("Lean Body Mass") + Cell(Value(w, "LBM") + " (" + wu + ")") + Blank + Blank + "</tr>"
        << "<tr>" + Cell(PageText(in.bmiLabel)) + Cell(Value(w, "BMI")) + Blank + Blank + "</tr>"
        << "<tr>" + Cell("VO2max") + Cell(Value(w, "Vo2")) + Blank + Blank + "</tr>"
        << "</table>"
        << "<br>";

    out << "<table Border = 0 Width = 400 cellpadding=0>"
        << "<tr><td align=left colspan='2' class='headerRow'>Diet</td></tr>"
        << "<tr>" + Cell("Diet") + Cell(Value(w, "diet")) + "</tr>"
        << "<tr>" + Cell("Target Protein") + Cell(Value(w, "targetprot") + "%") + "</tr>"
        << "<tr>" + Cell("Target Fat") + Cell(Value(w, "targetfat") + "%") + "</tr>"
        << "<tr>" + Cell("Target Carbs") + Cell(Value(w, "targetcarbs") + "%") + "</tr>";
    // Null counts as 0 here, so the row appears only for a weigh-in with points above 0.
    if (w->value(QStringLiteral("points")).toDouble() > 0)
        out << "<tr>" + Cell("Points") + Cell(Value(w, "points")) + "</tr>";
    out << "</table>"
        << "<br>";

    const QString spacer3 = "<td align=left><font face='Arial' size='1'>&nbsp;</td>";
    out << "<table border=0 width=400 cellpadding=0>"
        << "<tr>" + spacer3 + spacer3 + spacer3 + "</tr>"
        << "<tr><td align=left colspan=3 class='headerRow'>Measurements - " + PageText(in.circumferenceUnit) + "</td></tr>"
        << "<tr><td align=left></td>" + Cell("Actual") + Cell("Goal") + "</tr>";
    // The labels must stay in the order of in.trunk and in.trunkGoals, since the index alone ties
    // a label to its values.
    const char* trunk[] = {"Neck", "Shoulders", "Chest", "Abdomen", "Waist", "Hips"};
    for (int i = 0; i < 6; ++i)
        out << "<tr>" + Cell(QLatin1String(trunk[i]) + QStringLiteral("&nbsp;")) + Cell(PageText(in.trunk[i]))
                   + Cell(PageText(in.trunkGoals[i])) + "</tr>";
    out << "</table>"
        << "<br>";

    out << "<table Border = 0 Width = 400 cellpadding=0>"
        << "<tr>" + spacer4 + "<td align=left class='headerRow'>Left</td><td align=left class='headerRow'>Goal</td>"
               "<td align=left class='headerRow'>Right</td><td align=left class='headerRow'>Goal</td>" + Blank + "</tr>";
    // Each column name is read twice, from the weigh-in for the actual value and from the goals
    // for the target, so both records must use the same names for the limbs.
    const struct {
        const char* label;
        const char* left;
        const char* right;
    } limbs[] = {{"Biceps", "bicep_left", "bicep_right"},
                 {"Forearms", "forearm_left", "forearm_right"},
                 {"Thighs", "thigh_left", "thigh_right"},
                 {"Calves", "calf_left", "calf_right"}};
    for (const auto& l : limbs)
        out << "<tr>" + Cell(QLatin1String(l.label)) + Cell(Value(w, l.left)) + Cell(Value(g, l.left))
                   + Cell(Value(w, l.right)) + Cell(Value(g, l.right)) + "</tr>";
    out << "</table>";

    const QDir images(in.imagesFolder);
    // A name that is not bare gives an empty cell of the same width, so the other picture in the
    // row keeps its half.
    const auto picture = [&](int slot) {
        const QString& name = in.pictures[size_t(slot)];
        if (!IsBarePictureName(name)) return QStringLiteral("<td align=left width='50%'></td>");
        // The src attribute stands in single quotes, and URL encoding leaves an apostrophe as it
        // is; one in a file name would end the attribute early. So it's.jpg is written as
        // it%27s.jpg.
        return "<td align=left width='50%'><img src='" + HtmlText(QUrl::fromLocalFile(images.filePath(name)).toString(QUrl::FullyEncoded).replace(QLatin1Char('\''), QStringLiteral("%27")))
             + "' style='max-width:100%;max-height:45vh;break-inside:avoid'></td>";
    };
    // Each picture fits its half of the page, whatever its own size.
    out << "<br /><br /><table width='100%' cellspacing='1' cellpadding='1' border='0' style='table-layout:fixed'>"
        << "<tr>" + picture(0) + picture(1) << "</tr>"
        << "</table>"
        << "<table width='100%' cellspacing='1' cellpadding='1' border='0' style='table-layout:fixed'>"
        << "<tr>" + picture(2) + picture(3) << "</tr>"
        << "</table>"
        << "</body></html>";
    // Lines are joined with CR LF, and the last one gets its own, as in the short page returned
    // above.
    return out.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

} // namespace qv::weighin
