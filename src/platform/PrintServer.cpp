#include "platform/PrintServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <atomic>
#include <condition_variable>
#include <cups/cups.h>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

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

http_t* Connect(Question& q, int limitMs)
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, limitMs, nullptr);
    if (http) httpSetTimeout(http, 1.0, KeepWaiting, &q);
    return http;
}

// Runs `ask` on a thread of its own and waits for it at most `limitMs`, this
// thread's events handled meanwhile. True when it ended in time.
bool Ask(const std::shared_ptr<Question>& q, int limitMs, const std::function<void(Question&)>& ask)
{
    std::thread([q, ask] {
        ask(*q);
        const std::lock_guard lock(q->mutex);
        q->done = true;
        q->answered.notify_all();
    }).detach();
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
            const QString text = message ? QString::fromUtf8(ippGetString(message, 0, nullptr)).trimmed() : QString();
            if (!text.isEmpty()) why += QStringLiteral(": ") + text;
            const std::lock_guard lock(q.mutex);
            q.refusal = why;
        }
        ippDelete(response);
        httpClose(http);
    });
    const std::lock_guard lock(q->mutex);
    return q->refusal;
}

QString PrintJobFailure(const QPrinter* printer)
{
    if (printer->printerState() == QPrinter::Error) return QStringLiteral("the print system reported an error");
    if (printer->printerState() == QPrinter::Aborted) return QStringLiteral("the print was stopped");
    if (printer->outputFormat() != QPrinter::NativeFormat) return {};
    // The job went to the print server from this thread: its last answer is
    // the job's.
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        return QStringLiteral("the print server refused the job (%1)").arg(QString::fromUtf8(cupsLastErrorString()));
    return {};
}

} // namespace qv
