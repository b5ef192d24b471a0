// A realistic history of one busy user, written through the program's own
// storage modules (the areas' rows modules and the calendar-row writer), so
// that what a benchmark reads is what the windows would have written.
//
// Each kind of logged item is one entry of `HistoryKinds()`: a name, how often
// it falls on a day and the function that writes one day of it. An area that
// logs a new kind of item adds its entry there.
//
// Use: point the program folder at a fresh folder, OpenDatabases(), then
// GenerateHistory(). The databases stay open.
#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace qv::bench {

struct HistoryOptions {
    int years = 10;                        // 0: the user alone, no logged item
    QDate lastDay = QDate::currentDate();  // the newest logged day
    QString userName = QStringLiteral("Busy User");
};

// What one day's writer is given.
struct HistoryDay {
    qint64 user = 0;
    QDate day;
    QString dayText;   // "YYYY-MM-DD"
    int index = 0;     // days since the first day of the history
};

struct HistoryKind {
    QString name;
    // The item is written on the days whose index modulo `every` is `offset`.
    int every = 1;
    int offset = 0;
    std::function<void(const HistoryDay&)> write;
};

// Every kind the generator writes, in the order they are written each day.
const QList<HistoryKind>& HistoryKinds();

struct HistoryCounts {
    qint64 user = 0;
    int days = 0;
    QMap<QString, int> items;   // by kind name
    int calendarRows = 0;       // the user's calendar rows after generation
};

// Adds the user (with every part of the program shown) and, in one
// transaction, `years` years of items up to `lastDay`. The user becomes the
// current one. Throws Failure when a statement fails.
HistoryCounts GenerateHistory(const HistoryOptions& options);

// A fresh program folder holding a generated history, for one benchmark: the
// folder is made, the databases opened and the history written (see
// GenerateHistory), and the clock fixed at 09:00 on `lastDay`. The clock is
// freed and the databases closed when it goes.
class HistoryFolder {
public:
    explicit HistoryFolder(const HistoryOptions& options);
    ~HistoryFolder();
    HistoryFolder(const HistoryFolder&) = delete;
    HistoryFolder& operator=(const HistoryFolder&) = delete;
    qint64 user() const { return user_; }

private:
    QTemporaryDir dir_;
    qint64 user_ = 0;
};

} // namespace qv::bench
