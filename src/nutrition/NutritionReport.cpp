/*
 * Builds the nutrition reports as HTML pages and opens them in the web view. A range report reads
 * its rows for the current user, hands them to a page builder that returns the finished bytes, and
 * passes these on to be written and shown; the nutrient details take the same way with the texts
 * of a grid instead of rows. The builders work from their arguments and do no reading of their
 * own. They group neighbouring rows, so rows must arrive with each day's meals, and each meal's
 * foods, side by side.
 */
#include "nutrition/NutritionReport.h"

#include "core/DateCaption.h"
#include "core/Numbers.h"
#include "core/PageText.h"
#include "core/Paths.h"
#include "core/Shared.h"
#include "core/TimeText.h"
#include "core/frmWebView.h"
#include "core/globals.h"
#include "nutrition/NutritionReportRows.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/SpreadGrid.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLocale>

namespace qv {

namespace {

const QString Image = QStringLiteral("nutrition.jpg");
const QString Kind = QStringLiteral("Nutrition");

// A stored day as the pages show it ("Feb 06, 2014"); a text that is no
// date stays as it is.
QString DayCaption(const QString& day)
{
    const QDate d = ParseStoredDate(day);
    return PageText(d.isValid() ? FormatDateCaption(d) : day);
}

// Ends each line with CRLF, the last one included. The bytes must stay UTF-8, because the opening
// declares that charset in its meta tag.
QByteArray PageBytes(const QStringList& lines) { return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(); }

// The heading cells of the nine report nutrients.
const QStringList& NutrientHeadings()
{
    // Value cells are written by index, so this order has to match that of ReportRow::nutrients; a
    // change to one without the other puts figures under the wrong heading.
    static const QStringList headings = {
        QStringLiteral("<td class='headerRow'><center>Calories (cal)</td>"),
        QStringLiteral("<td class='headerRow'><center>Protein (g)</td>"),
        QStringLiteral("<td class='headerRow'><center>Fat (g)</td>"),
        QStringLiteral("<td class='headerRow'><center>Carbs (g)</td>"),
        QStringLiteral("<td class='headerRow'><center>Fiber (g)</td>"),
        QStringLiteral("<td class='headerRow'><center>Saturated Fats (g)</td>"),
        QStringLiteral("<td class='headerRow'><center>Sugar (g)</td>"),
        QStringLiteral("<td class='headerRow'><center>Sodium (mg)</td>"),
        QStringLiteral("<td class='headerRow'><center>Cholesterol (mg)</td>"),
    };
    return headings;
}

// The totals of the nine report nutrients, summed in decimal: a year of
// diary values adds up to what they show, with no drift of binary sums.
using Totals = std::array<DecimalSum, ReportNutrientCount>;

// A stored nutrient adds its value; Null adds nothing.
void Add(Totals& totals, const ReportRow& row)
{
    for (int i = 0; i < ReportNutrientCount; ++i) totals[size_t(i)].addStored(row.nutrients[size_t(i)]);
}

// Nine cells of totals, `open` + total + `close` each, the last ending the row.
void TotalCells(QStringList& out, const Totals& totals, const QString& open, const QString& close)
{
    // The last cell closes the table row, so a caller writes the opening tr and the leading cells
    // first and must not close the row itself.
    for (int i = 0; i < ReportNutrientCount; ++i)
        out << open + ReportTotal(totals[size_t(i)].value()) + close
                   + (i == ReportNutrientCount - 1 ? QStringLiteral("</tr>") : QString());
}

} // namespace

// Leaves the body open: the caller appends its tables and then the closing body and html tags.
// User name, day and title go through PageText on their way into the page.
QStringList ReportOpening(const ReportHeading& h)
{
    QStringList out;
    out << "<html><head>"
        << "<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>"
        << "<style type='text/css'>"
        << "body{background-color: #FFFFFF;}"
        << "td.workoutName{font-family:Arial, Helvetica, sans-serif; color: #336699; font-weight:bold};"
        << "td.workoutName2{font-family:Arial, Helvetica, sans-serif; color: #000000; font-weight:bold};"
        << "td.info{font-family:Arial, Helvetica, sans-serif;font-size:12px;}"
        << "td.info2{font-family:Arial, Helvetica, sans-serif; color: #000000; font-size:13px;border: 1px #C0C0C0 solid;}"
        << "td.headerRow{background-color: #D8E7F3; font-family: Arial, Helvetica, sans-serif; color: #000000; font-size:13px;}"
        << "td.headerRow2{background-color: #EEEEEE; font-family: Arial, Helvetica, sans-serif; color: #000000; font-size:13px;}"
        << "</style>"
        << "<body>"
        << "<font color=\"#000000\" size=\"3\" face=\"Arial\">"
        << "<div align=center> <img src=" + Image + "></div>"
        << "<br>"
        << "<table border=0 width=400 cellpadding=0>"
        << "<tr><td align=left width=150 class='workoutName'>" + Kind
               + " for: </td><td align=left width=250 class='workoutName2'>" + PageText(h.userName) + "</td></tr>"
        << "<tr><td align=left class='workoutName'>Date: </td><td align=left class='workoutName2'>" + DayCaption(h.day)
               + "</td></tr>"
        << "<tr><td align=left class='workoutName'>Description: </td><td align=left class='workoutName2'>"
               + PageText(h.title) + "</td></tr></table>";
    return out;
}

// Used for single values and sums alike. An empty result of PlainNumber becomes "0", so a total's
// cell is not left blank, and the point gives way to the system's decimal sign: where that is a
// comma, 12.5 reads "12,5".
QString ReportTotal(double total)
{
    const QString plain = PlainNumber(total);
    if (plain.isEmpty()) return QStringLiteral("0");
    return QString(plain).replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

// A null gives an empty cell, which keeps "not known" apart from a stored 0. Numeric types are
// formatted as totals are; anything else, digits stored as text included, is shown as text without
// a change of its decimal sign.
QString ReportValue(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QString();
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return ReportTotal(v.toDouble());
    default: return PageText(v.toString());
    }
}

// Writes one table per meal and day, each with its Meal Total, and a closing table with the sum of
// the whole report. Without rows only the opening and the closing table remain.
QByteArray DailyNutritionPage(const ReportHeading& heading, const QList<ReportRow>& rows)
{
    QStringList out = ReportOpening(heading);
    const auto tableHead = [&](const QStringList& firstHeadings) {
        out << "<table border=1 CELLSPACING=0 CELLPADDING=0 width=100% align=center >"
            << "<tr>" << firstHeadings << NutrientHeadings() << "</tr>";
    };
    Totals report{};
    // The loop has no step of its own: the inner loop moves i past the group. It takes at least
    // the row it starts on, which matches itself, so the outer loop cannot stall. Two breakfast
    // rows and one lunch row of a day move i from 0 to 2 to 3 and give two tables. A meal whose
    // rows were not adjacent would get a table for each stretch.
    for (qsizetype i = 0; i < rows.size();) {
        const ReportRow& first = rows[i];
        out << "</br></br>"
            << "<span class='info'><strong>" + PageText(first.meal) + " for " + DayCaption(first.day) + "</strong></span>";
        tableHead({QStringLiteral("<td class='headerRow' width=30%>Food</td>"),
                   QStringLiteral("<td class='headerRow' width=12%>Amount</td>")});
        Totals meal{};
        for (; i < rows.size() && rows[i].day == first.day && rows[i].mealId == first.mealId; ++i) {
            const ReportRow& r = rows[i];
            out << "<tr><td class='info'>" + PageText(r.name) + "</td>"
                << "<td class='info'>" + ReportValue(r.amount) + " " + ReportValue(r.measure) + "</td>";
            for (int n = 0; n < ReportNutrientCount; ++n)
                out << "<td class='info'>" + ReportValue(r.nutrients[size_t(n)]) + "</td>"
                           + (n == ReportNutrientCount - 1 ? QStringLiteral("</tr>") : QString());
            // Both sums take the stored values, so the report's total does not add up figures
            // already formatted for a meal.
            Add(meal, r);
            Add(report, r);
        }
        out << "<tr><td class='info'><strong>Meal Total</strong></td>"
            << "<td>&nbsp</td>";
        TotalCells(out, meal, QStringLiteral("<td class='info'><strong>"), QStringLiteral("</strong></td>"));
        out << "</table>";
    }
    out << "<p align=left><strong> Report Total </strong></p>";
    // One blank heading of 42% stands in for Food and Amount (30% + 12%), which keeps the nutrient
    // columns in line with those of the meal tables.
    tableHead({QStringLiteral("<td class='headerRow' width=42%>&nbsp;</td>")});
    out << "<tr><td class='info'><strong>Report Total</strong></td>";
    TotalCells(out, report, QStringLiteral("<td class='info'><strong>"), QStringLiteral("</strong></td>"));
    out << "</table>"
        << "</body></html>";
    return PageBytes(out);
}

// Writes a single table without foods: a line per meal, a Daily Total after each day's meals and a
// Meals Total over the range at the end. Every row is added to the three sums in one pass.
QByteArray DailyTotalsPage(const ReportHeading& heading, const QList<ReportRow>& rows)
{
    QStringList out = ReportOpening(heading);
    out << "<table border=1 CELLSPACING=1 CELLPADDING=1 width=100% align=center >"
        << "<tr>"
        << "<td class='headerRow'>Meal</td>"
        << NutrientHeadings() << "</tr>";
    Totals range{};
    for (qsizetype i = 0; i < rows.size();) {
        const QString day = rows[i].day;
        Totals daily{};
        while (i < rows.size() && rows[i].day == day) {
            const ReportRow& first = rows[i];
            Totals meal{};
            // The day is tested here as well as in the loop around it: when a day ends with the
            // same meal the next one begins with, the meal id alone would run the two days
            // together.
            for (; i < rows.size() && rows[i].day == day && rows[i].mealId == first.mealId; ++i) {
                Add(meal, rows[i]);
                Add(daily, rows[i]);
                Add(range, rows[i]);
            }
            out << "<tr><td class='info' width='30%'>" + PageText(first.meal) + " " + DayCaption(day) + "</td>";
            TotalCells(out, meal, QStringLiteral("<td class='info'>"), QStringLiteral("</td>"));
        }
        out << "<tr><td class='headerRow2'>Daily Total</td>";
        TotalCells(out, daily, QStringLiteral("<td class='headerRow2'>"), QStringLiteral("</td>"));
    }
    out << "<tr><td class='headerRow'>Meals Total</td>";
    TotalCells(out, range, QStringLiteral("<td class='headerRow'>"), QStringLiteral("</td>"));
    out << "</table>"
        << "<WxPrinter PageBreak>"
        << "</body></html>";
    return PageBytes(out);
}

// The six captions are fixed, while each row writes as many cells as it is given; the texts must
// therefore come in the order of the captions.
QByteArray NutrientDetailPage(const ReportHeading& heading, const QList<QStringList>& cells)
{
    QStringList out = ReportOpening(heading);
    out << "    <table width='100%' cellspacing='0' cellpadding='1' border='0'>"
        << "      <tr>";
    const struct {
        const char* width;
        const char* caption;
    } columns[] = {{"40%", "Nutrient"}, {"11%", "Intake"}, {"11%", "Goal"},
                   {"11%", "Difference"}, {"11%", "% of DV"}, {"11%", "Daily Value Goal"}};
    for (const auto& c : columns)
        out << QStringLiteral("        <td class='headerRow' align='center' width='%1'><strong>%2</strong></td>")
                   .arg(QLatin1String(c.width), QLatin1String(c.caption));
    out << "      </tr>"
        << "      <tr>";
    for (const QStringList& row : cells) {
        out << "      <tr>";
        // The trailing non-breaking space gives a cell some content even when its text is blank.
        for (const QString& text : row) out << "<td class='info2' align='left'>" + PageText(text) + "&nbsp;</td>";
        out << "      </tr>";
    }
    out << "     </table>"
        << "</body>"
        << "</html>";
    return PageBytes(out);
}

// Rows and columns count from 1, so index 0 is not read. cellText takes the column before the row,
// the reverse of the loops' nesting.
QList<QStringList> GridTexts(const SpreadGrid& grid)
{
    QList<QStringList> out;
    for (int r = 1; r <= grid.maxRows(); ++r) {
        QStringList row;
        for (int c = 1; c <= grid.maxCols(); ++c) row << grid.cellText(c, r);
        out << row;
    }
    return out;
}

// The title goes into the path unchanged, so it must be fit for a file name. "Daily Nutrition"
// gives "reports/Daily Nutrition_nutrition.htm"; neither user nor day is part of it, so every
// report of one title has the same name.
QString NutritionReportName(const QString& title)
{
    return QStringLiteral("reports/") + title + QStringLiteral("_nutrition.htm");
}

// The page must be written before the view is asked for, since the view gets only its name. When
// writing fails, nothing is opened and the result is false.
bool ShowNutritionReport(const QString& title, const QByteArray& page)
{
    const QString name = NutritionReportName(title);
    if (!WriteReportPage(name, page)) return false;
    ReleaseWaitCursor();
    WebViewRequest(QString(), name, true);
    return true;
}

namespace {

// Takes user name and day from the globals at the moment of the call. The Date line therefore
// shows the current day, not the range the rows come from.
ReportHeading Heading(const QString& title) { return {title, CurrentUserName, CurrentDate}; }

// Reads the rows of the range for the current user and shows the page built
// from them; a failure to read is reported.
void WriteRangeReport(const QString& title, const QString& startDate, const QString& endDate, ReportOrder order,
                      QByteArray (*page)(const ReportHeading&, const QList<ReportRow>&))
{
    // Without a current user the list stays empty and the page is still shown, with its totals
    // alone. Only the reading is guarded: after a Failure the wait cursor is released before the
    // message appears, and the return keeps an empty report from being shown in its place.
    QList<ReportRow> rows;
    try {
        if (const auto user = CurrentUser()) rows = ReportRows(*user, startDate, endDate, order);
    } catch (const Failure& f) {
        ReleaseWaitCursor();
        ShowFailure(f, QStringLiteral("The report could not be read"), QStringLiteral("Message"));
        return;
    }
    ShowNutritionReport(title, page(Heading(title), rows));
}

} // namespace

void WriteDailyNutritionReport(const QString& startDate, const QString& endDate)
{
    // The title serves both as the Description line and as the start of the file name. The order
    // decides the sequence of the meal tables, as the page builder does not sort.
    WriteRangeReport(QStringLiteral("Daily Nutrition"), startDate, endDate, ReportOrder::ByMealTime, DailyNutritionPage);
}

void WriteDailyTotalsReport(const QString& startDate, const QString& endDate)
{
    WriteRangeReport(QStringLiteral("DailyTotals"), startDate, endDate, ReportOrder::ByMealId, DailyTotalsPage);
}

// Prints the goals grid as it stands, with the texts its cells hold at that moment; nothing is
// read from the database or computed again.
void WriteNutrientDetails(const SpreadGrid& goals)
{
    const QString title = QStringLiteral("Nutrient Details");
    ShowNutritionReport(title, NutrientDetailPage(Heading(title), GridTexts(goals)));
}

} // namespace qv
