// The food details dialog.
#include "FoodsFixture.h"

#include "foods/frmFoodInfo.h"

#include <QLabel>

using namespace qv;
using qv::test::FoodsTest;

namespace {

// The tests hand a food id over through the global DialogText, load the dialog and read back its
// labels, chart and grid. Grid column 1 is the name, 2 the value, 3 the percent and 4 the daily
// value.
class frmFoodInfoTest : public FoodsTest {
protected:
    frmFoodInfo* open(const QString& id)
    {
        // Set before ensureLoaded, since the dialog finds its food through this global while it
        // loads.
        DialogText = id;
        frmFoodInfo* f = DefaultInstance<frmFoodInfo>();
        f->ensureLoaded();
        return f;
    }
    static int row(const QString& nutrient)
    {
        // Grid rows count from 1 in list order, hence index + 1; 0 means no such nutrient.
        const QList<NutrientInfo> list = NutrientList();
        for (int i = 0; i < list.size(); ++i)
            if (list[i].name == nutrient) return i + 1;
        return 0;
    }
};

TEST_F(frmFoodInfoTest, ShowsTheFoodWithPercentsOfTheDailyValues)
{
    // Against 8, an amount of 1 is 12.5% and 3 is 37.5%; the expected 12.00 and 38.00 show halves
    // going to the even number.
    Exec(ProgramDb(), "UPDATE nutrients SET RDA = 8 WHERE Nutrient IN ('Iron', 'Zinc')");
    // The grid must still show 400 for Vitamin D, not this stored 123.
    Exec(ProgramDb(), "UPDATE nutrients SET RDA = 123 WHERE Nutrient = 'Vitamin D'");
    const int iron = row("Iron"), zinc = row("Zinc"), d = row("Vitamin D"), sugar = row("Sugar");
    const qint64 id = addFood(groupId("Ingredients"), "  Granola  ", 100, "grams",
                              {{NutrientPosition::Protein, 10}, {NutrientPosition::Fat, 5}, {NutrientPosition::Carbs, 20},
                               {iron, 1}, {zinc, 3}, {sugar, 12}, {d, 0}});
    frmFoodInfo* f = open(QString::number(id));
    EXPECT_EQ(f->windowTitle(), "Food Details");
    EXPECT_EQ(f->lblFood->text(), "Granola");
    EXPECT_EQ(f->lblAmount->text(), "100 grams");
    EXPECT_EQ(f->lblCategory->text(), "Ingredients");
    // Shares go by energy, at 4, 9 and 4 kcal per gram: 40, 45 and 80 of 165. Each is rounded
    // alone, so they add up to 99.
    EXPECT_EQ(f->chartLabels(), (QStringList{"24% Protein", "27% Fat", "48% Carbs"}));
    const struct {
        int row;
        const char *value, *percent, *dv;
    } cells[] = {{iron, "1", "12.00", "8"}, {zinc, "3", "38.00", "8"}, {sugar, "12", "", "0"}, {d, "", "", "400"}};
    for (const auto& c : cells) {
        EXPECT_EQ(f->SSGoals->cellText(2, c.row), c.value) << c.row;
        EXPECT_EQ(f->SSGoals->cellText(3, c.row), c.percent) << c.row;
        EXPECT_EQ(f->SSGoals->cellText(4, c.row), c.dv) << c.row;
    }
    EXPECT_EQ(DialogText, QString::number(id));
}

TEST_F(frmFoodInfoTest, AnUnknownFoodShowsOnlyTheNutrients)
{
    for (const QString& handed : {QString("999"), QString(), QString("abc")}) {
        frmFoodInfo* f = open(handed);
        EXPECT_EQ(f->lblFood->text(), "Food");
        EXPECT_EQ(f->lblAmount->text(), "Amount");
        EXPECT_EQ(f->lblCategory->text(), "Category");
        ASSERT_EQ(f->SSGoals->maxRows(), 84);
        EXPECT_EQ(f->SSGoals->cellText(1, 2), "Protein (g)");
        EXPECT_EQ(f->SSGoals->cellText(4, 1), "2000");
        EXPECT_EQ(f->SSGoals->cellText(2, 1), "");
        // Unloaded so that the next id goes through a load of its own.
        Unload<frmFoodInfo>();
        processEvents();
    }
}

TEST_F(frmFoodInfoTest, ANullMacronutrientGivesNoSplit)
{
    const qint64 id = addFood(1, "Broth", 1, "cup(s)", {{NutrientPosition::Protein, 4}, {NutrientPosition::Carbs, 2}});
    // Fat counted as 0 would give 16 and 8 of 24 kcal, or 67% and 33%; a NULL makes all three
    // shares 0 instead.
    Exec(ProgramDb(), "UPDATE foods SET Fat = NULL WHERE food_id = ?", {id});
    frmFoodInfo* f = open(QString::number(id));
    EXPECT_EQ(f->lblFood->text(), "Broth");
    EXPECT_EQ(f->chartLabels(), (QStringList{"0% Protein", "0% Fat", "0% Carbs"}));
}

} // namespace
