// The exchange import as a person meets it: the viewer opened in an exchange
// mode on a loopback web site that serves fixture pages, the page imported by
// its title, the closing message answered, the rows checked.
#include "core/Database.h"
#include "core/Ini.h"
#include "core/frmWebView.h"
#include "online/Online.h"
#include "platform/HtmlViewer.h"
#include "support/WindowSystem.h"
#include "support/Fixture.h"
#include "support/LoopbackSite.h"
#include "online/TestPicture.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QDialogButtonBox>

using namespace qv;
using qv::test::LoopbackSite;
using qv::test::Picture;
using qv::test::QvTest;

namespace {

// Handles events until `done` holds or `ms` has passed. The condition is tested before the clock,
// so one that already holds returns true without handling an event. A timeout only returns false;
// the caller has to wrap the call in EXPECT_TRUE to make it a failure.
bool waitFor(const std::function<bool()>& done, int ms = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Builds one food as the page carries it: 76 fields parted by "~", then "~|" to close the record.
// Fields not set here stay empty. The name goes into HTML as it is, so a caller writes & as &amp;
// itself.
QByteArray FoodRecord(const QByteArray& name, const QByteArray& group = "1", const QByteArray& protein = "")
{
    QList<QByteArray> fields(76);
    fields[0] = "0";
    fields[1] = group;
    fields[2] = "77";
    fields[3] = name;
    fields[9] = protein;
    return fields.join('~') + "~|";
}


// Title and body are inserted unescaped, so entities and markup given by a test reach the viewer
// as written. The title matters as much as the body, because it decides which import the page is
// for.
QByteArray Page(const QByteArray& title, const QByteArray& body)
{
    return "<!DOCTYPE html><html><head><meta charset='utf-8'><title>" + title + "</title></head><body>" + body
         + "</body></html>";
}

// Each test gets a new fixture object and with it a new site, so pages, request counts and stored
// rows are built up within one test only.
class ExchangePageImportTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        RegisterOnline();
        // Written before a viewer opens, so that pages and pictures alike are asked of the
        // loopback site.
        WriteIni("Online", "WebSite", site.base());
    }
    // The page counts as loaded only when the form's timer has stopped, nothing is navigating or
    // loading, and the address is no longer an about: one. Without the last condition a viewer
    // still on its blank start page could pass.
    static bool loaded(frmWebView* f)
    {
        return waitFor([f] { return !f->Timer1->isActive() && !f->isNavigating() && !f->WebBrowser1->isLoading()
                                    && f->WebBrowser1->url().scheme() != QLatin1String("about"); });
    }
    // Opens the viewer in `mode`, waits until `messages` boxes were shown (or,
    // for none, a moment after the page loaded) and closes it.
    void browse(const QString& mode, int messages, const QString& page = QString())
    {
        // The handler is registered before the viewer is requested, because it has to run while
        // the dialog is open. `messages` is compared with the total shown since the last
        // clearMessages(), not with what this call adds: a second browse after one message passes
        // 2.
        responder().onModal("frmWebView", [this, messages](QDialog* d) {
            EXPECT_TRUE(loaded(static_cast<frmWebView*>(d)));
            if (messages > 0) {
                EXPECT_TRUE(waitFor([&] { return responder().messages().size() >= messages; }));
            }
            // A condition that never holds turns waitFor into a pause of 400 ms that still handles
            // events. Its false result is expected and ignored; a surplus message arriving now
            // breaks the exact counts the tests check afterwards.
            waitFor([] { return false; }, 400);   // nothing more comes
            d->close();
        });
        WebViewRequest(mode, page);
    }
    // Counts by exact stored name, over all groups. The name is bound as a value, so an apostrophe
    // or ampersand in it needs no quoting.
    int foods(const QString& name) { return count(ProgramDb(), "SELECT COUNT(*) FROM foods WHERE Name = ?", {name}); }

    // Its record of requests runs through the whole test and is not reset by clearMessages(), so a
    // count of 1 after several imports means that only one of them asked for the file.
    LoopbackSite site;
};

// Imports the same page twice. Foods are not matched against those already stored, so each of the
// two names ends with two rows.
TEST_F(ExchangePageImportTest, AFoodPageImportsItsFoodsWithTheirTextAsShown)
{
    // The highest id is a group that exists, so the first food must keep it. The second food names
    // 9999 and is expected in group 1.
    const qint64 group = Scalar(ProgramDb(), "SELECT MAX(group_id) FROM food_groups").toLongLong();
    site.setPage("/exchange/php/foods/map.php",
                 Page("Import Food", "<p>Two foods</p><div id='label1'>" + FoodRecord("Mom&#39;s Pie", QByteArray::number(group))
                                         + FoodRecord("Fish &amp; Chips", "9999") + "</div>"));
    for (int round = 1; round <= 2; ++round) {
        // Answers are queued before browse(), since the message box opens and is answered inside
        // that call.
        responder().answerNext(vbOK);
        browse("Foods", 1);
        // Messages are not cleared between the rounds, so the total equals the round number.
        ASSERT_EQ(responder().messages().size(), round);
        EXPECT_EQ(responder().messages().back().prompt, "Food(s) downloaded to Quorvane.");
        EXPECT_EQ(responder().messages().back().title, "Import Foods");
    }
    // One row from each round makes 2. `Protein = 0` also shows that the field FoodRecord leaves
    // empty is stored as zero.
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods WHERE Name = ? AND group_id = ? AND recipe_id = 0 AND Protein = 0",
                    {"Mom's Pie", group}),
              2);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods WHERE Name = 'Fish & Chips' AND group_id = 1"), 2);
    // No row may carry the name in its escaped form; the text is stored as the page shows it.
    EXPECT_EQ(foods("Fish &amp; Chips"), 0);
}

// A food the page gives wrongly refuses the whole page: the message names the
// food, and what it says (nothing stored) is so.
TEST_F(ExchangePageImportTest, AFailingFoodRefusesThePageAndNamesTheFood)
{
    // The bad food stands last on purpose: had foods been stored as they were read, "One" and
    // "Two" would be found afterwards. In the message the food is counted from 1, while the field
    // number is the index from 0 that FoodRecord uses for the protein.
    site.setPage("/exchange/php/foods/map.php",
                 Page("Import Food", "<div id='label1'>" + FoodRecord("One") + FoodRecord("Two")
                                         + FoodRecord("Three", "1", "abc") + "</div>"));
    responder().answerNext(vbOK);
    browse("Foods", 1);
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().messages()[0].prompt, "The food \"Three\" (food 3 of the page), field 9 (Protein): \"abc\" is "
                                                "not a number. Nothing of the page was stored.");
    EXPECT_EQ(responder().messages()[0].title, "Message");
    EXPECT_EQ(foods("One") + foods("Two"), 0);
    EXPECT_EQ(foods("Three"), 0);

    // A page that lacks its element.
    responder().clearMessages();
    // The record itself is valid and the title is right; only the element's id differs, so the
    // refusal can come from nothing but the missing label1.
    site.setPage("/exchange/php/foods/map.php", Page("Import Food", "<div id='label2'>" + FoodRecord("Four") + "</div>"));
    responder().answerNext(vbOK);
    browse("Foods", 1);
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().messages()[0].prompt, "The page lacks its element label1.");
    EXPECT_EQ(responder().messages()[0].title, "Message");
}

// Covers two pages that bear an import title but must not be imported: one inside a frame and one
// read from the program's own folder.
TEST_F(ExchangePageImportTest, APageWithAFrameImportsOnceAndALocalPageNever)
{
    // The frame has the same title and its own label1, so it would qualify for an import if it
    // were taken for the page itself.
    site.setPage("/exchange/php/foods/frame.php", Page("Import Food", "<div id='label1'>" + FoodRecord("Framed") + "</div>"));
    site.setPage("/exchange/php/foods/map.php",
                 Page("Import Food", "<div id='label1'>" + FoodRecord("Outer") + "</div>"
                                     "<iframe src='/exchange/php/foods/frame.php'></iframe>"));
    responder().answerNext(vbOK);
    browse("Foods", 1);
    // Proves that the frame was really asked for. Otherwise the missing "Framed" row below would
    // show nothing.
    EXPECT_TRUE(site.requests.contains("/exchange/php/foods/frame.php"));
    EXPECT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(foods("Outer"), 1);
    EXPECT_EQ(foods("Framed"), 0);

    // A printed page of the program bearing an import title imports nothing.
    const QString file = path("reports/Import_Food.htm");
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Title, element and record are what the web page had, which leaves the place the page comes
    // from as the difference.
    f.write(Page("Import Food", "<div id='label1'>" + FoodRecord("Local") + "</div>"));
    f.close();
    // No message is expected, so browse() only waits for the load and the pause, and no answer is
    // queued.
    browse("", 0, "reports/Import_Food.htm");
    // Still the one message of the first part, as the messages were not cleared in between.
    EXPECT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(foods("Local"), 0);
}

// Two entries closed by "|" become one workout with two exercises. The category comes from the
// page's select element, not from the entries.
TEST_F(ExchangePageImportTest, AWorkoutPageAddsATemplateInItsCategory)
{
    // The first entry's name has quotes around Push and the second's has none; both must end under
    // the name Push Day. The blanks around Legs and 8-10 have to be trimmed as well.
    site.setPage("/exchange/php/workouts.php",
                 Page("Import Workout",
                      "<form><select id='Category' name='Category'><option> Legs </option></select></form>"
                      "<span id='lblImport'>0~&quot;Push&quot; Day~Pushing~Chest~Bench Press~3 sets~10~135~ 8-10 ~~60|"
                      "0~Push Day~~Arms~Dips~3~12~0~~~|</span>"));
    responder().answerNext(vbOK);
    browse("Strength", 1);
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().messages()[0].prompt, "Workout Downloaded.");
    EXPECT_EQ(responder().messages()[0].title, "Import Workout");
    // The entries name Chest and Arms, yet the workout is expected in the group Total Body.
    const QVariant id = Scalar(ProgramDb(), "SELECT workout_id FROM workouts WHERE workout_name = 'Push Day' "
                                            "AND category = 'Legs' AND \"Group\" = 'Total Body'");
    ASSERT_TRUE(id.isValid());
    // "3 sets" and "3" both read as the number 3, which prints as 3.0 once SQL joins it to text.
    // The second entry's empty goal leaves nothing after the last colon, and WORDER keeps the
    // order of the page.
    EXPECT_EQ(column(ProgramDb(), "SELECT exercise || ':' || Sets || ':' || goal FROM workout_exercises "
                                  "WHERE workout_id = ? AND workout_name = 'Push Day' ORDER BY WORDER",
                     {id}),
              (QVariantList{"Bench Press:3.0:8-10", "Dips:3.0:"}));
}

TEST_F(ExchangePageImportTest, AnExercisePageAddsTheExerciseOnceAndFetchesItsPictures)
{
    // PNG bytes are served under .jpg names, so the import may not depend on the name matching the
    // kind of picture.
    const QByteArray png = Picture("PNG");
    for (const char* name : {"bench.jpg", "b2.jpg", "b3.jpg", "b4.jpg"})
        site.setFile(QString("/qv/uploads/exercises/") + name, png, "image/png");
    // The record's 16 fields hold the cases checked below: "True" sets a level but "true" does
    // not, Dumbbell is stored as Dumbell, the comma between muscle groups becomes "~", the folders
    // before bench.jpg are dropped, and the blank last field gives the category Strength Training.
    site.setPage("/exchange/php/exercises.php",
                 Page("Import Exercise", "<span id='lblImport'>Floor Press~Chest~True~true~False~Push~Dumbbell~"
                                         "Chest,Triceps~Lie down~75~Bench Press~sub\\dir/bench.jpg~b2.jpg~b3.jpg~b4.jpg~ </span>"));
    responder().answerNext(vbOK);
    browse("StrengthExercises", 1);
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().messages()[0].prompt, "Exercise Downloaded.");
    EXPECT_EQ(responder().messages()[0].title, "Message");
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM strength_exercises WHERE exercise = 'Floor Press' "
                                 "AND category = 'Strength Training' AND Beginner = 1 AND Intermediate = 0 "
                                 "AND Equipment = 'Dumbell' AND MinorGroups = 'Chest~Triceps' AND image1 = 'bench.jpg' "
                                 "AND Perc_Lift = 75"),
              1);
    for (const char* name : {"bench.jpg", "b2.jpg", "b3.jpg", "b4.jpg"}) {
        EXPECT_TRUE(QFile::exists(path(QString("images/") + name))) << name;
        // Exactly one request for each picture; a repeated fetch would show here even though the
        // file on disk would look the same.
        EXPECT_EQ(site.count(QString("/qv/uploads/exercises/") + name), 1) << name;
    }

    // Again: found (blank category as stored), nothing written, nothing fetched.
    responder().answerNext(vbOK);
    // Waits for a total of 2, because the first import's message is still counted.
    browse("StrengthExercises", 2);
    ASSERT_EQ(responder().messages().size(), 2);
    EXPECT_EQ(responder().messages()[1].prompt, "Exercise already exists in your database.");
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM strength_exercises WHERE exercise = 'Floor Press'"), 1);
    // The count is unchanged from the first import, so finding the exercise did not fetch its
    // picture again.
    EXPECT_EQ(site.count("/qv/uploads/exercises/bench.jpg"), 1);
}

// The row is stored before its pictures are fetched, so a picture that fails leaves the exercise
// in place. A later import of the same exercise then completes the pictures.
TEST_F(ExchangePageImportTest, AFailedPictureEndsTheImportAfterTheRow)
{
    const QByteArray jpeg = Picture("JPEG");
    site.setFile("/qv/uploads/exercises/p1.jpg", jpeg, "image/jpeg");
    site.setFile("/qv/uploads/exercises/p2.jpg", "<html>Not here</html>", "text/html", "404 Not Found");
    // The fourth picture is "..", which leaves no usable name and is stored as empty text. The
    // empty lift field is stored as NULL, not as 0.
    site.setPage("/exchange/php/exercises.php",
                 Page("Import Exercise", "<span id='lblImport'>Row~Back~~~~Pull~Cable~~~~~p1.jpg~p2.jpg~p3.jpg~..~Gym</span>"));
    responder().answerNext(vbOK);
    browse("StrengthExercises", 1);
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().messages()[0].prompt,
              "The picture p2.jpg could not be fetched: the server does not have it (HTTP 404).");
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM strength_exercises WHERE exercise = 'Row' AND category = 'Gym' "
                                 "AND Image4 = '' AND Perc_Lift IS NULL"),
              1);
    // p1.jpg came before the failure and is kept.
    EXPECT_TRUE(QFile::exists(path("images/p1.jpg")));
    EXPECT_FALSE(QFile::exists(path("images/p2.jpg")));
    // The fetch stops at the first failure, so p3.jpg after it is not even asked for.
    EXPECT_EQ(site.count("/qv/uploads/exercises/p3.jpg"), 0);

    // Imported again once the site has them: the exercise is there, and the
    // pictures it names that the folder lacks are fetched now; a picture the
    // stored exercise does not name is not.
    site.setFile("/qv/uploads/exercises/p2.jpg", jpeg, "image/jpeg");
    // p4.jpg is served too, so that its absence from the requests below cannot be put down to the
    // site lacking it.
    site.setFile("/qv/uploads/exercises/p3.jpg", jpeg, "image/jpeg");
    site.setFile("/qv/uploads/exercises/p4.jpg", jpeg, "image/jpeg");
    site.setPage("/exchange/php/exercises.php",
                 Page("Import Exercise", "<span id='lblImport'>Row~Back~~~~Pull~Cable~~~~~p1.jpg~p2.jpg~p3.jpg~p4.jpg~Gym</span>"));
    responder().answerNext(vbOK);
    browse("StrengthExercises", 2);
    ASSERT_EQ(responder().messages().size(), 2);
    EXPECT_EQ(responder().messages()[1].prompt, "Exercise already exists in your database.");
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM strength_exercises WHERE exercise = 'Row'"), 1);
    EXPECT_TRUE(QFile::exists(path("images/p2.jpg")));
    EXPECT_TRUE(QFile::exists(path("images/p3.jpg")));
    // Still the single request of the first import: p1.jpg was on disk already.
    EXPECT_EQ(site.count("/qv/uploads/exercises/p1.jpg"), 1);
    // The page now names p4.jpg, but the stored row has an empty Image4, and the stored row
    // decides what is fetched.
    EXPECT_EQ(site.count("/qv/uploads/exercises/p4.jpg"), 0);
}

// Despite its name it returns a whole page, with the import title and the three elements a recipe
// is read from. Each part is inserted unescaped, as in Page().
QByteArray RecipePageBody(const QByteArray& details, const QByteArray& foods, const QByteArray& totals)
{
    return Page("Import Recipe", "<div id='recipedetails'>" + details + "</div><div id='recipefoods'>" + foods
                                     + "</div><div id='recipetotals'>" + totals + "</div>");
}

TEST_F(ExchangePageImportTest, ARecipePageAddsTheRecipeAndAsksBeforeReplacingIt)
{
    const QByteArray png = Picture("PNG");
    site.setFile("/qv/uploads/recipes/soup.jpg", png, "image/png");
    // The details give 0 servings, which is expected to be stored as 1. The 800 calories come from
    // the totals, and the photo loses its folder.
    site.setPage("/exchange/php/recipeBook.php",
                 RecipePageBody("Fish &amp; Soup~Soups~0~Grandma~Boil it.~a/soup.jpg", "Carrot~2~cup~0~0~41~|",
                                "Fish &amp; Soup~1~Servings~0~0~800~1~2~3~4"));
    responder().answerNext(vbOK);
    browse("Recipes", 1);
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().messages()[0].prompt, "Recipe Downloaded.");
    EXPECT_EQ(responder().messages()[0].title, "Message");
    const qint64 id = Scalar(ProgramDb(), "SELECT recipe_id FROM recipe_titles WHERE recipe_name = 'Fish & Soup' AND serves = 1 "
                                          "AND category = 'Soups' AND photo = 'soup.jpg' AND Calories = 800").toLongLong();
    ASSERT_GT(id, 0);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM recipe_ingredients WHERE recipe_id = ? AND food_name = 'Carrot'", {id}), 1);
    // The recipe is also stored as a food of its own, tied to it by recipe_id.
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods WHERE recipe_id = ? AND Name = 'Fish & Soup'", {id}), 1);
    EXPECT_TRUE(QFile::exists(path("recipes/soup.jpg")));
    EXPECT_EQ(site.count("/qv/uploads/recipes/soup.jpg"), 1);

    // Again, answered No: nothing changes and no closing message.
    auto counts = [this] {
        // Row counts of the four tables a recipe import could touch, in a fixed order, so two
        // snapshots compare as lists.
        QStringList all;
        for (const char* t : {"recipe_titles", "recipe_ingredients", "foods", "food_groups"})
            all << QString::number(count(ProgramDb(), QString("SELECT COUNT(*) FROM %1").arg(t)));
        return all;
    };
    const QStringList before = counts();
    // The name differs from the stored one in letter case only and must still be found. Every
    // other detail but the photo is changed, which shows below what a replacement takes over.
    site.setPage("/exchange/php/recipeBook.php",
                 RecipePageBody("fish &amp; soup~Stews~3~Web~Simmer.~soup.jpg", "Leek~1~each~|Salt~1~tsp~|", "Soup~1~x~0~0~90~1~2~3~4"));
    responder().clearMessages();
    // One answer is enough here, because No ends the import without a closing message.
    responder().answerNext(vbNo);
    browse("Recipes", 1);
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().messages()[0].prompt, "This recipe already exists.  Replace it?");
    EXPECT_EQ(responder().messages()[0].title, "Action");
    EXPECT_EQ(counts(), before);

    // Yes: replaced, the photo there already is not fetched again.
    responder().clearMessages();
    // Answers are used in the order they are queued: Yes for the question, then OK for the closing
    // message.
    responder().answerNext(vbYes);
    responder().answerNext(vbOK);
    browse("Recipes", 2);
    ASSERT_EQ(responder().messages().size(), 2);
    EXPECT_EQ(responder().messages()[1].prompt, "Recipe Downloaded.");
    // The same recipe_id keeps its stored name and category, though the page says "fish & soup"
    // and Stews. Servings and calories are the page's: 3 and 90.
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT recipe_name || '|' || category || '|' || serves || '|' || Calories FROM recipe_titles "
                                  "WHERE recipe_id = ?", {id}).toString(),
              "Fish & Soup|Soups|3.0|90.0");
    // The old ingredient Carrot is gone, so the new list replaces the old one and is not added to
    // it. Entries with few fields, such as Leek with its name, amount and unit, are accepted.
    EXPECT_EQ(column(ProgramDb(), "SELECT food_name FROM recipe_ingredients WHERE recipe_id = ? ORDER BY recipe_ingredients_id", {id}),
              (QVariantList{"Leek", "Salt"}));
    EXPECT_EQ(site.count("/qv/uploads/recipes/soup.jpg"), 1);
}

TEST_F(ExchangePageImportTest, ATrainingPlanPageAddsThePlanAndAsksBeforeReplacingIt)
{
    // The second entry has "x" for name, category and description; the plan must take these from
    // the first entry alone. The blanks around "Eight weeks" are trimmed.
    const QByteArray entries = "Base 5K~Running~ Eight weeks ~1~1~Jog~easy~3~km~9~km/h~00:30:00|"
                               "x~x~x~1~3~Intervals~hard~4~km~11~km/h~00:25:00|";
    site.setPage("/exchange/php/trainingPlans.php", Page("Import Training Plan", "<span id='lblImport'>" + entries + "</span>"));
    responder().answerNext(vbOK);
    browse("TrainingPlans", 1);
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().messages()[0].prompt, "Training Plan Downloaded.");
    const qint64 id = Scalar(ProgramDb(), "SELECT Plan_ID FROM Training_Plans WHERE Name = 'Base 5K' AND category = 'Running' "
                                          "AND \"Desc\" = 'Eight weeks'").toLongLong();
    ASSERT_GT(id, 0);
    // WORDER numbers the entries 1 and 2 in page order, although their days are 1 and 3. The
    // missing Type must be stored as empty text: a NULL would turn the whole joined value into
    // NULL.
    EXPECT_EQ(column(ProgramDb(), "SELECT Name || ':' || \"Type\" || ':' || WORDER FROM training_plan_detail WHERE Plan_ID = ? "
                                  "ORDER BY WORDER", {id}),
              (QVariantList{"Jog::1", "Intervals::2"}));

    // A day 8 in the page: the message, nothing asked or written.
    site.setPage("/exchange/php/trainingPlans.php",
                 Page("Import Training Plan", "<span id='lblImport'>Base 5K~Running~d~1~8~Jog~~3~km~9~km/h~~|</span>"));
    responder().clearMessages();
    responder().answerNext(vbOK);
    browse("TrainingPlans", 1);
    // The plan's name is already stored, yet the only box is the error. The entries are therefore
    // checked before the question about replacing is asked.
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().messages()[0].prompt,
              "Entry 1 of the plan, field 4 (day): \"8\" is not a day of the week (1 to 7). The plan was not imported.");
    // Both entries of the stored plan survive the refused page.
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM training_plan_detail WHERE Plan_ID = ?", {id}), 2);

    // Replaced on Yes; No changes nothing.
    site.setPage("/exchange/php/trainingPlans.php",
                 Page("Import Training Plan", "<span id='lblImport'>base 5k~Cycling~Six~2~5~Tempo~~5~km~~~|</span>"));
    responder().clearMessages();
    // The page names the plan in lower case and still meets the stored one. It stays in place for
    // both answers, so No and Yes are tried on the same data.
    responder().answerNext(vbNo);
    browse("TrainingPlans", 1);
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().messages()[0].prompt, "This plan already exists.  Replace it?");
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM training_plan_detail WHERE Plan_ID = ?", {id}), 2);
    responder().clearMessages();
    responder().answerNext(vbYes);
    responder().answerNext(vbOK);
    browse("TrainingPlans", 2);
    ASSERT_EQ(responder().messages().size(), 2);
    EXPECT_EQ(responder().messages()[1].prompt, "Training Plan Downloaded.");
    // One row in all: the two old entries were removed before the new one was stored, with its
    // week 2 and day 5.
    EXPECT_EQ(column(ProgramDb(), "SELECT Name || ':' || week || ':' || \"day\" FROM training_plan_detail WHERE Plan_ID = ?", {id}),
              (QVariantList{"Tempo:2:5"}));
    // As with recipes, the stored category stays (Running, not the page's Cycling), while the
    // description is replaced.
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT category || '|' || \"Desc\" FROM Training_Plans WHERE Plan_ID = ?", {id}).toString(),
              "Running|Six");
    // The plan was changed in place under its old id; no second plan was added.
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM Training_Plans"), 1);
}

} // namespace

namespace {

// The box an exercise picture's fetch shows while it waits, when shown.
QDialog* ShownPictureBox()
{
    // Finds the box by its object name among the top-level windows. One that exists but is hidden
    // does not count, so a null result also serves the tests as proof that the box has gone.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("pictureFetch") && w->isVisible()) return qobject_cast<QDialog*>(w);
    return nullptr;
}

// A pictures' server that takes the request and never answers: the windows
// go on handling events, a box names the picture and offers Cancel, and
// Cancel or the Web Browser's close box let go at once; the picture fetched
// before is kept and those left are named.
TEST_F(ExchangePageImportTest, APictureTheServerNeverSendsWaitsWithCancelAndKeepsWhatCame)
{
    const QByteArray jpeg = Picture("JPEG");
    struct Case { bool closeTheBrowser; QString exercise, first, hanging, last; };
    // Each case has its own exercise and file names, because rows, files on disk and request
    // counts of the first case are still there in the second.
    const Case cases[] = {{false, "Row", "p1.jpg", "hang1.jpg", "p3.jpg"}, {true, "Curl", "q1.jpg", "hang2.jpg", "q3.jpg"}};
    // Messages are not cleared between the cases; this is how many the earlier ones have shown.
    int shown = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeTheBrowser ? "the browser closed" : "Cancel");
        site.setFile("/qv/uploads/exercises/" + c.first, jpeg, "image/jpeg");
        site.setSilent("/qv/uploads/exercises/" + c.hanging);
        site.setFile("/qv/uploads/exercises/" + c.last, jpeg, "image/jpeg");
        site.setPage("/exchange/php/exercises.php",
                     Page("Import Exercise", ("<span id='lblImport'>" + c.exercise + "~Back~~~~Pull~Cable~~~~~" + c.first
                                              + "~" + c.hanging + "~" + c.last + "~~Gym</span>")
                                                 .toUtf8()));
        QElapsedTimer clock;
        // Stays -1 if the box was never seen, as the clock was then never started; the check for
        // at least 0 below turns that into a failure.
        qint64 letGo = -1;
        QString label;
        // Run by the event loop while the fetch waits, as a person acts.
        QTimer person;
        // Polls every 50 ms and does nothing until the box is on screen, since the moment the
        // fetch reaches the silent picture is not known beforehand.
        QObject::connect(&person, &QTimer::timeout, [&] {
            QDialog* box = ShownPictureBox();
            if (!box) return;
            // Stopped before acting, so that no later tick collects the label or acts a second
            // time.
            person.stop();
            for (QLabel* l : box->findChildren<QLabel*>()) label += l->text();
            // Started just before the action, so the time measured is from the person's act to the
            // closing message, without loading the page.
            clock.start();
            if (c.closeTheBrowser) {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (qobject_cast<frmWebView*>(w) && w->isVisible()) w->close();
            } else {
                // Pressed as a person presses it: a click the window system
                // queues, which a wait that shuts out input would leave there.
                qv::test::QueueClick(box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel));
            }
        });
        person.start(50);
        responder().answerNext(vbOK);
        // browse() is not used here, because this handler must take the time and must cope with a
        // browser that has been closed already.
        responder().onModal("frmWebView", [&](QDialog* d) {
            // The browser may be gone before the handler ends when the case closes it, so it is
            // held by a pointer that turns null with it.
            QPointer<QDialog> browser(d);
            EXPECT_TRUE(loaded(static_cast<frmWebView*>(d)));
            EXPECT_TRUE(waitFor([&] { return responder().messages().size() > shown; }, 20000));
            letGo = clock.isValid() ? clock.elapsed() : -1;
            if (browser) browser->close();
        });
        WebViewRequest("StrengthExercises", QString());
        ASSERT_EQ(responder().messages().size(), shown + 1);
        ++shown;
        EXPECT_EQ(label, "Fetching the picture " + c.hanging + "...");
        EXPECT_GE(letGo, 0);
        EXPECT_LT(letGo, 2000) << "the wait let go at once";
        // The message names the picture being waited for and the one not yet asked for, but not
        // the first, which was stored.
        EXPECT_EQ(responder().lastMessage(),
                  "The pictures " + c.hanging + " and " + c.last + " were not fetched: the download was cancelled.");
        // The exercise row is there in spite of the cancel, as it is stored before the pictures
        // are fetched.
        EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM strength_exercises WHERE exercise = ?", {c.exercise}), 1);
        EXPECT_TRUE(QFile::exists(path("images/" + c.first)));
        EXPECT_FALSE(QFile::exists(path("images/" + c.hanging)));
        EXPECT_EQ(site.count("/qv/uploads/exercises/" + c.last), 0);
        EXPECT_EQ(ShownPictureBox(), nullptr);
    }
}

// The box belongs to the Web Browser and stays in front of it: when the
// browser comes to the front (a click on it, or on the main window it
// blocks, which the window manager answers by bringing the modal browser
// up), the box is put back above it and takes the input again.
TEST_F(ExchangePageImportTest, ThePictureWaitBoxStaysInFrontOfTheBrowser)
{
    site.setSilent("/qv/uploads/exercises/hang3.jpg");
    site.setPage("/exchange/php/exercises.php",
                 Page("Import Exercise", "<span id='lblImport'>Shrug~Back~~~~Pull~Cable~~~~~hang3.jpg~~~~Gym</span>"));
    QPointer<QDialog> browser;
    // Shows that the timer's checks ran. They sit in a lambda, and if the box never appeared they
    // would be skipped without a word.
    bool acted = false;
    // Run by the event loop while the fetch waits, as a person acts.
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
        // Held by a guarded pointer, because the waits below handle events and the box may be
        // destroyed during any of them.
        QPointer<QDialog> box = ShownPictureBox();
        // `browser` is null until the dialog's handler has set it, so ticks before that do
        // nothing.
        if (!box || !browser) return;
        // Stopped first, as the waits below handle events and must not start this lambda again.
        person.stop();
        acted = true;
        // A failed ASSERT here leaves only the lambda, without pressing Cancel. The dialog's
        // handler then ends the test by closing the browser after its own wait of 20 seconds.
        ASSERT_TRUE(box->windowHandle());
        EXPECT_EQ(box->windowHandle()->transientParent(), browser->windowHandle()) << "the window manager's owner";
        EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == box; }, 5000)) << "shown in front";
        // The second round shows that the box returns to the front every time the browser comes
        // up, not just the first.
        for (int round = 0; round < 2; ++round) {
            bool browserCameUp = false;
            // The browser may have the focus for only a moment before the box takes it back, and
            // polling could miss that. The signal records it, and is connected before the browser
            // is activated.
            const QMetaObject::Connection watch =
                QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [&](QWindow* w) {
                    if (browser && w == browser->windowHandle()) browserCameUp = true;
                });
            browser->activateWindow();
            EXPECT_TRUE(waitFor([&] { return browserCameUp; }, 5000)) << "round " << round;
            // The connected lambda refers to browserCameUp, which ends with this round, so the
            // connection must not outlive it.
            QObject::disconnect(watch);
            // A box that has vanished ends the wait at once instead of using up the 3 seconds; the
            // ASSERT below then reports it.
            EXPECT_TRUE(waitFor([&] { return !box || QApplication::activeWindow() == box; }, 3000))
                << "back in front after the browser came up, round " << round;
            ASSERT_TRUE(box && box->isVisible());
        }
        qv::test::QueueClick(box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel));
    });
    person.start(50);
    responder().answerNext(vbOK);
    responder().onModal("frmWebView", [&](QDialog* d) {
        // Set before anything is waited for, since the timer's lambda needs it to act.
        browser = d;
        EXPECT_TRUE(loaded(static_cast<frmWebView*>(d)));
        EXPECT_TRUE(waitFor([&] { return responder().messages().size() == 1; }, 20000));
        if (browser) browser->close();
    });
    WebViewRequest("StrengthExercises", QString());
    // Checked after the viewer has closed, when the timer had its chance to find the box.
    EXPECT_TRUE(acted);
    EXPECT_EQ(responder().lastMessage(), "The picture hang3.jpg was not fetched: the download was cancelled.");
    EXPECT_EQ(ShownPictureBox(), nullptr);
}

} // namespace
