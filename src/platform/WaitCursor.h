// The hourglass pointer for the length of a scope: shown when made, taken
// back when the scope ends, also when it ends by an exception.
#pragma once

#include <QApplication>

namespace qv {

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace qv
