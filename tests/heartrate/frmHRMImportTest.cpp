// "Load HRM File" and the activity list of the heart-rate window, on the
// files of tests/data/hrm/.
#include "HeartRateFixture.h"

#include "core/Settings.h"
#include "core/Shared.h"
#include "platform/Chart2D.h"
#include "platform/SpreadGrid.h"
#include "support/Keys.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

QString Hrm(const char* name) { return TestDataDir() + QStringLiteral("/hrm/") + QLatin1String(name); }
QString Value(frmHRM* f, int row) { return f->SSHRM->cellText(2, row); }
QStringList Zones(frmHRM* f)
{
    QStringList z;
    for (int row = 4; row <= 8; ++row) z << Value(f, row);
    return z;
}

class frmHRMImportTest : public HeartRateTest {
protected:
    // Chooses the type, queues the file and clicks "Load HRM File"; with
    // `message`, that one message is expected.
    void load(frmHRM* f, const QString& type, const QString& path, const char* message = nullptr)
    {
        SelectListItem(f->cboHRM, type);
        responder().chooseFile(path);
        act([&] { f->cmdImport->click(); }, message);
    }
    void chooseActivity(frmHRM* f, int index, const char* message = nullptr)
    {
        f->cboActivity->setCurrentIndex(index);
        act([&] { emit f->cboActivity->activated(index); }, message);
    }
    void act(const std::function<void()>& action, const char* message)
    {
        if (message) responder().answerNext(vbOK);
        responder().clearMessages();
        action();
        if (!message) {
            EXPECT_TRUE(responder().messages().isEmpty()) << responder().lastMessage().toStdString();
            return;
        }
        ASSERT_EQ(responder().messages().size(), 1);
        EXPECT_EQ(responder().messages().last().prompt, QString::fromUtf8(message));
        EXPECT_EQ(responder().messages().last().title, "Message");
    }
};

TEST_F(frmHRMImportTest, PolarHrmFileFillsTheWindow)
{
    addDefaultZones();
    for (const char* file : {"polar-v106-cycling.hrm", "polar-v106-cycling-lf.hrm"}) {
        SCOPED_TRACE(file);
        open(workout, [&](frmHRM* f) {
            load(f, "Polar .HRM", Hrm(file));
            EXPECT_EQ(f->samples().size(), 3979);
            EXPECT_EQ(f->samples().first().rate, "91");
            EXPECT_EQ(Value(f, 1), "195");
            EXPECT_EQ(f->txtInterval->text(), "1");
            EXPECT_EQ(Value(f, 2), "144");
            EXPECT_EQ(Value(f, 3), "179");
            EXPECT_EQ(Zones(f), QStringList({"00:23:23", "00:15:25", "00:13:46", "00:07:43", "00:00:00"}));
            EXPECT_EQ(f->GraphHRM->pointCount(1), 3979);
            EXPECT_TRUE(f->cmdSave->isEnabled());
            EXPECT_EQ(f->ImportFilePath, Hrm(file));
        });
        EXPECT_TRUE(responder().messages().isEmpty());
        EXPECT_EQ(Settings::hrmPath(), Hrm(file));
        const FileDialogRequest& dialog = responder().fileDialogs().last();
        EXPECT_EQ(dialog.filter, "Heart Rate File (*.HRM *.hrm);;Text File (*.txt *.TXT)");
    }
    // The next dialog starts in the folder of the last file.
    open(workout, [&](frmHRM* f) {
        load(f, "Garmin", "");
        EXPECT_EQ(responder().fileDialogs().last().directory, QFileInfo(Hrm("x")).absolutePath());
        EXPECT_EQ(responder().fileDialogs().last().filter,
                  "Garmin GPX file (*.gpx *.GPX);;Garmin TCX file (*.tcx *.TCX);;Motion Based HST file (*.hst *.HST)");
    });
}

TEST_F(frmHRMImportTest, TcxActivitiesAreListedThenLoadedWhenChosen)
{
    addDefaultZones();
    open(workout, [&](frmHRM* f) {
        load(f, "Garmin", Hrm("forerunner410-run-3laps.tcx"), "Please Select an Activity to Continue.");
        EXPECT_EQ(f->cboActivity->count(), 1);
        EXPECT_EQ(f->cboActivity->itemText(0), "2012-12-26T21:29:53Z");
        EXPECT_EQ(f->cboActivity->currentIndex(), -1);
        EXPECT_TRUE(f->samples().isEmpty());
        chooseActivity(f, 0);
        EXPECT_EQ(f->samples().size(), 383);
        EXPECT_EQ(f->samples().first().rate, "62");
        EXPECT_EQ(f->txtInterval->text(), "5.20308093994778");
        EXPECT_EQ(f->txtInterval->cursorPosition(), 0);   // shown from its start
        EXPECT_EQ(Zones(f), QStringList({"00:00:16", "00:04:46", "00:10:50", "00:09:22", "00:03:13"}));
        EXPECT_TRUE(f->cmdSave->isEnabled());

        // A new file replaces the list; its second activity loads alone.
        load(f, "Garmin", Hrm("two-activities.tcx"), "Please Select an Activity to Continue.");
        EXPECT_EQ(f->cboActivity->count(), 2);
        EXPECT_EQ(f->samples().size(), 383);   // kept until a choice
        chooseActivity(f, 1);
        EXPECT_EQ(f->samples().size(), 111);
        EXPECT_EQ(f->txtInterval->text(), "10.021036036036");

        // No heart rate in the activity: the message, the window as it was.
        load(f, "Garmin", Hrm("forerunner410-run-nohr.tcx"), "Please Select an Activity to Continue.");
        chooseActivity(f, 0, "No Heart Rate Monitor Information Found.");
        EXPECT_EQ(f->samples().size(), 111);
        f->cmdSave->click();
    });
    EXPECT_EQ(stored("SELECT Length_Interval FROM daily_hrm WHERE \"key\" = ?", {workout}).toString(),
              "10.021036036036");
    EXPECT_EQ(stored("SELECT hrm FROM daily_hrm WHERE \"key\" = ?", {workout}).toString().count('\t'), 111);
    // Reopened, the samples come back.
    open(workout, [&](frmHRM* f) {
        EXPECT_EQ(f->samples().size(), 111);
        EXPECT_EQ(f->txtInterval->cursorPosition(), 0);
    });
}

TEST_F(frmHRMImportTest, TheActivityListHoldsTheActivitiesOfTheTcxFileListedLast)
{
    addDefaultZones();
    QTemporaryDir dir;
    const QString course = dir.filePath("course.tcx");
    {
        QFile f(course);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<TrainingCenterDatabase><Courses><Course><Name>Loop</Name><Track><Trackpoint>"
                "<Time>2020-01-01T10:00:00Z</Time></Trackpoint></Track></Course></Courses>"
                "</TrainingCenterDatabase>");
    }
    open(workout, [&](frmHRM* f) {
        load(f, "Garmin", Hrm("forerunner410-run-3laps.tcx"), "Please Select an Activity to Continue.");
        chooseActivity(f, 0);
        ASSERT_EQ(f->samples().size(), 383);

        // A GPX file read in between leaves the list to the TCX file.
        load(f, "Garmin", Hrm("edge1000-ride.gpx"));
        EXPECT_EQ(f->samples().size(), 96);
        ASSERT_EQ(f->cboActivity->count(), 1);
        chooseActivity(f, 0);
        EXPECT_EQ(f->samples().size(), 383);

        // A file without activities empties the list.
        load(f, "Garmin", course, "No Activities found.");
        EXPECT_EQ(f->cboActivity->count(), 0);
        EXPECT_EQ(f->samples().size(), 383);
    });
}

TEST_F(frmHRMImportTest, GpxAndHstFiles)
{
    addDefaultZones();
    open(workout, [&](frmHRM* f) {
        load(f, "Garmin", Hrm("edge1000-ride.gpx"));
        EXPECT_EQ(f->samples().size(), 96);
        EXPECT_EQ(f->txtInterval->text(), "1.32291666666667");
        EXPECT_EQ(Value(f, 5), "00:02:07");

        load(f, "Garmin", Hrm("nohr.gpx"), "Can't Import data from this gpx file");
        EXPECT_EQ(f->samples().size(), 96);
        EXPECT_EQ(f->txtInterval->text(), "1.32291666666667");

        load(f, "Garmin", Hrm("forerunner410-run-10laps-crlf.hst"));
        EXPECT_EQ(f->samples().size(), 725);
        EXPECT_EQ(f->txtInterval->text(), "5.32965517241379");
    });
    EXPECT_TRUE(responder().messages().isEmpty());
}

// A recording that stood for two hours: the durations leave the stop out,
// and the window says so when the file is read.
TEST_F(frmHRMImportTest, APauseLeftOutOfAGpxRecordingIsTold)
{
    addDefaultZones();
    open(workout, [&](frmHRM* f) {
        load(f, "Garmin", Hrm("paused.gpx"),
             "The recording paused for 02:00:00 between its points; the durations and the time in zones leave that "
             "time out.");
        EXPECT_EQ(f->samples().size(), 120);
        // 66 samples of 10 s at 130-140; 52 of 10 s at 141-149, the one before
        // the stop (0 s) and the last (1 s).
        EXPECT_EQ(Zones(f), QStringList({"00:11:00", "00:08:41", "00:00:00", "00:00:00", "00:00:00"}));
    });
}

TEST_F(frmHRMImportTest, AGpxFileShowsTheSameFiguresAfterSaveAndReopen)
{
    addDefaultZones();
    // What the window shows of the samples: the average, the maximum, the
    // five zones, the interval and each sample's length.
    const auto shown = [](frmHRM* f) {
        QStringList figures;
        for (int row = 2; row <= 8; ++row) figures << Value(f, row);
        figures << f->txtInterval->text();
        for (const HeartRateSample& s : f->samples()) figures << s.duration;
        return figures;
    };
    struct Case {
        const char* file;
        const char* zone1;
    };
    // Two segments half an hour apart: 16 s of data. Samples of 1 to 16 s
    // apart: 12 s in zone 1, where one interval a sample would give 13.
    for (const Case& c : {Case{"segments.gpx", "00:00:16"}, Case{"oregon600-missing-hr.gpx", "00:00:12"}}) {
        for (const qint64 key : {cardio, workout}) {
            SCOPED_TRACE(std::string(c.file) + (key == cardio ? " cardio" : " workout"));
            QStringList before;
            open(key, [&](frmHRM* f) {
                load(f, "Garmin", Hrm(c.file));
                EXPECT_EQ(Value(f, 4), c.zone1);
                before = shown(f);
                f->cmdSave->click();
            });
            open(key, [&](frmHRM* f) {
                EXPECT_EQ(shown(f), before);
                f->Command1->click();
                EXPECT_EQ(shown(f), before);
            });
        }
    }
}

TEST_F(frmHRMImportTest, EscapeLeavesTheWindowAndWhatItHolds)
{
    // The window has no Cancel button: Escape does nothing, imported or not.
    addDefaultZones();
    open(cardio, [&](frmHRM* f) {
        const QPointer<frmHRM> window(f);
        PressEscape(f);
        EXPECT_TRUE(window && !f->isUnloaded());
        f->unloadForm();
    });
    open(cardio, [&](frmHRM* f) {
        load(f, "Garmin", Hrm("edge1000-ride.gpx"));
        const QPointer<frmHRM> window(f);
        PressEscape(f);
        ASSERT_TRUE(window && !f->isUnloaded()) << "Escape dropped the imported activity";
        EXPECT_EQ(f->samples().size(), 96);
        f->cmdSave->click();
    });
    EXPECT_EQ(hrmRows(cardio), 1);
    EXPECT_EQ(stored("SELECT zone2 FROM daily_exercise WHERE \"key\" = ?", {cardio}).toString(), "00:02:07");
}

TEST_F(frmHRMImportTest, TextFormatsAndTheirMessages)
{
    open(workout, [&](frmHRM* f) {
        // No type, a cancelled dialog, a file that is not there: nothing.
        act([&] { f->cmdImport->click(); }, "Please Select a Heart Rate Monitor before importing data.");
        load(f, "Timex", "");
        load(f, "Timex", Hrm("no-such-file.csv"));
        EXPECT_TRUE(responder().messages().isEmpty());
        EXPECT_EQ(Settings::hrmPath(), "");
        EXPECT_EQ(responder().fileDialogs().last().filter, "Timex Heart Rate File (*.CSV *.csv)");

        load(f, "Timex", Hrm("timex-lf.csv"));
        EXPECT_EQ(f->samples().size(), 2);
        EXPECT_EQ(f->txtInterval->text(), "5");

        // A failing file leaves the window as it was.
        load(f, "Nike Triax Elite", Hrm("nike-cut.txt"), "An error has occured while trying to import.Error:"
                      "the line after \"RUN START YEAR\" (line 2 of nike-cut.txt) is missing");
        EXPECT_EQ(f->samples().size(), 2);
        load(f, "Nike Triax Elite", Hrm("nike-crlf.txt"));
        EXPECT_EQ(f->samples().size(), 4);

        load(f, "Acumen", Hrm("acumen-nomarker.txt"), "No Heart Rate Monitor Information Found.");
        load(f, "Mio", Hrm("acumen-lf.txt"), "No Heart Rate Monitor Information Found.");
        load(f, "Garmin", TestDataDir() + "/hrm/README.md", "Can't import this file type yet.");
        load(f, "Garmin", Hrm("entity-internal.gpx"),
             "An error has occured while trying to import.Error:the file entity-internal.gpx holds a document type "
             "declaration (line 2), which is not read");
        EXPECT_EQ(f->samples().size(), 4);

        // A file that ends early keeps what was read, and says so.
        load(f, "Garmin", Hrm("cut.gpx"), "The file ends early; the samples up to there were imported.");
        EXPECT_EQ(f->samples().size(), 7);
    });
}

} // namespace
} // namespace qv::test
