#include "platform/PrintDoor.h"

#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/PrintServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <memory>

namespace qv {

void CheckPrintServer()
{
    static QElapsedTimer asked;
    if (asked.isValid() && asked.elapsed() < 3000) return;
    QString server;
    if (!ReachPrintServer(&server))
        MsgBox(QStringLiteral("The printers cannot be listed: the print server %1 does not answer. You can print to "
                              "a PDF file.")
                   .arg(server),
               vbExclamation, QStringLiteral("Message"));
    asked.start();
}

QPrinter* ProgramPrinter()
{
    // Never destroyed: a print system's printer may not outlive the application.
    static QPrinter* printer = nullptr;
    if (!printer) {
        CheckPrintServer();   // handles events while it waits: made after it
        if (!printer) printer = new QPrinter(QPrinter::HighResolution);
    }
    return printer;
}

bool ChoosePrinter(QPrinter* printer, const QString& caption)
{
    if (!ShowPrintDialog(printer, caption)) return false;
    // A machine without printers prints to a PDF file: one is asked for
    // when the dialog left none.
    if (printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName().isEmpty()) {
        const QString file = GetSaveFileName(caption.isEmpty() ? QStringLiteral("Print to File") : caption, QString(),
                                             QStringLiteral("print.pdf"), QStringLiteral("PDF (*.pdf)"));
        if (file.isEmpty()) return false;
        printer->setOutputFileName(file);
    }
    return PrinterTakesJobs(printer);
}

bool PrinterTakesJobs(const QPrinter* printer)
{
    if (printer->outputFormat() != QPrinter::NativeFormat) return true;
    const QString refusal = PrinterRefusal(printer->printerName());
    if (refusal.isEmpty()) return true;
    MsgBox(QStringLiteral("The printer %1 does not accept jobs (%2). Nothing was printed.")
               .arg(printer->printerName(), refusal),
           vbExclamation, QStringLiteral("Message"));
    return false;
}

QString TemporaryPrintFile(QString* why)
{
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("quorvane-print-XXXXXX.pdf")));
    file.setAutoRemove(false);
    if (!file.open()) {
        if (why) *why = file.errorString();
        return {};
    }
    return file.fileName();
}

namespace {

// After a print on `printer` has ended, says its failure: the message
// "<failed>: <why>." and false; true, without a word, when it went.
bool SayPrintFailure(const QPrinter* printer, const QString& failed)
{
    const QString failure = PrintJobFailure(printer);
    if (failure.isEmpty()) return true;
    ShowFailure(Failure(Failure::PrinterError, failure), failed, QStringLiteral("Message"));
    return false;
}

// A PDF printer writing `file` with the pages `printer` would print: its
// paper, orientation, margins, resolution, pages and colour. Copies, sides
// and the dialog's other choices go with the job (see SendPdfToPrinter).
std::unique_ptr<QPrinter> PagesFor(const QPrinter& printer, const QString& file)
{
    auto pages = std::make_unique<QPrinter>(QPrinter::HighResolution);
    pages->setOutputFormat(QPrinter::PdfFormat);
    pages->setOutputFileName(file);
    pages->setResolution(printer.resolution());
    pages->setFullPage(printer.fullPage());
    pages->setPageLayout(printer.pageLayout());
    pages->setPageRanges(printer.pageRanges());
    pages->setPageOrder(printer.pageOrder());
    pages->setColorMode(printer.colorMode());
    pages->setDocName(printer.docName());
    pages->setCreator(printer.creator());
    return pages;
}

} // namespace

bool PrintThroughDoor(QPrinter* printer, const QString& caption, const QString& failed,
                      const std::function<void(QPainter&, QPrinter&)>& draw)
{
    if (!ChoosePrinter(printer, caption)) return false;
    const auto refuse = [&](const QString& why) {
        ShowFailure(Failure(Failure::PrinterError, why), failed, QStringLiteral("Message"));
        return false;
    };
    if (!printer->isValid()) return refuse(QStringLiteral("No printer is available."));
    // Qt's own engine would send a printer's job from this thread, and wait
    // for the server's answer without a limit: its pages go into a file here.
    std::unique_ptr<QPrinter> job;
    QString jobFile;
    if (printer->outputFormat() == QPrinter::NativeFormat) {
        QString why;
        jobFile = TemporaryPrintFile(&why);
        if (jobFile.isEmpty()) return refuse(QStringLiteral("the print file could not be made (%1)").arg(why));
        job = PagesFor(*printer, jobFile);
    }
    const auto removeJob = qScopeGuard([&] {
        if (!jobFile.isEmpty()) QFile::remove(jobFile);
    });
    QPrinter* target = job ? job.get() : printer;
    // Nothing of a print cut short is sent or kept (a device such as
    // /dev/full is no file to remove).
    const auto dropPages = [target] {
        if (target->outputFormat() == QPrinter::PdfFormat && QFileInfo(target->outputFileName()).isFile())
            QFile::remove(target->outputFileName());
    };
    QPainter painter;
    if (!painter.begin(target)) return refuse(QStringLiteral("The printer could not be started."));
    try {
        draw(painter, *target);
    } catch (const Failure& f) {
        target->abort();
        painter.end();
        dropPages();
        ShowFailure(f, failed, QStringLiteral("Message"));
        return false;
    }
    if (!painter.end()) {
        dropPages();
        return refuse(QStringLiteral("The print job could not be finished."));
    }
    if (!job) return SayPrintFailure(printer, failed);
    if (const QString cut = PrintJobFailure(job.get()); !cut.isEmpty()) return refuse(cut);
    const QString title = printer->docName().isEmpty() ? QCoreApplication::applicationName() : printer->docName();
    const PrintJobEnd end = SendPdfToPrinter(printer, jobFile, title);
    if (end.cancelled) return false;
    if (!end.failure.isEmpty()) return refuse(end.failure);
    return true;
}

} // namespace qv
