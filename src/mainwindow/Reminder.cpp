#include "mainwindow/Reminder.h"

#include "core/Database.h"
#include "core/Paths.h"
#include "core/globals.h"
#include "core/Sounds.h"
#include "mainwindow/frmMain.h"
#include "platform/Clock.h"
#include "platform/Interaction.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <map>
#include <optional>

namespace qv {

namespace {

// How far back a tick looks for minutes that no tick fell in.
constexpr int MaxCatchUpMinutes = 15;

struct TickState {
    QDateTime lastMinute;   // the newest minute already looked at
    QString userId;         // whose lines it was looked at for
};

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

TickState& tickState() { return reminderState().tick; }
QPointer<frmReminderPopup>& popupSlot() { return reminderState().popup; }

QDateTime startOfMinute(const QDateTime& moment)
{
    const QTime t = moment.time();
    return QDateTime(moment.date(), QTime(t.hour(), t.minute()), moment.timeZone());
}

// A stored time of day: "09:30 AM", "9:30 am", "9:30PM", "9:30:00 PM", "21:30"
// or "21:30:00". The hour and minute are what count; anything else is no time.
std::optional<QTime> parseTimeOfDay(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*(?:([AaPp])\\.?\\s*[Mm]\\.?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    if (minute > 59) return std::nullopt;
    const QString designator = m.captured(4).toUpper();
    if (!designator.isEmpty()) {
        if (hour < 1 || hour > 12) return std::nullopt;
        if (hour == 12) hour = 0;
        if (designator == QLatin1String("P")) hour += 12;
    } else if (hour > 23) {
        return std::nullopt;
    }
    return QTime(hour, minute);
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
                           {CurrentUserId, day.toString(QStringLiteral("yyyy-MM-dd"))});
        while (q.next()) {
            const auto time = parseTimeOfDay(q.value(0).toString());
            if (!time) continue;
            lines.append({*time, MedLine{q.value(1).toString(), q.value(2), q.value(3).toString()}});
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
    TickState& state = tickState();
    QList<QDateTime> minutes;
    const bool continues = state.lastMinute.isValid() && state.userId == CurrentUserId;
    if (continues && state.lastMinute == now) return minutes;   // this minute was looked at
    const qint64 gap = continues ? state.lastMinute.secsTo(now) / 60 : 0;
    if (gap > 0 && gap <= MaxCatchUpMinutes) {
        for (QDateTime m = state.lastMinute.addSecs(60); m <= now; m = m.addSecs(60)) minutes.append(m);
    } else {
        minutes.append(now);
    }
    state.lastMinute = now;
    state.userId = CurrentUserId;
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
    TickState& state = tickState();
    // The minute before this one counts as looked at, so the next tick
    // starts with this minute.
    state.lastMinute = startOfMinute(Clock::now()).addSecs(-60);
    state.userId = CurrentUserId;
}

void RemindMedicationsTick()
{
    static bool running = false;   // a tick that waits in a message box is not entered again
    if (running) return;
    if (CurrentUserId.isEmpty() || !UserDb().isOpen()) {
        tickState() = TickState();
        return;
    }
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
