#include "platform/PrintDoor.h"

#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/PrintServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPrinter>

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

bool SayPrintFailure(const QPrinter* printer, const QString& failed)
{
    const QString failure = PrintJobFailure(printer);
    if (failure.isEmpty()) return true;
    ShowFailure(Failure(Failure::PrinterError, failure), failed, QStringLiteral("Message"));
    return false;
}

bool PrintThroughDoor(QPrinter* printer, const QString& caption, const QString& failed,
                      const std::function<void(QPainter&)>& draw)
{
    if (!ChoosePrinter(printer, caption)) return false;
    const auto refuse = [&](const QString& why) {
        ShowFailure(Failure(Failure::PrinterError, why), failed, QStringLiteral("Message"));
        return false;
    };
    if (!printer->isValid()) return refuse(QStringLiteral("No printer is available."));
    QPainter painter;
    if (!painter.begin(printer)) return refuse(QStringLiteral("The printer could not be started."));
    try {
        draw(painter);
    } catch (const Failure& f) {
        // Nothing of a print cut short is sent or kept.
        printer->abort();
        painter.end();
        if (printer->outputFormat() == QPrinter::PdfFormat) QFile::remove(printer->outputFileName());
        ShowFailure(f, failed, QStringLiteral("Message"));
        return false;
    }
    if (!painter.end()) return refuse(QStringLiteral("The print job could not be finished."));
    return SayPrintFailure(printer, failed);
}

} // namespace qv
