/*
 * Shows one stored food without offering any way to change it. ShowFoodDetails puts the food_id
 * into the global DialogText and opens the form modal; Load reads it back, formats the grid and
 * passes the text to LoadFood. LoadFood fills the labels, the nutrient grid and the energy chart
 * from a single record.
 */
#include "foods/frmFoodInfo.h"

#include "core/Localisation.h"
#include "records/NutrientLayout.h"
#include "core/globals.h"
#include "foods/FoodInput.h"
#include "foods/FoodRows.h"
#include "foods/NutrientGrid.h"
#include "platform/Chart2D.h"
#include "platform/Failure.h"
#include "platform/SpreadGrid.h"
#include "platform/forms/Design.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>

namespace qv {

frmFoodInfo::frmFoodInfo()
{
    setWindowTitle(QStringLiteral("Food Details"));
    SetFixedDialog(this, 7005, 9780);
    SetBackColor(this, QColor(64, 64, 64));
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));
    QPalette light = palette();
    // The form's background is dark, so labels and frame titles take white text from this palette.
    light.setColor(QPalette::WindowText, Qt::white);

    const auto label = [&](const char* text, int top, int height) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        PlaceTwips(l, 120, top, 6765, height);
        l->setPalette(light);
        l->setWordWrap(true);
        SetControlKind(l, ControlKind::Label);
        return l;
    };
    lblFood = label("Food", 120, 510);
    QFont bold = lblFood->font();
    bold.setBold(true);
    lblFood->setFont(bold);
    lblAmount = label("Amount", 690, 255);
    lblCategory = label("Category", 990, 255);

    GroupBox2 = new QGroupBox(QStringLiteral("Details"), this);
    PlaceTwips(GroupBox2, 120, 1320, 6765, 2160);
    GroupBox2->setPalette(light);
    SetControlKind(GroupBox2, ControlKind::Frame);
    Chart2 = MakeSplitChart(GroupBox2, QString());
    PlaceTwips(Chart2, 120, 240, 6525, 1800);
    // The chart starts on an empty split, which stays if no food is loaded.
    ShowSplitOn(Chart2, EmptySplit());
    GroupBox1 = new QGroupBox(QStringLiteral("Nutrients"), this);
    PlaceTwips(GroupBox1, 120, 3570, 6765, 6090);
    GroupBox1->setPalette(light);
    SetControlKind(GroupBox1, ControlKind::Frame);
    SSGoals = new SpreadGrid(GroupBox1);
    PlaceTwips(SSGoals, 120, 270, 6525, 5700);
    SetControlKind(SSGoals, ControlKind::Spread);
}

void frmFoodInfo::Load()
{
    TranslateForm(this);
    try {
        // The grid gets its nutrient rows before LoadFood writes values into them.
        FormatGrid();
        if (!DialogText.isEmpty()) LoadFood(DialogText);
    } catch (const Failure& f) {
        ReportFoodFailure(QStringLiteral("The food could not be read."), f);
    }
}

void frmFoodInfo::FormatGrid() { FormatNutrientGrid(SSGoals, NutrientList()); }

void frmFoodInfo::LoadFood(const QString& foodId)
{
    bool ok = false;
    // DialogText is shared with other dialogs and can hold a food's name. Text that is not a whole
    // number, such as "Apple", ends the load here.
    const qint64 id = foodId.trimmed().toLongLong(&ok);
    if (!ok) return;
    const auto food = FoodWithCategory(id);
    if (!food) return;
    lblCategory->setText(food->groupName);
    lblFood->setText(food->name.trimmed());
    lblAmount->setText(StoredNumberText(food->amount) + QLatin1Char(' ') + food->measure);
    ShowNutrientValues(SSGoals, food->nutrients);
    // CalcDV is given nothing but the grid, so the food's values have to be in it by now.
    CalcDV(SSGoals);
    ShowSplitOn(Chart2, ShowSplitOf(food->nutrients));
}

void ShowFoodDetails(qint64 foodId)
{
    // This is set before ShowModal because Load takes the id from it.
    DialogText = QString::number(foodId);
    QPointer<frmFoodInfo> f = DefaultInstance<frmFoodInfo>();
    f->ShowModal();
    if (f && !f->isUnloaded()) f->unloadForm();
}

} // namespace qv
