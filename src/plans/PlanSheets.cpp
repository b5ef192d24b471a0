#include "plans/PlanSheets.h"

#include "core/Numbers.h"
#include "core/Paths.h"

namespace qv {

namespace {

const QString Charset = QStringLiteral("<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>");
// The number of the editor's grid columns, which the plan sheet's cells span.
const QString PlanColumns = QStringLiteral("15");

QStringList PlanHeaderCells()
{
    const std::pair<const char*, const char*> cells[] = {
        {"5", "Week"},      {"5", "Day"},       {"15", "Exercise"}, {"15", "Instruction"}, {"7", "Start Time"},
        {"7", "End Time"},  {"10", "Distance"}, {"10", "Duration"}, {"10", "Pace"},        {"10", "Effort"}};
    QStringList out;
    for (const auto& [width, caption] : cells)
        out << QStringLiteral("    <td class='headerRow' width='%1%'>%2</td>").arg(QLatin1String(width), QLatin1String(caption));
    return out;
}

QString InfoRowCell(const char* width, const QString& content)
{
    return QStringLiteral("    <td class='infoRow' width='") + QLatin1String(width) + QStringLiteral("%'>") + content
        + QStringLiteral("&nbsp;</td>");
}

void WriteWorkoutLines(QStringList& out, const PlanSheetRow& row, bool kilograms)
{
    out << QStringLiteral("<tr><td height=20></td></tr>") << QStringLiteral("  <tr>")
        << QStringLiteral("    <td colspan='9' class='headerRow' align='center'><strong>") + PageText(row.exercise)
               + QStringLiteral("</strong></td>")
        << QStringLiteral("  </tr>") << QStringLiteral("  <tr>") << QStringLiteral("    <td colspan='9' valign='top'>")
        << QStringLiteral("<table width='100%' cellpadding='1' cellspacing='0' border='0'>") << QStringLiteral("  <tr>")
        << StrengthLineHeaderCells(kilograms, "12", "8") << QStringLiteral("  </tr>");
    for (const PlanSheetLine& line : row.lines) {
        out << QStringLiteral("  <tr>") << InfoRowCell("10", PageText(line.group))
            << InfoRowCell("18", PageText(line.exercise)) << InfoRowCell("5", PageText(line.sets))
            << InfoRowCell("5", PageText(line.reps)) << InfoRowCell("10", PageText(line.weight))
            << InfoRowCell("10", PageText(line.rest)) << InfoRowCell("12", PageText(line.goal))
            << InfoRowCell("12", PageText(line.comments)) << InfoRowCell("8", PageText(line.tempo))
            << QStringLiteral("  </tr>");
    }
    out << QStringLiteral("  </table>") << QStringLiteral("   </td>") << QStringLiteral(" </tr>")
        << QStringLiteral("<tr><td height=20></td></tr>") << QStringLiteral("  <tr>") << PlanHeaderCells()
        << QStringLiteral("  </tr>");
}

} // namespace

QStringList StrengthLineHeaderCells(bool kilograms, const char* instructionWidth, const char* tempoWidth)
{
    const QString cell = QStringLiteral("    <td class='headerRow' width='%1%'>%2</td>");
    return {cell.arg(QStringLiteral("10"), QStringLiteral("Group")),
            cell.arg(QStringLiteral("18"), QStringLiteral("Exercise")),
            cell.arg(QStringLiteral("5"), QStringLiteral("Set")),
            cell.arg(QStringLiteral("5"), QStringLiteral("Reps")),
            cell.arg(QStringLiteral("10"), kilograms ? QStringLiteral("Weight(Kg)") : QStringLiteral("Weight(Lbs)")),
            cell.arg(QStringLiteral("10"), QStringLiteral("Rest")),
            cell.arg(QStringLiteral("12"), QStringLiteral("Goal")),
            cell.arg(QLatin1String(instructionWidth), QStringLiteral("Instruction")),
            cell.arg(QLatin1String(tempoWidth), QStringLiteral("Tempo"))};
}

QString PageText(const QString& text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

QByteArray PageBytes(const QStringList& lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QString PlanSheetFileName(const QString& planName)
{
    return QStringLiteral("reports/") + SafeFileName(planName, QStringLiteral("plan"))
        + QStringLiteral("_trainingplan.htm");
}

QByteArray PlanSheet(const PlanSheetData& d)
{
    const QString name = PageText(d.planName);
    QStringList out;
    out << QStringLiteral("<html>") << QStringLiteral("<head>") << Charset
        << QStringLiteral("<title>Quorvane - ") + name + QStringLiteral("</title>")
        << QStringLiteral("<style type='text/css'>") << QStringLiteral("body{background-color: #FFFFFF;}")
        << QStringLiteral("td.workoutName{font-family:Arial, Helvetica, sans-serif; color: #336699; font-weight:bold};")
        << QStringLiteral("td.infoRow{font-family:Arial, Helvetica, sans-serif; color: #000000; "
                          "font-size:13px;border:1px #C0C0C0 solid;}")
        << QStringLiteral("td.info{font-family:Arial, Helvetica, sans-serif; color: #000000; font-size:13px;}")
        << QStringLiteral("td.headerRow{background-color: #336699; font-family: Arial, Helvetica, sans-serif; "
                          "color: #FFFFFF; font-size:13px;}")
        << QStringLiteral("</style>") << QStringLiteral("</head>") << QStringLiteral("<body>")
        << QStringLiteral("<table border=0 width=100% cellpadding=1 cellspacing=0>") << QStringLiteral("<tr>")
        << QStringLiteral("    <td align=left height='22' colspan='") + PlanColumns
               + QStringLiteral("'><img src='training.jpg'></td>")
        << QStringLiteral("  <tr>")
        << QStringLiteral("    <td align=left height='22' colspan='") + PlanColumns + QStringLiteral("' class='workoutName'>")
               + name + QStringLiteral("</td>")
        << QStringLiteral("  <tr>") << QStringLiteral("    <td valign=top class='info' width='20%'>Created By:</td>")
        << QStringLiteral("    <td valign=top colspan='") + PlanColumns + QStringLiteral("' class='info' width='80%'>")
               + PageText(d.author) + QStringLiteral("</td>")
        << QStringLiteral("  </tr>") << QStringLiteral("  <tr>")
        << QStringLiteral("    <td valign=top class='info'>Description:</td>")
        << QStringLiteral("    <td valign=top colspan='") + PlanColumns + QStringLiteral("' class='info'>")
               + PageText(d.description) + QStringLiteral("</td>")
        << QStringLiteral("  </tr></table>") << QStringLiteral("  <br>")
        << QStringLiteral("<table border=0 width=100% cellpadding=1 cellspacing=0>") << QStringLiteral("  <tr>")
        << PlanHeaderCells() << QStringLiteral("  </tr>");
    for (const PlanSheetRow& row : d.rows) {
        out << QStringLiteral("  <tr>") << InfoRowCell("5", PageText(row.week)) << InfoRowCell("5", PageText(row.day))
            << InfoRowCell("15", PageText(row.exercise)) << InfoRowCell("15", PageText(row.instruction))
            << InfoRowCell("7", PageText(row.startTime)) << InfoRowCell("7", PageText(row.endTime))
            << InfoRowCell("10", PageText(row.distance) + QStringLiteral("&nbsp;") + PageText(row.distanceUnit))
            << InfoRowCell("10", PageText(row.duration))
            << (row.pace.isEmpty() ? QStringLiteral("    <td class='infoRow' width='10%'>&nbsp;</td>")
                                   : InfoRowCell("10", PageText(row.pace) + QLatin1Char(' ') + PageText(row.paceUnit)))
            << InfoRowCell("10", PageText(row.effort)) << QStringLiteral("  </tr>");
        if (!row.lines.isEmpty()) WriteWorkoutLines(out, row, d.kilograms);
    }
    out << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return PageBytes(out);
}

QString PlanWorkoutSheetFileName(const QString& name)
{
    return QStringLiteral("reports/") + SafeFileName(name, QString()) + QStringLiteral("_workout.htm");
}

QByteArray PlanWorkoutSheet(const PlanWorkoutSheetData& d)
{
    const QString narrow = QStringLiteral("    <td align=left height='-2' width='9%'>");
    const QString name = PageText(d.name);
    QStringList out;
    out << QStringLiteral("<html>") << QStringLiteral("<head>") << Charset
        << QStringLiteral("<title>Quorvane - ") + name + QStringLiteral("</title>")
        << QStringLiteral("<style type='text/css'>") << QStringLiteral("body{background-color: #FFFFFF;}")
        << QStringLiteral("td.workoutName{font-family:Arial, Helvetica, sans-serif; color: #336699; font-weight:bold};")
        << QStringLiteral("td.info{font-family:Arial, Helvetica, sans-serif; color: #000000; font-size:13px;}")
        << QStringLiteral("td.headerRow{background-color: #336699; font-family: Arial, Helvetica, sans-serif; "
                          "color: #FFFFFF; font-size:13px;}")
        << QStringLiteral("</style>") << QStringLiteral("</head>") << QStringLiteral("<body>")
        << QStringLiteral("<table border=0 width=100% align=left cellpadding=0>") << QStringLiteral("<tr>")
        << QStringLiteral("    <td align=left height='-4' width='9%'></td>")
        << QStringLiteral("    <td align=left height='22' colspan='11'><img src='strengthtraining.jpg'></td>")
        << QStringLiteral("  <tr>") << narrow
        << QStringLiteral("    <td align=left height='22' colspan='11' class='workoutName'>") + name + QStringLiteral("</td>");
    const std::pair<const char*, const QString*> facts[] = {
        {"Created By:", &d.author}, {"Start Time:", &d.startTime}, {nullptr, nullptr}, {"Description:", &d.description}};
    for (const auto& [label, value] : facts) {
        out << QStringLiteral("  <tr>") << narrow;
        if (label)
            out << QStringLiteral("    <td valign=top class='info'>") + QLatin1String(label) + QStringLiteral("</td>")
                << QStringLiteral("    <td valign=top colspan='11' class='info'>") + PageText(*value) + QStringLiteral("</td>");
        out << QStringLiteral("  </tr>");
    }
    out << QStringLiteral("  <tr>")
        << QStringLiteral("    <td rowspan='%1' valign='top'><img src='quorvanesidebar1.jpg' width='63' height='209'>")
               .arg(d.rows.size() + 1)
        << QStringLiteral("    <td class='headerRow' align='center' width='1%'>--</td>")
        << QStringLiteral("    <td class='headerRow' width='10%'>Group</td>")
        << QStringLiteral("    <td class='headerRow' width='15%'>Exercise</td>")
        << QStringLiteral("    <td class='headerRow' width='9%'>Set</td>")
        << QStringLiteral("    <td class='headerRow' width='10%'>Reps</td>")
        << (d.kilograms ? QStringLiteral("    <td class='headerRow' width='10%'>Weight(Kg)</td>")
                        : QStringLiteral("    <td class='headerRow' width='12%'>Weight(Lbs)</td>"))
        << QStringLiteral("    <td class='headerRow' width='6%'>Rest</td>")
        << QStringLiteral("    <td class='headerRow' width='15%'>Goal</td>")
        << QStringLiteral("    <td class='headerRow' width='15%'>Instruction</td>")
        << QStringLiteral("    <td class='headerRow' width='5%'>Tempo</td>")
        << QStringLiteral("    <td class='headerRow' width='6%'>1RM</td>") << QStringLiteral("  </tr>");
    constexpr int Reps = 3;
    constexpr int Weight = 4;
    for (const QStringList& row : d.rows) {
        out << QStringLiteral("  <tr>") << QStringLiteral("    <td class='info' align='center'><input type='checkbox'></td>");
        for (int i = 0; i < 10; ++i) {
            QString cell = row.value(i);
            if ((i == Reps || i == Weight) && LenientNumberOrZero(cell) == 0) cell.clear();
            out << QStringLiteral("    <td class='info'>") + PageText(cell) + QStringLiteral("</td>");
        }
        out << QStringLiteral("  </tr>");
    }
    out << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return PageBytes(out);
}

} // namespace qv
