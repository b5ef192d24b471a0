#include "mainwindow/Reminder.h"

#include "core/Database.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/globals.h"
#include "core/Sounds.h"
#include "core/TimeText.h"
#include "mainwindow/frmMain.h"
#include "platform/Clock.h"
#include "platform/Interaction.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimeZone>
#include <QTimer>
#include <map>
#include <optional>

namespace qv {

namespace {

// How far back a tick looks for minutes that no tick fell in.
constexpr int MaxCatchUpMinutes = 15;

// For each user of each user database: the newest minute already looked at
// (real time), and the newest minute of the day as the wall clock read it.
// A minute rings once per user, also when the count restarts for a user who
// comes back; a wall minute rings once for its day, also when the autumn
// change repeats the hour.
struct Looked {
    QDateTime last;
    QDateTime lastWall;   // the wall date and time, in UTC so that it is never shifted
};
using TickState = std::map<std::pair<QString, QString>, Looked>;

// The reminder's state: the minutes looked at and the pop-up on screen.
struct ReminderState {
    TickState tick;
    QPointer<frmReminderPopup> popup;
};

ReminderState& reminderState()
{
    static ReminderState state;
    [[maybe_unused]] static const bool resets = [] {
        OnRunTimeStateReset([] {
            delete state.popup.data();
            state = ReminderState();
        });
        return true;
    }();
    return state;
}

Looked& looked() { return reminderState().tick[{UserDb().databaseName(), CurrentUserId}]; }
QDateTime& lastMinute() { return looked().last; }

QDateTime wallOf(const QDateTime& moment) { return QDateTime(moment.date(), moment.time(), QTimeZone::utc()); }

// What the reminder keeps in qv.ini of the last minute that rang: the user and
// the wall minute, so that a quick restart does not ring it again.
QString rangKey() { return UserDb().databaseName() + QLatin1Char('|') + CurrentUserId + QLatin1Char('|'); }
constexpr const char* WallForm = "yyyy-MM-ddTHH:mm";
QPointer<frmReminderPopup>& popupSlot() { return reminderState().popup; }

// The start of the moment's minute, in real time (the repeated hour of the
// autumn change keeps its own offset).
QDateTime startOfMinute(const QDateTime& moment)
{
    const QTime t = moment.time();
    return moment.addMSecs(-qint64(t.second()) * 1000 - t.msec());
}

// A value of the table as the reminder writes it: numbers with the point,
// without trailing zeros; a missing value as nothing.
QString valueText(const QVariant& v)
{
    if (v.isNull()) return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15);
    default: return v.toString();
    }
}

struct MedLine {
    QString med;
    QVariant amount;
    QString measure;
};

// The current user's lines of the given minutes, minute by minute, each
// minute's lines in table order.
QList<MedLine> linesOfMinutes(const QList<QDateTime>& minutes)
{
    std::map<QDate, QList<std::pair<QTime, MedLine>>> byDay;
    for (const QDateTime& m : minutes) {
        const QDate day = m.date();
        if (byDay.count(day)) continue;
        auto& lines = byDay[day];
        QSqlQuery q = Exec(UserDb(),
                           QStringLiteral("SELECT \"time\", med, amount, Measure FROM daily_meds "
                                          "WHERE user_id = ? AND \"Date\" = ? ORDER BY rowid"),
                           {CurrentUserId, FormatStoredDate(day)});
        while (q.next()) {
            // The hour and minute count; seconds are passed over.
            const auto time = ParseStoredTime(q.value(0).toString());
            if (!time) continue;
            lines.append({QTime(time->hour(), time->minute()),
                          MedLine{q.value(1).toString(), q.value(2), q.value(3).toString()}});
        }
    }
    QList<MedLine> out;
    for (const QDateTime& m : minutes) {
        const QTime minute(m.time().hour(), m.time().minute());
        for (const auto& [time, line] : byDay[m.date()])
            if (time == minute) out.append(line);
    }
    return out;
}

// The minutes this tick looks at, oldest first.
QList<QDateTime> minutesToCheck(const QDateTime& now)
{
    Looked& state = looked();
    QDateTime& last = state.last;
    QList<QDateTime> minutes;
    if (last.isValid() && last.secsTo(now) < -60) state = Looked();   // the clock was put back
    if (last.isValid() && last >= now) return minutes;                // this minute was looked at
    const qint64 gap = last.isValid() ? last.secsTo(now) / 60 : 0;
    QList<QDateTime> walked;
    if (gap > 0 && gap <= MaxCatchUpMinutes) {
        for (QDateTime m = last.addSecs(60); m <= now; m = m.addSecs(60)) walked.append(m);
    } else {
        walked.append(now);
    }
    last = now;
    // A wall minute already looked at today (the autumn's repeated hour, a
    // restart) is not looked at again.
    for (const QDateTime& m : walked) {
        const QDateTime wall = wallOf(m);
        if (state.lastWall.isValid() && wall <= state.lastWall) continue;
        state.lastWall = wall;
        minutes.append(m);
    }
    return minutes;
}

void showReminder(const QString& text)
{
    frmReminderPopup* popup = popupSlot();
    if (!popup) {
        popup = new frmReminderPopup(frmMain::instance());
        popupSlot() = popup;
    }
    popup->ShowReminder(text);
}

} // namespace

void ResetMedicationReminder()
{
    // The minute before this one counts as looked at, so the next tick
    // starts with this minute; a minute already looked at for this user
    // stays looked at.
    const QDateTime start = startOfMinute(Clock::now()).addSecs(-60);
    QDateTime& last = lastMinute();
    if (!last.isValid() || last < start || last.secsTo(start) < -120) last = start;
    // A minute that rang before a restart stays rung: the wall minute kept in
    // qv.ini counts as looked at when it is this user's and lies within the
    // catch-up before now, or within the hour the autumn change repeats.
    const QString rang = Settings::reminderRang();
    if (!rang.startsWith(rangKey())) return;
    const QDateTime wall = QDateTime::fromString(rang.mid(rangKey().size()), QLatin1String(WallForm));
    if (!wall.isValid()) return;
    const QDateTime rungWall(wall.date(), wall.time(), QTimeZone::utc());
    const qint64 behind = rungWall.secsTo(wallOf(start.addSecs(60)));
    if (behind < -3600 || behind > MaxCatchUpMinutes * 60) return;
    Looked& state = looked();
    if (!state.lastWall.isValid() || state.lastWall < rungWall) state.lastWall = rungWall;
}

void RemindMedicationsTick()
{
    static bool running = false;   // a tick that waits in a message box is not entered again
    if (running) return;
    if (CurrentUserId.isEmpty() || !UserDb().isOpen()) return;
    running = true;
    try {
        const QList<QDateTime> minutes = minutesToCheck(startOfMinute(Clock::now()));
        const QList<MedLine> lines = linesOfMinutes(minutes);
        if (!lines.isEmpty()) {
            Settings::setReminderRang(rangKey() + wallOf(minutes.last()).toString(QLatin1String(WallForm)));
            QString text = QStringLiteral("Reminder for : ");
            for (const MedLine& line : lines)
                text += line.med + QStringLiteral(" Amount of ") + valueText(line.amount) + QLatin1Char(' ')
                      + line.measure + QLatin1Char(' ');
            showReminder(text);
            PlaySoundFile(QStringLiteral("reminder.mp3"));
        }
    } catch (const Failure& f) {
        MsgBox(f.description(), vbExclamation, QStringLiteral("Message"));
    }
    running = false;
}

QPixmap LoadBitmap(const QString& path)
{
    QPixmap pixmap;
    if (!pixmap.load(ProgramPath(path))) return QPixmap();
    return pixmap;
}

frmReminderPopup* ReminderPopup() { return popupSlot(); }

} // namespace qv
