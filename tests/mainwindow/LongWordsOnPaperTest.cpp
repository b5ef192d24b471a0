// Every printable page keeps a user's long word on the paper: the word is
// written whole, with a place to break the line at least every 20 characters,
// so it wraps inside the page instead of pushing the page's values off it.
#include "bodyweight/WeighInReport.h"
#include "cardio/CardioPage.h"
#include "core/RecipeCard.h"
#include "foods/FoodPage.h"
#include "nutrition/NutritionReport.h"
#include "plans/PlanSheets.h"
#include "plans/ScheduleSheet.h"
#include "profile/AssessmentReport.h"
#include "recipes/ShoppingPage.h"
#include "strength/log/WorkoutSheet.h"
#include "summary/ProgressReport.h"
#include "support/Fixture.h"
#include "wellness/WellnessPage.h"

#include <QDate>
#include <QRegularExpression>

using namespace qv;

namespace {

class LongWordsOnPaperTest : public qv::test::QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
};

// A name typed without blanks, of a letter no page's markup holds.
const QChar Letter(0x0436);
const QString Word(10'000, Letter);

struct Shape {
    qsizetype letters = 0;   // of the word, outside the page's title
    qsizetype longest = 0;   // the longest unbroken run of them
};

Shape ShapeOf(const QByteArray& page)
{
    QString body = QString::fromUtf8(page);
    body.remove(QRegularExpression(QStringLiteral("<title>.*</title>"),
                                   QRegularExpression::DotMatchesEverythingOption | QRegularExpression::InvertedGreedinessOption));
    Shape s;
    qsizetype run = 0;
    for (const QChar c : body) {
        run = c == Letter ? run + 1 : 0;
        s.letters += c == Letter;
        s.longest = std::max(s.longest, run);
    }
    return s;
}

TEST_F(LongWordsOnPaperTest, EveryPageWriterGivesALongWordBreakPlaces)
{
    const QString w = Word;
    const struct {
        const char* page;
        QByteArray bytes;
    } pages[] = {
        {"recipe card", RecipeCardPage({w, w, w, w, w, QString(), "<b>" + w + "</b>", {{w, w}}})},
        {"cardio page", CardioPage({w, w, w, w, w, w, w, w, {{w, w, w, w}}, {{w, w, w, w}}})},
        {"training plan sheet",
         PlanSheet({w, w, w, false, {{w, w, w, w, w, w, w, w, w, w, w, w, {{w, w, w, w, w, w, w, w, w}}}}})},
        {"plan workout sheet", PlanWorkoutSheet({w, w, w, w, false, {{w, w, w}}})},
        {"schedule sheet",
         ScheduleSheet({w, false, {{QDate(2024, 5, 6), {{w, {{w, w, w, w, w, w, w, w, w}}}},
                                   {{w, w, w, w, w, w, w, w}},
                                   {{w, {{w, w, w, w, w, w, w, w, w}}}}}}})},
        {"shopping list", ShoppingPage({{w, w, w, w}}, QDate(2024, 5, 6))},
        {"assessment", AssessmentPage(w, {w, w, w}, {{w, w, w}})},
        {"daily foods",
         DailyNutritionPage({w, w, "2024-05-06"}, {{"2024-05-06", 1, w, w, QVariant(w), QVariant(w), {}}})},
        {"progress report", summary::ProgressReportPage({w, w, w, w, {w}, {{w}}, "picture.jpg"})},
        {"workout sheet", WorkoutSheet(SheetLayout::Full, {w, w, w, w, "kg", 0, {w}, {true}, {{w}}})},
        {"wellness page", wellness::WellnessPage({w, "2024-05-06", w, {{true, "08:00 AM", w, w, w, w}}})},
        {"food page", FoodPage({w, w, w, w, w, {w}, {{w}}}, "food.jpg")},
        {"weigh-in report", weighin::WeighInReportPage({"2024-05-06", w, w, w, w, w, w, w, {}, {}, {}, {}, {}, {}})},
    };
    for (const auto& p : pages) {
        const Shape s = ShapeOf(p.bytes);
        EXPECT_GT(s.letters, 0) << p.page;
        EXPECT_EQ(s.letters % Word.size(), 0) << p.page << ": every word written whole";
        EXPECT_LE(s.longest, 20) << p.page;
    }
}

} // namespace
