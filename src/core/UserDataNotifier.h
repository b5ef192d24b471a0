// Announces that changes of the user database have landed, so that what a
// window shows from stored rows (the calendar's day panel) follows every save,
// wherever it was made.
//
// A statement that writes (through Exec or Statement) counts when it lands: at
// once outside a Transaction, else when the outermost Transaction commits; a
// change that rolls back counts for nothing. `changed` is emitted once when
// the event loop next runs, however many statements wrote meanwhile; writes
// made by the listeners while they refill count for nothing, so a refill
// never starts another.
#pragma once

#include <QObject>

namespace qv {

class UserDataNotifier : public QObject {
    Q_OBJECT
public:
    // The program's one notifier.
    static UserDataNotifier* instance();
    // A change has landed: `changed` follows on the next turn of the event loop.
    void noteChange();

signals:
    void changed();

private:
    explicit UserDataNotifier(QObject* parent) : QObject(parent) {}
    void announce();
    bool pending_ = false;
    bool announcing_ = false;
};

} // namespace qv
