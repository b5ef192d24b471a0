// The nutrition report pages and their rows.
#include "ReportFixture.h"

#include "core/Paths.h"
#include "nutrition/NutritionReport.h"
#include "nutrition/NutritionReportRows.h"
#include "platform/Interaction.h"
#include "platform/SpreadGrid.h"

#include <QDate>
#include <QDir>
#include <QLocale>
#include <QSqlDatabase>

using namespace qv;

namespace {

const QVariant Null;

class NutritionReportTest : public test::ReportFixture {
protected:
    // Two days of meals with the cases the pages must handle: a meal renamed
    // after its foods were logged, two meals with one start time entered
    // alternately, a Null amount and Null nutrients, a deleted meal, a saved
    // meal, another user's row and a day outside the range.
    void addWeek()
    {
        // Insertion order matters: meal keys rise from supper to brunch, which differs from the
        // order of the start times. That lets the two report orders be told apart.
        const qint64 supper = addMeal("Supper", "06:00 PM");
        const qint64 lunch = addMeal("Lunch", "12:00 PM");
        const qint64 breakfast = addMeal("Breakfast", "07:00 AM");
        const qint64 snack = addMeal("Snack", "12:00 PM");
        const qint64 brunch = addMeal("Brunch", "10:00 AM");
        const qint64 other = AddUser("Cy");
        const qint64 othersMeal = addMeal("Lunch", "12:00 PM", other);

        // The nine figures are calories, protein, fat, carbs, fiber, saturated fat, sugar, sodium
        // and cholesterol. The expected totals are worked out from these, so changing one figure
        // means changing the totals and the stored pages too.
        addFood("2014-02-05", breakfast, "Oatmeal & milk", 1, "cup", {150, 5, 2.5, 27, 4, 0.5, 1, 115, 0});
        addFood("2014-02-05", lunch, "Apple", Null, "medium", {95, 0.5, 0.3, 25, 4.4, Null, 19, 2, 0});
        addFood("2014-02-05", snack, "Rice cake", 1, "piece", {35, 0.7, 0.3, 7.3, 0.4, 0.1, 0.1, 29, 0});
        addFood("2014-02-05", lunch, "Bread <rye>", 2, "slice", {165, 5.4, 2.1, 31, 3.7, 0.2, 2.4, 386, 0});
        addFood("2014-02-05", supper, "Salmon", 6, "oz", {350, 40, 20, 0, 0, 0.1, 0, 100, 110});
        addFood("2014-02-05", brunch, "Pancake", 2, "each", {180, 4, 6, 28, 1, 1, 8, 300, 40});
        // Meal 9999 marks a saved meal, not something eaten that day. The row carries a date
        // inside the range so that its absence from the report shows that the meal decides, not
        // the date.
        addFood("2014-02-05", 9999, "Saved toast", 1, "slice", {80, 3, 1, 14, 1, 0, 1, 150, 0});
        addFood("2014-02-06", supper, "Pasta", 1.5, "cup", {330, 12, 2, 64, 3.8, 0.4, 1.2, 8, 0});
        addFood("2014-02-06", breakfast, "Coffee", 1, "cup", {});
        addFood("2014-02-06", othersMeal, "Cy's soup", 1, "bowl", {200, 8, 5, 30, 2, 1, 3, 900, 10}, other);
        addFood("2014-02-07", breakfast, "Toast", 1, "slice", {80, 3, 1, 14, 1, 0, 1, 150, 0});

        // The diary rows keep the text "stored name" as their meal name, so a report that prints
        // "Early Breakfast" must have taken it from the meal's own row.
        Exec(UserDb(), "UPDATE user_meals SET meal = 'Early Breakfast' WHERE meal_id = ?", {breakfast});
        // Brunch's Pancake row stays in the diary without a meal behind it, and the expected lists
        // leave it out.
        Exec(UserDb(), "DELETE FROM user_meals WHERE meal_id = ?", {brunch});
    }

    static ReportHeading heading(const QString& title) { return {title, CurrentUserName, CurrentDate}; }

    // A page that ends in CR LF yields an empty last element, which the checks on closing lines
    // include.
    static QStringList lines(const QByteArray& page) { return QString::fromUtf8(page).split("\r\n"); }
};

TEST_F(NutritionReportTest, DailyNutritionMatchesTheReviewedPage)
{
    addWeek();
    // Days come first, then start times by the clock: as plain text "06:00 PM" would sort before
    // "07:00 AM" and put supper first. Lunch and Snack both start at 12:00 PM, so their foods keep
    // entry order and the two meals alternate.
    const QList<ReportRow> rows = ReportRows(user, "2014-02-05", "2014-02-06", ReportOrder::ByMealTime);
    QStringList order;
    for (const ReportRow& r : rows) order << r.meal + ":" + r.name;
    EXPECT_EQ(order, QStringList({"Early Breakfast:Oatmeal & milk", "Lunch:Apple", "Snack:Rice cake", "Lunch:Bread <rye>",
                                  "Supper:Salmon", "Early Breakfast:Coffee", "Supper:Pasta"}));
    expectGolden(DailyNutritionPage(heading("Daily Nutrition"), rows), "daily_nutrition.htm");
}

TEST_F(NutritionReportTest, DailyTotalsMatchesTheReviewedPage)
{
    addWeek();
    // Within a day the meal key decides here, so Supper, added first, leads. Lunch's two foods now
    // stand together and Snack follows Early Breakfast, because its key is higher.
    const QList<ReportRow> rows = ReportRows(user, "2014-02-05", "2014-02-06", ReportOrder::ByMealId);
    QStringList order;
    for (const ReportRow& r : rows) order << r.meal + ":" + r.name;
    EXPECT_EQ(order, QStringList({"Supper:Salmon", "Lunch:Apple", "Lunch:Bread <rye>", "Early Breakfast:Oatmeal & milk",
                                  "Snack:Rice cake", "Supper:Pasta", "Early Breakfast:Coffee"}));
    const QByteArray page = DailyTotalsPage(heading("DailyTotals"), rows);
    expectGolden(page, "daily_totals.htm");
    // The first day's total and the range's, summed from the rows above.
    const QStringList l = lines(page);
    // The first match is the total of 5 February. Calories are 150 + 95 + 35 + 165 + 350 = 795;
    // the apple's Null saturated fat counts as 0, leaving 0.5 + 0.1 + 0.2 + 0.1 = 0.9.
    const qsizetype daily = l.indexOf("<tr><td class='headerRow2'>Daily Total</td>");
    ASSERT_GE(daily, 0);
    EXPECT_EQ(l.mid(daily + 1, 9).join("|"), "<td class='headerRow2'>795</td>|<td class='headerRow2'>51.6</td>|"
                                             "<td class='headerRow2'>25.2</td>|<td class='headerRow2'>90.3</td>|"
                                             "<td class='headerRow2'>12.5</td>|<td class='headerRow2'>0.9</td>|"
                                             "<td class='headerRow2'>22.5</td>|<td class='headerRow2'>632</td>|"
                                             "<td class='headerRow2'>110</td></tr>");
    // The range adds the second day's pasta, 795 + 330 = 1125. Coffee has Null nutrients and adds
    // nothing.
    const qsizetype range = l.indexOf("<tr><td class='headerRow'>Meals Total</td>");
    ASSERT_GE(range, 0);
    EXPECT_EQ(l.at(range + 1), "<td class='headerRow'>1125</td>");
}

TEST_F(NutritionReportTest, ReversedDatesGiveTheOrderedRangeAndOneDayIsThatDay)
{
    addWeek();
    for (ReportOrder order : {ReportOrder::ByMealTime, ReportOrder::ByMealId}) {
        const auto forward = ReportRows(user, "2014-02-05", "2014-02-06", order);
        const auto reversed = ReportRows(user, "2014-02-06", "2014-02-05", order);
        // The sizes must match before the loop, which indexes both lists by the length of the
        // first.
        ASSERT_EQ(reversed.size(), forward.size());
        for (qsizetype i = 0; i < forward.size(); ++i) EXPECT_EQ(reversed[i].name, forward[i].name);
    }
    const auto oneDay = ReportRows(user, "2014-02-07", "2014-02-07", ReportOrder::ByMealTime);
    // Both ends of a range belong to it, so a range from a day to itself gives that day's rows,
    // here the one Toast row.
    ASSERT_EQ(oneDay.size(), 1);
    EXPECT_EQ(oneDay[0].name, "Toast");
    EXPECT_EQ(OrderedRange("2014-02-07", "2014-02-05"), std::make_pair(QString("2014-02-05"), QString("2014-02-07")));
}

TEST_F(NutritionReportTest, OpeningIsTheTitleBlockOfTheCurrentDay)
{
    CurrentDate = "2014-02-06";
    const QStringList opening = ReportOpening(heading("Daily Nutrition"));
    // Other tests skip this opening with mid(19). A line added to it or taken away shifts their
    // indexes as well.
    ASSERT_EQ(opening.size(), 19);
    EXPECT_EQ(opening[0], "<html><head>");
    EXPECT_EQ(opening[1], "<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>");
    EXPECT_EQ(opening[12], "<font color=\"#000000\" size=\"3\" face=\"Arial\">");
    EXPECT_EQ(opening[13], "<div align=center> <img src=nutrition.jpg></div>");
    // The user is named "Ann & <Bo>" so that the heading shows whether names are escaped before
    // they reach the page.
    EXPECT_EQ(opening[16], "<tr><td align=left width=150 class='workoutName'>Nutrition for: </td>"
                           "<td align=left width=250 class='workoutName2'>Ann &amp; &lt;Bo&gt;</td></tr>");
    EXPECT_EQ(opening[17], "<tr><td align=left class='workoutName'>Date: </td>"
                           "<td align=left class='workoutName2'>Feb 06, 2014</td></tr>");
    EXPECT_FALSE(opening.join("").contains("</head>"));

    // The pages end every line with CR LF and carry no bare line feed.
    const QByteArray page = DailyTotalsPage(heading("DailyTotals"), {});
    EXPECT_TRUE(page.endsWith("</body></html>\r\n"));
    // Every CR LF contains one line feed, so equal counts mean that no line feed stands alone.
    EXPECT_EQ(page.count("\n"), page.count("\r\n"));
}

TEST_F(NutritionReportTest, EmptyRangesGiveTheirHeadingsAndZeroTotals)
{
    const QString zeros = "<td class='info'><strong>0</strong></td>";
    const QStringList nutrition = lines(DailyNutritionPage(heading("Daily Nutrition"), {}));
    const QStringList tail = nutrition.mid(19);
    ASSERT_GE(tail.size(), 16);
    EXPECT_EQ(tail[0], "<p align=left><strong> Report Total </strong></p>");
    EXPECT_EQ(tail[3], "<td class='headerRow' width=42%>&nbsp;</td>");
    EXPECT_EQ(tail[14], "<tr><td class='info'><strong>Report Total</strong></td>");
    // The label is followed by nine cells. The first eight are plain, and the ninth, at index 23,
    // also closes the row, so it is checked with the closing lines.
    EXPECT_EQ(tail.mid(15, 8), QStringList(8, zeros));
    EXPECT_EQ(tail.mid(23), QStringList({zeros + "</tr>", "</table>", "</body></html>", ""}));

    const QStringList totals = lines(DailyTotalsPage(heading("DailyTotals"), {})).mid(19);
    // Thirteen heading lines, then a label and nine cells, then three closing lines and the empty
    // piece after the last CR LF. The total row therefore fills indexes 13 to 22.
    ASSERT_EQ(totals.size(), 13 + 10 + 4);
    EXPECT_EQ(totals[13], "<tr><td class='headerRow'>Meals Total</td>");
    EXPECT_EQ(totals[22], "<td class='headerRow'>0</td></tr>");
    EXPECT_EQ(totals.mid(23), QStringList({"</table>", "<WxPrinter PageBreak>", "</body></html>", ""}));
}

TEST_F(NutritionReportTest, AYearOfDecimalValuesTotalsExactly)
{
    // Eight foods a day for 2017, every nutrient a figure of two decimals that
    // has no exact binary form. Summed in binary the year's calories read
    // 573443.239999999 and widen the table past the paper.
    const qint64 meals[] = {addMeal("Breakfast", "07:00 AM"), addMeal("Lunch", "12:00 PM"), addMeal("Supper", "06:00 PM")};
    // Whole hundredths are added as integers, so the expected totals carry no rounding of their
    // own and can show up an error in the report's sums.
    std::array<qint64, 9> hundredths{};   // the year's totals, summed exactly
    std::array<qint64, 9> firstDay{};
    // The 2920 rows, 8 for each of 365 days, go in under one commit instead of one each.
    Transaction year(UserDb());
    const QDate first(2017, 1, 1);
    quint64 seed = 20170101;   // values from 0.01 to 400, drawn alike on every run
    for (QDate day = first; day.year() == 2017; day = day.addDays(1)) {
        for (int food = 0; food < 8; ++food) {
            std::array<QVariant, 9> values;
            for (int n = 0; n < 9; ++n) {
                // The modulus keeps seed below 2 to the power 31, so the next product stays under
                // 2 to the power 61 and fits 64 bits. The sequence is thus the same on every
                // platform.
                seed = (seed * 1103515245 + 12345) % (quint64(1) << 31);
                const qint64 v = 1 + qint64(seed % 40000);
                values[size_t(n)] = double(v) / 100;
                hundredths[size_t(n)] += v;
                // The first day is summed apart, to check a daily total as well as the range's.
                if (day == first) firstDay[size_t(n)] += v;
            }
            // Foods 0, 3 and 6 go to breakfast, 1, 4 and 7 to lunch, 2 and 5 to supper.
            addFood(day.toString(Qt::ISODate), meals[food % 3], QStringLiteral("Food %1").arg(food), 1, "serving", values);
        }
    }
    year.commit();
    // Writes hundredths the way the report prints a total: 12050 gives "120.50" and then "120.5",
    // while 10000 gives "100.00", then "100." and at last "100". The decimal point stops the loop,
    // so the zeros of the whole part stay.
    const auto written = [](qint64 h) {
        QString text = QString::number(h / 100) + '.' + QStringLiteral("%1").arg(h % 100, 2, 10, QLatin1Char('0'));
        while (text.endsWith('0')) text.chop(1);
        if (text.endsWith('.')) text.chop(1);
        return text;
    };
    const auto cells = [&](const std::array<qint64, 9>& totals, const QString& open, const QString& close) {
        QStringList out;
        for (qint64 h : totals) out << open + written(h) + close;
        // The page closes the row on the line of its ninth cell, so the expected list does the
        // same.
        out.last() += "</tr>";
        return out;
    };

    const QStringList foods = lines(DailyNutritionPage(heading("Daily Nutrition"),
                                                        ReportRows(user, "2017-01-01", "2017-12-31", ReportOrder::ByMealTime)));
    const qsizetype report = foods.lastIndexOf("<tr><td class='info'><strong>Report Total</strong></td>");
    ASSERT_GE(report, 0);
    EXPECT_EQ(foods.mid(report + 1, 9), cells(hundredths, "<td class='info'><strong>", "</strong></td>"));

    const QStringList totals = lines(DailyTotalsPage(heading("DailyTotals"),
                                                      ReportRows(user, "2017-01-01", "2017-12-31", ReportOrder::ByMealId)));
    const qsizetype range = totals.indexOf("<tr><td class='headerRow'>Meals Total</td>");
    ASSERT_GE(range, 0);
    EXPECT_EQ(totals.mid(range + 1, 9), cells(hundredths, "<td class='headerRow'>", "</td>"));
    // Daily totals repeat through the page; the first one belongs to 1 January and is compared
    // with firstDay.
    const qsizetype daily = totals.indexOf("<tr><td class='headerRow2'>Daily Total</td>");
    ASSERT_GE(daily, 0);
    EXPECT_EQ(totals.mid(daily + 1, 9), cells(firstDay, "<td class='headerRow2'>", "</td>"));
}

TEST_F(NutritionReportTest, NumberForms)
{
    // The test runs itself again in a German locale. The parent checks the forms with a decimal
    // point, starts the child and returns, so the lines below the block run in the child alone.
    if (!test::InLocaleChild()) {
        // In binary 0.1 + 0.2 is 0.30000000000000004, so the total must be rounded before it is
        // printed.
        EXPECT_EQ(ReportTotal(0.1 + 0.2), "0.3");
        EXPECT_EQ(ReportTotal(40 + 60), "100");
        EXPECT_EQ(ReportTotal(0), "0");
        EXPECT_EQ(ReportTotal(1234567.25), "1234567.25");
        EXPECT_EQ(ReportValue(Null), "");
        EXPECT_EQ(ReportValue(QVariant(12.5)), "12.5");
        EXPECT_EQ(ReportValue(QVariant(qint64(100))), "100");
        EXPECT_EQ(ReportValue(QVariant("1/2 <b>")), "1/2 &lt;b&gt;");
        EXPECT_TRUE(test::RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    // Without this check, a locale that did not take effect would show up as wrong number forms
    // instead of as a missing locale.
    ASSERT_EQ(QLocale::system().decimalPoint(), ",");
    EXPECT_EQ(ReportTotal(0.1 + 0.2), "0,3");
    EXPECT_EQ(ReportTotal(1234567.25), "1234567,25") << "no grouping";
    EXPECT_EQ(ReportValue(QVariant(0.25)), "0,25");
}

TEST_F(NutritionReportTest, NutrientDetailsPrintTheGridAsShown)
{
    SpreadGrid grid;
    grid.setMaxCols(6);
    grid.setMaxRows(2);
    const QStringList first = {"Energy (kcal)", "1,250.5", "2000", "-749.5", "62.53", "2000"};
    const QStringList second = {"Sodium & salt (mg)", "", "<none>", "", "", ""};
    for (int c = 1; c <= 6; ++c) {
        grid.setCellText(c, 1, first[c - 1]);
        grid.setCellText(c, 2, second[c - 1]);
    }
    // GridTexts starts at column 1, so text in column 0 must not reach the page.
    grid.setCellText(0, 1, "hidden key");
    const QList<QStringList> texts = GridTexts(grid);
    EXPECT_EQ(texts, QList<QStringList>({first, second}));
    expectGolden(NutrientDetailPage(heading("Nutrient Details"), texts), "nutrient_details.htm");

    // No rows: the heading row, the lone row opening and the closing.
    const QStringList empty = lines(NutrientDetailPage(heading("Nutrient Details"), {})).mid(19);
    // Nine heading lines follow the 19 of the opening, so the closing starts at index 9 of what is
    // left.
    EXPECT_EQ(empty.mid(9), QStringList({"      <tr>", "     </table>", "</body>", "</html>", ""}));
}

TEST_F(NutritionReportTest, APageReplacesTheLastRunAndIsShownModal)
{
    int shown = 0;
    // The two answers serve the two pages in turn. This one looks at the first viewer and counts
    // it; closeModal below just closes the second, which is why shown ends at 1.
    responder().onModal("frmWebView", [&](QDialog* d) {
        ++shown;
        EXPECT_EQ(ReportPage, "reports/DailyTotals_nutrition.htm");
        EXPECT_TRUE(DialogText.isEmpty());
        d->close();
    });
    responder().closeModal("frmWebView");
    const QString file = ProgramPath("reports/DailyTotals_nutrition.htm");
    ASSERT_TRUE(ShowNutritionReport("DailyTotals", "first run\r\n"));
    EXPECT_EQ(readFile(file), "first run\r\n");
    ASSERT_TRUE(ShowNutritionReport("DailyTotals", "second run\r\n"));
    EXPECT_EQ(readFile(file), "second run\r\n");
    EXPECT_EQ(shown, 1);
    // Both runs write the same file name, so the second replaces the first and no numbered copies
    // gather in the folder.
    EXPECT_EQ(QDir(ProgramPath("reports")).entryList({"DailyTotals*"}, QDir::Files), QStringList({"DailyTotals_nutrition.htm"}));
}

TEST_F(NutritionReportTest, APageThatCannotBeWrittenIsReportedAndNotShown)
{
    // A known page is set beforehand to show that a failed write leaves ReportPage as it was.
    ReportPage = "help/helpfile.htm";
    QDir().mkpath(ProgramPath("reports/Nutrient Details_nutrition.htm"));   // a folder where the page would go
    responder().answerNext(vbOK);
    EXPECT_FALSE(ShowNutritionReport("Nutrient Details", "page\r\n"));
    // The assertion also guards first(), which must not be called on an empty list.
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_TRUE(responder().messages().first().prompt.contains(
        QDir::toNativeSeparators(ProgramPath("reports/Nutrient Details_nutrition.htm"))));
    EXPECT_EQ(ReportPage, "help/helpfile.htm");
}

} // namespace
