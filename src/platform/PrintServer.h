// The print system's server (CUPS), asked off the window's thread. Qt lists
// printers and makes the program printer with blocking calls on the thread it
// is used on, so a server that accepts and never answers would freeze the
// program: before Qt is let ask, the server is asked here, with a time limit,
// while the window keeps handling its events.
#pragma once

#include <QString>

class QPrinter;

namespace qv {

// How long the print server is given to answer.
inline constexpr int PrintServerLimitMs = 5000;

// Asks the print server on a thread of its own and waits at most `limitMs`,
// the events of this thread handled meanwhile (the person's input kept for
// later). True when it answered or when there is none (no printer then, and
// printing to a PDF file goes on). False when it did not answer: this thread's
// print client is then pointed away from it, so Qt finds no printer at once
// and offers a PDF file, and `silentServer` gets its name ("127.0.0.1:8765").
// An answer of the last few seconds stands without asking again.
bool ReachPrintServer(QString* silentServer, int limitMs = PrintServerLimitMs);

// Why the print server's printer `printerName` takes no job now, with its
// state and the state's message ("it is stopped: Out of paper"); empty when it
// takes jobs or cannot be asked within the time limit.
QString PrinterRefusal(const QString& printerName, int limitMs = PrintServerLimitMs);

// Why the PDF file `file` a print wrote is not whole (its end-of-file marker
// missing), with the reason ("the file print.pdf was not written whole (the
// disk is full)"), which removes the cut file; empty when it is whole.
QString PdfFileFailure(const QString& file);

// Why a print to `printer` failed after its painter ended: the print engine's
// error, or, printed to a PDF file, a file not written whole (see
// PdfFileFailure); empty when nothing failed.
QString PrintJobFailure(const QPrinter* printer);

// How long the print server is given to take a job.
inline constexpr int PrintJobLimitMs = 30000;

// How a job sent to the print server ended.
struct PrintJobEnd {
    bool cancelled = false;   // the person's Cancel, or the program's end: nothing more was sent
    QString failure;          // why the server did not take it, in words; empty when it did
};

// Sends the PDF file `file` as a job titled `title` to the print server's
// printer `printer` prints to, with the paper, copies, collation, sides,
// colour and the print dialog's own choices (pages, pages per sheet) made
// for it. The job goes from a thread of its own; this thread waits with its
// windows answering, and after about a second shows the wait with Cancel
// ("printWait"). A server that has not taken the job within `limitMs` is
// left: "the print server did not answer within 30 seconds". A refusal names
// the server's own reason when it gave one ("the print server refused the job
// (Out of paper)"). The file is read before the job is sent: the caller may
// remove it when this returns, however it ended.
PrintJobEnd SendPdfToPrinter(const QPrinter* printer, const QString& file, const QString& title,
                             int limitMs = PrintJobLimitMs);

} // namespace qv
