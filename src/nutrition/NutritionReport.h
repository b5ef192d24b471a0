// The nutrition report pages: Daily Nutrition, Daily Totals and Nutrient
// Details. Each page is built by a pure function (rows in, the bytes of the
// page out) and then written into the program's reports folder and shown in
// the HTML viewer.
//
// Pages are UTF-8 with their charset declared on the second line, every line
// ends with CR LF, and every text taken from data is escaped. Their other
// lines keep the house layout of the nutrition pages, quirks included (no
// closing head tag, the font and center elements left open, "&nbsp" beside
// "&nbsp;", the page-break line of Daily Totals).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace qv {

class SpreadGrid;

// The title block of a page.
struct ReportHeading {
    QString title;      // "Daily Nutrition", "DailyTotals", "Nutrient Details"
    QString userName;   // CurrentUserName
    QString day;        // CurrentDate, "YYYY-MM-DD"
};

// The nine nutrients of the two diary reports, in page order.
inline constexpr int ReportNutrientCount = 9;

// One diary row of a report, in page order.
struct ReportRow {
    QString day;          // "YYYY-MM-DD"
    qint64 mealId = 0;
    QString meal;         // the meal's current name (user_meals)
    QString name;         // the food
    QVariant amount;      // as stored; Null writes nothing
    QVariant measure;
    std::array<QVariant, ReportNutrientCount> nutrients;   // as stored
};

// The opening of every nutrition page, lines 1 to 18 with the charset line
// after line 1 (19 lines, without line ends).
QStringList ReportOpening(const ReportHeading& heading);

// A stored value as a cell shows it: plain form with the system locale's
// decimal separator (no grouping, no trailing zeros, 15 significant digits);
// a text as it is, escaped; Null gives nothing.
QString ReportValue(const QVariant& value);
// A total in the same plain form; 0 for an empty sum.
QString ReportTotal(double total);

// The pages' bytes.
QByteArray DailyNutritionPage(const ReportHeading& heading, const QList<ReportRow>& rows);
QByteArray DailyTotalsPage(const ReportHeading& heading, const QList<ReportRow>& rows);
// `cells`: one list of texts per grid row, columns 1 to the grid's last.
QByteArray NutrientDetailPage(const ReportHeading& heading, const QList<QStringList>& cells);
// The texts a grid shows, rows 1.. and columns 1.., as NutrientDetailPage takes them.
QList<QStringList> GridTexts(const SpreadGrid& grid);

// The page of a title, relative to the program folder:
// "reports/" + title + "_nutrition.htm".
QString NutritionReportName(const QString& title);

// Writes the page of `title` (replacing an earlier one only once the new one is
// whole), sets ReportPage to it, gives the pointer back and shows the viewer
// modal; returns when the viewer is closed. A page that cannot be written is
// reported naming the file and is not shown; false then.
bool ShowNutritionReport(const QString& title, const QByteArray& page);

// The report writers of the Print Nutrition dialog, for the current user.
// The two days ("YYYY-MM-DD" or any text ReadDateTimeText reads) are taken in
// order, both included. Each writes its page and shows it; a failure is
// reported in a message.
void WriteDailyNutritionReport(const QString& startDate, const QString& endDate);
void WriteDailyTotalsReport(const QString& startDate, const QString& endDate);
// The goals grid as the Nutrition window shows it.
void WriteNutrientDetails(const SpreadGrid& goals);

} // namespace qv
