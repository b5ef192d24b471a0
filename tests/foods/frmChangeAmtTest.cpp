// The change-amount dialog on a diary line and on a recipe ingredient row.
#include "AmountDialogsFixture.h"

#include "core/Shared.h"
#include "foods/frmChangeAmt.h"
#include "support/TypedNumbers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace qv;
using qv::test::AmountDialogsTest;

namespace {


class frmChangeAmtTest : public AmountDialogsTest {
protected:
    // Plans the dialog: the new amount and measure, then a press of the button.
    void planChange(const QString& amount, const QString& measure = QString(), QStringList* offered = nullptr)
    {
        responder().onModal("frmChangeAmt", [=, this](QDialog* d) {
            auto* f = qobject_cast<frmChangeAmt*>(d);
            ASSERT_NE(f, nullptr);
            if (offered) *offered = texts(f->cboMeasure);
            if (!amount.isNull()) f->cboAmount->setEditText(amount);   // else as the dialog shows it
            if (!measure.isEmpty()) SelectListItem(f->cboMeasure, measure);
            f->cmdChange->click();
            shownTitle = f->windowTitle();
            stayedOpen = !f->isUnloaded();
            if (stayedOpen) f->unloadForm();
        });
    }
    QString shownTitle;
    bool stayedOpen = false;
};

TEST_F(frmChangeAmtTest, RescalesADiaryLine)
{
    Exec(ProgramDb(), "INSERT INTO units (name, type, conversion) VALUES ('oz', 'weight', 28.35)");
    const int energy = NutrientPosition::Energy, fat = NutrientPosition::Fat, fiber = NutrientPosition::Fiber,
              protein = NutrientPosition::Protein;
    // 2 of a measure the units lack, changed to 3: x 1.5.
    const qint64 a = logLine(4, 10, 2, "slice", {{energy, 66}, {fat, 15.33}, {fiber, 4}, {protein, QVariant()}}, 7, 50);
    QStringList offered;
    planChange("3", QString(), &offered);
    EXPECT_TRUE(ChangeDiaryAmount(a, "10", "4", "Bread", "2 slice"));
    EXPECT_EQ(shownTitle, "Change Amount");
    EXPECT_EQ(offered, QStringList{"slice"});
    EXPECT_EQ(line(a, "amount").toDouble(), 3);
    EXPECT_EQ(line(a, "Measure").toString(), "slice");
    EXPECT_DOUBLE_EQ(lineNutrient(a, energy).toDouble(), 99);
    EXPECT_DOUBLE_EQ(lineNutrient(a, fat).toDouble(), 23);   // 22.995 to two decimals
    EXPECT_DOUBLE_EQ(line(a, "grams").toDouble(), 75);
    EXPECT_TRUE(lineNutrient(a, protein).isNull());
    EXPECT_EQ(line(a, "points").toDouble(), 3);   // 2 + 2 - 1.33

    // 100 of a unit of conversion 1 to 1 of a unit of 28.35: x 0.2835.
    const qint64 b = logLine(4, 11, 100, "grams", {{energy, 100}, {fiber, 10}, {fat, 0}});
    planChange("1", "oz", &offered);
    EXPECT_TRUE(ChangeDiaryAmount(b, "11", "4", "Oats", "100 grams"));
    EXPECT_TRUE(offered.contains("oz") && offered.contains("pound(s)") && !offered.contains("cup(s)"));
    EXPECT_EQ(line(b, "Measure").toString(), "oz");
    EXPECT_DOUBLE_EQ(lineNutrient(b, energy).toDouble(), 28.35);
    EXPECT_DOUBLE_EQ(lineNutrient(b, fiber).toDouble(), 2.84);   // 2.835, halves to even
    EXPECT_EQ(line(b, "points").toDouble(), 0);   // 0.57 - 0.63

    // Points with fiber 10 after the change: 2 + 2 - 2.22.
    const qint64 c = logLine(4, 12, 1, "cup(s)", {{energy, 99}, {fat, 23}, {fiber, 10}});
    planChange("2");
    ChangeDiaryAmount(c, "12", "4", "Stew", "1 cup(s)");
    EXPECT_EQ(line(c, "points").toDouble(), 4);   // 198/49.5 + 46/11.5 - 20/4.5 = 3.56
    const qint64 d = logLine(4, 12, 2, "cup(s)", {{energy, 198}, {fat, 46}, {fiber, 20}});
    planChange("1");
    ChangeDiaryAmount(d, "12", "4", "Stew", "2 cup(s)");
    EXPECT_EQ(line(d, "points").toDouble(), 2);
}

// Only the measure changed: the amount the dialog shows stays the amount on
// every desktop ("0,333" on a German one), and the values follow the measure.
TEST_F(frmChangeAmtTest, TheAmountShownStaysTheAmountWhenOnlyTheMeasureChanges)
{
    if (!test::InLocaleChild()) {
        for (const char* locale : test::TypedNumberLocales) EXPECT_TRUE(test::RunTestInLocale(locale)) << locale;
        return;
    }
    Exec(ProgramDb(), "INSERT INTO units (name, type, conversion) VALUES ('mug', 'volume', 240), ('spoon', 'volume', 15)");
    const qint64 a = logLine(4, 10, 0.333, "mug", {{NutrientPosition::Energy, 108.3}});
    planChange(QString(), "spoon");
    EXPECT_TRUE(ChangeDiaryAmount(a, "10", "4", "Cereal", "0.333 mug"));
    EXPECT_EQ(line(a, "amount").toDouble(), 0.333);
    EXPECT_EQ(line(a, "Measure").toString(), "spoon");
    // 108.3 / 16, each figure stored to two decimals.
    EXPECT_DOUBLE_EQ(lineNutrient(a, NutrientPosition::Energy).toDouble(), 6.77);
    const qint64 b = logLine(4, 11, 1.125, "mug", {{NutrientPosition::Energy, 230}});
    planChange(QString(), "spoon");
    EXPECT_TRUE(ChangeDiaryAmount(b, "11", "4", "Rice", "1.125 mug"));
    EXPECT_EQ(line(b, "amount").toDouble(), 1.125);
    EXPECT_DOUBLE_EQ(lineNutrient(b, NutrientPosition::Energy).toDouble(), 14.38);   // 230 / 16
}

// The name, amount and measure reach the dialog apart: a tab in a name is
// part of the name, not a field's end.
TEST_F(frmChangeAmtTest, ANameHoldingATabKeepsTheAmountApart)
{
    const int energy = NutrientPosition::Energy;
    const qint64 a = logLine(4, 10, 1, "cup(s)", {{energy, 95}});
    QString shownName, shownAmount;
    responder().onModal("frmChangeAmt", [&](QDialog* d) {
        auto* f = qobject_cast<frmChangeAmt*>(d);
        ASSERT_NE(f, nullptr);
        shownName = f->lblFood->text();
        shownAmount = f->lblAmount->text() + "|" + f->lblMeasure->text();
        f->cboAmount->setEditText("2");
        f->cmdChange->click();
    });
    EXPECT_TRUE(ChangeDiaryAmount(a, "10", "4", "Apple\t4", "1 cup(s)"));
    EXPECT_EQ(shownName, "Apple\t4");
    EXPECT_EQ(shownAmount, "1|cup(s)");
    EXPECT_EQ(line(a, "amount").toDouble(), 2);
    EXPECT_DOUBLE_EQ(lineNutrient(a, energy).toDouble(), 190);
}

// Each rescaled figure is stored to two decimals, halves to the even
// neighbour: milk of 1.5 cups changed to 2 (x 4/3).
TEST_F(frmChangeAmtTest, RescaledDiaryValuesAreRoundedToTwoDecimals)
{
    const int protein = NutrientPosition::Protein, carbs = NutrientPosition::Carbs, energy = NutrientPosition::Energy;
    const qint64 a = logLine(4, 10, 1.5, "cup(s)", {{protein, 12.08}, {carbs, 17.56}, {energy, 183}, {NutrientPosition::Fat, 7.3}},
                             5, 366);
    planChange("2");
    ChangeDiaryAmount(a, "10", "4", "Milk", "1.5 cup(s)");
    EXPECT_EQ(lineNutrient(a, protein).toDouble(), 16.11);    // 16.1066...
    EXPECT_EQ(lineNutrient(a, carbs).toDouble(), 23.41);      // 23.4133...
    EXPECT_EQ(lineNutrient(a, energy).toDouble(), 244);
    EXPECT_EQ(lineNutrient(a, NutrientPosition::Fat).toDouble(), 9.73);   // 9.7333...
    EXPECT_EQ(line(a, "grams").toDouble(), 488);
    EXPECT_EQ(line(a, "points").toDouble(), 6);   // 244/49.5 + 9.73/11.5 = 5.78

    // A half in the third place goes to the even neighbour: 0.125 x 1 -> 0.12.
    const qint64 b = logLine(4, 11, 1, "cup(s)", {{protein, 0.0625}});
    planChange("2");
    ChangeDiaryAmount(b, "11", "4", "Seeds", "1 cup(s)");
    EXPECT_EQ(lineNutrient(b, protein).toDouble(), 0.12);
}

TEST_F(frmChangeAmtTest, TheLineIsFoundByItsRowUserAndMeal)
{
    const qint64 first = logLine(4, 10, 1, "cup(s)", {{NutrientPosition::Energy, 100}});
    const qint64 second = logLine(4, 10, 1, "cup(s)", {{NutrientPosition::Energy, 100}});
    planChange("2");
    EXPECT_TRUE(ChangeDiaryAmount(second, "10", "4", "Milk", "1 cup(s)"));
    EXPECT_EQ(lineNutrient(first, NutrientPosition::Energy).toDouble(), 100);
    EXPECT_EQ(lineNutrient(second, NutrientPosition::Energy).toDouble(), 200);

    // The Totals tab (meal 0) and another user's row match nothing.
    planChange("3");
    EXPECT_FALSE(ChangeDiaryAmount(first, "10", "0", "Milk", "1 cup(s)"));
    EXPECT_EQ(DialogText, "");
    const qint64 other = AddUser("Eli");
    SetCurrentUser(other);
    planChange("3");
    EXPECT_FALSE(ChangeDiaryAmount(first, "10", "4", "Milk", "1 cup(s)"));
    EXPECT_EQ(line(first, "amount").toDouble(), 1);
}

TEST_F(frmChangeAmtTest, NoChangeWritesNothingButReloads)
{
    const qint64 a = logLine(4, 10, 2, "cup(s)", {{NutrientPosition::Energy, 100}}, 9);
    planChange("2", "cup(s)");
    EXPECT_TRUE(ChangeDiaryAmount(a, "10", "4", "Milk", "2 cup(s)"));
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(line(a, "points").toDouble(), 9);

    // The close box: nothing written, nothing to reload.
    responder().closeModal("frmChangeAmt");
    EXPECT_FALSE(ChangeDiaryAmount(a, "10", "4", "Milk", "2 cup(s)"));
    EXPECT_EQ(DialogText, "");
}

TEST_F(frmChangeAmtTest, BadAmountsAreRefusedWithAMessage)
{
    const qint64 a = logLine(4, 10, 2, "cup(s)", {{NutrientPosition::Energy, 100}});
    for (const char* amount : {"", "0", "-1", "abc", "12abc", "1 1/2", "1,5,0"}) {
        planChange(amount);
        responder().answerNext(vbOK);
        ChangeDiaryAmount(a, "10", "4", "Milk", "2 cup(s)");
        EXPECT_TRUE(stayedOpen) << amount;
        EXPECT_EQ(responder().lastMessage(), "Please enter an amount.") << amount;
    }
    EXPECT_EQ(lineNutrient(a, NutrientPosition::Energy).toDouble(), 100);

    // A typed comma is the decimal separator, whatever the locale.
    planChange("1,5");
    ChangeDiaryAmount(a, "10", "4", "Milk", "2 cup(s)");
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(line(a, "amount").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(lineNutrient(a, NutrientPosition::Energy).toDouble(), 75);

    // A line whose amount is 0 cannot be rescaled.
    const qint64 zero = logLine(4, 10, 0, "cup(s)", {{NutrientPosition::Energy, 100}});
    responder().answerNext(vbOK);
    planChange("1");
    ChangeDiaryAmount(zero, "10", "4", "Milk", "0 cup(s)");
    EXPECT_EQ(responder().lastMessage(), "This food's amount is 0, so its values cannot be rescaled.");
    EXPECT_EQ(line(zero, "amount").toDouble(), 0);
}

TEST_F(frmChangeAmtTest, RecipeModeChangesTheGridRowOnly)
{
    auto grid = ingredientGrid();
    grid->setMaxRows(2);
    const QStringList row = {"77", "", "Flour", "2 cup(s)", "6", "400", "abc", ""};
    for (int col = 0; col < row.size(); ++col) grid->setCellText(col, 2, row[col]);
    grid->setActiveCell(3, 2);
    const int rowsBefore = count(UserDb(), "SELECT COUNT(*) FROM daily_nutrition");

    planChange("3", "cup(s)");
    EXPECT_TRUE(ChangeIngredientAmount(grid.get()));
    EXPECT_EQ(ChangeAmountFoodId, "77");
    EXPECT_FALSE(RecipeMode);
    EXPECT_EQ(grid->cellText(3, 2), "3 cup(s)");
    EXPECT_EQ(grid->cellText(4, 2), "6");     // points kept
    EXPECT_EQ(grid->cellText(5, 2), "600");
    EXPECT_EQ(grid->cellText(6, 2), "0");     // no number counts 0
    EXPECT_EQ(grid->cellText(2, 2), "Flour");
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM daily_nutrition"), rowsBefore);

    // No active row (a grid without rows): nothing shown.
    auto empty = ingredientGrid();
    EXPECT_FALSE(ChangeIngredientAmount(empty.get()));
}

TEST_F(frmChangeAmtTest, TheLineHandedOver)
{
    EXPECT_EQ(ChangeAmountText("  Milk ", "1 fluid ounce(s)"), "Milk\t1\tfluid ounce(s)");
    EXPECT_EQ(ChangeAmountText("Milk", "1"), "Milk\t");
}

} // namespace
