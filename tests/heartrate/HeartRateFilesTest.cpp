// The heart-rate file readers on real files from real monitors and on made
// and damaged ones (tests/data/hrm/).
#include "heartrate/HeartRateFiles.h"
#include "platform/Failure.h"
#include "support/PlatformTest.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

QString Hrm(const char* name) { return TestDataDir() + QStringLiteral("/hrm/") + QLatin1String(name); }

QStringList Rates(const ImportResult& r)
{
    QStringList rates;
    for (const HeartRateSample& s : r.samples) rates << s.rate;
    return rates;
}
QStringList Durations(const ImportResult& r)
{
    QStringList d;
    for (const HeartRateSample& s : r.samples) d << s.duration;
    return d;
}

using Reader = std::function<ImportResult(const QString&)>;

ImportResult Tcx(const QString& path)
{
    const ImportResult listing = ListTcxActivities(path);
    EXPECT_FALSE(listing.activities.isEmpty());
    return ReadTcxActivity(path, listing.activities.value(0));
}

struct RealCase {
    const char* file;
    Reader read;
    int samples;
    const char* first;
    const char* interval;   // nullptr: none
};

TEST(HeartRateFiles, RealAndMadeFilesGiveTheirSamplesAndInterval)
{
    const RealCase cases[] = {
        {"polar-v106-cycling.hrm", ReadPolarHrm, 3979, "91", "1"},
        {"polar-v106-cycling-lf.hrm", ReadPolarHrm, 3979, "91", "1"},
        {"forerunner410-run-3laps.tcx", Tcx, 383, "62", "5.20308093994778"},
        {"polar-m400-run-oneline.tcx", Tcx, 3507, nullptr, "1.00085543199316"},
        {"edge1000-ride-5laps.tcx", Tcx, 100, nullptr, "1.26"},
        {"vivoactive-other.tcx", Tcx, 111, nullptr, "10.021036036036"},
        {"edge1000-ride.gpx", ReadGpx, 96, nullptr, "1.32291666666667"},
        {"forerunner410-run-10laps-crlf.hst", ReadHst, 725, "126", "5.32965517241379"},
        {"forerunner410-run-10laps-lf.hst", ReadHst, 725, "126", "5.32965517241379"},
        {"half-second.hst", ReadHst, 360, "130", "5"},
        {"attributes-crlf.gpx", ReadGpx, 121, "120", "5"},
        {"attributes-lf.gpx", ReadGpx, 121, "120", "5"},
        {"nike-crlf.txt", ReadNikeTriax, 4, "120", "5"},
        {"nike-lf.txt", ReadNikeTriax, 4, "120", "5"},
        {"timex-crlf.csv", ReadTimexCsv, 2, "120", "5"},
        {"timex-lf.csv", ReadTimexCsv, 2, "120", "5"},
        {"acumen-crlf.txt", ReadAcumen, 4, "120", nullptr},
        {"acumen-lf.txt", ReadAcumen, 4, "120", nullptr},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.file);
        const ImportResult r = c.read(Hrm(c.file));
        EXPECT_EQ(r.samples.size(), c.samples);
        if (c.first) {
            EXPECT_EQ(r.samples.value(0).rate, c.first);
        }
        EXPECT_EQ(r.interval.value_or("none"), c.interval ? QString::fromLatin1(c.interval) : "none");
        EXPECT_FALSE(r.endedEarly);
    }
}

TEST(HeartRateFiles, TextFormatsFollowTheirMarkers)
{
    const ImportResult hrm = ReadPolarHrm(Hrm("polar-v106-cycling.hrm"));
    EXPECT_EQ(hrm.summary[0].value_or(""), "195");
    EXPECT_FALSE(hrm.summary[1]);
    EXPECT_EQ(hrm.samples.last().rate, "106");

    const ImportResult nike = ReadNikeTriax(Hrm("nike-lf.txt"));
    EXPECT_EQ(Rates(nike), QStringList({"120", "125", "", "130"}));

    const ImportResult timex = ReadTimexCsv(Hrm("timex-crlf.csv"));
    EXPECT_EQ(Rates(timex), QStringList({"120", "122"}));
    EXPECT_EQ(timex.summary[1].value_or(""), "121");
    EXPECT_EQ(timex.summary[2].value_or(""), "122");

    EXPECT_EQ(Rates(ReadAcumen(Hrm("acumen-crlf.txt"))), QStringList({"120", "121", "", "123"}));
    EXPECT_TRUE(ReadAcumen(Hrm("acumen-nomarker.txt")).samples.isEmpty());
}

// A file of `bytes` named `name` in `dir`.
QString Written(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

TEST(HeartRateFiles, PolarRowsKeepZeroAndEndAtTheFirstRowWithoutANumber)
{
    QTemporaryDir dir;
    const ImportResult r = ReadPolarHrm(Written(
        dir, "a.hrm",
        "[Params]\r\nVersion=106\r\nMaxHR=185 \r\nInterval=5\r\n\r\n[HRData]\r\n120\t3\r\n0\t12\r\n0\n121\r\n\r\n130\r\n"));
    EXPECT_EQ(Rates(r), QStringList({"120", "0", "0", "121"}));
    EXPECT_EQ(r.interval.value_or(""), "5");
    EXPECT_EQ(r.summary[0].value_or(""), "185");
}

TEST(HeartRateFiles, PolarLinesEndAtACarriageReturnAndTheTargetIsThatOfParams)
{
    QTemporaryDir dir;
    const ImportResult r =
        ReadPolarHrm(Written(dir, "cr.hrm", "[Params]\rVersion=106\rInterval=2\r\r[Note]\rMaxHR=200\r\r[HRData]\r120\r125\r"));
    EXPECT_EQ(Rates(r), QStringList({"120", "125"}));
    EXPECT_EQ(r.interval.value_or(""), "2");
    EXPECT_FALSE(r.summary[0]) << r.summary[0].value_or("").toStdString();
}

TEST(HeartRateFiles, GpxStepsRunToTheNextSample)
{
    const ImportResult oregon = ReadGpx(Hrm("oregon600-missing-hr.gpx"));
    EXPECT_EQ(Rates(oregon), QStringList({"104", "104", "104", "105", "105", "107", "116", "120", "131"}));
    EXPECT_EQ(Durations(oregon), QStringList({"1", "1", "1", "1", "16", "7", "7", "4", "1"}));
    EXPECT_EQ(oregon.interval.value_or(""), "4.33333333333333");

    // Across midnight; a point earlier than the one before counts 0, and the
    // next is measured from the latest time, not from the earlier one.
    const ImportResult midnight = ReadGpx(Hrm("midnight.gpx"));
    EXPECT_EQ(Durations(midnight), QStringList({"5", "0", "1", "1"}));
    EXPECT_EQ(midnight.interval.value_or(""), "1.75");

    // The attribute form: five-second steps, the time entered gives the total.
    const ImportResult attributes = ReadGpx(Hrm("attributes-lf.gpx"));
    EXPECT_EQ(Durations(attributes).first(), "5");
    EXPECT_EQ(Durations(attributes).at(119), "5");
    EXPECT_EQ(Durations(attributes).last(), "1");

    const ImportResult none = ReadGpx(Hrm("nohr.gpx"));
    EXPECT_TRUE(none.samples.isEmpty());
    EXPECT_FALSE(none.interval);
}

TEST(HeartRateFiles, AGpxSampleNeverLastsAcrossATrackOrSegment)
{
    // Eight samples a second apart, then eight more half an hour later in a
    // second segment, or two hours later in a second track: the last sample
    // before the gap lasts as the file's last one does.
    QStringList seconds;
    for (int i = 0; i < 16; ++i) seconds << "1";
    for (const char* file : {"segments.gpx", "tracks.gpx"}) {
        SCOPED_TRACE(file);
        const ImportResult r = ReadGpx(Hrm(file));
        EXPECT_EQ(r.samples.size(), 16);
        EXPECT_EQ(Durations(r), seconds);
        EXPECT_EQ(r.interval.value_or(""), "1");
    }

    // The same instants five seconds apart, written by turns in UTC and in
    // UTC+02:00.
    const ImportResult offsets = ReadGpx(Hrm("offsets.gpx"));
    EXPECT_EQ(Durations(offsets), QStringList({"5", "5", "5", "5", "5", "1"}));
    EXPECT_EQ(offsets.interval.value_or(""), "4.33333333333333");
}

// A logger's clock that jumps back a day, or sub-second times out of order:
// the samples together last as long as the recording, never the jump.
TEST(HeartRateFiles, AGpxTimeRunningBackwardsNeverLengthensASample)
{
    const auto gpx = [](std::initializer_list<const char*> times) {
        QByteArray text = "<gpx version=\"1.1\"><trk><trkseg>";
        int rate = 120;
        for (const char* time : times)
            text += QByteArray("<trkpt lat=\"1\" lon=\"2\"><time>") + time + "</time><extensions><hr>" +
                    QByteArray::number(rate++) + "</hr></extensions></trkpt>";
        return text + "</trkseg></trk></gpx>";
    };
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray file;
        QStringList durations;
        const char* interval;
    } cases[] = {
        {"a day back",
         gpx({"2026-12-25T06:00:00Z", "2026-12-24T06:00:00Z", "2026-12-25T06:00:05Z"}),
         {"0", "5", "1"},
         "2"},
        {"sub-second times out of order",
         gpx({"2026-12-25T06:00:00.000Z", "2026-12-25T06:00:00.750Z", "2026-12-25T06:00:00.250Z",
              "2026-12-25T06:00:01.000Z"}),
         {"0.75", "0", "0.25", "1"},
         "0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportResult r = ReadGpx(Written(dir, QString::fromLatin1(c.name) + ".gpx", c.file));
        EXPECT_EQ(Durations(r), c.durations);
        EXPECT_EQ(r.interval.value_or(""), c.interval);
    }
}

// A logger's clock that jumps, as written by real loggers: set back and
// running on, a few points stamped ahead and then back, the last points
// ahead, dates made up. After a step back the steps are measured between the
// points as they come again; a jump far beyond the recording's own steps
// counts no time. The samples together never last longer than the recording.
TEST(HeartRateFiles, AGpxClockThatJumpsCountsTheTimeBetweenItsPoints)
{
    const auto gpx = [](const QList<qint64>& seconds) {
        const QDateTime start(QDate(2026, 12, 25), QTime(6, 0), QTimeZone::utc());
        QByteArray text = "<gpx version=\"1.1\"><trk><trkseg>";
        for (const qint64 s : seconds)
            text += "<trkpt lat=\"1\" lon=\"2\"><time>" + start.addSecs(s).toString(Qt::ISODate).toLatin1() +
                    "</time><extensions><hr>130</hr></extensions></trkpt>";
        return text + "</trkseg></trk></gpx>";
    };
    // Seconds from 06:00 for points `step` apart, `shift` added to those from
    // `from` (counting from 0) up to `to`.
    const auto clock = [](int points, int step, int from, int to, qint64 shift) {
        QList<qint64> seconds;
        for (int i = 0; i < points; ++i) seconds << qint64(i) * step + (i >= from && i < to ? shift : 0);
        return seconds;
    };
    const qint64 day = 86400;
    QTemporaryDir dir;
    const struct {
        const char* name;
        QList<qint64> seconds;
        double total;   // the seconds of all samples
    } cases[] = {
        {"steady, a second apart", clock(21, 1, 0, 0, 0), 21},
        // 21 points about a second apart, the clock set back 12 minutes after
        // the 6th (gpsbabel's v900_advanced_mode.gpx).
        {"set back 12 minutes after the 6th", clock(21, 1, 6, 21, -720), 20},
        {"5 s apart, set back 10 minutes and running on", clock(20, 5, 10, 20, -600), 91},
        {"3 points a day ahead, then back", clock(21, 1, 8, 11, day), 19},
        {"3 points an hour ahead, then back", clock(21, 1, 8, 11, 3600), 19},
        {"the last 3 points a day ahead", clock(21, 1, 18, 21, day), 20},
        {"a single point a day ahead", clock(21, 1, 8, 9, day), 21},
        {"made-up dates",
         {0, 400 * day, 37 * day, 6000 * day, 2 * day, 7100 * day + 5, 90 * day, 3, 12 * day}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportResult r = ReadGpx(Written(dir, QString::fromLatin1(c.name) + ".gpx", gpx(c.seconds)));
        ASSERT_EQ(r.samples.size(), c.seconds.size());
        double total = 0;
        for (const QString& d : Durations(r)) {
            EXPECT_GE(d.toDouble(), 0);
            EXPECT_LE(d.toDouble(), 5);
            total += d.toDouble();
        }
        EXPECT_EQ(total, c.total);
        EXPECT_NEAR(r.interval.value_or("").toDouble(), c.total / double(c.seconds.size()), 1e-9);
    }
}

double TotalSeconds(const ImportResult& r)
{
    double total = 0;
    for (const QString& d : Durations(r)) total += d.toDouble();
    return total;
}

// A GPX text of one track whose segments hold points at the given seconds
// from 06:00 (UTC), each with a heart rate of 145.
QByteArray GpxSegments(const QList<QList<qint64>>& segments)
{
    const QDateTime start(QDate(2026, 12, 25), QTime(6, 0), QTimeZone::utc());
    QByteArray text = "<gpx version=\"1.1\"><trk>";
    for (const QList<qint64>& seconds : segments) {
        text += "<trkseg>";
        for (const qint64 s : seconds)
            text += "<trkpt lat=\"1\" lon=\"2\"><time>" + start.addSecs(s).toString(Qt::ISODate).toLatin1() +
                    "</time><extensions><hr>145</hr></extensions></trkpt>";
        text += "</trkseg>";
    }
    return text + "</trk></gpx>";
}

QList<qint64> Steps(int points, int step, qint64 from = 0)
{
    QList<qint64> seconds;
    for (int i = 0; i < points; ++i) seconds << from + qint64(i) * step;
    return seconds;
}

// Each segment is timed by its own steps: a segment of one-second points
// does not make ten-minute steps of another a jump.
TEST(HeartRateFiles, EachGpxSegmentIsTimedByItsOwnSteps)
{
    QTemporaryDir dir;
    const ImportResult both = ReadGpx(Written(dir, "two.gpx", GpxSegments({Steps(300, 1), Steps(13, 600, 3600)})));
    EXPECT_EQ(TotalSeconds(both), 300 + 7201);
    EXPECT_EQ(Durations(both).at(300), "600");
    EXPECT_EQ(both.pausedSeconds, 0);
    const ImportResult second = ReadGpx(Written(dir, "second.gpx", GpxSegments({Steps(13, 600)})));
    EXPECT_EQ(TotalSeconds(second), 7201);
}

// A pause far beyond the steps the device takes while recording is left
// out and told; a step back or points stamped ahead are not told as pauses.
TEST(HeartRateFiles, AGpxPauseIsLeftOutAndTold)
{
    QTemporaryDir dir;
    // Twenty minutes a second apart, two hours standing, twenty minutes more.
    const ImportResult stood =
        ReadGpx(Written(dir, "stood.gpx", GpxSegments({Steps(1200, 1) + Steps(1200, 1, 1199 + 7200)})));
    EXPECT_EQ(TotalSeconds(stood), 1199 + 1199 + 1);   // the step across the pause counts nothing
    EXPECT_EQ(stood.pausedSeconds, 7200);
    // 59 s and 61 s gaps in a recording whose other steps are 20 to 40 s.
    QList<qint64> varied{0};
    for (int i = 0; i < 40; ++i) varied << varied.last() + 20 + (i * 7) % 21;
    varied << varied.last() + 59 << varied.last() + 61 + 59 << varied.last() + 61 + 59 + 30;
    const ImportResult gaps = ReadGpx(Written(dir, "gaps.gpx", GpxSegments({varied})));
    EXPECT_EQ(TotalSeconds(gaps), double(varied.last() - varied.first() + 1));
    EXPECT_EQ(gaps.pausedSeconds, 0);
    // Points stamped an hour ahead that come back: no pause.
    QList<qint64> ahead = Steps(21, 1);
    for (int i = 8; i < 11; ++i) ahead[i] += 3600;
    EXPECT_EQ(ReadGpx(Written(dir, "ahead.gpx", GpxSegments({ahead}))).pausedSeconds, 0);
}

// A segment written newest first is read in time order.
TEST(HeartRateFiles, AGpxSegmentWrittenNewestFirstIsReadInTimeOrder)
{
    QTemporaryDir dir;
    QList<qint64> seconds = Steps(20, 5);
    std::reverse(seconds.begin(), seconds.end());
    QByteArray text = GpxSegments({seconds});
    // Rates rising with time: 100 at the earliest point.
    for (int i = 0; i < 20; ++i) text.replace(text.indexOf("<hr>145</hr>"), 12, "<hr>" + QByteArray::number(119 - i) + "</hr>");
    const ImportResult r = ReadGpx(Written(dir, "newest-first.gpx", text));
    ASSERT_EQ(r.samples.size(), 20);
    EXPECT_EQ(r.samples.first().rate, "100");
    EXPECT_EQ(r.samples.last().rate, "119");
    EXPECT_EQ(TotalSeconds(r), 96);
    EXPECT_EQ(r.interval.value_or(""), "4.8");
}

// A real ride thinned as a device that records a point when the course or
// the speed changes (steps of 1 s to 444 s): its samples last as long as the
// ride, from its first point to its last; with a two-hour stop put into it,
// the stop is left out and told, and nothing else.
TEST(HeartRateFiles, AVariableStepRecordingLastsAsLongAsItsOwnTimes)
{
    const QString path = Hrm("forerunner935-ride-thinned.gpx");
    const ImportResult ride = ReadGpx(path);
    ASSERT_EQ(ride.samples.size(), 162);
    EXPECT_EQ(TotalSeconds(ride), 5158 + 1);
    EXPECT_EQ(ride.pausedSeconds, 0);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    // Every point from the 81st on two hours later.
    static const QRegularExpression time(QStringLiteral("<time>([^<]+)</time>"));
    QString moved;
    qsizetype at = 0;
    int point = 0;
    qint64 stepAcross = 0;
    QDateTime before;
    for (auto it = time.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QDateTime t = QDateTime::fromString(m.captured(1), Qt::ISODate);
        if (point == 80) stepAcross = before.secsTo(t);
        before = t;
        if (point++ >= 80) t = t.addSecs(7200);
        moved += text.mid(at, m.capturedStart(1) - at) + t.toUTC().toString(Qt::ISODate);
        at = m.capturedEnd(1);
    }
    moved += text.mid(at);
    ASSERT_GT(stepAcross, 0);
    QTemporaryDir dir;
    const ImportResult stopped = ReadGpx(Written(dir, "stopped.gpx", moved.toUtf8()));
    EXPECT_EQ(TotalSeconds(stopped), 5158 + 1 - stepAcross);
    EXPECT_EQ(stopped.pausedSeconds, 7200 + stepAcross);
}

TEST(HeartRateFiles, AnEmptyHeartRateIsNoSample)
{
    // GPX: the point of 10:00:01 has an empty hr; 120 lasts to 130.
    const ImportResult gpx = ReadGpx(Hrm("empty-hr.gpx"));
    EXPECT_EQ(Rates(gpx), QStringList({"120", "130", "140"}));
    EXPECT_EQ(Durations(gpx), QStringList({"2", "1", "1"}));

    QTemporaryDir dir;
    const QString tcx = Written(dir, "empty.tcx",
                                "<TrainingCenterDatabase><Activities><Activity Sport=\"Running\"><Id>a</Id>"
                                "<Lap><TotalTimeSeconds>20</TotalTimeSeconds><Track>"
                                "<Trackpoint><HeartRateBpm><Value>120</Value></HeartRateBpm></Trackpoint>"
                                "<Trackpoint><HeartRateBpm><Value></Value></HeartRateBpm></Trackpoint>"
                                "<Trackpoint><HeartRateBpm><Value> </Value></HeartRateBpm></Trackpoint>"
                                "<Trackpoint><HeartRateBpm><Value>130</Value></HeartRateBpm></Trackpoint>"
                                "</Track></Lap></Activity></Activities></TrainingCenterDatabase>");
    const ImportResult run = ReadTcxActivity(tcx, "a");
    EXPECT_EQ(Rates(run), QStringList({"120", "130"}));
    EXPECT_EQ(run.interval.value_or(""), "10");

    const QString hst = Written(dir, "empty.hst",
                                "<TrainingCenterDatabase><History><Running><Run>"
                                "<Lap><TotalTimeSeconds>20</TotalTimeSeconds><Track>"
                                "<Trackpoint><HeartRateBpm>120</HeartRateBpm></Trackpoint>"
                                "<Trackpoint><HeartRateBpm/></Trackpoint>"
                                "<Trackpoint><HeartRateBpm>130</HeartRateBpm></Trackpoint>"
                                "</Track></Lap></Run></Running></History></TrainingCenterDatabase>");
    const ImportResult history = ReadHst(hst);
    EXPECT_EQ(Rates(history), QStringList({"120", "130"}));
    EXPECT_EQ(history.interval.value_or(""), "10");
}

TEST(HeartRateFiles, TcxListsEveryActivityAndLoadsTheChosenOne)
{
    const QString two = Hrm("two-activities.tcx");
    const ImportResult listing = ListTcxActivities(two);
    ASSERT_EQ(listing.activities.size(), 2);
    const ImportResult second = ReadTcxActivity(two, listing.activities.at(1));
    EXPECT_EQ(second.samples.size(), 111);
    EXPECT_EQ(second.interval.value_or(""), "10.021036036036");
    EXPECT_EQ(ReadTcxActivity(two, listing.activities.at(0)).samples.size(), 100);
    EXPECT_TRUE(ReadTcxActivity(two, "no such activity").samples.isEmpty());

    EXPECT_EQ(ListTcxActivities(Hrm("forerunner410-run-3laps.tcx")).activities,
              QStringList({"2012-12-26T21:29:53Z"}));
    const QString noHr = Hrm("forerunner410-run-nohr.tcx");
    const ImportResult noHrListing = ListTcxActivities(noHr);
    ASSERT_EQ(noHrListing.activities.size(), 1);
    EXPECT_TRUE(ReadTcxActivity(noHr, noHrListing.activities.first()).samples.isEmpty());
}

TEST(HeartRateFiles, DamagedFilesFailInWordsOrKeepWhatWasRead)
{
    const std::pair<const char*, const char*> failing[] = {
        {"entity-internal.gpx", "document type declaration"},
        {"entity-external.gpx", "document type declaration"},
        {"deep.gpx", "nests elements more than 64 deep"},
        {"longvalue.gpx", "longer than 64 characters"},
        {"hugenumber.gpx", "\"1e999\""},
        {"broken.gpx", "not well-formed XML (line 4, column"},
    };
    for (const auto& [file, words] : failing) {
        SCOPED_TRACE(file);
        try {
            ReadGpx(Hrm(file));
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_TRUE(failure.description().contains(QLatin1String(words))) << failure.description().toStdString();
        }
    }
    const ImportResult cut = ReadGpx(Hrm("cut.gpx"));
    EXPECT_TRUE(cut.endedEarly);
    EXPECT_EQ(cut.samples.size(), 7);

    try {
        ReadNikeTriax(Hrm("nike-cut.txt"));
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.description(), "the line after \"RUN START YEAR\" (line 2 of nike-cut.txt) is missing");
    }
    EXPECT_THROW(ReadPolarHrm(Hrm("no-such-file.hrm")), Failure);
}

// The first `bytes` of a file of tests/data/hrm/, written to `dir`.
QString CutCopy(const QTemporaryDir& dir, const char* name, qint64 bytes)
{
    QFile in(Hrm(name));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    return Written(dir, QLatin1String(name), in.read(bytes));
}

TEST(HeartRateFiles, ALapCutShortCountsTheTimeOfTheSamplesRead)
{
    // Lap 1 of 608.47 s is cut after its sample of 21:35:16, the 82nd: 323 s.
    QTemporaryDir dir;
    const QString tcx = CutCopy(dir, "forerunner410-run-3laps.tcx", 40000);
    const ImportResult run = ReadTcxActivity(tcx, "2012-12-26T21:29:53Z");
    EXPECT_TRUE(run.endedEarly);
    EXPECT_EQ(run.samples.size(), 82);
    EXPECT_EQ(run.interval.value_or(""), "3.9390243902439");

    // Lap 1 whole (376.02 s, 71 samples), lap 2 cut at 19:55:25 after 57
    // samples, 312 s from its start: 688 s over 128 samples.
    const QString hst = CutCopy(dir, "forerunner410-run-10laps-lf.hst", 20000);
    const ImportResult history = ReadHst(hst);
    EXPECT_TRUE(history.endedEarly);
    EXPECT_EQ(history.samples.size(), 128);
    EXPECT_EQ(history.interval.value_or(""), "5.375");
}

TEST(HeartRateFiles, APauseBetweenTheTracksOfACutLapIsNoTime)
{
    // Ten samples a second apart from the lap's start, then ten more in a
    // second track half an hour later, and the file ends: 9 + 9 seconds over
    // twenty samples.
    QByteArray text = "<TrainingCenterDatabase><Activities><Activity Sport=\"Running\"><Id>a</Id>"
                      "<Lap StartTime=\"2020-01-01T10:00:00Z\"><TotalTimeSeconds>1900</TotalTimeSeconds><Track>";
    const auto points = [&](int minute) {
        for (int s = 0; s < 10; ++s)
            text += QStringLiteral("<Trackpoint><Time>2020-01-01T10:%1:%2Z</Time><HeartRateBpm><Value>%3</Value>"
                                   "</HeartRateBpm></Trackpoint>\n")
                        .arg(minute, 2, 10, QLatin1Char('0'))
                        .arg(s, 2, 10, QLatin1Char('0'))
                        .arg(120 + s)
                        .toUtf8();
    };
    points(0);
    text += "</Track><Track>";
    points(30);
    QTemporaryDir dir;
    const ImportResult run = ReadTcxActivity(Written(dir, "paused.tcx", text), "a");
    EXPECT_TRUE(run.endedEarly);
    EXPECT_EQ(run.samples.size(), 20);
    EXPECT_EQ(run.interval.value_or(""), "0.9");
}

TEST(HeartRateFiles, SizeAndSampleBounds)
{
    QTemporaryDir dir;
    const QString many = dir.filePath("many.txt");
    {
        QFile f(many);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Sampling Time\n");
        const QByteArray row("00:00:00 1\n");
        f.write(row.repeated(MaxImportSamples + 1));
    }
    EXPECT_THROW(ReadAcumen(many), Failure);

    // A TCX activity over the bound is refused while the file is listed, as
    // its load would refuse it.
    const QString tcx = dir.filePath("many.tcx");
    {
        QFile f(tcx);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<TrainingCenterDatabase><Activities><Activity Sport=\"Running\"><Id>a</Id><Lap><Track>");
        f.write(QByteArray("<Trackpoint><HeartRateBpm><Value>1</Value></HeartRateBpm></Trackpoint>\n")
                    .repeated(MaxImportSamples + 1));
        f.write("</Track></Lap></Activity></Activities></TrainingCenterDatabase>");
    }
    try {
        ListTcxActivities(tcx);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_TRUE(failure.description().startsWith("the file holds more than")) << failure.description().toStdString();
    }
    const QString big = dir.filePath("big.txt");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Sampling Time\n");
        f.write(QByteArray(MaxTextFileBytes, 'x'));
    }
    try {
        ReadAcumen(big);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.description(), "the file big.txt is larger than 16 MB");
    }

    // A file that reports no size (a pipe) is read whole all the same.
    const QString pipe = dir.filePath("pipe.txt");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    std::thread writer([&] {
        QFile f(pipe);
        if (!f.open(QIODevice::WriteOnly)) return;
        f.write("Sampling Time\r\n");
        f.write(QByteArray("00:00:00 97\r\n").repeated(5000));
    });
    const ImportResult piped = ReadAcumen(pipe);
    writer.join();
    ASSERT_EQ(piped.samples.size(), 5000);
    EXPECT_EQ(piped.samples.last().rate, "97");
}

} // namespace
} // namespace qv::test
