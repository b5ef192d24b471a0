#include "platform/PrintServer.h"

#include "platform/LockWait.h"
#include "platform/Thread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintEngine>
#include <QPrinter>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <condition_variable>
#include <cups/cups.h>
#include <functional>
#include <memory>
#include <mutex>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace qv {

namespace {

// A question to the print server. The thread that asks owns it with the
// waiting side and ends by itself: a waiting side that gives up lets it go.
struct Question {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    std::atomic<bool> abandoned {false};
    std::string printer;   // in: the printer asked about
    QString server;        // the server's name, as the print client has it
    bool reached = false;  // an answer came, or there is no server to ask
    QString refusal;
    QString failure;       // why the question itself failed, in words
    // A job: where it goes, what it is, and how it is to be printed.
    std::string host;
    int port = 0;
    http_encryption_t encryption = HTTP_ENCRYPTION_IF_REQUESTED;
    std::string title;
    QByteArray pdf;
    std::vector<std::pair<QByteArray, QByteArray>> options;
    bool sent = false;
};

// The server the print client of the calling thread talks to.
QString ServerName()
{
    const QString name = QString::fromUtf8(cupsServer());
    if (name.startsWith(QLatin1Char('/'))) return name;   // a local socket
    return QStringLiteral("%1:%2").arg(name).arg(ippPort());
}

// A request of an abandoned question gives up within a second.
int KeepWaiting(http_t*, void* data) { return static_cast<Question*>(data)->abandoned.load() ? 0 : 1; }

// Connects to the server the question names (a job's, as the window's print
// client has it), else the one this thread's print client has.
http_t* Connect(Question& q, int limitMs)
{
    http_t* http = q.host.empty()
                     ? httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, limitMs, nullptr)
                     : httpConnect2(q.host.c_str(), q.port, nullptr, AF_UNSPEC, q.encryption, 1, limitMs, nullptr);
    if (http) httpSetTimeout(http, 1.0, KeepWaiting, &q);
    return http;
}

// Runs `ask` on a thread of its own; `q` is done when it has ended.
void Start(const std::shared_ptr<Question>& q, const std::function<void(Question&)>& ask)
{
    const auto answered = [q] {
        const std::lock_guard lock(q->mutex);
        q->done = true;
        q->answered.notify_all();
    };
    StartThread(
        [q, ask, answered] {
            ask(*q);
            answered();
        },
        [q, answered](const QString& why) {
            {
                const std::lock_guard lock(q->mutex);
                q->failure = why;
            }
            answered();
        });
}

// Runs `ask` on a thread of its own and waits for it at most `limitMs`, this
// thread's events handled meanwhile. True when it ended in time.
bool Ask(const std::shared_ptr<Question>& q, int limitMs, const std::function<void(Question&)>& ask)
{
    Start(q, ask);
    QElapsedTimer clock;
    clock.start();
    std::unique_lock lock(q->mutex);
    while (!q->done && clock.elapsed() < limitMs) {
        q->answered.wait_for(lock, std::chrono::milliseconds(20));
        lock.unlock();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        lock.lock();
    }
    if (!q->done) q->abandoned.store(true);
    return q->done;
}

QString StateInWords(int state)
{
    switch (state) {
    case IPP_PSTATE_IDLE: return QStringLiteral("it is idle");
    case IPP_PSTATE_PROCESSING: return QStringLiteral("it is printing");
    case IPP_PSTATE_STOPPED: return QStringLiteral("it is stopped");
    default: return QStringLiteral("its state is %1").arg(state);
    }
}

// Why a file whose writing stopped short could not take more: one byte more
// is tried at its end (and taken back), then the room on its file system.
QString WhyNotWhole(const QString& file, qint64 size)
{
    const QByteArray name = QFile::encodeName(file);
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
        static_cast<void>(::lseek(fd, 0, SEEK_END));
        if (::write(fd, "\n", 1) != 1)
            error = errno;
        else
            static_cast<void>(::ftruncate(fd, size));   // taken back (a device has nothing to take back)
        ::close(fd);
    }
    if (error == 0) {
        struct statvfs room {};
        if (::statvfs(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), &room) == 0 && room.f_bavail == 0)
            error = ENOSPC;
    }
    if (error == ENOSPC || error == EDQUOT) return QStringLiteral("the disk is full");
    if (error != 0) return QString::fromLocal8Bit(std::strerror(error));
    return QStringLiteral("its end is missing");
}

// What a job to `printer` is printed with, as the print dialog chose it:
// the paper, copies and their collation, sides, colour, and the dialog's own
// choices the print client keeps on the printer's engine (pages, pages per
// sheet) under Qt's key for them.
std::vector<std::pair<QByteArray, QByteArray>> JobOptions(const QPrinter* printer)
{
    std::vector<std::pair<QByteArray, QByteArray>> options;
    const QString media = printer->pageLayout().pageSize().key();
    if (!media.isEmpty()) options.emplace_back("media", media.toUtf8());
    if (printer->copyCount() > 1) {
        options.emplace_back("copies", QByteArray::number(printer->copyCount()));
        if (printer->collateCopies())
            options.emplace_back("multiple-document-handling", "separate-documents-collated-copies");
    }
    if (printer->duplex() == QPrinter::DuplexLongSide)
        options.emplace_back("sides", "two-sided-long-edge");
    else if (printer->duplex() == QPrinter::DuplexShortSide)
        options.emplace_back("sides", "two-sided-short-edge");
    else if (printer->duplex() == QPrinter::DuplexNone)
        options.emplace_back("sides", "one-sided");
    if (printer->colorMode() == QPrinter::GrayScale) options.emplace_back("print-color-mode", "monochrome");
    constexpr auto DialogOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    const QStringList chosen = printer->printEngine()->property(DialogOptions).toStringList();
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2) options.emplace_back(chosen[i].toUtf8(), chosen[i + 1].toUtf8());
    return options;
}

// No login can be asked for from a job's thread: a server that wants one
// refuses the job, in its own words.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// Why the job was not taken, from the print client's last answer: the
// server's own reason when it gave one, never the word of a success.
QString JobRefusal(ipp_status_t status, const QString& message)
{
    if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
        return message.isEmpty() ? QStringLiteral("the print server could not be reached")
                                 : QStringLiteral("the print server could not be reached (%1)").arg(message);
    if (status <= IPP_STATUS_OK_EVENTS_COMPLETE) return QStringLiteral("the print server did not take the job");
    if (message.isEmpty() || message == QLatin1String(ippErrorString(status)))
        return QStringLiteral("the print server refused the job");
    return QStringLiteral("the print server refused the job (%1)").arg(message);
}

// Sends the job `q` holds, on the thread it runs on. Each step looks at the
// waiting side first: a job left (Cancel, the time limit) sends nothing more.
void SendJob(Question& q)
{
    cupsSetPasswordCB2(NoPassword, nullptr);
    http_t* http = Connect(q, PrintServerLimitMs);
    if (!http) {
        const std::lock_guard lock(q.mutex);
        q.failure = QStringLiteral("the print server could not be reached (%1)")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    cups_option_t* options = nullptr;
    int count = 0;
    for (const auto& [name, value] : q.options) count = cupsAddOption(name.constData(), value.constData(), count, &options);
    const int job = cupsCreateJob(http, q.printer.c_str(), q.title.c_str(), count, options);
    cupsFreeOptions(count, options);
    bool sent = false;
    if (job > 0 && !q.abandoned.load()
        && cupsStartDocument(http, q.printer.c_str(), job, q.title.c_str(), CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE) {
        constexpr qsizetype Chunk = 64 * 1024;
        bool written = true;
        for (qsizetype at = 0; written && at < q.pdf.size(); at += Chunk)
            written = !q.abandoned.load()
                   && cupsWriteRequestData(http, q.pdf.constData() + at, size_t(std::min(Chunk, q.pdf.size() - at)))
                          == HTTP_STATUS_CONTINUE;
        sent = written && cupsFinishDocument(http, q.printer.c_str()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    }
    const QString why = sent ? QString() : JobRefusal(cupsLastError(), QString::fromUtf8(cupsLastErrorString()).trimmed());
    httpClose(http);
    const std::lock_guard lock(q.mutex);
    q.sent = sent;
    q.failure = why;
}

// A server name no client can reach: a path below a file, refused at once.
constexpr const char* NoPrintServer = "/dev/null/no-print-server";

} // namespace

bool ReachPrintServer(QString* silentServer, int limitMs)
{
    auto q = std::make_shared<Question>();
    const bool ended = Ask(q, limitMs, [limitMs](Question& q) {
        {
            const std::lock_guard lock(q.mutex);
            q.server = ServerName();
        }
        http_t* http = Connect(q, limitMs);
        ipp_t* response = http ? cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/") : nullptr;
        // No server to connect to is no printer; one that took the request
        // answered, even "none".
        const bool reached = !http || response || cupsLastError() != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
        ippDelete(response);
        if (http) httpClose(http);
        const std::lock_guard lock(q.mutex);
        q.reached = reached;
    });
    const std::lock_guard lock(q->mutex);
    if (ended && q->reached) {
        cupsSetServer(nullptr);   // the server as configured, should it have been pointed away
        return true;
    }
    if (silentServer) *silentServer = q->server;
    cupsSetServer(NoPrintServer);
    return false;
}

QString PrinterRefusal(const QString& printerName, int limitMs)
{
    auto q = std::make_shared<Question>();
    q->printer = printerName.section(QLatin1Char('/'), 0, 0).toStdString();   // without its instance
    Ask(q, limitMs, [limitMs](Question& q) {
        http_t* http = Connect(q, limitMs);
        if (!http) return;
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                         q.printer.c_str());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        static const char* const wanted[] = {"printer-is-accepting-jobs", "printer-state", "printer-state-message"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
        ipp_t* response = cupsDoRequest(http, request, "/");
        ipp_attribute_t* accepting = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
        if (accepting && !ippGetBoolean(accepting, 0)) {
            ipp_attribute_t* state = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
            ipp_attribute_t* message = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT);
            QString why = state ? StateInWords(ippGetInteger(state, 0)) : QStringLiteral("its state is not known");
            QString text = message ? QString::fromUtf8(ippGetString(message, 0, nullptr)).trimmed() : QString();
            // Said inside brackets that a full stop follows.
            while (text.endsWith(QLatin1Char('.'))) text.chop(1);
            if (!text.isEmpty()) why += QStringLiteral(": ") + text;
            const std::lock_guard lock(q.mutex);
            q.refusal = why;
        }
        ippDelete(response);
        httpClose(http);
    });
    const std::lock_guard lock(q->mutex);
    if (!q->failure.isEmpty()) return QStringLiteral("the print server could not be asked: ") + q->failure;
    return q->refusal;
}

QString PdfFileFailure(const QString& file)
{
    const QString shown = QDir::toNativeSeparators(file);
    QFile pdf(file);
    if (!pdf.exists()) return QStringLiteral("the file %1 was not written").arg(shown);
    const qint64 size = pdf.size();
    QByteArray end;
    if (pdf.open(QIODevice::ReadOnly)) {
        if (size > 1024) pdf.seek(size - 1024);
        end = pdf.read(1024);
    }
    // A PDF file ends with its end-of-file marker, written last.
    if (size > 0 && end.contains("%%EOF")) return {};
    const QString why = QStringLiteral("the file %1 was not written whole (%2)").arg(shown, WhyNotWhole(file, size));
    // What was written of it is no print and is not left to look like one
    // (a device such as /dev/full is no file to remove).
    if (QFileInfo(file).isFile()) pdf.remove();
    return why;
}

PrintJobEnd SendPdfToPrinter(const QPrinter* printer, const QString& file, const QString& title, int limitMs)
{
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("the print file %1 could not be read (%2)")
                           .arg(QDir::toNativeSeparators(file), pdf.errorString())};
    auto q = std::make_shared<Question>();
    q->pdf = pdf.readAll();
    q->printer = printer->printerName().section(QLatin1Char('/'), 0, 0).toStdString();   // without its instance
    q->title = title.toStdString();
    // The server the window's print client listed the printer from.
    q->host = cupsServer();
    q->port = ippPort();
    q->encryption = cupsEncryption();
    q->options = JobOptions(printer);
    Start(q, SendJob);
    QElapsedTimer clock;
    clock.start();
    const auto ended = [&] {
        const std::lock_guard lock(q->mutex);
        return q->done;
    };
    const int seconds = limitMs / 1000;
    const bool answered = WaitForAnswer(
        [&] { return ended() || clock.elapsed() >= limitMs; },
        QStringLiteral("Waiting to print: the print server %1 has not yet taken the job for the printer %2. The print "
                       "goes on as soon as it does, for at most %3 seconds; Cancel stops it.")
            .arg(ServerName(), printer->printerName())
            .arg(seconds),
        QStringLiteral("printWait"));
    const std::lock_guard lock(q->mutex);
    if (!q->done) q->abandoned.store(true);
    if (!answered) return {true, {}};
    if (!q->done) return {false, QStringLiteral("the print server did not answer within %1 seconds").arg(seconds)};
    return {false, q->sent ? QString() : q->failure};
}

QString PrintJobFailure(const QPrinter* printer)
{
    if (printer->printerState() == QPrinter::Error) return QStringLiteral("the print system reported an error");
    if (printer->printerState() == QPrinter::Aborted) return QStringLiteral("the print was stopped");
    if (printer->outputFormat() == QPrinter::PdfFormat) return PdfFileFailure(printer->outputFileName());
    return {};
}

} // namespace qv
