// The program's QApplication. Its notify is the event loop's edge: an
// exception that no event handler trapped (a Failure, a std::bad_alloc of a
// huge paste, any other) is shown there in words and the program goes on,
// instead of ending with the person's typing lost; a close that failed keeps
// its window open. Once the program is
// told to end, it is the edge where the windows stop: nothing a window does
// on a key, a click, a drop, a focus or activation change, a timer or a
// queued call runs any more, so that no window acts on databases already
// closed while the event loop winds down.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>

namespace qv {

class Failure;

// The failure, in words, that an exception no handler trapped stands for: a
// Failure as it is, a want of memory, or an error the program did not
// expect (its own text, technical, goes to the log only).
Failure UntrappedFailure(const std::exception_ptr& escaped);

// Shows an exception that no handler trapped: `what` ("The action could not
// be completed") and its reason in words; the log gets the detail.
void ShowUntrapped(const std::exception_ptr& escaped, const QString& what);

class ProgramApplication : public QApplication {
public:
    ProgramApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Stops (or lets go again) every handler but those of a message box or
    // other modal window open meanwhile: a last message can still be read.
    static void stopHandlers(bool stop);
    static bool handlersStopped();
};

} // namespace qv
