// The exchange import's pure procedures: splitting, the titles and the web
// site's origin, and the rows a food or workout page gives.
#include "online/ExchangeImport.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// This is an origin without a path or closing slash. IsOnWebSite compares scheme, host and port
// with it.
const QString Site = QStringLiteral("https://www.example.org");
const QUrl SitePage(QStringLiteral("https://www.example.org/exchange/php/foods/show.php?id=3"));

// A food record: field 0, the 75 values each closed by "~", then "|".
QString FoodRecord(const QString& name, const QMap<int, QString>& values = {}, const QString& group = "1")
{
    // Field numbers are used directly as indexes, so 76 entries cover fields 0 to 75. Joining them
    // gives 75 tildes, and the one added at the end closes field 75. Without it the last value
    // would count as unclosed.
    QStringList fields(76);
    fields[0] = "x";
    fields[1] = group;
    fields[3] = name;
    // The given values are applied last, so they can also replace the group or the name. A key
    // must lie between 0 and 75.
    for (auto it = values.begin(); it != values.end(); ++it) fields[it.key()] = it.value();
    return fields.join('~') + "~|";
}

ExchangePage FoodPage(const QString& label1)
{
    return {"Import Food", SitePage, {{"label1", label1}}};
}

ExchangePage WorkoutPage(const QString& lines, const QString& category = "")
{
    // An empty category is still a present element; a page that lacks Category has to be built by
    // hand.
    return {"Import Workout", SitePage, {{"lblImport", lines}, {"Category", category}}};
}

QVariant ValueOf(const Columns& row, const QString& column)
{
    for (const auto& [name, value] : row)
        if (name == column) return value;
    // An invalid QVariant reads as 0 or as empty text, so a misspelt column name would pass a
    // comparison with 0.
    return {};
}

QString Line(const QString& name, const QString& exercise, const QString& sets = "3", int fields = 11)
{
    // A line's last field has no closing tilde, unlike a food record's. The blanks around the last
    // three values test trimming, and a smaller `fields` cuts from the end to make a short line.
    QStringList f = {"0", name, "Pushing day", "Chest", exercise, sets, "10", "135", " 8-10 ", " slow ", " 60 "};
    while (f.size() > fields) f.removeLast();
    return f.join('~') + "|";
}

TEST(ExchangeImportTest, SplittingTakesEveryPieceButTheLast)
{
    struct Case { QString text; QString sep; QStringList records; QStringList fields; };
    // The two functions differ in the piece after the last separator: "a|b" gives the record "a"
    // but the fields "a" and "b". Empty pieces in between are kept by both, while an empty text
    // gives nothing at all.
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
    // The comparison is exact: another case, a trailing blank or a plural gives None.
    const Case titles[] = {{"Import Food", ExchangeKind::Foods}, {"Import Workout", ExchangeKind::Workout},
                           {"import food", ExchangeKind::None}, {"Import Food ", ExchangeKind::None},
                           {"", ExchangeKind::None}, {"Import Foods", ExchangeKind::None}};
    for (const Case& c : titles) EXPECT_EQ(ExchangeKindOfTitle(c.title), c.kind) << c.title.toStdString();

    struct Origin { QString url; bool on; };
    // Host names ignore case, and 443 is the default port of https, so the second address has the
    // same origin as the first. The rejected ones differ in scheme, port or host, including a host
    // that merely begins with the site's name.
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
    // When the site itself names a port, that port must match too.
    EXPECT_TRUE(IsOnWebSite(QUrl("http://127.0.0.1:4321/x"), "http://127.0.0.1:4321"));
    EXPECT_FALSE(IsOnWebSite(QUrl("http://127.0.0.1:4322/x"), "http://127.0.0.1:4321"));

    // A page off the site, or of another title, gives nothing at all.
    ExchangePage local = FoodPage(FoodRecord("Pie"));
    local.url = QUrl::fromLocalFile("/tmp/reports/page.htm");
    EXPECT_EQ(PlanExchangeImport(local, Site).kind, ExchangeKind::None);
    // Here the address is right and the title wrong, the reverse of the page before, so each
    // condition is seen to refuse by itself.
    ExchangePage other = FoodPage(FoodRecord("Pie"));
    other.title = "import food";
    EXPECT_EQ(PlanExchangeImport(other, Site).kind, ExchangeKind::None);
}

TEST(ExchangeImportTest, FoodRecordsGiveTheirSeventyFiveColumns)
{
    // The second record gives field 2 as "77", yet Recipe_ID is expected to be 0: the page's value
    // for that field is not taken over.
    const QString page = FoodRecord("Mom's Pie") + FoodRecord("Fish & Chips", {{2, "77"}, {4, " 1.5 "}, {5, "serving"},
                                                                                {8, "310"}, {23, "2.25"}}, "9999");
    const ExchangeImportPlan plan = PlanExchangeImport(FoodPage(page), Site);
    EXPECT_EQ(plan.kind, ExchangeKind::Foods);
    EXPECT_TRUE(plan.failure.isEmpty()) << plan.failure.toStdString();
    ASSERT_EQ(plan.foods.size(), 2);
    // The column count is asserted first because the checks below index the columns directly.
    for (const Columns& food : plan.foods) ASSERT_EQ(food.size(), 75);

    const Columns& pie = plan.foods[0];
    EXPECT_EQ(ValueOf(pie, "Name").toString(), "Mom's Pie");
    // Field k is stored at index k - 1, since field 0 gives no column. Field 5, the measure, is
    // text and is passed over; every other empty field from 4 on must read as 0.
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

// A food that cannot be read refuses the whole page: the refusal names the
// food and says that nothing of the page was stored.
TEST(ExchangeImportTest, AFoodThatCannotBeReadRefusesThePage)
{
    struct Case { QString page; int foods; QString failure; };
    // Two readable foods precede the bad one in most cases, so an expected count of 0 shows that
    // they are discarded as well.
    const QString good = FoodRecord("A") + FoodRecord("B");
    QString unclosed = FoodRecord("C");
    // The record ends in "~|", so size - 2 is its last tilde. Without it, field 75 is the unclosed
    // last piece and is dropped, which leaves 74 values after field 0.
    unclosed.remove(unclosed.size() - 2, 1);   // the last "~" of the record
    const QString c = "The food \"C\" (food 3 of the page)";
    const QString none = " Nothing of the page was stored.";
    // An empty failure means that the page was accepted or held no record. The upper limits are
    // inclusive: 50000 grams, 500000 kcal and 5e8 of field 75 pass. A name of 70 characters is
    // shown as 59 and an ellipsis, 60 in all.
    const Case cases[] = {
        {good + FoodRecord("C", {{9, "abc"}}), 0, c + ", field 9 (Protein): \"abc\" is not a number." + none},
        {good + FoodRecord("C", {{8, "12kg"}}), 0, c + ", field 8 (Calories): \"12kg\" is not a number." + none},
        // Beyond what any food holds: a serving of 50 kg at 1,000 kcal and a
        // million units of a nutrient per 100 g.
        {good + FoodRecord("C", {{8, "1e308"}}), 0, c + ", field 8 (Calories): 1e308 is outside 0 to 500000." + none},
        {good + FoodRecord("C", {{9, " 1e26 "}}), 0, c + ", field 9 (Protein): 1e26 is outside 0 to 500000000." + none},
        {good + FoodRecord("C", {{7, "-1"}}), 0, c + ", field 7 (Grams): -1 is outside 0 to 50000." + none},
        {good + FoodRecord("C", {{7, "50000"}, {8, "500000"}, {75, "5e8"}}), 3, ""},
        {good + unclosed, 0, c + " holds 74 values; a food has 75." + none},
        {good + FoodRecord("C", {}, " "), 0, c + ", field 1 (Group_ID): the food has no category." + none},
        {FoodRecord("C", {}, "x1"), 0, "The food \"C\" (food 1 of the page), field 1 (Group_ID): \"x1\" is not a number." + none},
        // Names as a message shows them: one pass, long ones shortened.
        {FoodRecord("  ", {{8, "x"}}), 0, "The food without a name (food 1 of the page), field 8 (Calories): \"x\" is not a number." + none},
        {FoodRecord("50%2 off", {{8, "x"}}), 0, "The food \"50%2 off\" (food 1 of the page), field 8 (Calories): \"x\" is not a number." + none},
        {FoodRecord(QString(70, 'n'), {{8, "x"}}), 0,
         "The food \"" + QString(59, 'n') + "\u2026\" (food 1 of the page), field 8 (Calories): \"x\" is not a number." + none},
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
    // The wide record has "x" and 1000 ones, so 1001 fields, one over the limit. Its field 3 is
    // "1", which is why the message calls the food "1".
    ExchangeImportPlan plan = PlanExchangeImport(FoodPage(FoodRecord("A") + wide), Site);
    EXPECT_TRUE(plan.foods.isEmpty());
    EXPECT_EQ(plan.failure, "The food \"1\" (food 2 of the page) has more than 1000 fields. Nothing of the page was stored.");
    // A good line before the wide record does not save the workout: nothing is planned from it.
    plan = PlanExchangeImport(WorkoutPage(Line("W", "Squat") + wide), Site);
    EXPECT_FALSE(plan.workout);
    EXPECT_FALSE(plan.failure.isEmpty());

    // An element over 4 MB.
    const QString huge = FoodRecord("A").repeated(MaxElementBytes / FoodRecord("A").size() + 1);
    // The division rounds down and one more record is added, so the text is just over
    // MaxElementBytes. The records are plain ASCII, where characters and bytes count the same.
    plan = PlanExchangeImport(FoodPage(huge), Site);
    EXPECT_TRUE(plan.foods.isEmpty());
    EXPECT_EQ(plan.failure, "The page's element label1 is larger than 4 MB; nothing was imported.");

    // A missing element.
    plan = PlanExchangeImport({"Import Food", SitePage, {{"label1", std::nullopt}}}, Site);
    // An element looked for and not found is held as nullopt; the next page has no entry for
    // Category at all. Both give the same kind of message.
    EXPECT_EQ(plan.failure, "The page lacks its element label1.");
    plan = PlanExchangeImport({"Import Workout", SitePage, {{"lblImport", Line("W", "Squat")}}}, Site);
    EXPECT_EQ(plan.failure, "The page lacks its element Category.");
    EXPECT_FALSE(plan.workout);
}

TEST(ExchangeImportTest, AWorkoutPageGivesOneTemplateWithItsLines)
{
    // Each line carries a different workout name, and the sets are "3 sets" and empty to show that
    // a leading number is read and that nothing reads as 0.
    const QString lines = Line("\"Push\" Day", "Bench Press", "3 sets") + Line("ignored", "Dips") + Line("x", "Flyes", "");
    ExchangeImportPlan plan = PlanExchangeImport(WorkoutPage(lines, " Legs "), Site);
    ASSERT_TRUE(plan.workout);
    EXPECT_TRUE(plan.failure.isEmpty());
    const ExchangeWorkout& w = *plan.workout;
    // The name comes from the first line and loses its double quotes.
    EXPECT_EQ(w.name, "Push Day");
    EXPECT_EQ(w.description, "Pushing day");
    EXPECT_EQ(w.category, "Legs");
    ASSERT_EQ(w.lines.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.lines[i].order, i + 1);
        // The template's name is put on each of its lines, so "ignored" and "x" do not survive.
        EXPECT_EQ(w.lines[i].name, "Push Day");
    }
    EXPECT_EQ(w.lines[0].sets, 3);
    EXPECT_EQ(w.lines[2].sets, 0);
    EXPECT_EQ(w.lines[0].reps, 10);
    EXPECT_EQ(w.lines[0].weight, 135);
    // Goal, comments and rest are kept as trimmed text, so a range such as "8-10" stays whole,
    // while sets, reps and weight are numbers.
    EXPECT_EQ(w.lines[0].goal, "8-10");
    EXPECT_EQ(w.lines[0].comments, "slow");
    EXPECT_EQ(w.lines[0].rest, "60");
    EXPECT_EQ(w.lines[1].exercise, "Dips");
    EXPECT_EQ(w.lines[0].group, "Chest");

    struct Category { QString value; QString stored; };
    // An empty or blank category falls back to "Strength Training".
    for (const Category& c : {Category{"", "Strength Training"}, Category{"   ", "Strength Training"},
                              Category{"Home", "Home"}}) {
        EXPECT_EQ(PlanExchangeImport(WorkoutPage(lines, c.value), Site).workout->category, c.stored);
    }

    // A short third line: no workout at all.
    plan = PlanExchangeImport(WorkoutPage(Line("W", "A") + Line("W", "B") + Line("W", "C", "3", 10)), Site);
    // The two complete lines are given up along with the short one, so a template is not imported
    // in part.
    EXPECT_FALSE(plan.workout);
    EXPECT_EQ(plan.failure, "Line 3 of the workout has 10 fields; a line has 11. The workout was not imported.");

    // An empty list: nothing, and no failure (the closing message follows).
    plan = PlanExchangeImport(WorkoutPage(""), Site);
    // The kind stays Workout although there is nothing to store, which lets a caller still choose
    // the closing message by kind.
    EXPECT_EQ(plan.kind, ExchangeKind::Workout);
    EXPECT_FALSE(plan.workout);
    EXPECT_TRUE(plan.failure.isEmpty());
    EXPECT_EQ(ExchangeClosingText(ExchangeKind::Workout), "Workout Downloaded.");
    EXPECT_EQ(ExchangeClosingTitle(ExchangeKind::Foods), "Import Foods");
}

ExchangePage RecipePage(const QString& details, const QString& foods = "", const QString& totals = "")
{
    return {"Import Recipe", SitePage, {{"recipedetails", details}, {"recipefoods", foods}, {"recipetotals", totals}}};
}

TEST(ExchangeImportTest, ARecipePageGivesItsDetailsIngredientsAndTotals)
{
    // The details are one record of six fields without a closing separator, so the photo is the
    // last piece. Its folder is cut off at the backslash, which leaves "soup.jpg".
    const QString details = " Mom's Soup ~ Soups ~ 4 ~ Grandma ~ Boil it. ~ pics\\soup.jpg ";
    // The tilde before each bar closes the last field and adds no empty one. Ingredients may
    // differ in length: Carrot gives 6 fields, Salt 3.
    const QString foods = "Carrot~2~cup~0~~41~|Salt~1~tsp~|";
    // There are 11 fields here; without the last four, 7 remain.
    const QString totals = "Mom's Soup~1~Servings~0~0~800~12~x~y~z~w";
    ExchangeImportPlan plan = PlanExchangeImport(RecipePage(details, foods, totals), Site);
    EXPECT_EQ(plan.kind, ExchangeKind::Recipe);
    ASSERT_TRUE(plan.recipe) << plan.failure.toStdString();
    const ExchangeRecipe& r = *plan.recipe;
    EXPECT_EQ(r.name, "Mom's Soup");
    EXPECT_EQ(r.category, "Soups");
    EXPECT_EQ(r.serves, 4);
    EXPECT_EQ(r.source, "Grandma");
    EXPECT_EQ(r.instructions, "Boil it.");
    EXPECT_EQ(r.photo, "soup.jpg");
    ASSERT_EQ(r.ingredients.size(), 2);
    EXPECT_EQ(r.ingredients[0], (QStringList{"Carrot", "2", "cup", "0", "", "41"}));
    EXPECT_EQ(r.ingredients[1], (QStringList{"Salt", "1", "tsp"}));
    EXPECT_EQ(r.totals, (QStringList{"Mom's Soup", "1", "Servings", "0", "0", "800", "12"}));   // the last four unread

    // Servings that are no number above 0 are 1; a photo name that is no bare
    // file name is none.
    struct Serves { QString field; double serves; };
    // Zero, a negative number, text and an empty field all give 1 serving, while "2.5 bowls" gives
    // its leading number.
    for (const Serves& c : {Serves{"0", 1}, Serves{"abc", 1}, Serves{"", 1}, Serves{"-2", 1}, Serves{"2.5 bowls", 2.5}}) {
        // The photo field is "..", which names a folder and so is refused as a photo.
        plan = PlanExchangeImport(RecipePage("Soup~Soups~" + c.field + "~~~.."), Site);
        ASSERT_TRUE(plan.recipe) << c.field.toStdString();
        EXPECT_EQ(plan.recipe->serves, c.serves) << c.field.toStdString();
        EXPECT_EQ(plan.recipe->photo, "");
    }
    // No ingredient record and no totals: a recipe without them.
    plan = PlanExchangeImport(RecipePage("Soup~Soups~2~~~", "Carrot~2~", "a~b~c"), Site);
    // "Carrot~2~" has no bar and is therefore no record, and three totals fields are too few to
    // leave any once the last four are dropped. Neither prevents the import.
    ASSERT_TRUE(plan.recipe);
    EXPECT_TRUE(plan.recipe->ingredients.isEmpty());
    EXPECT_TRUE(plan.recipe->totals.isEmpty());

    struct Bad { ExchangePage page; QString failure; };
    // A text with two tildes in a row at the end still counts its empty fields: "Soup~Soups~2~~"
    // has 5. An empty text counts as 0 fields, not as one empty field. A name of blanks is treated
    // as missing.
    const Bad bad[] = {
        {RecipePage("Soup~Soups~2~~"), "The recipe's details have 5 fields; they have 6. Nothing was imported."},
        {RecipePage(""), "The recipe's details have 0 fields; they have 6. Nothing was imported."},
        {RecipePage("  ~Soups~2~~~"), "The recipe has no name."},
        {RecipePage("Soup~Soups~2~~~", "x" + QString("~1").repeated(1000) + "~|"),
         "Ingredient 1 has more than 1000 fields; nothing was imported."},
        {{"Import Recipe", SitePage, {{"recipedetails", "Soup~~~~~"}, {"recipefoods", ""}}}, "The page lacks its element recipetotals."},
    };
    for (const Bad& b : bad) {
        plan = PlanExchangeImport(b.page, Site);
        EXPECT_FALSE(plan.recipe);
        EXPECT_EQ(plan.failure, b.failure);
    }
}

QString Entry(const QString& week, const QString& day, const QString& name, int fields = 12)
{
    // Counting from 0, week is field 3, day field 4 and name field 5, the numbers that the failure
    // messages use. Plan name and description are padded to test trimming.
    QStringList f = {" Base 5K ", "Running", "  Eight weeks ", week, day, name, "easy", "3.5", "km", "9", "km/h", "00:30:00"};
    while (f.size() > fields) f.removeLast();
    return f.join('~') + "|";
}

TEST(ExchangeImportTest, ATrainingPlanPageGivesItsEntriesInPageOrder)
{
    // The second entry names another plan, and the expected name is still the first entry's. The
    // blanks around the third entry's week must not stop it from being read as 2.
    const QString list = Entry("1", "1", "Jog") + Entry("1", "3", "Intervals").replace("Base 5K", "ignored") + Entry(" 2 ", "7", "Long run");
    ExchangeImportPlan plan = PlanExchangeImport({"Import Training Plan", SitePage, {{"lblImport", list}}}, Site);
    EXPECT_EQ(plan.kind, ExchangeKind::TrainingPlan);
    ASSERT_TRUE(plan.trainingPlan) << plan.failure.toStdString();
    const ExchangeTrainingPlan& p = *plan.trainingPlan;
    EXPECT_EQ(p.name, "Base 5K");
    EXPECT_EQ(p.category, "Running");
    EXPECT_EQ(p.description, "Eight weeks");
    ASSERT_EQ(p.entries.size(), 3);
    // The order follows the position on the page, counted from 1, and not the week or day.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.entries[i].order, i + 1);
    EXPECT_EQ(p.entries[1].name, "Intervals");
    EXPECT_EQ(p.entries[2].week, 2);
    EXPECT_EQ(p.entries[2].day, 7);
    EXPECT_EQ(p.entries[0].distance, 3.5);
    EXPECT_EQ(p.entries[0].distanceUnit, "km");
    EXPECT_EQ(p.entries[0].speed, 9);
    EXPECT_EQ(p.entries[0].speedUnit, "km/h");
    EXPECT_EQ(p.entries[0].duration, "00:30:00");
    EXPECT_EQ(p.entries[0].comments, "easy");

    struct Bad { QString list; QString failure; };
    // Day 8 is just above its range and week 0 just below; "1.5" is refused and not rounded. When
    // the second entry is bad, the message counts it as entry 2 and the good first entry is not
    // imported either.
    const Bad bad[] = {
        {Entry("1", "8", "Jog"), "Entry 1 of the plan, field 4 (day): \"8\" is not a day of the week (1 to 7). The plan was not imported."},
        {Entry("1", "1", "Jog") + Entry("0", "1", "Jog"),
         "Entry 2 of the plan, field 3 (week): \"0\" is not a week number (1 or more). The plan was not imported."},
        {Entry("1.5", "1", "Jog"),
         "Entry 1 of the plan, field 3 (week): \"1.5\" is not a week number (1 or more). The plan was not imported."},
        {Entry("1", "1", "Jog") + Entry("1", "2", "Jog", 11), "Entry 2 of the plan has 11 fields; an entry has 12. The plan was not imported."},
    };
    for (const Bad& b : bad) {
        plan = PlanExchangeImport({"Import Training Plan", SitePage, {{"lblImport", b.list}}}, Site);
        EXPECT_FALSE(plan.trainingPlan);
        EXPECT_EQ(plan.failure, b.failure);
    }
    // An empty list: no plan and no failure; the closing message follows.
    plan = PlanExchangeImport({"Import Training Plan", SitePage, {{"lblImport", ""}}}, Site);
    EXPECT_FALSE(plan.trainingPlan);
    EXPECT_TRUE(plan.failure.isEmpty());
    EXPECT_EQ(ExchangeClosingText(ExchangeKind::TrainingPlan), "Training Plan Downloaded.");
    EXPECT_EQ(ExchangeClosingText(ExchangeKind::Recipe), "Recipe Downloaded.");
    // The closing title depends on the kind: a recipe gets the general "Message", where foods get
    // "Import Foods".
    EXPECT_EQ(ExchangeClosingTitle(ExchangeKind::Recipe), "Message");
}

} // namespace
