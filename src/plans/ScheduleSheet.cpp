/*
 * Turns a list of schedule days into the bytes of one HTML page and builds the name of the file
 * for it. ScheduleSheet sums a size estimate over the days, writes the head, the style rules and
 * the user's name, then hands each day that has rows to one printer per kind. The printers append
 * to the same PageWriter, so the order of the calls is the order on the page. Stored values go
 * through text(), which escapes them, while raw() and line() carry markup and pieces that are
 * escaped already.
 */
#include "plans/ScheduleSheet.h"

#include "core/Paths.h"
#include "core/TimeText.h"
#include "plans/PageWriter.h"
#include "plans/PlanSheets.h"

#include <utility>

namespace qv {

namespace {

// Leaves a row, a cell and an inner table open, which makes a section a table of its own inside
// one row of the page's table. CloseSection must follow on the same writer, or the next section
// would nest inside this one.
void OpenSection(PageWriter& out)
{
    out.line("<tr>").line("<td colspan='10'>").line("<table width='100%' cellspacing='0' cellpadding='1' border='0'>");
}

void CloseSection(PageWriter& out) { out.line("</table><br /><br />").line("  </td>").line("</tr>"); }

// All workouts of the day share one section, and each repeats its title and column header.
// longDate comes in escaped and goes out raw, because text() would escape it a second time.
void PrintStrength(PageWriter& out, const ScheduleDay& day, const QByteArray& longDate, bool kilograms)
{
    OpenSection(out);
    for (const ScheduleWorkout& workout : day.workouts) {
        out.line("  <tr>");
        out.raw("    <td align=left height='22' colspan='10' class='Name'>").text(workout.name).raw(" - ").raw(longDate)
            .line("</td>");
        out.line("  </tr>").line("  <tr>");
        WriteStrengthLineHeader(out, kilograms, "20", "10");
        out.line("  </tr>");
        for (const ScheduleStrengthLine& l : workout.lines) {
            out.line("  <tr>");
            // The order of these fields must match the columns that WriteStrengthLineHeader
            // writes, as nothing else ties a value to its caption.
            for (const QString* value : {&l.group, &l.exercise, &l.sets, &l.reps, &l.weight, &l.rest, &l.goal,
                                         &l.comments, &l.tempo})
                out.raw("    <td class='info'>").text(*value).line("&nbsp;</td>");
            out.line("  </tr>");
        }
    }
    CloseSection(out);
}

void PrintExercise(PageWriter& out, const ScheduleDay& day, const QByteArray& longDate)
{
    OpenSection(out);
    out.line("  <tr>");
    out.raw("    <td align=left height='22' colspan='2' class='Name'>Cardio - ").raw(longDate).line("</td>");
    out.line("  </tr>").line("  <tr>");
    out.line("    <td valign='top' class='headerRow' width='25%'>Exercise</td>")
        .line("    <td valign='top' class='headerRow' width='30%'>Intruction</td>")
        .line("    <td valign='top' class='headerRow' width='15%'>Start Time</td>")
        .line("    <td valign='top' class='headerRow' width='10%'>Distance</td>")
        .line("    <td valign='top' class='headerRow' width='10%'>Duration</td>")
        .line("    <td valign='top' class='headerRow' width='10%'>Pace</td>")
        .line("  </tr>");
    // The two pieces wrap each value below. The space entity at the end leaves something in the
    // cell when the value is empty.
    const char* const cell = "    <td valign='top' class='info'>";
    const char* const cellEnd = "&nbsp;</td>";
    for (const ScheduleCardio& c : day.cardio) {
        out.line("  <tr>");
        out.raw(cell).text(c.name).line(cellEnd);
        out.raw(cell).text(c.comments).line(cellEnd);
        out.raw(cell).text(c.startTime).line(cellEnd);
        out.raw(cell).text(c.distance).raw(" ").text(c.distanceUnit).line(cellEnd);
        out.raw(cell).text(c.duration).line(cellEnd);
        out.raw(cell).text(c.pace).raw(" ").text(c.speedUnit).line(cellEnd);
        out.line("  </tr>");
    }
    CloseSection(out);
}

// The day's foods form one section. Each meal inside it writes a spacer row, its name and the
// column captions again before its foods, so the captions and the cells of the food loop have to
// be changed together.
void PrintNutrition(PageWriter& out, const ScheduleDay& day, const QByteArray& longDate)
{
    OpenSection(out);
    out.raw("<td colspan='10' class='Name'>Foods - ").raw(longDate).line("<br /></td>");
    const std::pair<const char*, const char*> headers[] = {{"40", "Food"},   {"15", "Amount"}, {"7", "Points"},
                                                           {"7", "Energy"},  {"7", "Protein"}, {"7", "Fat"},
                                                           {"7", "Cabrs"},   {"7", "Fiber"}};
    const char* const cell = "      <td align='left' class='info'>";
    for (const ScheduleMeal& meal : day.meals) {
        out.line("<tr><td colspan='10'>&nbsp</td></tr>");
        out.raw("<tr><td colspan='10' class='workoutName'>").text(meal.name).line("<br /></td></tr>");
        out.line("  <tr>");
        for (const auto& [width, caption] : headers)
            out.raw("      <td width='").raw(width).raw("%' align='left' class='headerRow'>").raw(caption).line("</td>");
        out.line("  </tr>");
        for (const ScheduleFood& f : meal.foods) {
            out.line("  <tr>");
            out.raw(cell).text(f.name).line("</td>");
            out.raw(cell).text(f.amount).raw(" ").text(f.measure).line("</td>");
            out.raw(cell).text(f.points).line("</td>");
            out.raw(cell).text(f.calories).line(" cals</td>");
            out.raw(cell).text(f.protein).line("g</td>");
            out.raw(cell).text(f.fat).line("g</td>");
            out.raw(cell).text(f.carbs).line("g</td>");
            out.raw(cell).text(f.fiber).line("g</td>");
            out.line("  </tr>");
        }
    }
    CloseSection(out);
}

// Bytes a day's rows take on the page, about, to reserve the page at once.
qsizetype ExpectedBytes(const ScheduleDay& day)
{
    // A workout or meal counts one line more than it holds, which allows for its own heading rows.
    qsizetype lines = 0;
    for (const ScheduleWorkout& w : day.workouts) lines += w.lines.size() + 1;
    for (const ScheduleMeal& m : day.meals) lines += m.foods.size() + 1;
    lines += day.cardio.size();
    // The fixed part is added whatever the day holds. A day with one workout of 4 lines and 2
    // cardio entries counts 5 + 2 = 7 lines, so 1536 + 3360 = 4896 bytes.
    return 3 * 512 + lines * 480;
}

} // namespace

QString ScheduleSheetFileName(const QString& userName, const QDate& start)
{
    return QStringLiteral("reports/Schedule for ") + SafeFileName(userName, QStringLiteral("user"))
        + QStringLiteral(" starting ") + SafeFileName(FormatMediumDate(start), QString()) + QStringLiteral(".htm");
}

QByteArray ScheduleSheet(const ScheduleSheetData& d)
{
    // Starts from a fixed share for the page head, which is written even when there are no days.
    qsizetype expected = 4096;
    for (const ScheduleDay& day : d.days) expected += ExpectedBytes(day);
    PageWriter out(expected);
    out.line("<html>").line("<head>").line("<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>");
    out.raw("<title>Quorvane - Schedule for ").titleText(d.userName).line("</title>");
    out.line("<style type='text/css'>").line("body{background-color: #FFFFFF;}");
    out.line("td.Name{font-family:Arial, Helvetica, sans-serif; color: #336699; font-weight:bold;font-size:15px;};");
    out.line("td.date{font-family:Arial, Helvetica, sans-serif; color: #336699; font-weight:bold;font-size:14px};");
    out.line("td.workoutName{font-family:Arial, Helvetica, sans-serif; color: #000000; "
             "font-weight:bold;font-size:13px};");
    out.line("td.infoRow{font-family:Arial, Helvetica, sans-serif; color: #000000; font-size:13px;}");
    out.line("td.info{font-family:Arial, Helvetica, sans-serif; color: #000000; "
             "font-size:13px;border:1px #C0C0C0 solid;}");
    out.line("td.headerRow{background-color: #336699; font-family: Arial, Helvetica, sans-serif; "
             "color: #FFFFFF; font-size:13px;}");
    out.line("</style>").line("</head>").line("<body>");
    out.line("<table border=0 width='100%' align=left cellpadding=0>").line("<tr>");
    out.line("    <td align=left height='22' colspan='11'><img src='athlete_information.jpg'></td>");
    out.line("  <tr>");
    out.raw("    <td align=center height='22' colspan='11' class='Name'>").text(d.userName).line("</td>");
    out.line("  </tr>");
    for (const ScheduleDay& day : d.days) {
        // The date is printed inside the section titles, so a day with no rows leaves no trace on
        // the page.
        if (day.workouts.isEmpty() && day.cardio.isEmpty() && day.meals.isEmpty()) continue;
        // A second writer serves just to escape the date text. The bytes taken from it are then
        // shared by the day's three printers, which write them raw.
        PageWriter date;
        date.text(FormatLongDate(day.day));
        const QByteArray longDate = date.take();
        if (!day.workouts.isEmpty()) PrintStrength(out, day, longDate, d.kilograms);
        if (!day.cardio.isEmpty()) PrintExercise(out, day, longDate);
        if (!day.meals.isEmpty()) PrintNutrition(out, day, longDate);
    }
    // The page ends with the last day: its table, body and html are left for
    // the browser to close, as the sheet always did.
    return out.take();
}

} // namespace qv
