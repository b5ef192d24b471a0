// "Import" of the heart-rate window: the download from a monitor through the
// link, driven by a scripted link.
#include "HeartRateFixture.h"

#include "core/Paths.h"
#include "core/Settings.h"
#include "core/Shared.h"
#include "heartrate/MonitorWaitDialog.h"
#include "platform/MonitorLink.h"
#include "platform/SpreadGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTreeView>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <deque>
#include <gtest/gtest.h>
#include <map>

namespace qv::test {
namespace {

// A monitor as the test scripts it: queued poll answers, parameters by
// exercise and number, and which infrared step fails. Every call is logged.
class ScriptedLink : public MonitorLink {
public:
    // Answers are used up from the front. Once the queue is empty every poll gives NotYet, so a
    // test that queues nothing keeps the window waiting.
    std::deque<qint32> polls;
    qint32 count = 1;
    std::map<int, std::map<int, qint32>> params;   // exercise -> number -> value
    bool analyzeOk = true;
    QString failStep;   // "reset", "start", "info", "exercises", "f55", "analyze", "save"
    QStringList calls;
    QByteArray parameterBytes;
    quint32 handle = 0;
    QString savedPath;
    int ends = 0;

    qint32 poll(quint32 window) override
    {
        calls << "poll";
        handle = window;
        if (polls.empty()) return NotYet;
        const qint32 a = polls.front();
        polls.pop_front();
        return a;
    }
    qint32 exerciseCount() override { return count; }
    // The number is remembered even when the analysis fails, and parameter() then answers for that
    // exercise. Parameters a test did not set read as 0.
    bool analyze(int n) override
    {
        calls << QStringLiteral("analyze %1").arg(n);
        analyzed_ = n;
        return analyzeOk && failStep != "analyze";
    }
    qint32 parameter(int n) override { return params[analyzed_][n]; }
    bool reset() override { return step("reset"); }
    bool start() override { return step("start"); }
    bool readMonitorInfo(const IrParameterRecord& p, MonitorInfoRecord& m) override
    {
        // Copied before the step can fail, so the raw bytes can be checked by offset afterwards,
        // whatever the result.
        parameterBytes = QByteArray(reinterpret_cast<const char*>(&p), sizeof p);
        std::fill(std::begin(m.bytes), std::end(m.bytes), char(0x55));
        return step("info");
    }
    bool readExercises(quint32) override { return step("exercises"); }
    bool readF55Exercises(quint32) override { return step("f55"); }
    void exerciseFileInfo(ExerciseFileInfoRecord&) override { calls << "fileinfo"; }
    bool saveExerciseHrm(quint32, const QString& path) override
    {
        savedPath = path;
        // The path is noted either way, but a failing save writes no file. The infrared test
        // relies on this when it counts the files in hrm/.
        if (failStep == "save") return step("save");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("[Params]\r\n");
        return step("save");
    }
    void end() override
    {
        calls << "end";
        ++ends;
    }

private:
    // Logs the call before deciding its result, so a failing step also appears in `calls`. With
    // failStep empty, every step succeeds.
    bool step(const char* name)
    {
        calls << QLatin1String(name);
        return failStep != QLatin1String(name);
    }
    int analyzed_ = 0;
};

// Column 2 holds the figures: row 2 the average, row 3 the maximum, rows 4 to 8 the five zones.
QString Value(frmHRM* f, int row) { return f->SSHRM->cellText(2, row); }

class MonitorDownloadTest : public HeartRateTest {
protected:
    void SetUp() override
    {
        HeartRateTest::SetUp();
        SetMonitorLink(&link);
        // The limit is static and outlives a window, and one test lowers it to 200 ms. It is
        // therefore set here and put back in TearDown.
        frmHRM::SonicWaitLimitMs = 3 * 60 * 1000;
    }
    void TearDown() override
    {
        // The registered pointer leads to a member of this fixture, so it must be withdrawn before
        // the fixture is destroyed.
        SetMonitorLink(nullptr);
        frmHRM::SonicWaitLimitMs = 3 * 60 * 1000;
        HeartRateTest::TearDown();
    }
    void chooseModel(frmHRM* f, const QString& model)
    {
        SelectListItem(f->cboHRM, "Polar");
        SelectListItem(f->cboModel, "Polar S410");
        // Overwrites the text of the selected item, so the window sees exactly the spelling under
        // test, even one the list does not offer.
        f->cboModel->setItemText(f->cboModel->currentIndex(), model);
    }
    // Lets the wait box run until it closes; `act` may act on it first.
    void whileWaiting(const std::function<void(MonitorWaitDialog*)>& act = {})
    {
        // The handler runs in place of a user while the wait box is open. It has to process events
        // itself, or neither the polling nor the time limit would get a turn.
        responder().onModal("MonitorWaitDialog", [act](QDialog* d) {
            auto* wait = static_cast<MonitorWaitDialog*>(d);
            if (act) act(wait);
            // Ends the loop after ten seconds, so a wait box that never closes cannot hang the
            // test run.
            const QDeadlineTimer deadline(10000);
            while (wait->isVisible() && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        });
    }
    // Parameters 9 and 11 make up an exercise's line in the list: 3 and 1835200 give "3 - 1835.2",
    // the second value divided by 1000.
    void setExercise(int n, qint32 p9, qint32 p11)
    {
        link.params[n][9] = p9;
        link.params[n][11] = p11;
    }

    ScriptedLink link;
};

TEST_F(MonitorDownloadTest, TheModelTextChoosesTheWay)
{
    open(workout, [&](frmHRM* f) {
        // The comparison minds upper and lower case but not surrounding blanks: the first text
        // never reaches the link, the second does.
        chooseModel(f, "polar s410");
        f->cmdImportPolar->click();
        EXPECT_TRUE(link.calls.isEmpty());
        chooseModel(f, " Polar S410 ");
        // An answer of 0 ends the attempt quietly: one poll, no analysis and no message.
        link.polls = {0};
        f->cmdImportPolar->click();
        EXPECT_EQ(link.calls, QStringList({"poll"}));
        // The link takes a 32-bit handle, so only the low 32 bits of the window's id are compared.
        EXPECT_EQ(link.handle, quint32(f->winId() & 0xFFFFFFFFu));
    });
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(MonitorDownloadTest, SeveralExercisesAreListedThenOneIsChosen)
{
    // The answer 1 lets the download go on; the two 2s before it must leave the window waiting.
    link.polls = {2, 2, 1};
    link.count = 3;
    setExercise(0, 3, 1835200);
    setExercise(1, 4, 2000000);
    setExercise(2, 5, 905500);
    link.params[1][36] = 141;
    link.params[1][37] = 177;
    // Parameters 126 to 129 are tenths of a second and fill rows 5 to 8. A half rounds to the even
    // second: 6005 is 600.5 s and gives 00:10:00, 6015 is 601.5 s and gives 00:10:02. A negative
    // time shows as zero, and 8640000 is 864000 s, ten days, shown with a leading day part.
    link.params[1][126] = 6005;
    link.params[1][127] = 6015;
    link.params[1][128] = -40;
    link.params[1][129] = 8640000;
    open(workout, [&](frmHRM* f) {
        chooseModel(f, "Polar S410");
        whileWaiting([&](MonitorWaitDialog*) { EXPECT_FALSE(f->cmdClear->isEnabled()); });
        // Queued before the click because the message appears, and needs its answer, while click()
        // is still running.
        responder().answerNext(vbOK);
        f->cmdImportPolar->click();
        EXPECT_TRUE(f->cmdClear->isEnabled());
        EXPECT_EQ(responder().lastMessage(),
                  "More than one exercise downloaded from hrm.  Please select an exercise to import.");
        EXPECT_EQ(responder().messages().last().title, "Action");
        ASSERT_EQ(f->cboActivity->count(), 3);
        EXPECT_EQ(f->cboActivity->itemText(0), "3 - 1835.2");
        EXPECT_EQ(f->cboActivity->itemText(1), "4 - 2000");
        EXPECT_EQ(f->cboActivity->itemText(2), "5 - 905.5");
        // With several exercises nothing is chosen for the user: the figures stay at 0 and Save
        // stays off until one is picked.
        EXPECT_EQ(f->cboActivity->currentIndex(), -1);
        EXPECT_EQ(Value(f, 2), "0");
        EXPECT_FALSE(f->cmdSave->isEnabled());

        link.calls.clear();
        f->cboActivity->setCurrentIndex(1);
        // Setting the index from code does not emit activated(), which Qt keeps for a choice by
        // the user, so the test emits it.
        emit f->cboActivity->activated(1);
        // Choosing analyses just that exercise, from what was already downloaded, without another
        // poll.
        EXPECT_EQ(link.calls, QStringList({"analyze 1"}));
        EXPECT_EQ(Value(f, 2), "141");
        EXPECT_EQ(Value(f, 3), "177");
        EXPECT_EQ(Value(f, 4), "");
        EXPECT_EQ(Value(f, 5), "00:10:00");
        EXPECT_EQ(Value(f, 6), "00:10:02");
        EXPECT_EQ(Value(f, 7), "00:00:00");
        EXPECT_EQ(Value(f, 8), "10:00:00:00");
        EXPECT_TRUE(f->cmdSave->isEnabled());
    });
    EXPECT_EQ(hrmRows(workout), 0);
}

TEST_F(MonitorDownloadTest, ExerciseEntriesFollowTheLocale)
{
    // The parent process only starts this test again under the German locale and checks its
    // outcome; the code below runs in that child.
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    link.polls = {1};
    link.count = 2;
    setExercise(0, 3, 1835200);
    setExercise(1, 4, 2000000);
    open(workout, [&](frmHRM* f) {
        chooseModel(f, "Polar S410");
        responder().answerNext(vbOK);
        f->cmdImportPolar->click();
        EXPECT_EQ(f->cboActivity->itemText(0), "3 - 1835,2");
        EXPECT_EQ(f->cboActivity->itemText(1), "4 - 2000");
    });
}

TEST_F(MonitorDownloadTest, OneExerciseIsStoredAtOnce)
{
    // The link's count is 1 by default, so no list is offered: the figures are saved and the
    // window closes by itself.
    link.polls = {1};
    link.params[0][36] = 150;
    link.params[0][37] = 170;
    link.params[0][126] = 600;
    QPointer<frmHRM> window;
    open(workout, [&](frmHRM* f) {
        window = f;
        chooseModel(f, "Polar S410");
        // The download brings figures but no samples, so the sample typed by hand must still be
        // there and be the one stored.
        f->txtBPM->setText("120");
        f->cmdAdd->click();
        responder().answerNext(vbOK);
        f->cmdImportPolar->click();
        EXPECT_TRUE(f->isUnloaded());
    });
    EXPECT_EQ(responder().lastMessage(), "HRM Data Import Complete.");
    EXPECT_EQ(hrmRows(workout), 1);
    EXPECT_EQ(stored("SELECT hrm FROM daily_hrm WHERE \"key\" = ?", {workout}).toString(), "120\t");

    // The entry gone from the calendar: Save's message, and no "Complete".
    responder().clearMessages();
    // The first import used up the queued answer. The parameters remain, which is why 150 appears
    // again below.
    link.polls = {1};
    open(cardio, [&](frmHRM* f) {
        chooseModel(f, "Polar S410");
        // The entry disappears while its window is open, so the save is refused. The window must
        // stay open with the downloaded figures still in it.
        Exec(UserDb(), "DELETE FROM calendar WHERE \"key\" = ?", {cardio});
        responder().answerNext(vbOK);
        f->cmdImportPolar->click();
        EXPECT_FALSE(f->isUnloaded());
        EXPECT_EQ(Value(f, 2), "150");
    });
    EXPECT_EQ(responder().messageTexts(),
              QStringList({"This entry is no longer in the calendar, so its heart-rate data cannot be saved."}));
}

TEST_F(MonitorDownloadTest, CancelTheLimitAndFailuresChangeNothing)
{
    open(workout, [&](frmHRM* f) {
        chooseModel(f, "Polar S410");
        // Cancel: listening stops, the controls come back.
        whileWaiting([](MonitorWaitDialog* wait) { wait->cmdCancel->click(); });
        f->cmdImportPolar->click();
        const qsizetype polled = link.calls.size();
        // Events are processed again after the box has closed; a poll still scheduled would now
        // run and raise the count.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
        EXPECT_EQ(link.calls.size(), polled);
        EXPECT_TRUE(f->cmdImportPolar->isEnabled());
        EXPECT_TRUE(f->cboHRM->isEnabled());

        // The limit.
        frmHRM::SonicWaitLimitMs = 200;
        whileWaiting();
        responder().answerNext(vbOK);
        f->cmdImportPolar->click();
        EXPECT_EQ(responder().lastMessage(), "No data was received from the monitor.");

        // An exercise that cannot be analysed.
        link.polls = {1};
        link.analyzeOk = false;
        responder().answerNext(vbOK);
        f->cmdImportPolar->click();
        EXPECT_EQ(responder().lastMessage(), "Error Analysing File");
        // A failed analysis must not fill in figures: the average and the zone row still show
        // their initial 0.
        EXPECT_EQ(Value(f, 2), "0");
        EXPECT_EQ(Value(f, 5), "0");

        // No link on this computer.
        SetMonitorLink(nullptr);
        responder().answerNext(vbOK);
        f->cmdImportPolar->click();
        EXPECT_EQ(responder().lastMessage(), "No heart-rate monitor link is available on this computer.");
        // This model is read by infrared rather than by polling; without a link both ways give the
        // same message.
        SelectListItem(f->cboModel, "Polar S610, S610i");
        responder().answerNext(vbOK);
        f->cmdImportPolar->click();
        EXPECT_EQ(responder().lastMessage(), "No heart-rate monitor link is available on this computer.");
        EXPECT_FALSE(f->cmdSave->isEnabled());
    });
}

TEST_F(MonitorDownloadTest, InfraredStepsInOrder)
{
    // In the order the download takes them. Each round fails one step and expects that step's own
    // message.
    const std::pair<const char*, const char*> steps[] = {
        {"reset", "Can't initialize Infrared Link"},
        {"start", "No IR Communication Port Detected."},
        {"info", "Error Reading HRM(HRM-ReadMonitorInfo)"},
        {"exercises", "Error in ReadExerciseData"},
        {"analyze", "Error Analysing File"},
        {"save", "Error Saving HRM file."},
    };
    open(workout, [&](frmHRM* f) {
        SelectListItem(f->cboHRM, "Polar");
        SelectListItem(f->cboModel, "Polar S710, S710i, S720i");
        for (const auto& [step, message] : steps) {
            SCOPED_TRACE(step);
            link.failStep = step;
            link.calls.clear();
            link.ends = 0;
            responder().answerNext(vbOK);
            f->cmdImportPolar->click();
            EXPECT_EQ(responder().lastMessage(), message);
            // end() is owed once reset() has succeeded: exactly once, and as the last call,
            // whichever later step fails. After a failed reset it must not be called.
            EXPECT_EQ(link.ends, QLatin1String(step) == "reset" ? 0 : 1);
            EXPECT_EQ(link.calls.last(), QLatin1String(step) == "reset" ? "reset" : "end");
        }
        // The parameter record as handed over.
        const QByteArray& p = link.parameterBytes;
        ASSERT_EQ(p.size(), 348);
        // Copies the bytes out rather than casting the pointer, since a position in a byte array
        // need not be aligned for an integer.
        const auto int32At = [&](int at) { qint32 v; std::memcpy(&v, p.constData() + at, 4); return v; };
        qint16 flag;
        std::memcpy(&flag, p.constData() + 282, 2);
        EXPECT_EQ(int32At(0), 348);
        EXPECT_EQ(int32At(4), 1);
        EXPECT_EQ(flag, -1);
        EXPECT_EQ(quint32(int32At(284)), quint32(f->winId() & 0xFFFFFFFFu));
        // The first two integers, the 2-byte flag at 282 and the 4-byte window handle at 284 are
        // checked above. Every other byte must be zero, so the record has to be cleared before it
        // is filled.
        for (int i = 8; i < 348; ++i) {
            if (i >= 282 && i < 288) continue;
            EXPECT_EQ(p.at(i), 0) << i;
        }

        // Success: a new file in hrm/ and where it is.
        link.failStep.clear();
        // One queued answer for each of the two imports that follow.
        responder().answerNext(vbOK, 2);
        f->cmdImportPolar->click();
        const QString first = link.savedPath;
        f->cmdImportPolar->click();
        // A second import must choose a new name and not overwrite the first file. The count of
        // two also shows that the failed rounds above left nothing in the folder.
        EXPECT_NE(link.savedPath, first);
        EXPECT_TRUE(first.startsWith(ProgramFolder() + "/hrm/"));
        EXPECT_EQ(QDir(ProgramFolder() + "/hrm").entryList(QDir::Files).size(), 2);
        EXPECT_EQ(responder().lastMessage(), "The exercise was saved as " + link.savedPath
                                                 + ". Choose \"Polar .HRM\" and Load HRM File to read it.");
        // Infrared import only writes the file; its samples reach the window when the user loads
        // that file.
        EXPECT_EQ(f->samples().size(), 0);

        // The F55 reads its own exercises.
        SelectListItem(f->cboModel, "Polar F55");
        // The failing step is one that only this model takes, so its message shows that the F55
        // way was chosen, and "exercises" must not appear in the log.
        link.failStep = "f55";
        link.calls.clear();
        responder().answerNext(vbOK);
        f->cmdImportPolar->click();
        EXPECT_EQ(responder().lastMessage(), "Error Reading 55ExerciseFile");
        EXPECT_FALSE(link.calls.contains("exercises"));
    });
}

TEST_F(MonitorDownloadTest, TheActivityListLoadsFromWhatFilledIt)
{
    open(workout, [&](frmHRM* f) {
        SelectListItem(f->cboHRM, "Garmin");
        responder().chooseFile(TestDataDir() + "/hrm/forerunner410-run-3laps.tcx");
        responder().answerNext(vbOK);
        f->cmdImport->click();
        // The type is switched back to Polar after a TCX file has filled the list. The choice must
        // still load from that file, with 383 samples and no call to the link.
        SelectListItem(f->cboHRM, "Polar");
        link.calls.clear();
        f->cboActivity->setCurrentIndex(0);
        emit f->cboActivity->activated(0);
        EXPECT_EQ(f->samples().size(), 383);
        EXPECT_TRUE(link.calls.isEmpty());
    });
}

} // namespace
} // namespace qv::test
