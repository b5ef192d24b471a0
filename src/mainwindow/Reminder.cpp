#include "mainwindow/Reminder.h"

#include "core/Database.h"
#include "core/Paths.h"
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
#include <QTimer>
#include <map>
#include <optional>

namespace qv {

namespace {

// How far back a tick looks for minutes that no tick fell in.
constexpr int MaxCatchUpMinutes = 15;

// The newest minute already looked at, for each user of each user database:
// a minute rings once per user, also when the count restarts for a user who
// comes back.
using TickState = std::map<std::pair<QString, QString>, QDateTime>;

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

QDateTime& lastMinute() { return reminderState().tick[{UserDb().databaseName(), CurrentUserId}]; }
QPointer<frmReminderPopup>& popupSlot() { return reminderState().popup; }

QDateTime startOfMinute(const QDateTime& moment)
{
    const QTime t = moment.time();
    return QDateTime(moment.date(), QTime(t.hour(), t.minute()), moment.timeZone());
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
    QDateTime& last = lastMinute();
    QList<QDateTime> minutes;
    if (last.isValid() && last.secsTo(now) < -60) last = QDateTime();   // the clock was put back
    if (last.isValid() && last >= now) return minutes;                 // this minute was looked at
    const qint64 gap = last.isValid() ? last.secsTo(now) / 60 : 0;
    if (gap > 0 && gap <= MaxCatchUpMinutes) {
        for (QDateTime m = last.addSecs(60); m <= now; m = m.addSecs(60)) minutes.append(m);
    } else {
        minutes.append(now);
    }
    last = now;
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
}

void RemindMedicationsTick()
{
    static bool running = false;   // a tick that waits in a message box is not entered again
    if (running) return;
    if (CurrentUserId.isEmpty() || !UserDb().isOpen()) return;
    running = true;
    try {
        const QList<MedLine> lines = linesOfMinutes(minutesToCheck(startOfMinute(Clock::now())));
        if (!lines.isEmpty()) {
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
