#include "plans/ScheduleSheet.h"

#include "core/Paths.h"
#include "core/TimeText.h"
#include "plans/PlanSheets.h"

#include <QStringList>

namespace qv {

namespace {

void OpenSection(QStringList& out)
{
    out << QStringLiteral("<tr>") << QStringLiteral("<td colspan='10'>")
        << QStringLiteral("<table width='100%' cellspacing='0' cellpadding='1' border='0'>");
}

void CloseSection(QStringList& out)
{
    out << QStringLiteral("</table><br /><br />") << QStringLiteral("  </td>") << QStringLiteral("</tr>");
}

void PrintStrength(QStringList& out, const ScheduleDay& day, const QString& longDate, bool kilograms)
{
    OpenSection(out);
    for (const ScheduleWorkout& workout : day.workouts) {
        out << QStringLiteral("  <tr>")
            << QStringLiteral("    <td align=left height='22' colspan='10' class='Name'>") + PageText(workout.name)
                   + QStringLiteral(" - ") + longDate + QStringLiteral("</td>")
            << QStringLiteral("  </tr>") << QStringLiteral("  <tr>") << StrengthLineHeaderCells(kilograms, "20", "10")
            << QStringLiteral("  </tr>");
        for (const ScheduleStrengthLine& l : workout.lines) {
            out << QStringLiteral("  <tr>");
            for (const QString* value : {&l.group, &l.exercise, &l.sets, &l.reps, &l.weight, &l.rest, &l.goal,
                                         &l.comments, &l.tempo})
                out << QStringLiteral("    <td class='info'>") + PageText(*value) + QStringLiteral("&nbsp;</td>");
            out << QStringLiteral("  </tr>");
        }
    }
    CloseSection(out);
}

void PrintExercise(QStringList& out, const ScheduleDay& day, const QString& longDate)
{
    OpenSection(out);
    out << QStringLiteral("  <tr>")
        << QStringLiteral("    <td align=left height='22' colspan='2' class='Name'>Cardio - ") + longDate
               + QStringLiteral("</td>")
        << QStringLiteral("  </tr>") << QStringLiteral("  <tr>")
        << QStringLiteral("    <td valign='top' class='headerRow' width='25%'>Exercise</td>")
        << QStringLiteral("    <td valign='top' class='headerRow' width='30%'>Intruction</td>")
        << QStringLiteral("    <td valign='top' class='headerRow' width='15%'>Start Time</td>")
        << QStringLiteral("    <td valign='top' class='headerRow' width='10%'>Distance</td>")
        << QStringLiteral("    <td valign='top' class='headerRow' width='10%'>Duration</td>")
        << QStringLiteral("    <td valign='top' class='headerRow' width='10%'>Pace</td>") << QStringLiteral("  </tr>");
    for (const ScheduleCardio& c : day.cardio) {
        const QString cells[] = {PageText(c.name),
                                 PageText(c.comments),
                                 PageText(c.startTime),
                                 PageText(c.distance) + QLatin1Char(' ') + PageText(c.distanceUnit),
                                 PageText(c.duration),
                                 PageText(c.pace) + QLatin1Char(' ') + PageText(c.speedUnit)};
        out << QStringLiteral("  <tr>");
        for (const QString& cell : cells)
            out << QStringLiteral("    <td valign='top' class='info'>") + cell + QStringLiteral("&nbsp;</td>");
        out << QStringLiteral("  </tr>");
    }
    CloseSection(out);
}

void PrintNutrition(QStringList& out, const ScheduleDay& day, const QString& longDate)
{
    OpenSection(out);
    out << QStringLiteral("<td colspan='10' class='Name'>Foods - ") + longDate + QStringLiteral("<br /></td>");
    const std::pair<const char*, const char*> headers[] = {{"40", "Food"},   {"15", "Amount"}, {"7", "Points"},
                                                           {"7", "Energy"},  {"7", "Protein"}, {"7", "Fat"},
                                                           {"7", "Cabrs"},   {"7", "Fiber"}};
    for (const ScheduleMeal& meal : day.meals) {
        out << QStringLiteral("<tr><td colspan='10'>&nbsp</td></tr>")
            << QStringLiteral("<tr><td colspan='10' class='workoutName'>") + PageText(meal.name)
                   + QStringLiteral("<br /></td></tr>")
            << QStringLiteral("  <tr>");
        for (const auto& [width, caption] : headers)
            out << QStringLiteral("      <td width='%1%' align='left' class='headerRow'>%2</td>")
                       .arg(QLatin1String(width), QLatin1String(caption));
        out << QStringLiteral("  </tr>");
        for (const ScheduleFood& f : meal.foods) {
            const QString cells[] = {PageText(f.name),
                                     PageText(f.amount) + QLatin1Char(' ') + PageText(f.measure),
                                     PageText(f.points),
                                     PageText(f.calories) + QStringLiteral(" cals"),
                                     PageText(f.protein) + QLatin1Char('g'),
                                     PageText(f.fat) + QLatin1Char('g'),
                                     PageText(f.carbs) + QLatin1Char('g'),
                                     PageText(f.fiber) + QLatin1Char('g')};
            out << QStringLiteral("  <tr>");
            for (const QString& cell : cells)
                out << QStringLiteral("      <td align='left' class='info'>") + cell + QStringLiteral("</td>");
            out << QStringLiteral("  </tr>");
        }
    }
    CloseSection(out);
}

} // namespace

QString ScheduleSheetFileName(const QString& userName, const QDate& start)
{
    return QStringLiteral("reports/Schedule for ") + SafeFileName(userName, QStringLiteral("user"))
        + QStringLiteral(" starting ") + SafeFileName(FormatMediumDate(start), QString()) + QStringLiteral(".htm");
}

QByteArray ScheduleSheet(const ScheduleSheetData& d)
{
    const QString user = PageText(d.userName);
    QStringList out;
    out << QStringLiteral("<html>") << QStringLiteral("<head>")
        << QStringLiteral("<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>")
        << QStringLiteral("<title>Quorvane - Schedule for ") + user + QStringLiteral("</title>")
        << QStringLiteral("<style type='text/css'>") << QStringLiteral("body{background-color: #FFFFFF;}")
        << QStringLiteral("td.Name{font-family:Arial, Helvetica, sans-serif; color: #336699; "
                          "font-weight:bold;font-size:15px;};")
        << QStringLiteral("td.date{font-family:Arial, Helvetica, sans-serif; color: #336699; "
                          "font-weight:bold;font-size:14px};")
        << QStringLiteral("td.workoutName{font-family:Arial, Helvetica, sans-serif; color: #000000; "
                          "font-weight:bold;font-size:13px};")
        << QStringLiteral("td.infoRow{font-family:Arial, Helvetica, sans-serif; color: #000000; font-size:13px;}")
        << QStringLiteral("td.info{font-family:Arial, Helvetica, sans-serif; color: #000000; "
                          "font-size:13px;border:1px #C0C0C0 solid;}")
        << QStringLiteral("td.headerRow{background-color: #336699; font-family: Arial, Helvetica, sans-serif; "
                          "color: #FFFFFF; font-size:13px;}")
        << QStringLiteral("</style>") << QStringLiteral("</head>") << QStringLiteral("<body>")
        << QStringLiteral("<table border=0 width='100%' align=left cellpadding=0>") << QStringLiteral("<tr>")
        << QStringLiteral("    <td align=left height='22' colspan='11'><img src='athlete_information.jpg'></td>")
        << QStringLiteral("  <tr>")
        << QStringLiteral("    <td align=center height='22' colspan='11' class='Name'>") + user + QStringLiteral("</td>")
        << QStringLiteral("  </tr>");
    for (const ScheduleDay& day : d.days) {
        const QString longDate = PageText(FormatLongDate(day.day));
        if (!day.workouts.isEmpty()) PrintStrength(out, day, longDate, d.kilograms);
        if (!day.cardio.isEmpty()) PrintExercise(out, day, longDate);
        if (!day.meals.isEmpty()) PrintNutrition(out, day, longDate);
    }
    // The page ends with the last day: its table, body and html are left for
    // the browser to close, as the sheet always did.
    return PageBytes(out);
}

} // namespace qv
