// Every statement the calendar pop-up menu runs: pasting a copied item with
// its detail rows, deleting an item, marking a day and the calendar export.
// Tested without the menu or any window.
//
// Calendar rows are written through the core calendar-row writer, so the
// calendar window hears of each change after it has landed.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv {

// The marked-day row's name (a colour number; nothing shows it).
inline const QString MarkedDayName = QStringLiteral("12648447");
inline const QString MarkActivity = QStringLiteral("mark");

struct PasteResult {
    enum Outcome {
        NoEntry,       // the copied row is gone: nothing written
        Added,         // a new row (`key`) with copies of its detail rows
        AddedToMeal,   // the day held that meal: its foods joined row `key`
        Refused,       // the day already holds one of that kind (`reason`)
    } outcome = NoEntry;
    int key = 0;
    QString reason;
};

// Adds a copy of the row `copiedKey` of `copiedUser`, with its detail rows of
// that row's own day, to `day` of `user`: one transaction, the new key read
// back from the insert. A weigh-in, wellness record or journal entry is not
// added to a day that has one; a meal's foods join the day's row of that
// meal. Throws Failure (nothing written) when a statement fails.
PasteResult PasteCalendarEntry(int copiedKey, qlonglong copiedUser, qlonglong user, const QString& day);

// Deletes the user's row `key` with every detail row of it (a wellness
// record's ratings of the day stay); false when the user has no such row.
bool DeleteCalendarEntry(qlonglong user, int key);

// Adds the marked-day row to the user's day unless the day is marked; true
// when it added one.
bool MarkCalendarDay(qlonglong user, const QString& day);

// --- export ---------------------------------------------------------------------------

struct ExportEvent {
    QDateTime start;
    QDateTime end;
    QString name;
};

// The user's rows as exported events, newest day first, rows of a day by key.
// The end is the start plus the row's duration when both hold a colon, else
// the row's end time, else the start; an end before the start is on the next
// day.
QList<ExportEvent> ExportEvents(qlonglong user);

// Quoted-printable on one line (no soft line breaks) of the text's UTF-8.
QByteArray QuotedPrintable(const QString& text);

// The vCalendar 1.0 file of the events (CR LF line ends, UTF-8).
QByteArray VCalendarText(const QList<ExportEvent>& events);

// Writes the user's vCalendar file; an older file is replaced only when the
// new one is whole. Throws Failure naming the file when it cannot be written.
void ExportCalendar(qlonglong user, const QString& path);

} // namespace qv
