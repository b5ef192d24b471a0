/*
 * Builds a workout as one HTML page in memory and, in a separate call, writes the finished bytes
 * to the reports folder. WorkoutSheet keeps the page as a list of text pieces and hands it to the
 * helpers in page order: styles, heading rows, grid, exercise blocks. The layout picks the style
 * rules, labels and grid columns, so a class used in the rows needs its rule in StyleBlock. Tables
 * opened by WorkoutSheet stay open while the helpers add rows, which makes the order of the calls
 * binding.
 */
#include "strength/log/WorkoutSheet.h"

#include "core/PageText.h"
#include "core/Paths.h"
#include "core/Shared.h"
#include "platform/Failure.h"
#include "strength/log/WorkoutRows.h"

#include <QUrl>

namespace qv {

namespace {


// A line may hold fewer cells than the grid has columns; the missing ones read as empty. The line
// number is not checked, so callers stay below d.lines.size().
QString Cell(const WorkoutSheetData& d, int line, int col)
{
    const QStringList& cells = d.lines[line];
    return col < cells.size() ? cells[col] : QString();
}
QString Header(const WorkoutSheetData& d, int col) { return col < d.headers.size() ? d.headers[col] : QString(); }
bool Shown(const WorkoutSheetData& d, int col) { return col < d.shown.size() && d.shown[col]; }

// A picture file as the page's address for it.
QString PictureSource(const QString& file)
{
    return HtmlText(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded).replace(QLatin1Char('\''), QStringLiteral("%27")));
}

void StyleBlock(QStringList& out, SheetLayout layout, int fontIndex)
{
    out << QStringLiteral("<style type='text/css'>") << QStringLiteral("body{background-color: #FFFFFF;}")
        // No ";" after a rule: a browser drops the rule that would follow one.
        << QStringLiteral("td.workoutName{font-family:Arial, Helvetica, sans-serif; color: #336699; font-weight:bold}");
    const bool full = layout == SheetLayout::Full;
    if (full)
        out << QStringLiteral("td.workoutName2{font-family:Arial, Helvetica, sans-serif; color: #000000; "
                              "font-weight:bold;font-size:12px}");
    // Index 0, 1 and 2 give 11, 14 and 16 pixels. Any other index writes none of the infoRow, info
    // and headerRow rules, so those cells lose their borders and colours as well as their size.
    if (fontIndex >= 0 && fontIndex <= 2) {
        const QString size = QString::number(fontIndex == 0 ? 11 : fontIndex == 1 ? 14 : 16);
        out << QStringLiteral("td.infoRow{font-family:Arial, Helvetica, sans-serif; color: #000000; font-size:%1px;"
                              "border:1px #C0C0C0 solid;}")
                   .arg(size)
            << QStringLiteral("td.info{font-family:Arial, Helvetica, sans-serif; color: #000000; font-size:%1px;}").arg(size);
        // Full with small text has its header at 12 pixels, one above the 11 of its cells, and is
        // the only case whose header cells get a border.
        if (full && fontIndex == 0)
            out << QStringLiteral("td.headerRow{background-color: #D8E7F3; font-family: Arial, Helvetica, sans-serif; "
                                  "color: #000000; font-size:12px;border:1px #C0C0C0 solid;}");
        else if (full)
            out << QStringLiteral("td.headerRow{background-color: #D8E7F3; font-family: Arial, Helvetica, sans-serif; "
                                  "color: #000000; font-size:%1px;}")
                       .arg(size);
        else
            out << QStringLiteral("td.headerRow{background-color: #336699; font-family: Arial, Helvetica, sans-serif; "
                                  "color: #FFFFFF; font-size:%1px;}")
                       .arg(size);
    }
    out << QStringLiteral("</style>");
}

// Writes into the outer two-column table: a row with cells either spans both columns or holds a
// label and its value. The picture's address is relative, so a browser looks for it in the folder
// of the page.
void HeaderRows(QStringList& out, SheetLayout layout, const WorkoutSheetData& d)
{
    const QString open = QStringLiteral("  <tr>"), close = QStringLiteral("  </tr>");
    const QString end = QStringLiteral("</td>");
    if (layout == SheetLayout::Full) {
        const QString cls = QStringLiteral("workoutName2");
        out << open << QStringLiteral("    <td align='left' height='22' colspan='2'><img src='strengthtraining.jpg'></td>")
            << close << QStringLiteral("  <tr>&nbsp;</tr>") << open
            << QStringLiteral("    <td align='center' height='22' class='workoutName' colspan='2'>") + PageText(d.name) + end
            << close;
        // arg fills in the class before the user's text is appended, so a %1 typed in a name or a
        // note is printed as it stands and is not taken for a place marker.
        out << open << QStringLiteral("    <td valign='top' class='%1' width='20%'>Created By:</td>").arg(cls)
            << QStringLiteral("    <td valign='top' class='%1' width='80%'>").arg(cls) + PageText(d.userName) + end << close;
        out << open << QStringLiteral("    <td valign='top' class='%1'>Start Time:</td>").arg(cls)
            << QStringLiteral("    <td valign='top' class='%1'>").arg(cls) + PageText(d.startTime) + end << close;
        out << open << QStringLiteral("    <td valign='top' class='%1'>Notes:</td>").arg(cls)
            << QStringLiteral("    <td valign='top' class='%1'>").arg(cls) + PageText(d.description) + end << close;
        return;
    }
    out << open << QStringLiteral("    <td align=left height='22' colspan='2'><img src='strengthtraining.jpg'></td>") << close
        << open << QStringLiteral("    <td align=left height='22' class='workoutName' colspan='2'>") + PageText(d.name) + end
        << close;
    out << open << QStringLiteral("    <td valign='top' class='info' width='20%'>Created By:</td>")
        << QStringLiteral("    <td valign='top' class='info' width='80%'>") + PageText(d.userName) + end << close;
    out << open << QStringLiteral("    <td valign='top' class='info'>Start Time:</td>")
        << QStringLiteral("    <td valign='top' class='info'>") + PageText(d.startTime) + end << close;
    if (layout == SheetLayout::Gym) out << open << close;
    out << open
        << (layout == SheetLayout::Plain ? QStringLiteral("    <td valign='top' class='info'>Notes:</td>")
                                         : QStringLiteral("    <td valign='top' class='info'>Description:</td>"))
        << QStringLiteral("    <td valign='top' class='info'>") + PageText(d.description) + end << close;
}

// Writes into the inner table and leaves it open for the caller to close. The non-breaking space
// after a text gives an empty cell some content, so it keeps its height and border.
void GridRows(QStringList& out, SheetLayout layout, const WorkoutSheetData& d)
{
    const QString open = QStringLiteral("  <tr>"), close = QStringLiteral("  </tr>");
    const QString infoCell = QStringLiteral("    <td class='infoRow'>");
    const QString space = QStringLiteral("&nbsp;</td>");
    const int count = int(d.lines.size());
    switch (layout) {
    case SheetLayout::Full:
    case SheetLayout::Plain:
        out << open << QStringLiteral("    <td>&nbsp;</td>") << close << open;
        // The Done header is written even when that column is hidden, because each line below
        // begins with its check box regardless; without it the captions would shift one column to
        // the left. Column 0 of the grid is left out.
        for (int col = colDone; col <= StrengthColumns; ++col)
            if (col == colDone || Shown(d, col))
                out << QStringLiteral("    <td class='headerRow' align='center'>") + PageText(Header(d, col)) + space;
        out << close;
        for (int line = 0; line < count; ++line) {
            out << open
                << QStringLiteral("    <td class='infoRow' align='left'><input type='checkbox' ")
                       + (Cell(d, line, colDone) == QLatin1String("1") ? QStringLiteral(" checked='checked' ") : QString())
                       + QStringLiteral("></td>");
            for (int col = colExercise; col <= StrengthColumns; ++col)
                if (Shown(d, col))
                    out << QStringLiteral("    <td class='infoRow' align='left'>") + PageText(Cell(d, line, col)) + space;
            out << close;
        }
        break;
    case SheetLayout::Gym:
        out << QStringLiteral("<tr>") << QStringLiteral("<td></td>");
        // Each of the seven headings spans three cells, S, R and W, which makes 21 empty cells
        // beside the exercise; the loop to 21 below must change with this count. The widths come
        // to 15 + 21 x 4 = 99 percent.
        for (int n = 1; n <= 7; ++n)
            out << QStringLiteral("<td colspan='3' class='infoRow'><strong>Workout %1</strong></td>").arg(n);
        out << QStringLiteral("</tr>") << open << QStringLiteral("    <td class='headerRow' width='15%'>Exercise</td>");
        for (int n = 1; n <= 7; ++n)
            out << QStringLiteral("    <td class='headerRow' width='4%'>S</td>")
                << QStringLiteral("    <td class='headerRow' width='4%'>R</td>")
                << QStringLiteral("    <td class='headerRow' width='4%'>W</td>");
        out << close;
        for (int line = 0; line < count; ++line) {
            out << open << infoCell + PageText(Cell(d, line, colExercise)) + space;
            for (int n = 0; n < 21; ++n) out << infoCell + space;
            out << close;
        }
        break;
    case SheetLayout::Blank: {
        // The first marker is followed by a literal percent sign: the first arg turns it into a
        // width such as 10%, the second fills in the caption. The ten widths add up to 100.
        const QString head = QStringLiteral("    <td class='headerRow' width='%1%' align=center>%2</td>");
        const QString weight = d.weightUnit == QLatin1String("lbs") ? QStringLiteral("Weight - lbs") : QStringLiteral("Weight - kg");
        out << open << head.arg(10).arg(QStringLiteral("Group")) << head.arg(18).arg(QStringLiteral("Exercise"))
            << head.arg(5).arg(QStringLiteral("Set")) << head.arg(5).arg(QStringLiteral("Reps")) << head.arg(10).arg(weight)
            << head.arg(10).arg(QStringLiteral("Rest")) << head.arg(12).arg(QStringLiteral("Goal"))
            << head.arg(12).arg(QStringLiteral("Instruction")) << head.arg(8).arg(QStringLiteral("Tempo"))
            << head.arg(10).arg(QStringLiteral("1RM")) << close;
        // The columns are fixed and ignore the shown flags, so the cells must keep the order of
        // the captions above. The three empty ones stand under Set, Reps and Weight.
        for (int line = 0; line < count; ++line) {
            out << open << infoCell + PageText(Cell(d, line, colGroup)) + space << infoCell + PageText(Cell(d, line, colExercise)) + space;
            for (int n = 0; n < 3; ++n) out << infoCell + space;
            // The one-rep maximum stands under "1RM".
            for (int col : {int(colRest), int(colGoal), int(colComments), int(colTempo), int(colOneRM)})
                out << infoCell + PageText(Cell(d, line, col)) + space;
            out << close;
        }
        break;
    }
    }
}

// Writes a spacer row, a title row and a row holding a table of its own, each spanning 11 columns.
// It closes all it opens, so the block can follow in whichever table the caller has open.
void ExerciseBlock(QStringList& out, const SheetExercise& e)
{
    QStringList levels;
    if (e.beginner) levels << QStringLiteral("Beginner");
    if (e.intermediate) levels << QStringLiteral("Intermediate");
    if (e.advanced) levels << QStringLiteral("Advanced");
    const QString row = QStringLiteral("       <tr>"), rowEnd = QStringLiteral("       </tr>");
    const QString info = QStringLiteral("         <td class='info'>");
    const QString end = QStringLiteral("</td>");
    out << QStringLiteral("<tr>") << QStringLiteral("   <td colspan='11' height=20 align='center'></td>") << QStringLiteral("</tr>")
        << QStringLiteral("<tr>")
        << QStringLiteral("   <td class='headerRow' colspan='11' align='center'><strong>") + PageText(e.name)
               + QStringLiteral("</strong></td>")
        << QStringLiteral("</tr>") << QStringLiteral("<tr>") << QStringLiteral("   <td colspan='11'>")
        << QStringLiteral("     <table width='100%' cellspacing='0' cellpadding='1' border='0'>");
    const std::pair<const char*, QString> pairs[] = {{"Muscle Group:", e.group},
                                                     {"Level:", levels.join(QStringLiteral(", "))},
                                                     {"Equipment:", e.equipment},
                                                     {"Minor Groups:", MinorGroupsText(e.minorGroups)}};
    for (const auto& [label, value] : pairs)
        out << row << info + QLatin1String(label) + end << info + PageText(value) + end << rowEnd;
    out << row << QStringLiteral("         <td class='info' colspan='2'>Instruction: ") + PageText(e.instruction) + end << rowEnd;
    out << row << QStringLiteral("         <td class='info' colspan='2'>");
    // Remembers which slots had a picture, since a gap changes the line breaks. With all four, a
    // break comes before the third and before the fourth; with the second missing, none is written
    // and the pictures run on.
    std::array<bool, 4> written{};
    for (std::size_t i = 0; i < 4; ++i) {
        if (e.pictures[i].isEmpty()) continue;
        if ((i == 2 && written[0] && written[1]) || (i == 3 && written[0] && written[1] && written[2]))
            out << QStringLiteral("<br>");
        out << QStringLiteral("<img src='") + PictureSource(e.pictures[i]) + QStringLiteral("' hspace='10'>");
        written[i] = true;
    }
    out << QStringLiteral("         </td>") << rowEnd;
    out << QStringLiteral("     </table>") << QStringLiteral("   </td>") << QStringLiteral("</tr>");
}

void ExerciseBlocks(QStringList& out, const WorkoutSheetData& d, const SheetExerciseLookup& lookup)
{
    if (!lookup) return;
    QStringList done;   // compared exactly: letter case counts
    for (int line = 0; line < d.lines.size(); ++line) {
        const QString name = Cell(d, line, colExercise).trimmed();
        if (name.isEmpty() || done.contains(name)) continue;
        const std::optional<SheetExercise> e = lookup(name);
        // Only names that were found go into the list, so an unknown name on three lines is looked
        // up three times and writes nothing.
        if (!e) continue;
        done << name;
        ExerciseBlock(out, *e);
    }
}

} // namespace

// Each piece is trimmed before it is kept, so blank ones vanish too: "Chest~ ~Triceps~" gives
// "Chest, Triceps".
QString MinorGroupsText(const QString& stored)
{
    QStringList groups;
    for (const QString& piece : stored.split(QLatin1Char('~')))
        if (!piece.trimmed().isEmpty()) groups << piece.trimmed();
    return groups.join(QStringLiteral(", "));
}

QByteArray WorkoutSheet(SheetLayout layout, const WorkoutSheetData& d, const SheetExerciseLookup& lookup)
{
    QStringList out;
    out << QStringLiteral("<html>") << QStringLiteral("<head>")
        << QStringLiteral("<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>")
        << QStringLiteral("<title>Quorvane - ") + HtmlText(d.name) + QStringLiteral("</title>");
    StyleBlock(out, layout, d.fontIndex);
    out << QStringLiteral("</head>") << QStringLiteral("<body>")
        << QStringLiteral("<table border=0 width=100% align=left cellpadding=0>");
    HeaderRows(out, layout, d);
    out << QStringLiteral("  <tr>") << QStringLiteral("    <td valign='top' width='100%' colspan='2'>")
        << QStringLiteral("       <table width='100%' cellspacing='0' cellpadding='1' border='0'>");
    GridRows(out, layout, d);
    // Full and Plain end the grid's table first, so the blocks become rows of the outer table.
    // Blank and Gym write the blocks as further rows of the grid's table and close it afterwards.
    // Either branch closes the inner table, its cell and its row exactly once.
    if (layout == SheetLayout::Full || layout == SheetLayout::Plain) {
        out << QStringLiteral("</table>") << QStringLiteral("</td></tr>");
        ExerciseBlocks(out, d, lookup);
    } else {
        ExerciseBlocks(out, d, lookup);
        out << QStringLiteral("</table>") << QStringLiteral("</td></tr>");
    }
    out << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    // The join puts CR LF between the pieces, and one more ends the last line. The encoding must
    // stay the one the meta line declares.
    return (out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// Workouts alike in their first 20 characters share one sheet: "Upper Body Strength A" and "Upper
// Body Strength B" are both cut to "Upper Body Strength ", so the later sheet replaces the
// earlier.
QString WorkoutSheetName(const QString& workoutName)
{
    return QStringLiteral("reports/") + SafeFileName(CutText(workoutName, 20), QString()) + QStringLiteral("_workout.htm");
}

// The name comes back relative to the program folder, and only after the write has succeeded,
// since a Failure leaves before the return.
QString WriteWorkoutSheet(const QString& workoutName, const QByteArray& page)
{
    const QString name = WorkoutSheetName(workoutName);
    WriteProgramFile(name, page, QStringLiteral("The workout sheet"));
    return name;
}

} // namespace qv
