// Start-up costs: opening (and on first start creating) both databases,
// reading the window settings, and the whole process to the calendar window
// shown and idle (below). Goal: an existing pair of databases opens in well
// under 50 ms, so start-up does not grow with the size of a user's log.
#include "core/Database.h"
#include "core/Ini.h"
#include "core/Paths.h"

#include "BenchTiming.h"
#include "HistoryGenerator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

static void BM_CreateDatabases(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        qv::SetProgramFolder(dir.path());
        qv::OpenDatabases();
        qv::CloseDatabases();
    }
}
BENCHMARK(BM_CreateDatabases)->Unit(benchmark::kMillisecond);

static void BM_OpenExistingDatabases(benchmark::State& state)
{
    QTemporaryDir dir;
    qv::SetProgramFolder(dir.path());
    qv::OpenDatabases();
    qv::CloseDatabases();
    for (auto _ : state) {
        qv::OpenDatabases();
        qv::CloseDatabases();
    }
}
BENCHMARK(BM_OpenExistingDatabases)->Unit(benchmark::kMillisecond);

static void BM_ReadWindowSettings(benchmark::State& state)
{
    QTemporaryDir dir;
    qv::SetProgramFolder(dir.path());
    for (int i = 0; i < 200; ++i) qv::WriteIni("Window", QStringLiteral("Key%1").arg(i), QString::number(i));
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::ReadIni("Window", "Style"));
        benchmark::DoNotOptimize(qv::ReadIni("Window", "Color"));
        benchmark::DoNotOptimize(qv::ReadIni("Window", "newsbar"));
    }
}
BENCHMARK(BM_ReadWindowSettings)->Unit(benchmark::kMicrosecond);

// --- the whole process ---------------------------------------------------------------
//
// Start-up to the calendar window shown and idle, as a whole process: the
// program's executable is started on a prepared program folder holding 0, 1
// and 10 years of one busy user's history, and stops itself at its first idle
// moment (QV_EXIT_WHEN_IDLE=stop) so that its memory can be read; then it is
// let go and quits. In the same run the same is measured for a bare Qt Widgets
// MDI window (startup_reference) that opens the same user database and counts
// its rows. Each case runs QV_BENCH_REPEAT times (default 5), the cases
// interleaved, and the median is reported.
//
// Goals: 0 years at most 2 x the reference; 10 years at most 1.2 x 0 years;
// private memory with 10 years open at most 60 MB.
//
// The windows are shown on $DISPLAY when it is set (xcb), else offscreen;
// QV_BENCH_QPA names another platform. QV_BENCH_PROGRAM names another build of
// the program to measure (an older one, to compare). QV_BENCH_KEEP_HOMES keeps
// the prepared program folders (their paths are printed), for a profiler.


namespace {

using qv::bench::Median;

struct ProcessSample {
    bool ok = false;
    double ms = 0;          // start to idle
    double cpuMs = 0;       // CPU time of every thread to idle
    double peakMb = 0;      // VmHWM
    double privateMb = 0;   // Private_Clean + Private_Dirty
    double anonMb = 0;      // Anonymous
    QString error;
};

// A field of a /proc file in kB ("VmHWM:   1234 kB"), 0 when missing.
double ProcField(const QString& file, const QByteArray& name)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (!line.startsWith(name + ':')) continue;
        return line.mid(name.size() + 1).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

// The CPU time of every thread of a process so far (schedstat, in ns).
double CpuMs(pid_t pid)
{
    double ns = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (f.open(QIODevice::ReadOnly)) ns += f.readAll().split(' ').value(0).toDouble();
    }
    return ns / 1e6;
}

QString QpaPlatform()
{
    const QString asked = qEnvironmentVariable("QV_BENCH_QPA");
    if (!asked.isEmpty()) return asked;
    return qEnvironmentVariableIsEmpty("DISPLAY") ? QStringLiteral("offscreen") : QStringLiteral("xcb");
}

// Starts `exe` with `args`, the program folder `home` and the idle stop, and
// waits for the stop (at most 120 s).
ProcessSample RunToIdle(const QString& exe, const QStringList& args, const QString& home, const QString& log)
{
    using Clock = std::chrono::steady_clock;
    ProcessSample s;
    std::vector<std::string> argStrings{exe.toStdString()};
    for (const QString& a : args) argStrings.push_back(a.toStdString());
    std::vector<std::string> envStrings;
    // Set here, or by this process's own PrepareApplication: each program
    // started decides them itself.
    const auto ours = [](const char* e) {
        for (const char* name : {"QUORVANE_HOME=", "QV_EXIT_WHEN_IDLE=", "QT_QPA_PLATFORM=", "QT_XCB_GL_INTEGRATION=",
                                 "QT_QUICK_BACKEND="})
            if (strncmp(e, name, strlen(name)) == 0) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!ours(*e)) envStrings.emplace_back(*e);
    envStrings.push_back("QUORVANE_HOME=" + home.toStdString());
    envStrings.push_back("QV_EXIT_WHEN_IDLE=stop");
    envStrings.push_back("QT_QPA_PLATFORM=" + QpaPlatform().toStdString());
    std::vector<char*> argv, envp;
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string logPath = log.toStdString();

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            ::close(fd);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (pid < 0) {
        s.error = QStringLiteral("fork failed");
        return s;
    }
    int status = 0;
    bool stopped = false;
    while (true) {
        const pid_t r = waitpid(pid, &status, WUNTRACED | WNOHANG);
        if (r == pid) {
            stopped = WIFSTOPPED(status);
            break;
        }
        if (Clock::now() - start > std::chrono::seconds(120)) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            s.error = QStringLiteral("no idle within 120 s");
            return s;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    s.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!stopped) {
        s.error = QStringLiteral("ended before it was idle (status %1), see %2").arg(status).arg(log);
        return s;
    }
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    s.cpuMs = CpuMs(pid);
    s.peakMb = ProcField(proc + QStringLiteral("status"), "VmHWM") / 1024;
    s.privateMb = (ProcField(proc + QStringLiteral("smaps_rollup"), "Private_Clean")
                   + ProcField(proc + QStringLiteral("smaps_rollup"), "Private_Dirty"))
        / 1024;
    s.anonMb = ProcField(proc + QStringLiteral("smaps_rollup"), "Anonymous") / 1024;
    kill(pid, SIGCONT);
    const Clock::time_point quitting = Clock::now();
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (Clock::now() - quitting > std::chrono::seconds(30)) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            s.error = QStringLiteral("did not quit after its idle stop");
            return s;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    s.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!s.ok) s.error = QStringLiteral("quit with status %1, see %2").arg(status).arg(log);
    return s;
}

struct Medians {
    double ms = 0, cpuMs = 0, peakMb = 0, privateMb = 0, anonMb = 0;
};
Medians MedianOf(const std::vector<ProcessSample>& samples)
{
    std::vector<double> ms, cpu, peak, priv, anon;
    for (const ProcessSample& s : samples) {
        ms.push_back(s.ms);
        cpu.push_back(s.cpuMs);
        peak.push_back(s.peakMb);
        priv.push_back(s.privateMb);
        anon.push_back(s.anonMb);
    }
    return {Median(ms), Median(cpu), Median(peak), Median(priv), Median(anon)};
}

struct StartupCase {
    int years = 0;
    std::unique_ptr<QTemporaryDir> home;
    QString userDb;
    int calendarRows = 0;
    std::vector<ProcessSample> ours, reference;
};

void Check(const ProcessSample& s, const char* who, int years)
{
    if (!s.ok) {
        std::fprintf(stderr, "%s, %d years: %s\n", who, years, qPrintable(s.error));
        std::exit(1);
    }
}

void BM_ProcessStartToIdle(benchmark::State& state)
{
    const QString program = qEnvironmentVariableIsEmpty("QV_BENCH_PROGRAM") ? QStringLiteral(QV_PROGRAM_EXECUTABLE)
                                                                           : qEnvironmentVariable("QV_BENCH_PROGRAM");
    const QString reference = QStringLiteral(QV_REFERENCE_EXECUTABLE);
    const int repeat = std::max(1, qEnvironmentVariableIsEmpty("QV_BENCH_REPEAT") ? 5 : qEnvironmentVariableIntValue("QV_BENCH_REPEAT"));

    std::vector<StartupCase> cases;
    for (int years : {0, 1, 10}) {
        StartupCase c;
        c.years = years;
        c.home = std::make_unique<QTemporaryDir>();
        if (!qEnvironmentVariableIsEmpty("QV_BENCH_KEEP_HOMES")) {
            c.home->setAutoRemove(false);
            std::printf("%d years: QUORVANE_HOME=%s\n", years, qPrintable(c.home->path()));
        }
        qv::SetProgramFolder(c.home->path());
        qv::OpenDatabases();
        const qv::bench::HistoryCounts counts = qv::bench::GenerateHistory({.years = years});
        c.calendarRows = counts.calendarRows;
        qv::CloseDatabases();
        c.userDb = QDir(c.home->path()).filePath(QString::fromLatin1(qv::UserDbName));
        // The first start installs the shipped files and foods: not measured.
        Check(RunToIdle(program, {}, c.home->path(), c.home->filePath("first.log")), "program (first start)", years);
        cases.push_back(std::move(c));
    }

    for (auto _ : state) {
        for (int r = 0; r < repeat; ++r) {
            for (StartupCase& c : cases) {
                ProcessSample ours = RunToIdle(program, {}, c.home->path(), c.home->filePath("program.log"));
                Check(ours, "program", c.years);
                c.ours.push_back(ours);
                ProcessSample ref = RunToIdle(reference, {c.userDb}, c.home->path(), c.home->filePath("reference.log"));
                Check(ref, "reference", c.years);
                c.reference.push_back(ref);
            }
        }
        state.SetIterationTime(MedianOf(cases.front().ours).ms / 1000);
    }

    std::printf("\nStart-up to the calendar window shown and idle, median of %d runs, platform %s\n"
                "(wall: start to idle; cpu: the CPU time of all its threads; memory in MB at idle:\n"
                " peak = VmHWM, private = Private_Clean + Private_Dirty, anon = Anonymous)\n",
                repeat, qPrintable(QpaPlatform()));
    std::printf("%-9s %6s | %8s %8s %6s | %8s %8s %6s | %6s %6s | %6s %6s | %6s %6s\n", "history", "rows", "wall ms",
                "ref", "ratio", "cpu ms", "ref", "ratio", "peak", "ref", "priv", "ref", "anon", "ref");
    for (const StartupCase& c : cases) {
        const Medians o = MedianOf(c.ours), f = MedianOf(c.reference);
        std::printf("%2d years  %6d | %8.1f %8.1f %6.2f | %8.1f %8.1f %6.2f | %6.1f %6.1f | %6.1f %6.1f | %6.1f %6.1f\n",
                    c.years, c.calendarRows, o.ms, f.ms, o.ms / f.ms, o.cpuMs, f.cpuMs, o.cpuMs / f.cpuMs, o.peakMb,
                    f.peakMb, o.privateMb, f.privateMb, o.anonMb, f.anonMb);
        const std::string prefix = std::to_string(c.years) + "y_";
        state.counters[prefix + "ms"] = o.ms;
        state.counters[prefix + "ref_ms"] = f.ms;
        state.counters[prefix + "cpu_ms"] = o.cpuMs;
        state.counters[prefix + "private_MB"] = o.privateMb;
        state.counters[prefix + "peak_MB"] = o.peakMb;
    }
    const Medians zero = MedianOf(cases.front().ours), ten = MedianOf(cases.back().ours);
    const Medians zeroRef = MedianOf(cases.front().reference);
    std::printf("ratios: 0 years / reference %.2f wall, %.2f cpu (goal <= 2); 10 years / 0 years %.2f wall, %.2f cpu "
                "(goal <= 1.2); private memory at 10 years %.1f MB (goal <= 60)\n\n",
                zero.ms / zeroRef.ms, zero.cpuMs / zeroRef.cpuMs, ten.ms / zero.ms, ten.cpuMs / zero.cpuMs,
                ten.privateMb);
    std::fflush(stdout);
}
BENCHMARK(BM_ProcessStartToIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
