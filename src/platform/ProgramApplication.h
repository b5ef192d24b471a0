// The program's QApplication. Its notify is the event loop's edge: a Failure
// that no event handler trapped is shown there in words and the program goes
// on, instead of ending with the person's typing lost. Once the program is
// told to end, it is the edge where the windows stop: nothing a window does
// on a key, a click, a drop, a focus or activation change, a timer or a
// queued call runs any more, so that no window acts on databases already
// closed while the event loop winds down.
#pragma once

#include <QApplication>

namespace qv {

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
