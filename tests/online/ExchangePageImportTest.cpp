// The exchange import as a person meets it: the viewer opened in an exchange
// mode on a loopback web site that serves fixture pages, the page imported by
// its title, the closing message answered, the rows checked.
#include "core/Database.h"
#include "core/Ini.h"
#include "core/frmWebView.h"
#include "online/Online.h"
#include "platform/HtmlViewer.h"
#include "support/Fixture.h"
#include "support/LoopbackSite.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>

using namespace qv;
using qv::test::LoopbackSite;
using qv::test::QvTest;

namespace {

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

QByteArray Page(const QByteArray& title, const QByteArray& body)
{
    return "<!DOCTYPE html><html><head><meta charset='utf-8'><title>" + title + "</title></head><body>" + body
         + "</body></html>";
}

class ExchangePageImportTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        RegisterOnline();
        WriteIni("Online", "WebSite", site.base());
    }
    static bool loaded(frmWebView* f)
    {
        return waitFor([f] { return !f->Timer1->isActive() && !f->isNavigating() && !f->WebBrowser1->isLoading()
                                    && f->WebBrowser1->url().scheme() != QLatin1String("about"); });
    }
    // Opens the viewer in `mode`, waits until `messages` boxes were shown (or,
    // for none, a moment after the page loaded) and closes it.
    void browse(const QString& mode, int messages, const QString& page = QString())
    {
        responder().onModal("frmWebView", [this, messages](QDialog* d) {
            EXPECT_TRUE(loaded(static_cast<frmWebView*>(d)));
            if (messages > 0) {
                EXPECT_TRUE(waitFor([&] { return responder().messages().size() >= messages; }));
            }
            waitFor([] { return false; }, 400);   // nothing more comes
            d->close();
        });
        WebViewRequest(mode, page);
    }
    int foods(const QString& name) { return count(ProgramDb(), "SELECT COUNT(*) FROM foods WHERE Name = ?", {name}); }

    LoopbackSite site;
};

TEST_F(ExchangePageImportTest, AFoodPageImportsItsFoodsWithTheirTextAsShown)
{
    const qint64 group = Scalar(ProgramDb(), "SELECT MAX(group_id) FROM food_groups").toLongLong();
    site.setPage("/exchange/php/foods/map.php",
                 Page("Import Food", "<p>Two foods</p><div id='label1'>" + FoodRecord("Mom&#39;s Pie", QByteArray::number(group))
                                         + FoodRecord("Fish &amp; Chips", "9999") + "</div>"));
    for (int round = 1; round <= 2; ++round) {
        responder().answerNext(vbOK);
        browse("Foods", 1);
        ASSERT_EQ(responder().messages().size(), round);
        EXPECT_EQ(responder().messages().back().prompt, "Food(s) downloaded to Quorvane.");
        EXPECT_EQ(responder().messages().back().title, "Import Foods");
    }
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods WHERE Name = ? AND group_id = ? AND recipe_id = 0 AND Protein = 0",
                    {"Mom's Pie", group}),
              2);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods WHERE Name = 'Fish & Chips' AND group_id = 1"), 2);
    EXPECT_EQ(foods("Fish &amp; Chips"), 0);
}

TEST_F(ExchangePageImportTest, AFailingFoodEndsTheImportWithItsMessageAndKeepsTheOnesBefore)
{
    site.setPage("/exchange/php/foods/map.php",
                 Page("Import Food", "<div id='label1'>" + FoodRecord("One") + FoodRecord("Two")
                                         + FoodRecord("Three", "1", "abc") + "</div>"));
    responder().answerNext(vbOK);
    browse("Foods", 1);
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().messages()[0].prompt, "Food 3, field 9 (Protein): \"abc\" is not a number.");
    EXPECT_EQ(responder().messages()[0].title, "Message");
    EXPECT_EQ(foods("One") + foods("Two"), 2);
    EXPECT_EQ(foods("Three"), 0);

    // A page that lacks its element.
    responder().clearMessages();
    site.setPage("/exchange/php/foods/map.php", Page("Import Food", "<div id='label2'>" + FoodRecord("Four") + "</div>"));
    responder().answerNext(vbOK);
    browse("Foods", 1);
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().messages()[0].prompt, "The page lacks its element label1.");
    EXPECT_EQ(responder().messages()[0].title, "Message");
}

TEST_F(ExchangePageImportTest, APageWithAFrameImportsOnceAndALocalPageNever)
{
    site.setPage("/exchange/php/foods/frame.php", Page("Import Food", "<div id='label1'>" + FoodRecord("Framed") + "</div>"));
    site.setPage("/exchange/php/foods/map.php",
                 Page("Import Food", "<div id='label1'>" + FoodRecord("Outer") + "</div>"
                                     "<iframe src='/exchange/php/foods/frame.php'></iframe>"));
    responder().answerNext(vbOK);
    browse("Foods", 1);
    EXPECT_TRUE(site.requests.contains("/exchange/php/foods/frame.php"));
    EXPECT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(foods("Outer"), 1);
    EXPECT_EQ(foods("Framed"), 0);

    // A printed page of the program bearing an import title imports nothing.
    const QString file = path("reports/Import_Food.htm");
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Page("Import Food", "<div id='label1'>" + FoodRecord("Local") + "</div>"));
    f.close();
    browse("", 0, "reports/Import_Food.htm");
    EXPECT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(foods("Local"), 0);
}

TEST_F(ExchangePageImportTest, AWorkoutPageAddsATemplateInItsCategory)
{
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
    const QVariant id = Scalar(ProgramDb(), "SELECT workout_id FROM workouts WHERE workout_name = 'Push Day' "
                                            "AND category = 'Legs' AND \"Group\" = 'Total Body'");
    ASSERT_TRUE(id.isValid());
    EXPECT_EQ(column(ProgramDb(), "SELECT exercise || ':' || Sets || ':' || goal FROM workout_exercises "
                                  "WHERE workout_id = ? AND workout_name = 'Push Day' ORDER BY WORDER",
                     {id}),
              (QVariantList{"Bench Press:3.0:8-10", "Dips:3.0:"}));
}

TEST_F(ExchangePageImportTest, AnExercisePageAddsTheExerciseOnceAndFetchesItsPictures)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    for (const char* name : {"bench.jpg", "b2.jpg", "b3.jpg", "b4.jpg"})
        site.setFile(QString("/qv/uploads/exercises/") + name, png, "image/png");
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
        EXPECT_EQ(site.count(QString("/qv/uploads/exercises/") + name), 1) << name;
    }

    // Again: found (blank category as stored), nothing written, nothing fetched.
    responder().answerNext(vbOK);
    browse("StrengthExercises", 2);
    ASSERT_EQ(responder().messages().size(), 2);
    EXPECT_EQ(responder().messages()[1].prompt, "Exercise already exists in your database.");
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM strength_exercises WHERE exercise = 'Floor Press'"), 1);
    EXPECT_EQ(site.count("/qv/uploads/exercises/bench.jpg"), 1);
}

TEST_F(ExchangePageImportTest, AFailedPictureEndsTheImportAfterTheRow)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    site.setFile("/qv/uploads/exercises/p1.jpg", jpeg, "image/jpeg");
    site.setFile("/qv/uploads/exercises/p2.jpg", "<html>Not here</html>", "text/html", "404 Not Found");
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
    EXPECT_TRUE(QFile::exists(path("images/p1.jpg")));
    EXPECT_FALSE(QFile::exists(path("images/p2.jpg")));
    EXPECT_EQ(site.count("/qv/uploads/exercises/p3.jpg"), 0);
}

} // namespace
