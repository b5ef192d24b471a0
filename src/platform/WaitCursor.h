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

// Takes back an hourglass pointer that another step showed and left, when it
// is the pointer shown (before a viewer or a window takes the input).
inline void ReleaseWaitCursor()
{
    if (const QCursor* c = QApplication::overrideCursor(); c && c->shape() == Qt::WaitCursor)
        QApplication::restoreOverrideCursor();
}

} // namespace qv
