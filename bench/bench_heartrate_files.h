// What the heart-rate file benchmarks share: the shipped ride files unpacked
// into a temporary folder, large files written to measure, gpsbabel reading a
// file as the floor, and the median of the runs.
#pragma once

#include "BenchTiming.h"

#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

namespace qv::bench {

// A file of bench/data/ (stored xz-compressed) unpacked into `dir`; empty when
// it cannot be.
inline QString UnpackBenchData(const QTemporaryDir& dir, const QString& name)
{
    const QString target = dir.filePath(name);
    if (QFile::exists(target)) return target;
    QProcess xz;
    xz.setStandardOutputFile(target);
    xz.start(QStringLiteral("xz"), {QStringLiteral("-dc"), QStringLiteral(QV_BENCH_DATA_DIR "/") + name + ".xz"});
    if (!xz.waitForFinished(60000) || xz.exitStatus() != QProcess::NormalExit || xz.exitCode() != 0) return QString();
    return target;
}

// Writes `path` in pieces: the head, the `count` pieces made by `piece(i)`,
// and the tail.
template <typename Piece>
bool WriteLargeFile(const QString& path, const QByteArray& head, int count, Piece piece, const QByteArray& tail)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QByteArray buffer = head;
    for (int i = 0; i < count; ++i) {
        buffer += piece(i);
        if (buffer.size() > (1 << 20)) {
            file.write(buffer);
            buffer.clear();
        }
    }
    buffer += tail;
    return file.write(buffer) == buffer.size() && file.flush();
}

// The nanoseconds gpsbabel takes to read `path` in `format` and write it as
// unicsv; negative when it fails.
inline double GpsbabelNanoseconds(const QString& format, const QString& path, const QString& output)
{
    QProcess gpsbabel;
    bool ok = false;
    const double ns = Nanoseconds([&] {
        gpsbabel.start(QStringLiteral("gpsbabel"), {QStringLiteral("-i"), format, QStringLiteral("-f"), path,
                                                    QStringLiteral("-o"), QStringLiteral("unicsv"),
                                                    QStringLiteral("-F"), output});
        ok = gpsbabel.waitForFinished(600000) && gpsbabel.exitStatus() == QProcess::NormalExit
             && gpsbabel.exitCode() == 0;
    });
    return ok ? ns : -1;
}

// Runs `read` (which gives the number of samples read) and gpsbabel on `path`
// in turn, once per iteration, and reports both medians and their ratio.
template <typename Read>
void MeasureAgainstGpsbabel(benchmark::State& state, const QTemporaryDir& dir, const QString& format,
                            const QString& path, Read read)
{
    if (path.isEmpty()) {
        state.SkipWithError("the file could not be unpacked or written");
        return;
    }
    std::vector<double> reader;
    std::vector<double> floor;
    qint64 samples = 0;
    for (auto _ : state) {
        reader.push_back(Nanoseconds([&] { samples = read(path); }));
        state.PauseTiming();
        const double ns = GpsbabelNanoseconds(format, path, dir.filePath(QStringLiteral("out.csv")));
        state.ResumeTiming();
        if (ns < 0) {
            state.SkipWithError("gpsbabel failed (scripts/install-deps.sh installs it)");
            return;
        }
        floor.push_back(ns);
    }
    state.counters["samples"] = double(samples);
    state.counters["file_mb"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["reader_ms"] = Median(reader) / 1e6;
    state.counters["gpsbabel_ms"] = Median(floor) / 1e6;
    state.counters["ratio"] = Median(reader) / Median(floor);
}

} // namespace qv::bench
