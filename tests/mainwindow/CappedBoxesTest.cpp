// Every capped box of the program's windows cuts a paste at a character
// boundary: an emoji that would cross the cap is left out whole.
#include "bodyweight/frmWeighIn.h"
#include "cardio/frmExerciseCategories.h"
#include "cardio/frmExerciseForms.h"
#include "cardio/frmMap.h"
#include "core/ChangePass.h"
#include "core/frmPassword.h"
#include "foods/frmFoods.h"
#include "nutrition/frmSetupMeals.h"
#include "profile/frmUserInfo.h"
#include "strength/library/frmStrengthExercise.h"
#include "strength/log/frmTimer.h"
#include "support/Fixture.h"

#include <QLineEdit>
#include <functional>
#include <memory>

using namespace qv;
using qv::test::QvTest;

namespace {

class CappedBoxesTest : public QvTest {};

template <typename Window>
std::function<std::unique_ptr<QWidget>()> Make()
{
    return [] { return std::make_unique<Window>(); };
}

TEST_F(CappedBoxesTest, AnEmojiAtTheCapIsLeftOutWhole)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> windows[] = {
        {"frmFoods", Make<frmFoods>()},
        {"frmExerciseForms", Make<frmExerciseForms>()},
        {"frmExerciseCategories", Make<frmExerciseCategories>()},
        {"frmSetupMeals", Make<frmSetupMeals>()},
        {"frmMap", Make<frmMap>()},
        {"frmWeighIn", Make<frmWeighIn>()},
        {"frmUserInfo", Make<frmUserInfo>()},
        {"frmStrengthExercise", Make<frmStrengthExercise>()},
        {"frmPassword", Make<frmPassword>()},
        {"ChangePass", Make<ChangePass>()},
        {"frmTimer", Make<frmTimer>()},
    };
    for (const auto& [name, make] : windows) {
        const std::unique_ptr<QWidget> window = make();
        int capped = 0;
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            // A masked box is as long as its mask and takes only what the mask allows.
            if (box->maxLength() >= 32767 || box->isReadOnly() || !box->inputMask().isEmpty()) continue;
            ++capped;
            const QString kept(box->maxLength() - 1, QLatin1Char('1'));
            box->clear();
            box->insert(kept + emoji);
            EXPECT_EQ(box->text(), kept) << name << " " << box->objectName().toStdString();
        }
        EXPECT_GT(capped, 0) << name << " has a capped box";
    }
}

} // namespace
