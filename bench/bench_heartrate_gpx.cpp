// The GPX reader on a real Forerunner 935 ride (5,159 points) and on a
// 100,000-point track one second apart with heart rate and cadence (23 MB)
// that the bench writes, against its floor in the same run: gpsbabel reading
// the same file into unicsv. Reported as the ratio of the medians; goal: at
// most 1.
#include "bench_heartrate_files.h"

#include "heartrate/HeartRateFiles.h"

#include <QDateTime>

namespace {

constexpr int LargePointCount = 100000;

QString WriteLargeGpx(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("large.gpx"));
    const QDateTime start(QDate(2026, 1, 15), QTime(8, 0), Qt::UTC);
    const QByteArray head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx creator=\"Bench\" version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"\n"
        "  xmlns:ns3=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\">\n"
        "  <trk>\n    <name>Long ride</name>\n    <type>cycling</type>\n    <trkseg>\n";
    const auto point = [&](int i) {
        return QByteArray("      <trkpt lat=\"") + QByteArray::number(52.0 + i * 1e-6, 'f', 7) + "\" lon=\""
               + QByteArray::number(6.6 + i * 1e-6, 'f', 7) + "\">\n        <ele>"
               + QByteArray::number(5 + (i % 300) / 10.0, 'f', 1) + "</ele>\n        <time>"
               + start.addSecs(i).toString(Qt::ISODate).toLatin1()
               + "</time>\n        <extensions><ns3:TrackPointExtension><ns3:hr>"
               + QByteArray::number(100 + (i * 7) % 90) + "</ns3:hr><ns3:cad>" + QByteArray::number(70 + i % 30)
               + "</ns3:cad></ns3:TrackPointExtension></extensions>\n      </trkpt>\n";
    };
    const bool ok = qv::bench::WriteLargeFile(path, head, LargePointCount, point, "    </trkseg>\n  </trk>\n</gpx>\n");
    return ok ? path : QString();
}

void BM_ReadGpxAgainstGpsbabel(benchmark::State& state)
{
    static QTemporaryDir dir;
    const QString path = state.range(0) ? WriteLargeGpx(dir)
                                        : qv::bench::UnpackBenchData(dir, QStringLiteral("forerunner935-ride-bench.gpx"));
    qv::bench::MeasureAgainstGpsbabel(state, dir, QStringLiteral("gpx"), path,
                                      [](const QString& file) { return qv::ReadGpx(file).samples.size(); });
}
BENCHMARK(BM_ReadGpxAgainstGpsbabel)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace
