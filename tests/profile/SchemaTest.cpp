/*
 * Pins the column layout of workout_categories, one of its seeded rows and the shape of the
 * assessment_detail template, all read from the program database.
 */
#include "core/Database.h"
#include "support/Fixture.h"

#include <QSqlRecord>

using namespace qv;
using qv::test::QvTest;

namespace {

using ProfileSchemaTest = QvTest;

TEST_F(ProfileSchemaTest, WorkoutTypesKeepTheirColumnPositionsAndTheFallbackType)
{
    const QSqlRecord r = ProgramDb().record("workout_categories");
    ASSERT_EQ(r.count(), 30);
    EXPECT_EQ(r.fieldName(0), "category_id");
    EXPECT_EQ(r.fieldName(1), "category");
    // Two runs of twelve columns lie side by side: n = 1 checks caption1 at 2 and show1 at 14, n =
    // 12 checks caption12 at 13 and show12 at 25, so type9 follows at 26.
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(r.fieldName(n + 1), QString("caption%1").arg(n));
        EXPECT_EQ(r.fieldName(n + 13), QString("show%1").arg(n));
    }
    EXPECT_EQ(r.fieldName(26), "type9");
    EXPECT_EQ(r.fieldName(29), "type12");

    // The lower-case literal must find the capitalised row, so the match has to ignore case.
    QSqlQuery q = Exec(ProgramDb(), "SELECT * FROM workout_categories WHERE category = 'strength training'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), "Strength Training");
    EXPECT_EQ(q.value(2).toString(), "Exercise");
    EXPECT_EQ(q.value(14).toInt(), 1);
    EXPECT_EQ(q.value(22).toInt(), 0);   // field 9 hidden
    EXPECT_FALSE(q.next());
}

TEST_F(ProfileSchemaTest, TheQuestionnaireTemplateHasHeadingsAndQuestionsInOrder)
{
    const QVariantList questions = column(ProgramDb(), "SELECT Question FROM assessment_detail ORDER BY WORDER");
    ASSERT_GT(questions.size(), 5);
    EXPECT_TRUE(questions.first().toString().contains(':'));
    int headings = 0;
    for (const QVariant& q : questions) headings += q.toString().contains(':');
    EXPECT_GE(headings, 2);
    EXPECT_LT(headings, questions.size());
    // COUNT(DISTINCT) skips nulls, so equality means each row has its own non-null WORDER and the
    // order is unambiguous.
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(DISTINCT WORDER) FROM assessment_detail"), questions.size());
}

} // namespace
