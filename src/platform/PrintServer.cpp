#include "platform/PrintServer.h"

#include "platform/Thread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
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

// Why the PDF file `file` the print wrote is not whole, which removes the
// cut file; empty when it is whole.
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

QString SendPdfToPrinter(const QPrinter* printer, const QString& file, const QString& title)
{
    const QByteArray name = printer->printerName().section(QLatin1Char('/'), 0, 0).toUtf8();   // without its instance
    cups_option_t* options = nullptr;
    int count = 0;
    if (printer->copyCount() > 1) {
        count = cupsAddOption("copies", QByteArray::number(printer->copyCount()).constData(), count, &options);
        if (printer->collateCopies())
            count = cupsAddOption("multiple-document-handling", "separate-documents-collated-copies", count, &options);
    }
    if (printer->duplex() == QPrinter::DuplexLongSide)
        count = cupsAddOption("sides", "two-sided-long-edge", count, &options);
    else if (printer->duplex() == QPrinter::DuplexShortSide)
        count = cupsAddOption("sides", "two-sided-short-edge", count, &options);
    else if (printer->duplex() == QPrinter::DuplexNone)
        count = cupsAddOption("sides", "one-sided", count, &options);
    if (printer->colorMode() == QPrinter::GrayScale) count = cupsAddOption("print-color-mode", "monochrome", count, &options);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, name.constData(), QFile::encodeName(file).constData(),
                                   title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (job > 0) return {};
    return QStringLiteral("the print server refused the job (%1)").arg(QString::fromUtf8(cupsLastErrorString()));
}

QString PrintJobFailure(const QPrinter* printer)
{
    if (printer->printerState() == QPrinter::Error) return QStringLiteral("the print system reported an error");
    if (printer->printerState() == QPrinter::Aborted) return QStringLiteral("the print was stopped");
    if (printer->outputFormat() == QPrinter::PdfFormat) return PdfFileFailure(printer->outputFileName());
    if (printer->outputFormat() != QPrinter::NativeFormat) return {};
    // The job went to the print server from this thread: its last answer is
    // the job's.
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        return QStringLiteral("the print server refused the job (%1)").arg(QString::fromUtf8(cupsLastErrorString()));
    return {};
}

} // namespace qv
