// The exchange import's pure procedures: splitting, the titles and the web
// site's origin, and the rows a food or workout page gives.
#include "online/ExchangeImport.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

const QString Site = QStringLiteral("https://www.example.org");
const QUrl SitePage(QStringLiteral("https://www.example.org/exchange/php/foods/show.php?id=3"));

// A food record: field 0, the 75 values each closed by "~", then "|".
QString FoodRecord(const QString& name, const QMap<int, QString>& values = {}, const QString& group = "1")
{
    QStringList fields(76);
    fields[0] = "x";
    fields[1] = group;
    fields[3] = name;
    for (auto it = values.begin(); it != values.end(); ++it) fields[it.key()] = it.value();
    return fields.join('~') + "~|";
}

ExchangePage FoodPage(const QString& label1)
{
    return {"Import Food", SitePage, {{"label1", label1}}};
}

ExchangePage WorkoutPage(const QString& lines, const QString& category = "")
{
    return {"Import Workout", SitePage, {{"lblImport", lines}, {"Category", category}}};
}

QVariant ValueOf(const Columns& row, const QString& column)
{
    for (const auto& [name, value] : row)
        if (name == column) return value;
    return {};
}

QString Line(const QString& name, const QString& exercise, const QString& sets = "3", int fields = 11)
{
    QStringList f = {"0", name, "Pushing day", "Chest", exercise, sets, "10", "135", " 8-10 ", " slow ", " 60 "};
    while (f.size() > fields) f.removeLast();
    return f.join('~') + "|";
}

TEST(ExchangeImportTest, SplittingTakesEveryPieceButTheLast)
{
    struct Case { QString text; QString sep; QStringList records; QStringList fields; };
    const Case cases[] = {
        {"a|b|", "|", {"a", "b"}, {"a", "b", ""}},
        {"a|b", "|", {"a"}, {"a", "b"}},
        {"", "|", {}, {}},
        {"abc", "|", {}, {"abc"}},
        {"a||", "|", {"a", ""}, {"a", "", ""}},
        {"x~~y~", "~", {"x", "", "y"}, {"x", "", "y", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitRecords(c.text, c.sep), c.records) << c.text.toStdString();
        EXPECT_EQ(SplitFields(c.text, c.sep), c.fields) << c.text.toStdString();
    }
}

TEST(ExchangeImportTest, OnlyTheExactTitlesOnTheWebSiteImport)
{
    struct Case { QString title; ExchangeKind kind; };
    const Case titles[] = {{"Import Food", ExchangeKind::Foods}, {"Import Workout", ExchangeKind::Workout},
                           {"import food", ExchangeKind::None}, {"Import Food ", ExchangeKind::None},
                           {"", ExchangeKind::None}, {"Import Foods", ExchangeKind::None}};
    for (const Case& c : titles) EXPECT_EQ(ExchangeKindOfTitle(c.title), c.kind) << c.title.toStdString();

    struct Origin { QString url; bool on; };
    const Origin origins[] = {
        {"https://www.example.org/a.php", true},
        {"https://WWW.EXAMPLE.ORG:443/a.php", true},
        {"http://www.example.org/a.php", false},
        {"https://www.example.org:8443/a.php", false},
        {"https://example.org/a.php", false},
        {"https://www.example.org.evil.test/a.php", false},
        {"file:///tmp/reports/page.htm", false},
        {"", false},
    };
    for (const Origin& o : origins) EXPECT_EQ(IsOnWebSite(QUrl(o.url), Site), o.on) << o.url.toStdString();
    EXPECT_TRUE(IsOnWebSite(QUrl("http://127.0.0.1:4321/x"), "http://127.0.0.1:4321"));
    EXPECT_FALSE(IsOnWebSite(QUrl("http://127.0.0.1:4322/x"), "http://127.0.0.1:4321"));

    // A page off the site, or of another title, gives nothing at all.
    ExchangePage local = FoodPage(FoodRecord("Pie"));
    local.url = QUrl::fromLocalFile("/tmp/reports/page.htm");
    EXPECT_EQ(PlanExchangeImport(local, Site).kind, ExchangeKind::None);
    ExchangePage other = FoodPage(FoodRecord("Pie"));
    other.title = "import food";
    EXPECT_EQ(PlanExchangeImport(other, Site).kind, ExchangeKind::None);
}

TEST(ExchangeImportTest, FoodRecordsGiveTheirSeventyFiveColumns)
{
    const QString page = FoodRecord("Mom's Pie") + FoodRecord("Fish & Chips", {{2, "77"}, {4, " 1.5 "}, {5, "serving"},
                                                                                {8, "310"}, {23, "2.25"}}, "9999");
    const ExchangeImportPlan plan = PlanExchangeImport(FoodPage(page), Site);
    EXPECT_EQ(plan.kind, ExchangeKind::Foods);
    EXPECT_TRUE(plan.failure.isEmpty()) << plan.failure.toStdString();
    ASSERT_EQ(plan.foods.size(), 2);
    for (const Columns& food : plan.foods) ASSERT_EQ(food.size(), 75);

    const Columns& pie = plan.foods[0];
    EXPECT_EQ(ValueOf(pie, "Name").toString(), "Mom's Pie");
    for (int k = 4; k <= 75; ++k) {
        if (k == 5) continue;
        EXPECT_EQ(pie[k - 1].second.toDouble(), 0.0) << pie[k - 1].first.toStdString();
    }
    const Columns& fish = plan.foods[1];
    EXPECT_EQ(ValueOf(fish, "Name").toString(), "Fish & Chips");
    EXPECT_EQ(ValueOf(fish, "Recipe_ID").toInt(), 0);
    EXPECT_EQ(ValueOf(fish, "Group_ID").toDouble(), 9999);
    EXPECT_EQ(ValueOf(fish, "Amount").toDouble(), 1.5);
    EXPECT_EQ(ValueOf(fish, "Measure").toString(), "serving");
    EXPECT_EQ(ValueOf(fish, "Calories").toDouble(), 310);
    EXPECT_EQ(ValueOf(fish, "Fat-Mononsaturated").toDouble(), 2.25);
    EXPECT_EQ(fish[22].first, "Fat-Mononsaturated");   // field 23

    // Hostile text is only text.
    const ExchangePage hostile = FoodPage(FoodRecord("'); DROP TABLE foods;-- 100% \"x\""));
    EXPECT_EQ(ValueOf(PlanExchangeImport(hostile, Site).foods.value(0), "Name").toString(),
              "'); DROP TABLE foods;-- 100% \"x\"");
}

TEST(ExchangeImportTest, AFoodThatCannotBeReadEndsTheImportThere)
{
    struct Case { QString page; int foods; QString failure; };
    const QString good = FoodRecord("A") + FoodRecord("B");
    QString unclosed = FoodRecord("C");
    unclosed.remove(unclosed.size() - 2, 1);   // the last "~" of the record
    const Case cases[] = {
        {good + FoodRecord("C", {{9, "abc"}}), 2, "Food 3, field 9 (Protein): \"abc\" is not a number."},
        {good + FoodRecord("C", {{8, "12kg"}}), 2, "Food 3, field 8 (Calories): \"12kg\" is not a number."},
        {good + unclosed, 2, "Food 3 holds 74 values; a food has 75."},
        {good + FoodRecord("C", {}, " "), 2, "Food 3, field 1 (Group_ID): the food has no category."},
        {FoodRecord("C", {}, "x1"), 0, "Food 1, field 1 (Group_ID): \"x1\" is not a number."},
        {"", 0, ""},
        {FoodRecord("A").chopped(1), 0, ""},   // no "|": no record
    };
    for (const Case& c : cases) {
        const ExchangeImportPlan plan = PlanExchangeImport(FoodPage(c.page), Site);
        EXPECT_EQ(plan.foods.size(), c.foods) << c.failure.toStdString();
        EXPECT_EQ(plan.failure, c.failure);
    }
}

TEST(ExchangeImportTest, OversizedOrMissingElementsImportNothing)
{
    // A record of more than 1,000 fields, after good ones: nothing at all.
    const QString wide = "x" + QString("~1").repeated(1000) + "~|";
    ExchangeImportPlan plan = PlanExchangeImport(FoodPage(FoodRecord("A") + wide), Site);
    EXPECT_TRUE(plan.foods.isEmpty());
    EXPECT_EQ(plan.failure, "Food 2 has more than 1000 fields; nothing was imported.");
    plan = PlanExchangeImport(WorkoutPage(Line("W", "Squat") + wide), Site);
    EXPECT_FALSE(plan.workout);
    EXPECT_FALSE(plan.failure.isEmpty());

    // An element over 4 MB.
    const QString huge = FoodRecord("A").repeated(MaxElementBytes / FoodRecord("A").size() + 1);
    plan = PlanExchangeImport(FoodPage(huge), Site);
    EXPECT_TRUE(plan.foods.isEmpty());
    EXPECT_EQ(plan.failure, "The page's element label1 is larger than 4 MB; nothing was imported.");

    // A missing element.
    plan = PlanExchangeImport({"Import Food", SitePage, {{"label1", std::nullopt}}}, Site);
    EXPECT_EQ(plan.failure, "The page lacks its element label1.");
    plan = PlanExchangeImport({"Import Workout", SitePage, {{"lblImport", Line("W", "Squat")}}}, Site);
    EXPECT_EQ(plan.failure, "The page lacks its element Category.");
    EXPECT_FALSE(plan.workout);
}

TEST(ExchangeImportTest, AWorkoutPageGivesOneTemplateWithItsLines)
{
    const QString lines = Line("\"Push\" Day", "Bench Press", "3 sets") + Line("ignored", "Dips") + Line("x", "Flyes", "");
    ExchangeImportPlan plan = PlanExchangeImport(WorkoutPage(lines, " Legs "), Site);
    ASSERT_TRUE(plan.workout);
    EXPECT_TRUE(plan.failure.isEmpty());
    const ExchangeWorkout& w = *plan.workout;
    EXPECT_EQ(w.name, "Push Day");
    EXPECT_EQ(w.description, "Pushing day");
    EXPECT_EQ(w.category, "Legs");
    ASSERT_EQ(w.lines.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.lines[i].order, i + 1);
        EXPECT_EQ(w.lines[i].name, "Push Day");
    }
    EXPECT_EQ(w.lines[0].sets, 3);
    EXPECT_EQ(w.lines[2].sets, 0);
    EXPECT_EQ(w.lines[0].reps, 10);
    EXPECT_EQ(w.lines[0].weight, 135);
    EXPECT_EQ(w.lines[0].goal, "8-10");
    EXPECT_EQ(w.lines[0].comments, "slow");
    EXPECT_EQ(w.lines[0].rest, "60");
    EXPECT_EQ(w.lines[1].exercise, "Dips");
    EXPECT_EQ(w.lines[0].group, "Chest");

    struct Category { QString value; QString stored; };
    for (const Category& c : {Category{"", "Strength Training"}, Category{"   ", "Strength Training"},
                              Category{"Home", "Home"}}) {
        EXPECT_EQ(PlanExchangeImport(WorkoutPage(lines, c.value), Site).workout->category, c.stored);
    }

    // A short third line: no workout at all.
    plan = PlanExchangeImport(WorkoutPage(Line("W", "A") + Line("W", "B") + Line("W", "C", "3", 10)), Site);
    EXPECT_FALSE(plan.workout);
    EXPECT_EQ(plan.failure, "Line 3 of the workout has 10 fields; a line has 11. The workout was not imported.");

    // An empty list: nothing, and no failure (the closing message follows).
    plan = PlanExchangeImport(WorkoutPage(""), Site);
    EXPECT_EQ(plan.kind, ExchangeKind::Workout);
    EXPECT_FALSE(plan.workout);
    EXPECT_TRUE(plan.failure.isEmpty());
    EXPECT_EQ(ExchangeClosingText(ExchangeKind::Workout), "Workout Downloaded.");
    EXPECT_EQ(ExchangeClosingTitle(ExchangeKind::Foods), "Import Foods");
}

} // namespace
