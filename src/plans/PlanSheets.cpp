/*
 * Writes two HTML pages piece by piece through a PageWriter and hands back the finished bytes;
 * nothing is read from a database or kept between calls. Both pages begin with WriteSheetHead,
 * which leaves the style block open so that the page can add its own rules before closing it.
 * PlanSheet then lays one outer table, a row per plan row, and lets WriteWorkoutLines insert a
 * nested table after a row that carries strength lines. PlanWorkoutSheet writes a flat table with
 * a tick box per line. Stored or typed texts go through text() or titleText(), while raw() and
 * line() carry fixed markup.
 */
#include "plans/PlanSheets.h"

#include "core/Numbers.h"
#include "core/Paths.h"

#include <utility>

namespace qv {

namespace {

const char* const Charset = "<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>";
// The number of the editor's grid columns, which the plan sheet's cells span.
const char* const PlanColumns = "15";

// Writes the cells only; the caller opens and closes the table row. Order and widths match the ten
// info cells PlanSheet writes for a plan row (5, 5, 15, 15, 7, 7, 10, 10, 10, 10), so a column
// added or moved here has to change there too.
void WritePlanHeaderCells(PageWriter& out)
{
    const std::pair<const char*, const char*> cells[] = {
        {"5", "Week"},      {"5", "Day"},       {"15", "Exercise"}, {"15", "Instruction"}, {"7", "Start Time"},
        {"7", "End Time"},  {"10", "Distance"}, {"10", "Duration"}, {"10", "Pace"},        {"10", "Effort"}};
    for (const auto& [width, caption] : cells)
        out.raw("    <td class='headerRow' width='").raw(width).raw("%'>").raw(caption).line("</td>");
}

// An info cell of the plan sheet: "    <td class='infoRow' width='N%'>", then
// what the caller writes, then "&nbsp;</td>".
PageWriter& OpenInfoRowCell(PageWriter& out, const char* width)
{
    // The width goes out unescaped, which is fine for the literals passed here but not for a
    // user's text.
    return out.raw("    <td class='infoRow' width='").raw(width).raw("%'>");
}
// The trailing non-breaking space gives a cell with an empty text some content, so it keeps its
// height and border.
PageWriter& CloseInfoRowCell(PageWriter& out) { return out.line("&nbsp;</td>"); }
void InfoRowCell(PageWriter& out, const char* width, const QString& text)
{
    OpenInfoRowCell(out, width).text(text);
    CloseInfoRowCell(out);
}

// Expects the plan row before it to be closed already, and leaves the outer table between rows
// again. The workout takes a spacer row, a title row, one wide cell holding the nested table, and
// another spacer.
void WriteWorkoutLines(PageWriter& out, const PlanSheetRow& row, bool kilograms)
{
    out.line("<tr><td height=20></td></tr>").line("  <tr>");
    out.raw("    <td colspan='9' class='headerRow' align='center'><strong>").text(row.exercise).line("</strong></td>");
    out.line("  </tr>").line("  <tr>").line("    <td colspan='9' valign='top'>");
    out.line("<table width='100%' cellpadding='1' cellspacing='0' border='0'>").line("  <tr>");
    // The last two widths, 12 and 8, are those of the comments and tempo cells written for the
    // lines below.
    WriteStrengthLineHeader(out, kilograms, "12", "8");
    out.line("  </tr>");
    for (const PlanSheetLine& line : row.lines) {
        out.line("  <tr>");
        InfoRowCell(out, "10", line.group);
        InfoRowCell(out, "18", line.exercise);
        InfoRowCell(out, "5", line.sets);
        InfoRowCell(out, "5", line.reps);
        InfoRowCell(out, "10", line.weight);
        InfoRowCell(out, "10", line.rest);
        InfoRowCell(out, "12", line.goal);
        InfoRowCell(out, "12", line.comments);
        InfoRowCell(out, "8", line.tempo);
        out.line("  </tr>");
    }
    out.line("  </table>").line("   </td>").line(" </tr>").line("<tr><td height=20></td></tr>").line("  <tr>");
    // The nested table has interrupted the plan's columns, so their captions are repeated for the
    // plan rows that follow. They also appear when the workout belongs to the last row.
    WritePlanHeaderCells(out);
    out.line("  </tr>");
}

// The style rules the plan and workout sheets share the start of.
void WriteSheetHead(PageWriter& out, const QString& title)
{
    // Both the style and the head element are still open on return. The caller must add its
    // remaining td rules and then write the closing tags before any body content.
    out.line("<html>").line("<head>").line(Charset);
    out.raw("<title>Quorvane - ").titleText(title).line("</title>");
    out.line("<style type='text/css'>").line("body{background-color: #FFFFFF;}");
    out.line("td.workoutName{font-family:Arial, Helvetica, sans-serif; color: #336699; font-weight:bold};");
}

} // namespace

// Writes nine cells into a row the caller has opened. The unit changes only the caption of the
// weight column: the weights themselves are printed as they come, without conversion.
void WriteStrengthLineHeader(PageWriter& out, bool kilograms, const char* instructionWidth, const char* tempoWidth)
{
    const std::pair<const char*, const char*> cells[] = {
        {"10", "Group"},
        {"18", "Exercise"},
        {"5", "Set"},
        {"5", "Reps"},
        {"10", kilograms ? "Weight(Kg)" : "Weight(Lbs)"},
        {"10", "Rest"},
        {"12", "Goal"},
        {instructionWidth, "Instruction"},
        {tempoWidth, "Tempo"}};
    for (const auto& [width, caption] : cells)
        out.raw("    <td class='headerRow' width='").raw(width).raw("%'>").raw(caption).line("</td>");
}

QString PlanSheetFileName(const QString& planName)
{
    return QStringLiteral("reports/") + SafeFileName(planName, QStringLiteral("plan"))
        + QStringLiteral("_trainingplan.htm");
}

QByteArray PlanSheet(const PlanSheetData& d)
{
    PageWriter out(4096 + d.rows.size() * 1024);
    WriteSheetHead(out, d.planName);
    out.line("td.infoRow{font-family:Arial, Helvetica, sans-serif; color: #000000; "
             "font-size:13px;border:1px #C0C0C0 solid;}");
    out.line("td.info{font-family:Arial, Helvetica, sans-serif; color: #000000; font-size:13px;}");
    out.line("td.headerRow{background-color: #336699; font-family: Arial, Helvetica, sans-serif; "
             "color: #FFFFFF; font-size:13px;}");
    out.line("</style>").line("</head>").line("<body>");
    out.line("<table border=0 width=100% cellpadding=1 cellspacing=0>").line("<tr>");
    out.raw("    <td align=left height='22' colspan='").raw(PlanColumns).line("'><img src='training.jpg'></td>");
    out.line("  <tr>");
    out.raw("    <td align=left height='22' colspan='").raw(PlanColumns).raw("' class='workoutName'>").text(d.planName)
        .line("</td>");
    out.line("  <tr>").line("    <td valign=top class='info' width='20%'>Created By:</td>");
    out.raw("    <td valign=top colspan='").raw(PlanColumns).raw("' class='info' width='80%'>").text(d.author)
        .line("</td>");
    out.line("  </tr>").line("  <tr>").line("    <td valign=top class='info'>Description:</td>");
    out.raw("    <td valign=top colspan='").raw(PlanColumns).raw("' class='info'>").text(d.description).line("</td>");
    out.line("  </tr></table>").line("  <br>");
    out.line("<table border=0 width=100% cellpadding=1 cellspacing=0>").line("  <tr>");
    WritePlanHeaderCells(out);
    out.line("  </tr>");
    for (const PlanSheetRow& row : d.rows) {
        out.line("  <tr>");
        InfoRowCell(out, "5", row.week);
        InfoRowCell(out, "5", row.day);
        InfoRowCell(out, "15", row.exercise);
        InfoRowCell(out, "15", row.instruction);
        InfoRowCell(out, "7", row.startTime);
        InfoRowCell(out, "7", row.endTime);
        // Number and unit share one cell, as the header has a single Distance column. The
        // non-breaking space keeps them on the same line, so 10 and km cannot be split by a narrow
        // column.
        OpenInfoRowCell(out, "10").text(row.distance).raw("&nbsp;").text(row.distanceUnit);
        CloseInfoRowCell(out);
        InfoRowCell(out, "10", row.duration);
        // Without a pace the unit is dropped as well, so the cell does not show a unit with no
        // number before it.
        if (row.pace.isEmpty()) {
            out.line("    <td class='infoRow' width='10%'>&nbsp;</td>");
        } else {
            OpenInfoRowCell(out, "10").text(row.pace).raw(" ").text(row.paceUnit);
            CloseInfoRowCell(out);
        }
        InfoRowCell(out, "10", row.effort);
        out.line("  </tr>");
        // The lines follow the closed plan row, since the nested table needs rows of its own in
        // the outer table. Cardio rows have an empty list and get nothing more.
        if (!row.lines.isEmpty()) WriteWorkoutLines(out, row, d.kilograms);
    }
    out.line("</table>").line("</body>").line("</html>");
    return out.take();
}

QString PlanWorkoutSheetFileName(const QString& name)
{
    return QStringLiteral("reports/") + SafeFileName(name, QString()) + QStringLiteral("_workout.htm");
}

QByteArray PlanWorkoutSheet(const PlanWorkoutSheetData& d)
{
    // Opens the empty cell at the left margin. It has no end tag because HTML lets the next cell
    // or the end of the row close it.
    const char* const narrow = "    <td align=left height='-2' width='9%'>";
    PageWriter out(4096 + d.rows.size() * 512);
    WriteSheetHead(out, d.name);
    out.line("td.info{font-family:Arial, Helvetica, sans-serif; color: #000000; font-size:13px;}");
    out.line("td.headerRow{background-color: #336699; font-family: Arial, Helvetica, sans-serif; "
             "color: #FFFFFF; font-size:13px;}");
    out.line("</style>").line("</head>").line("<body>");
    out.line("<table border=0 width=100% align=left cellpadding=0>").line("<tr>");
    out.line("    <td align=left height='-4' width='9%'></td>");
    out.line("    <td align=left height='22' colspan='11'><img src='strengthtraining.jpg'></td>");
    out.line("  <tr>").line(narrow);
    out.raw("    <td align=left height='22' colspan='11' class='workoutName'>").text(d.name).line("</td>");
    // The entry without a label makes a row with just the margin cell, a gap between the start
    // time and the description. The values are pointers into d, so no text is copied.
    const std::pair<const char*, const QString*> facts[] = {
        {"Created By:", &d.author}, {"Start Time:", &d.startTime}, {nullptr, nullptr}, {"Description:", &d.description}};
    for (const auto& [label, value] : facts) {
        out.line("  <tr>").line(narrow);
        if (label) {
            out.raw("    <td valign=top class='info'>").raw(label).line("</td>");
            out.raw("    <td valign=top colspan='11' class='info'>").text(*value).line("</td>");
        }
        out.line("  </tr>");
    }
    out.line("  <tr>");
    // The side picture stands beside the header row and the line rows, hence the extra 1: a
    // workout of 12 lines spans 13 rows. Adding another row to this part of the table means
    // raising the number.
    out.raw("    <td rowspan='").number(d.rows.size() + 1)
        .line("' valign='top'><img src='quorvanesidebar1.jpg' width='63' height='209'>");
    out.line("    <td class='headerRow' align='center' width='1%'>--</td>")
        .line("    <td class='headerRow' width='10%'>Group</td>")
        .line("    <td class='headerRow' width='15%'>Exercise</td>")
        .line("    <td class='headerRow' width='9%'>Set</td>")
        .line("    <td class='headerRow' width='10%'>Reps</td>")
        .line(d.kilograms ? "    <td class='headerRow' width='10%'>Weight(Kg)</td>"
                          : "    <td class='headerRow' width='12%'>Weight(Lbs)</td>")
        .line("    <td class='headerRow' width='6%'>Rest</td>")
        .line("    <td class='headerRow' width='15%'>Goal</td>")
        .line("    <td class='headerRow' width='15%'>Instruction</td>")
        .line("    <td class='headerRow' width='5%'>Tempo</td>")
        .line("    <td class='headerRow' width='6%'>1RM</td>")
        .line("  </tr>");
    // Positions of the two cells in a grid row, counted from 0: Group, Exercise and Set come
    // before them. They must move with the column order of PlanWorkoutSheetData::rows.
    constexpr int Reps = 3;
    constexpr int Weight = 4;
    for (const QStringList& row : d.rows) {
        out.line("  <tr>").line("    <td class='info' align='center'><input type='checkbox'></td>");
        for (int i = 0; i < 10; ++i) {
            // QStringList::value gives an empty string past the end, so a row with fewer than ten
            // cells still fills the columns under the header.
            const QString cell = row.value(i);
            // Only these two columns are blanked, which leaves room to write the figure in by
            // hand. A 0 under Set or 1RM is still printed.
            const bool blank = (i == Reps || i == Weight) && LenientNumberOrZero(cell) == 0;
            out.raw("    <td class='info'>").text(blank ? QString() : cell).line("</td>");
        }
        out.line("  </tr>");
    }
    out.line("</table>").line("</body>").line("</html>");
    return out.take();
}

} // namespace qv
