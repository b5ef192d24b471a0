// The print door: the program's one printer, the print dialog with the queue
// asked before, and the engine, the job and a PDF file looked at after.
// Every print of the program goes through it.
#pragma once

#include <QString>
#include <functional>

class QPainter;
class QPrinter;

namespace qv {

// Before Qt lists the printers (and blocks while it does): a print server
// that does not answer is named, and the printing goes to a PDF file. One
// question serves the few seconds of one print.
void CheckPrintServer();

// The program's one printer: Printer Setup chooses it, every print uses it.
// It lives for the whole run. It and the print dialog are made after the
// print server has been asked with a time limit: one that does not answer is
// named in a message, and the printer prints to a PDF file.
QPrinter* ProgramPrinter();

// The print dialog for `printer`; true when the person chose to print. When
// the chosen output is a PDF file without a name (no printer on the machine),
// the file is asked for. A printer that does not accept jobs gives false
// (see PrinterTakesJobs).
bool ChoosePrinter(QPrinter* printer, const QString& caption = QString());

// Whether the print server's printer `printer` prints to takes jobs now; when
// it does not, a message names it with its state, before anything is sent.
// A PDF file always takes them.
bool PrinterTakesJobs(const QPrinter* printer);

// After a print on `printer` has ended, says its failure: the message
// "<failed>: <why>." ("The calendar was not printed: the print server refused
// the job (Unauthorized).") and false; true, without a word, when it went.
// See PrintJobFailure.
bool SayPrintFailure(const QPrinter* printer, const QString& failed);

// The door every print of the program goes through. Before: the print dialog
// on `printer` and the queue asked whether it takes jobs (ChoosePrinter).
// Then `draw` paints the pages on a painter begun on the printer. After: the
// engine, the job the print server was sent and a PDF file are looked at
// (SayPrintFailure). Any failure (the printer does not start, `draw` throws a
// Failure, the job is refused, the file is not written whole) is the message
// "<failed>: <why>." ("The journal entry could not be printed") and false;
// a cancelled dialog is false without a word. Prints that the engine runs by
// itself (a web page, the calendar's preview) take the two halves:
// ChoosePrinter before, SayPrintFailure after.
bool PrintThroughDoor(QPrinter* printer, const QString& caption, const QString& failed,
                      const std::function<void(QPainter&)>& draw);

} // namespace qv
