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

// A new empty file for a print's pages in the temporary folder
// ("quorvane-print-XXXXXX.pdf"), which the caller removes; empty, with the
// reason in `why`, when none can be made.
QString TemporaryPrintFile(QString* why);

// The door every print of the program goes through. Before: the print dialog
// on `printer` and the queue asked whether it takes jobs (ChoosePrinter).
// Then `draw` paints the pages on a painter begun on the printer it is given
// (`draw` starts its pages there). A printer of the print server gets them
// as a temporary PDF file with its paper, margins and resolution, sent as a
// job from a thread of its own while the windows answer, with the wait shown
// after a second and Cancel (see SendPdfToPrinter); the file is removed
// however the print ends. After: the engine and a PDF file are looked at
// (PrintJobFailure). Any failure (the printer does not start, `draw` throws
// a Failure, the job is refused or not answered, the file is not written
// whole) is the message "<failed>: <why>." ("The journal entry could not be
// printed") and false; a cancelled dialog or wait is false without a word.
// The web engine's print takes the halves: ChoosePrinter before, then
// SendPdfToPrinter (or PdfFileFailure for a PDF file) after.
bool PrintThroughDoor(QPrinter* printer, const QString& caption, const QString& failed,
                      const std::function<void(QPainter&, QPrinter&)>& draw);

} // namespace qv
