/*
 * Moves a time of day between its stored text and a masked box with an AM/PM list. Filling splits
 * the text at its first blank, the clock part into the box and the rest into the list; reading
 * joins the two again and leaves the judgement to ParseStoredTime. A box without a digit counts as
 * not filled in, and reading then takes the clock's time.
 */
#include "core/TimeBox.h"

#include "core/Shared.h"
#include "core/TimeText.h"
#include "platform/Clock.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QLineEdit>

namespace qv {

namespace {

bool HasDigit(const QString& text)
{
    for (const QChar c : text)
        if (c.isDigit()) return true;
    return false;
}

} // namespace

QString TimeBoxMask() { return QStringLiteral("99:99;_"); }

void FillTimeBox(QLineEdit* box, QComboBox* ampm, const QString& stored)
{
    const std::optional<QTime> time = ParseStoredTime(stored);
    const QString text = time ? FormatStoredTime(*time) : stored.trimmed();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        box->setText(text);
        return;
    }
    box->setText(text.left(blank).trimmed());
    SelectListItem(ampm, text.mid(blank + 1));
}

void FillTimeBoxBlanks(QLineEdit* box)
{
    // displayText keeps the "_" of unfilled places, which text() leaves out.
    QString text = box->displayText();
    // An empty box stays empty: it stands for no time, never for midnight.
    if (!HasDigit(text)) return;
    if (text.contains(QLatin1Char('_'))) box->setText(text.replace(QLatin1Char('_'), QLatin1Char('0')));
}

std::optional<QString> StoredTimeOfBox(const QLineEdit* box, const QComboBox* ampm)
{
    if (!HasDigit(box->displayText())) return FormatStoredTime(Clock::time());
    QString text = box->displayText();
    text.replace(QLatin1Char('_'), QLatin1Char('0'));
    // "12:3_" with PM becomes "12:30 PM"; with nothing chosen, trimming leaves a 24-hour text.
    const std::optional<QTime> time = ParseStoredTime((text + QLatin1Char(' ') + ampm->currentText()).trimmed());
    if (!time) return std::nullopt;
    return FormatStoredTime(*time);
}

std::optional<QString> StoredEndTimeOfBox(const QLineEdit* box, const QComboBox* ampm, const QString& start)
{
    const std::optional<QString> end = StoredTimeOfBox(box, ampm);
    if (!end || HasDigit(box->displayText())) return end;
    const std::optional<QTime> from = ParseStoredTime(start);
    const std::optional<QTime> now = ParseStoredTime(*end);
    // Start "11:30 PM", clock 00:20: the end becomes "11:30 PM". A typed end was returned above,
    // even one before the start.
    return from && now && *now < *from ? FormatStoredTime(*from) : *end;
}

QString InvalidTimeMessage(const QString& which)
{
    return QStringLiteral("The %1 time is not a valid time of day. Enter it as, for example, 07:15 with PM, "
                          "or as 19:15.")
        .arg(which);
}

void FillAmPmList(QComboBox* ampm)
{
    const QSignalBlocker blocker(ampm);
    ampm->clear();
    ampm->addItems({QString(), QStringLiteral("AM"), QStringLiteral("PM")});
    // Qt selects the first item added to an empty list, so the choice is cleared last.
    ampm->setCurrentIndex(-1);
}

} // namespace qv
