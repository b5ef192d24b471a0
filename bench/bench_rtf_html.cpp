// The recipe cards' RTF-to-HTML converter against pandoc on two real files
// made at bench time (goal: a ratio of 1 or less for each; a purpose-built
// converter must beat a general one):
//   pandoc   Debian's GPL-3 text 24 times, through `pandoc -s -f markdown
//            -t rtf` (about 0.96 MB, LF line ends);
//   ours     the same read by RtfToDocument and written by DocumentToRtf, the
//            form the cards convert.
// Each: RtfToHtml of the file against `pandoc -f rtf -t html` of the same
// file, same run (pandoc's start-up included, as it is part of its use).
#include "BenchTiming.h"

#include "platform/Rtf.h"
#include "platform/RtfHtml.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

using qv::bench::Nanoseconds;

// Runs pandoc with the arguments on `input`; its output, or empty text when
// it failed.
QByteArray Pandoc(const QStringList& arguments, const QByteArray& input)
{
    QProcess p;
    p.start(QStringLiteral("pandoc"), arguments);
    if (!p.waitForStarted()) return {};
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return p.readAllStandardOutput();
}

struct Files {
    QString fromPandoc;   // pandoc's own RTF
    QString fromOurs;     // the same written again by our RTF writer
    QString error;
    Files()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty()) {
            error = QStringLiteral("pandoc is not installed (scripts/install-deps.sh)");
            return;
        }
        QFile license(QStringLiteral("/usr/share/common-licenses/GPL-3"));
        if (!license.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("/usr/share/common-licenses/GPL-3 is missing");
            return;
        }
        const QByteArray text = license.readAll();
        QByteArray markdown;
        for (int i = 0; i < 24; ++i) markdown += text + "\n\n";
        fromPandoc = QString::fromUtf8(
            Pandoc({QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("markdown"), QStringLiteral("-t"),
                    QStringLiteral("rtf")},
                   markdown));
        if (fromPandoc.isEmpty()) {
            error = QStringLiteral("pandoc could not write the RTF file");
            return;
        }
        QTextDocument document;
        qv::RtfToDocument(fromPandoc, &document);
        fromOurs = qv::DocumentToRtf(&document);
    }
};

const Files& files()
{
    static const Files f;
    return f;
}

void Convert(benchmark::State& state, const QString Files::*which)
{
    const Files& f = files();
    if (!f.error.isEmpty()) {
        const std::string message = f.error.toStdString();
        state.SkipWithError(message.c_str());
        return;
    }
    const QString& rtf = f.*which;
    double oursNs = 0;
    qint64 runs = 0;
    qsizetype htmlSize = 0;
    for (auto _ : state) {
        oursNs += Nanoseconds([&] { htmlSize = qv::RtfToHtml(rtf).size(); });
        ++runs;
    }
    const QByteArray bytes = rtf.toUtf8();
    double pandocNs = 0;
    constexpr int PandocRuns = 2;
    for (int i = 0; i < PandocRuns; ++i)
        pandocNs += Nanoseconds([&] {
            if (Pandoc({QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"), QStringLiteral("html")}, bytes)
                    .isEmpty())
                state.SkipWithError("pandoc could not read the RTF file");
        });
    state.counters["rtf_mb"] = double(bytes.size()) / 1e6;
    state.counters["html_mb"] = double(htmlSize) / 1e6;
    state.counters["pandoc_ms"] = pandocNs / PandocRuns / 1e6;
    state.counters["ratio"] = (oursNs / double(runs)) / (pandocNs / PandocRuns);
}

void BM_PandocRtf(benchmark::State& state) { Convert(state, &Files::fromPandoc); }
void BM_OurWritersRtf(benchmark::State& state) { Convert(state, &Files::fromOurs); }
BENCHMARK(BM_PandocRtf)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OurWritersRtf)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
