#include "TestSupervisor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace qv::test {

namespace {

constexpr const char* UnsupervisedVariable = "QV_TEST_UNSUPERVISED";
// "<fd>:<supervisor's pid>": the pipe a worker reports on.
constexpr const char* ReportVariable = "QV_TEST_REPORT";
// The file of the tests a worker leaves out, one name a line.
constexpr const char* DoneVariable = "QV_TEST_DONE";

// In a worker: the pipe to the supervisor and the file of tests run already.
int reportFd = -1;
std::string doneFile;

// In the supervisor: the worker running now, killed with the processes it
// started when the supervisor itself is ended.
volatile pid_t runningWorker = 0;

void EndWithWorker(int signal)
{
    if (runningWorker > 0) kill(-runningWorker, SIGKILL);
    std::signal(signal, SIG_DFL);
    raise(signal);
}

bool RunsNoTests(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--gtest_list_tests", 0) == 0 || arg == "--help" || arg == "--gtest_help" || arg == "-h"
            || arg == "-?" || arg.rfind("--gtest_internal_", 0) == 0)
            return true;
    }
    return false;
}

std::string TestName(const ::testing::TestInfo& info)
{
    return std::string(info.test_suite_name()) + '.' + info.name();
}

// One line to the supervisor.
void Send(std::string line)
{
    if (reportFd < 0) return;
    line += '\n';
    for (size_t sent = 0; sent < line.size();) {
        const ssize_t n = write(reportFd, line.data() + sent, line.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        sent += size_t(n);
    }
}

// Tells the supervisor, one line an event, where the worker stands.
class Reporter : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& info) override { Send("start " + TestName(info)); }
    void OnTestEnd(const ::testing::TestInfo& info) override { Send("end " + TestName(info)); }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { Send("finished"); }
};

// The --gtest_output file of the n-th worker (from 0): the first writes the
// file asked for, each later one a file of its own beside it ("out.xml",
// "out.2.xml", ...), so that no worker's report overwrites another's.
std::vector<std::string> WorkerArguments(char** argv, int n)
{
    std::vector<std::string> args;
    for (char** a = argv; *a; ++a) {
        std::string arg = *a;
        const std::string flag = "--gtest_output=";
        if (n > 0 && arg.rfind(flag, 0) == 0) {
            const size_t colon = arg.find(':', flag.size());
            if (colon != std::string::npos && colon + 1 < arg.size()) {
                const size_t slash = arg.rfind('/');
                const size_t dot = arg.rfind('.');
                const bool hasExtension = dot != std::string::npos && dot > colon && (slash == std::string::npos || dot > slash);
                const std::string number = "." + std::to_string(n + 1);
                if (hasExtension) arg.insert(dot, number);
                else arg += number;
            }
        }
        args.push_back(arg);
    }
    return args;
}

// A worker's end, in words.
std::string HowItEnded(int status)
{
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    return "ended with exit code " + std::to_string(WEXITSTATUS(status));
}

int ExitCodeOf(int status) { return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status); }

void Say(const std::string& line)
{
    std::fflush(stdout);
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
}

// What one worker did.
struct WorkerRun {
    int status = 0;
    bool startedATest = false;
    bool finished = false;            // it reached the end of its tests
    std::string running;              // the test it was in when it ended (empty: none)
    std::string last;                 // the last test it ended
    bool timedOut = false;
    std::vector<std::string> ended;   // the tests it ran to their end
};

// Starts a worker on `argv`, follows its reports until it ends, and kills it
// when a test outlives the time limit.
std::optional<WorkerRun> RunWorker(std::vector<std::string> args, const std::string& done)
{
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int limit = TimeLimitSeconds();
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        Say(std::string("[ SUPERVISOR ] no pipe for the tests' reports: ") + std::strerror(errno));
        return std::nullopt;
    }
    // The write end goes to the worker under a number of its own, open.
    const int workerEnd = fcntl(pipeFds[1], F_DUPFD, 10);
    close(pipeFds[1]);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind(std::string(ReportVariable) + '=', 0) == 0 || entry.rfind(std::string(DoneVariable) + '=', 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back(std::string(ReportVariable) + '=' + std::to_string(workerEnd) + ':' + std::to_string(getpid()));
    env.push_back(std::string(DoneVariable) + '=' + done);
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);

    // The worker leads a process group of its own: a hung test is ended with
    // every process it started.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/proc/self/exe", nullptr, &attr, argv.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    close(workerEnd);
    if (spawned != 0) {
        close(pipeFds[0]);
        Say(std::string("[ SUPERVISOR ] the tests could not be started: ") + std::strerror(spawned));
        return std::nullopt;
    }
    runningWorker = pid;

    using Clock = std::chrono::steady_clock;
    WorkerRun run;
    // The last word of the worker: its start, a test's start or end, or a
    // child started. Each part of its run has the limit from its own start.
    Clock::time_point since = Clock::now();
    std::string pending;
    bool open = true;
    const auto readReports = [&] {
        char buffer[4096];
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) return;
        if (n <= 0) {
            open = false;
            return;
        }
        pending.append(buffer, size_t(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            since = Clock::now();
            if (line.rfind("start ", 0) == 0) {
                run.running = line.substr(6);
                run.startedATest = true;
            } else if (line.rfind("end ", 0) == 0) {
                run.ended.push_back(line.substr(4));
                run.last = run.ended.back();
                run.running.clear();
            } else if (line == "finished") {
                run.finished = true;
            }
        }
    };
    while (open) {
        const auto left = std::chrono::seconds(limit) - (Clock::now() - since);
        const int wait = int(std::clamp<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(left).count() + 1, 0, 1000));
        pollfd reports{pipeFds[0], POLLIN, 0};
        if (poll(&reports, 1, wait) > 0) readReports();
        if (open && !run.finished && Clock::now() - since >= std::chrono::seconds(limit)) {
            run.timedOut = true;
            if (!run.running.empty())
                Say("[  TIMEOUT ] " + run.running + " did not end within " + std::to_string(limit)
                    + " s: its process is stopped");
            else
                Say("[  TIMEOUT ] " + std::string(run.startedATest ? "the set-up or tear-down after " + run.last
                                                                   : std::string("the start before the first test"))
                    + " did not end within " + std::to_string(limit) + " s: its process is stopped");
            kill(-pid, SIGKILL);
            break;
        }
    }
    close(pipeFds[0]);
    while (waitpid(pid, &run.status, 0) < 0 && errno == EINTR) {
    }
    runningWorker = 0;
    // What the worker started and left behind goes with it.
    kill(-pid, SIGKILL);
    return run;
}

bool WriteDone(const std::string& file, const std::vector<std::string>& done)
{
    std::ofstream out(file, std::ios::trunc);
    for (const std::string& name : done) out << name << '\n';
    out.close();
    return bool(out);
}

int Supervise(char** argv)
{
    std::signal(SIGTERM, EndWithWorker);
    std::signal(SIGINT, EndWithWorker);
    std::signal(SIGHUP, EndWithWorker);
    const char* tmp = std::getenv("TMPDIR");
    std::string file = std::string(tmp && *tmp ? tmp : "/tmp") + "/qv-tests-done-XXXXXX";
    const int fd = mkstemp(file.data());
    if (fd < 0) {
        Say(std::string("[ SUPERVISOR ] no file for the tests run: ") + std::strerror(errno));
        return 1;
    }
    close(fd);

    std::vector<std::string> done;          // ended, crashed or timed out: not run again
    std::vector<std::string> lost;          // crashed or timed out, with how
    int code = 0;
    for (int workers = 0;; ++workers) {
        if (!WriteDone(file, done)) {
            Say("[ SUPERVISOR ] the file of the tests run could not be written: " + file);
            code = 1;
            break;
        }
        const std::optional<WorkerRun> run = RunWorker(WorkerArguments(argv, workers), file);
        if (!run) {
            code = 1;
            break;
        }
        done.insert(done.end(), run->ended.begin(), run->ended.end());
        if (!run->running.empty()) {
            const std::string how = run->timedOut ? "timed out after " + std::to_string(TimeLimitSeconds()) + " s"
                                                  : "crashed: " + HowItEnded(run->status);
            if (!run->timedOut) Say("[  CRASHED ] " + run->running + " (" + how + ")");
            lost.push_back(run->running + " (" + how + ")");
            done.push_back(run->running);
            Say("[ SUPERVISOR ] the tests after it run in a new process");
            continue;
        }
        const std::string how = run->timedOut ? "timed out after " + std::to_string(TimeLimitSeconds()) + " s"
                                              : HowItEnded(run->status);
        if (!run->finished && run->startedATest) {
            // It ended between two tests (a suite's set-up or tear-down).
            lost.push_back("the tests after " + (run->last.empty() ? std::string("the start") : run->last) + " (" + how + ")");
            if (!run->timedOut)
                Say("[  CRASHED ] after " + run->last + ": the test program " + how
                    + "; the tests after it run in a new process");
            else
                Say("[ SUPERVISOR ] the tests after it run in a new process");
            continue;
        }
        if (!run->finished) {
            if (!run->timedOut) Say("[  CRASHED ] the test program " + how + " before its first test");
            lost.push_back("the start before the first test (" + how + ")");
            code = 1;
            break;
        }
        code = ExitCodeOf(run->status);
        break;
    }
    unlink(file.c_str());
    if (!lost.empty()) {
        Say("[  FAILED  ] " + std::to_string(lost.size())
            + (lost.size() == 1 ? " test ended its process" : " tests ended their process") + ", listed below:");
        for (const std::string& name : lost) Say("[  FAILED  ] " + name);
        if (code == 0) code = 1;
    }
    return code;
}

} // namespace

int TimeLimitSeconds()
{
    const char* limit = std::getenv("QV_TEST_TIME_LIMIT");
    const int seconds = limit ? std::atoi(limit) : 0;
    return seconds > 0 ? seconds : TestTimeLimitSeconds;
}

void ReportChildStarted(const char* what) { Send(std::string("child ") + what); }

std::optional<int> SuperviseTests(int argc, char** argv)
{
    if (const char* report = std::getenv(ReportVariable)) {
        // A worker: it reports on the pipe it was given, and dies with its
        // supervisor. What it starts in turn runs its tests directly.
        const std::string value = report;
        const size_t colon = value.find(':');
        reportFd = std::atoi(value.substr(0, colon).c_str());
        const pid_t supervisor = colon == std::string::npos ? 0 : std::atoi(value.substr(colon + 1).c_str());
        fcntl(reportFd, F_SETFD, FD_CLOEXEC);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (supervisor && getppid() != supervisor) _exit(1);
        if (const char* done = std::getenv(DoneVariable)) doneFile = done;
        unsetenv(ReportVariable);
        unsetenv(DoneVariable);
        setenv(UnsupervisedVariable, "1", 1);
        return std::nullopt;
    }
    const char* unsupervised = std::getenv(UnsupervisedVariable);
    if ((unsupervised && *unsupervised) || RunsNoTests(argc, argv)) return std::nullopt;
    return Supervise(argv);
}

void ReportTestsToSupervisor()
{
    if (reportFd < 0) return;
    ::testing::UnitTest::GetInstance()->listeners().Append(new Reporter);
    std::ifstream in(doneFile);
    std::string names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names += (names.empty() ? "" : ":") + line;
    if (names.empty()) return;
    const std::string filter = GTEST_FLAG_GET(filter);
    GTEST_FLAG_SET(filter, filter + (filter.find('-') == std::string::npos ? "-" : ":") + names);
}

} // namespace qv::test
