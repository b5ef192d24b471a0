// Workout sharing: the fields posted, their encoding, and the replies of a
// local server standing in for the web site.
#include "WorkoutFixture.h"

#include "core/OnlineHooks.h"
#include "core/Settings.h"
#include "platform/SpreadGrid.h"
#include "strength/log/frmExportWorkout.h"
#include "strength/log/frmMainWorkouts.h"
#include "support/SilentNameServer.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>

using namespace qv;
using qv::test::WorkoutTest;

namespace {

// A web server of one page: records each request's body and answers with a
// page of the given title, or not at all.
class SharePage : public QObject {
public:
    // Listens on the local machine only, on a free port picked by the system, so the address is
    // valid as soon as the object exists. One signal may stand for several waiting connections, so
    // the loop takes them all.
    SharePage()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
        });
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }

    std::optional<QString> title = QStringLiteral("Done");   // none: no answer
    QByteArray status = "200 OK";
    QList<QByteArray> bodies;
    QList<QByteArray> paths;

private:
    // A request can arrive in pieces, so the bytes are gathered per socket until the blank line
    // and the announced number of body bytes are there. Until then the method just returns and
    // waits for the next piece.
    void read(QTcpSocket* s)
    {
        QByteArray& data = pending[s];
        data += s->readAll();
        const qsizetype end = data.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QByteArray head = data.left(end);
        qsizetype length = 0;
        // The header name is matched in any letter case and is 15 characters long with its colon.
        // Splitting at the line feed leaves a carriage return, which trimmed() removes before the
        // number is read.
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
        // The 4 is the length of the blank-line mark between the head and the body.
        if (data.size() < end + 4 + length) return;
        paths << head.split(' ').value(1);
        bodies << data.mid(end + 4, length);
        data.clear();
        // The request is already recorded at this point, so a silent page still counts it. The
        // connection stays open, and the sender has to give up by its own timeout.
        if (!title) return;
        // The spaces around the title are deliberate input: the reply is recognised only if the
        // sender trims them.
        const QByteArray page = "<html><head><title> " + title->toUtf8() + " </title></head><body>x</body></html>";
        s->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                 + QByteArray::number(page.size()) + "\r\n\r\n" + page);
        // Qt sends what is still waiting to be written before it closes the connection, so the
        // page is not cut off.
        s->disconnectFromHost();
    }

    QTcpServer server;
    QHash<QTcpSocket*, QByteArray> pending;
};

// The fields of a form body in order, decoded from Windows-1252.
QList<std::pair<QString, QString>> Decode(const QByteArray& body)
{
    // Plus signs become spaces before the percent codes are decoded; the other way round, a real
    // plus sent as %2B would turn into a space. Latin-1 agrees with Windows-1252 outside the bytes
    // 80 to 9F, which is enough for the é (E9) used here.
    const auto part = [](QByteArray text) {
        return QString::fromLatin1(QByteArray::fromPercentEncoding(text.replace('+', ' ')));
    };
    QList<std::pair<QString, QString>> fields;
    for (const QByteArray& field : body.split('&')) {
        const qsizetype eq = field.indexOf('=');
        fields.append({part(field.left(eq)), part(field.mid(eq + 1))});
    }
    return fields;
}

// The page and the dialog both work through this thread's event loop, so waiting has to keep
// processing events; a plain sleep would stall both sides. The condition is asked once more at the
// end, so the result is right even when the time has run out.
bool WaitFor(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(ShareFields, NoRowsStillSendTheHeaderFields)
{
    WorkoutShare w;
    w.name = "Empty";
    const auto fields = ShareFields(w, "Pat");
    // Category, name, comments, count and user name are sent even without rows. The title is found
    // in any letter case and trimmed, and a page without one gives an empty text.
    ASSERT_EQ(fields.size(), 5);
    EXPECT_EQ(fields[3], std::make_pair(QString("Count"), QString("0")));
    EXPECT_EQ(fields[4], std::make_pair(QString("User_Name"), QString("Pat")));
    EXPECT_EQ(PageTitle("<HTML><Title>\n Error </TITLE>"), "Error");
    EXPECT_EQ(PageTitle("<p>no title</p>"), "");
}

class ShareWorkoutTest : public WorkoutTest {
protected:
    void SetUp() override
    {
        WorkoutTest::SetUp();
        // The page is a member, so it is already listening when its address is stored here.
        WriteSetting(Setting::WebSite, page.address());
        w = DefaultInstance<frmMainWorkouts>();
        w->Show();
        processEvents();
    }
    void addRows(int count)
    {
        SpreadGrid* g = w->SSStrength;
        // Row 0 supplies the names of the posted fields: "Rest Time" becomes 1_Rest_Time for the
        // first row. A column with an empty header is still sent, under the bare name "1_".
        g->setCellText(colRest, 0, "Rest Time");
        g->setCellText(colRepTime, 0, "");   // hidden by the workout type
        for (int i = 0; i < count; ++i) {
            g->setMaxRows(g->maxRows() + 1);
            const int row = g->maxRows();
            w->formatLine(row, false);
            g->setCellText(colExercise, row, QStringLiteral("Lift %1").arg(row));
            g->setCellText(colRest, row, QString::number(30 * row));
        }
        // The rows are written straight into the grid, so the button is enabled here to make sure
        // that the click in share() takes effect.
        w->cmdSendtoWeb->setEnabled(true);
    }
    void share(const std::function<void(frmExportWorkout*)>& drive)
    {
        responder().onModal("frmExportWorkout", [&](QDialog* d) { drive(static_cast<frmExportWorkout*>(d)); });
        w->cmdSendtoWeb->click();
    }

    SharePage page;
    frmMainWorkouts* w = nullptr;
};

TEST_F(ShareWorkoutTest, TheWorkoutIsPostedFieldByFieldAndDoneClosesTheDialog)
{
    w->txtWorkout->setText("Legs, day 1 &=+%é");
    w->txtComments->setText("Ω");
    // This value must not reach the post: the category sent is expected to be "Strength Training".
    WorkoutCategory = "Circuit";
    addRows(3);
    share([&](frmExportWorkout* d) {
        EXPECT_TRUE(d->optExchange->isChecked());
        EXPECT_FALSE(d->optOnline->isVisibleTo(d));
        responder().answerNext(vbOK);
        d->cmdYes->click();
        EXPECT_FALSE(d->cmdYes->isEnabled());
        // Calling the handler directly gets past the disabled button. The handler has to ignore
        // the call itself, which the single recorded body proves.
        d->cmdYes_Click();   // a second press while the reply is awaited
        const QPointer<frmExportWorkout> dialog(d);   // an unloaded window goes
        ASSERT_TRUE(WaitFor([&] { return !dialog || dialog->isUnloaded(); }));
    });
    EXPECT_EQ(responder().lastMessage(), "Workout uploaded succesfully.");
    ASSERT_EQ(page.bodies.size(), 1);
    EXPECT_EQ(page.paths.value(0), "/qv/shareQVWorkout.php");
    const auto fields = Decode(page.bodies[0]);
    // Four leading fields, then 3 rows of 11 columns, then the user name: 38 in all. Row r
    // therefore starts at 4 + 11 * (r - 1), which puts the third row at 26.
    ASSERT_EQ(fields.size(), 4 + 33 + 1);
    EXPECT_EQ(fields[0], std::make_pair(QString("Category"), QString("Strength Training")));
    EXPECT_EQ(fields[1].second, "Legs, day 1 &=+%é");
    // Every byte but letters, digits and "*-._" goes out as %XX, a comma too.
    EXPECT_TRUE(page.bodies[0].contains("=Legs%2C+day+1+%26%3D%2B%25%E9&")) << page.bodies[0].left(80).toStdString();
    // Omega does not exist in Windows-1252, so it goes out as a numeric character reference, while
    // é fits and is sent as the single byte E9.
    EXPECT_EQ(fields[2].second, "&#937;");
    EXPECT_EQ(fields[3], std::make_pair(QString("Count"), QString("3")));
    EXPECT_EQ(fields[4], std::make_pair(QString("1_Exercise"), QString("Lift 1")));
    EXPECT_EQ(fields[9], std::make_pair(QString("1_Rest_Time"), QString("30")));
    EXPECT_EQ(fields[13].first, "1_");
    EXPECT_EQ(fields[4 + 22], std::make_pair(QString("3_Exercise"), QString("Lift 3")));
    EXPECT_EQ(fields.last(), std::make_pair(QString("User_Name"), QString("Pat")));
}

TEST_F(ShareWorkoutTest, AnErrorOrNoAnswerKeepsTheDialogOpen)
{
    addRows(1);
    page.title = "Error";
    share([&](frmExportWorkout* d) {
        responder().answerNext(vbOK);
        d->cmdYes->click();
        // The button is enabled again only when the request is over, so it serves as the sign that
        // the reply has been handled.
        ASSERT_TRUE(WaitFor([&] { return d->cmdYes->isEnabled(); }));
        EXPECT_EQ(responder().lastMessage(), "There was an error uploading the workout.");
        EXPECT_FALSE(d->isUnloaded());

        // A server's error page, whatever its title, says the upload failed.
        for (const char* status : {"404 Not Found", "500 Internal Server Error"}) {
            page.status = status;
            // The title alone would mean success; the status code has to outweigh it.
            page.title = "Done";
            responder().answerNext(vbOK);
            d->cmdYes->click();
            EXPECT_EQ(d->cursor().shape(), Qt::BusyCursor) << "busy while the request runs";
            EXPECT_TRUE(d->lblSending->isVisible());
            EXPECT_EQ(d->lblSending->text(), "Sending...");
            ASSERT_TRUE(WaitFor([&] { return d->cmdYes->isEnabled(); }));
            EXPECT_FALSE(d->lblSending->isVisible());
            EXPECT_EQ(d->cursor().shape(), Qt::ArrowCursor);
            EXPECT_EQ(responder().lastMessage(), "There was an error uploading the workout.") << status;
            EXPECT_FALSE(d->isUnloaded());
        }
        page.status = "200 OK";
        responder().clearMessages();

        // A title that is neither "Done" nor "Error" opens no box, so no answer is queued. The
        // dialog stays open and can send again.
        page.title = "Something else";
        d->cmdYes->click();
        ASSERT_TRUE(WaitFor([&] { return d->cmdYes->isEnabled(); }));
        EXPECT_EQ(responder().messages().size(), 0);

        page.title.reset();
        // The silent page would otherwise hold the request for the normal timeouts; the short ones
        // end it well within the 10 seconds of WaitFor().
        d->transfer->setTimeouts(2000, 300);
        responder().answerNext(vbOK);
        d->cmdYes->click();
        ASSERT_TRUE(WaitFor([&] { return d->cmdYes->isEnabled(); }));
        // No answer at all: what failed is named, with the error icon.
        EXPECT_EQ(responder().messages().size(), 1);
        EXPECT_TRUE(responder().lastMessage().startsWith("There was an error uploading the workout: "))
            << responder().lastMessage().toStdString();
        // Longer than the fixed text with its full stop, so some reason must stand between them.
        EXPECT_GT(responder().lastMessage().size(), QString("There was an error uploading the workout: .").size());
        // The mask keeps only the icon bits of the box's style, so the buttons do not affect the
        // comparison.
        EXPECT_EQ(responder().messages().back().style & 0x70, int(vbCritical));
        d->close();
    });
    // One request for each round: the error title, the two error statuses, the unknown title and
    // the silent page.
    EXPECT_EQ(page.bodies.size(), 5);
}

// A name server that never answers: the message names the look-up that
// failed, with the error icon, and the dialog stays.
TEST_F(ShareWorkoutTest, ANameThatCannotBeLookedUpIsNamedWithTheErrorIcon)
{
    // When this returns false, the test ends here without checking anything.
    if (!qv::test::WithSilentNameServer()) return;
    // Replaces the address of the local page that SetUp() stored, before the dialog is opened.
    WriteSetting(Setting::WebSite, QStringLiteral("http://%1").arg(qv::test::UnansweredHost));
    addRows(1);
    share([&](frmExportWorkout* d) {
        d->transfer->setTimeouts(1500, 3000);
        responder().answerNext(vbOK);
        d->cmdYes->click();
        ASSERT_TRUE(WaitFor([&] { return d->cmdYes->isEnabled(); }));
        EXPECT_EQ(responder().lastMessage(), QStringLiteral("There was an error uploading the workout: the name %1 could "
                                                            "not be looked up: the name server did not answer in time.")
                                                 .arg(qv::test::UnansweredHost));
        EXPECT_EQ(responder().messages().back().style & 0x70, int(vbCritical));
        EXPECT_FALSE(d->isUnloaded());
        d->close();
    });
}

TEST_F(ShareWorkoutTest, ToTheAccountTheLogInWindowGetsTheWorkoutAsItStands)
{
    addRows(2);
    w->txtWorkout->setText("Legs");
    SpreadGrid* g = w->SSStrength;
    // The current cell is moved away from its place so that the checks at the end can show that
    // reading the grid for the share leaves it where it was.
    g->setRow(2);
    g->setCol(5);
    std::optional<WorkoutShare> handed;
    SetOnlineLoginOpener([&](OnlineLoginPurpose purpose, const WorkoutShare* share) {
        EXPECT_EQ(purpose, OnlineLoginPurpose::Workout);
        // The workout is copied, because it is checked only after the dialog that handed it over
        // has closed.
        if (share) handed = *share;
    });
    share([&](frmExportWorkout* d) {
        d->optOnline->setChecked(true);
        d->cmdYes->click();
        EXPECT_TRUE(d->isUnloaded()) << "the share dialog goes once the log-in window has closed";
    });
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->category, w->lblCategory->text());
    EXPECT_EQ(handed->name, "Legs");
    EXPECT_EQ(handed->columns, g->maxCols());
    EXPECT_EQ(handed->headers.value(colRest), "Rest Time");
    ASSERT_EQ(handed->lines.size(), 2);
    // The lines count from 0 while the grid rows count from 1, so the second line holds "Lift 2".
    EXPECT_EQ(handed->lines[1].value(colExercise), "Lift 2");
    EXPECT_EQ(g->row(), 2);
    EXPECT_EQ(g->col(), 5);
    // On this route the dialog posts nothing itself; the workout goes only to the log-in window.
    EXPECT_EQ(page.bodies.size(), 0);
}

} // namespace
