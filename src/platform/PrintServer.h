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

// Why the job `printer` has just sent (its painter ended on this thread)
// failed: the print engine's error, the print server's refusal of the job in
// its own words, or, printed to a PDF file, a file not written whole (its
// end-of-file marker missing) with the reason ("the disk is full"); empty
// when nothing failed.
QString PrintJobFailure(const QPrinter* printer);

// Sends the PDF file `file` as a job titled `title` to the print server's
// printer `printer` prints to, from this thread, with the copies, collation,
// sides and colour chosen for it. Why it was refused, in the words of
// PrintJobFailure; empty when the server took it.
QString SendPdfToPrinter(const QPrinter* printer, const QString& file, const QString& title);

} // namespace qv
