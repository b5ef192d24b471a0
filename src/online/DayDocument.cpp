/*
 * Turns one day's log into a single XML string. DayDocument writes the user, then an event per
 * calendar item with its details, then one event for the foods, all through one Writer. Each open
 * needs its close in the same function, since the nesting follows the order of calls alone. Column
 * names pass through XmlElementName and stored values through DayValueText.
 */
#include "online/DayDocument.h"

#include "core/Numbers.h"
#include "core/TimeText.h"

#include <QDate>
#include <QDateTime>
#include <QXmlStreamWriter>

namespace qv {

namespace {

bool IsNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');   // no ":": a prefix to a namespace reader
}

bool IsNameChar(QChar c)
{
    // Combining marks are allowed inside a name but not at its start, so a letter followed by a
    // separate accent keeps that accent.
    return IsNameStart(c) || c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.') ||
           c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_SpacingCombining;
}

class Writer {
public:
    explicit Writer(QString* out) : xml_(out) { xml_.setAutoFormatting(false); }
    // An element holding others; written with its end tag even when empty.
    void open(const QString& name)
    {
        xml_.writeStartElement(name);
        // Writing even an empty text completes the start tag; without it the stream writer would
        // shorten an element with no content to a self-closing tag.
        xml_.writeCharacters(QString());
    }
    void close() { xml_.writeEndElement(); }
    void element(const QString& name, const QString& text) { xml_.writeTextElement(name, text); }
    void element(const QString& name, const QVariant& value) { element(name, DayValueText(value)); }
    // One element per column, named by the column.
    void columns(const DayRow& row)
    {
        for (const auto& [column, value] : row) element(XmlElementName(column), value);
    }

private:
    QXmlStreamWriter xml_;
};

void WriteStrength(Writer& w, const DayEvent& e)
{
    w.element(QStringLiteral("activity"), e.activity);
    w.open(QStringLiteral("Strength"));
    w.element(QStringLiteral("intensity"), e.intensity);
    w.element(QStringLiteral("StartTime"), e.startTime);
    w.element(QStringLiteral("Duration"), e.endTime);   // the end time of day
    w.element(QStringLiteral("Icon"), QStringLiteral("1"));
    // Written as 1 or 0, unlike yes/no columns in the detail rows, which DayValueText turns into
    // True or False.
    w.element(QStringLiteral("complete"), QString::number(e.complete ? 1 : 0));
    for (const DayRow& line : e.details) {
        w.open(QStringLiteral("ExerciseText"));
        w.columns(line);
        w.close();
    }
    w.close();
}

void WriteCardio(Writer& w, const DayEvent& e)
{
    // The item that leads here has the activity "Exercise" in the calendar; the document calls it
    // "Cardio".
    w.element(QStringLiteral("activity"), QStringLiteral("Cardio"));
    w.open(QStringLiteral("Cardio"));
    for (const DayRow& row : e.details) {
        w.open(QStringLiteral("CardioText"));
        w.columns(row);
        w.close();
    }
    w.element(QStringLiteral("complete"), QString::number(e.complete ? 1 : 0));
    w.element(QStringLiteral("Icon"), e.image);
    w.close();
}

void WriteFoods(Writer& w, const SyncDayLog& log)
{
    w.open(QStringLiteral("Event"));
    w.element(QStringLiteral("Date"), log.date);
    w.element(QStringLiteral("Name"), log.personName);
    w.element(QStringLiteral("activity"), QStringLiteral("Nutrition"));
    w.open(QStringLiteral("Nutrition"));
    for (const DayRow& food : log.foods) {
        w.open(QStringLiteral("NutritionText"));
        // Foods do not use Writer::columns because a Null or empty value has to go out as "0"
        // here, while workout and cardio rows leave such an element empty.
        for (const auto& [column, value] : food) {
            const QString text = DayValueText(value);
            w.element(XmlElementName(column), text.isEmpty() ? QStringLiteral("0") : text);
        }
        w.close();
    }
    w.close();
    w.close();
}

} // namespace

QString XmlElementName(const QString& column)
{
    QString name;
    name.reserve(column.size() + 1);
    // Different columns can end up with the same element name: "A/B" and "A B" both give "A_B".
    for (const QChar c : column) name += IsNameChar(c) ? c : QLatin1Char('_');
    // The empty test must come first, as front() needs a character. "5%" has become "5_" by now
    // and ends as "_5_"; an empty column name ends as "_".
    if (name.isEmpty() || !IsNameStart(name.front())) name.prepend(QLatin1Char('_'));
    return name;
}

QString DayValueText(const QVariant& value)
{
    // Null is tested before the type, because a Null of a number type would otherwise be written
    // as 0.
    if (value.isNull()) return QString();
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: return PlainNumber(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return QString::number(value.toLongLong());
    case QMetaType::QDate: return FormatStoredDate(value.toDate());
    // Only the day is kept of a date with a time.
    case QMetaType::QDateTime: return FormatStoredDate(value.toDateTime().date());
    default: return value.toString();
    }
}

QString DayDocument(const SyncDayLog& log, const DayChoice& choice)
{
    QString out;
    Writer w(&out);
    w.open(QStringLiteral("Quorvane6"));
    w.open(QStringLiteral("User"));
    w.element(QStringLiteral("Name"), log.userName);
    w.close();
    w.open(QStringLiteral("Calendar"));
    for (const DayEvent& e : log.events) {
        w.open(QStringLiteral("Event"));
        // The stored date is read and written again to bring it to one form; a text that is no
        // date goes out as it stands.
        const QDate day = ParseStoredDate(e.date.toString());
        w.element(QStringLiteral("Date"), day.isValid() ? FormatStoredDate(day) : DayValueText(e.date));
        w.element(QStringLiteral("Name"), e.name);
        // An item of another kind, or one whose detail is not chosen, still gets its event with
        // date and name, but no activity element, since that is written by the two functions
        // called here.
        if (e.activity == QLatin1String("Strength") && choice.strength)
            WriteStrength(w, e);
        else if (e.activity == QLatin1String("Exercise") && choice.cardio)
            WriteCardio(w, e);
        w.close();
    }
    if (choice.nutrition && !log.foods.isEmpty()) WriteFoods(w, log);
    w.close();
    w.close();
    return out;
}

} // namespace qv
