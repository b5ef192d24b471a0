// The program's QApplication. Its notify is the event loop's edge: a Failure
// that no event handler trapped is shown there in words and the program goes
// on, instead of ending with the person's typing lost.
#pragma once

#include <QApplication>

namespace qv {

class ProgramApplication : public QApplication {
public:
    ProgramApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace qv
