// The TCX reader, listing the activities and loading the first, on a real
// Forerunner 935 ride (8 laps, 5,166 samples) and on a 100,000-point
// activity of 10 laps (31 MB) that the bench writes, against its floor in the
// same run: gpsbabel reading the same file into unicsv. Reported as the ratio
// of the medians; goal: at most 1.5.
#include "bench_heartrate_files.h"

#include "heartrate/HeartRateFiles.h"

#include <QDateTime>

namespace {

// Points are one second apart, so the large activity lasts 100,000 seconds, a little under 28
// hours.
constexpr int LargePointCount = 100000;
constexpr int LargeLapCount = 10;

// Gives the path of the written file, or an empty string when writing failed, which
// MeasureAgainstGpsbabel turns into a skipped run.
QString WriteLargeTcx(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("large.tcx"));
    const QDateTime start(QDate(2026, 1, 15), QTime(8, 0), Qt::UTC);
    const QByteArray head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\"\n"
        "  xmlns:ns3=\"http://www.garmin.com/xmlschemas/ActivityExtension/v2\">\n"
        "  <Activities>\n    <Activity Sport=\"Biking\">\n      <Id>"
        + start.toString(Qt::ISODate).toLatin1() + "</Id>\n";
    // 100,000 / 10 = 10,000 points a lap. The division must leave no remainder: a shorter last lap
    // would be opened but never closed, and the XML would be broken.
    constexpr int perLap = LargePointCount / LargeLapCount;
    const auto point = [&](int i) {
        QByteArray text;
        const QByteArray time = start.addSecs(i).toString(Qt::ISODate).toLatin1();
        // Points 0, 10,000, 20,000 and so on open a lap before writing themselves, so the lap's
        // StartTime equals the time of its first point.
        if (i % perLap == 0)
            text += "      <Lap StartTime=\"" + time + "\">\n        <TotalTimeSeconds>" + QByteArray::number(perLap)
                    + ".0</TotalTimeSeconds>\n        <AverageHeartRateBpm><Value>140</Value></AverageHeartRateBpm>\n"
                      "        <Track>\n";
        text += "          <Trackpoint>\n            <Time>" + time
                + "</Time>\n            <Position><LatitudeDegrees>" + QByteArray::number(52.0 + i * 1e-6, 'f', 7)
                + "</LatitudeDegrees><LongitudeDegrees>" + QByteArray::number(6.6 + i * 1e-6, 'f', 7)
                + "</LongitudeDegrees></Position>\n            <HeartRateBpm><Value>"
                + QByteArray::number(100 + (i * 7) % 90) + "</Value></HeartRateBpm>\n            <Cadence>"
                + QByteArray::number(70 + i % 30) + "</Cadence>\n          </Trackpoint>\n";
        // Point 9,999 closes the lap that point 0 opened; the tail then has just the activity and
        // the outer elements left to close.
        if (i % perLap == perLap - 1) text += "        </Track>\n      </Lap>\n";
        return text;
    };
    const bool ok = qv::bench::WriteLargeFile(path, head, LargePointCount, point,
                                              "    </Activity>\n  </Activities>\n</TrainingCenterDatabase>\n");
    return ok ? path : QString();
}

void BM_ReadTcxAgainstGpsbabel(benchmark::State& state)
{
    // Static, so the folder outlives one call: the real ride is unpacked once and found again
    // later, while the large file is written anew on each call with large = 1.
    static QTemporaryDir dir;
    const QString path = state.range(0) ? WriteLargeTcx(dir)
                                        : qv::bench::UnpackBenchData(dir, QStringLiteral("forerunner935-ride-bench.tcx"));
    qv::bench::MeasureAgainstGpsbabel(state, dir, QStringLiteral("gtrnctr"), path, [](const QString& file) {
        // Listing and loading both fall within the measured time. A file without activities counts
        // as 0 samples instead of reaching first() on an empty list.
        const QStringList ids = qv::ListTcxActivities(file).activities;
        return ids.isEmpty() ? qsizetype(0) : qv::ReadTcxActivity(file, ids.first()).samples.size();
    });
}
BENCHMARK(BM_ReadTcxAgainstGpsbabel)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace
