// The day's log as the online account's sync service takes it: one XML text
// of the day's calendar items, each workout's lines, each cardio entry's rows
// and the day's foods. Pure: the rows in (read by DaySyncRows), the text out.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace qv {

// A row's columns in the table's order, each with its stored value.
using DayRow = QList<std::pair<QString, QVariant>>;

// One calendar item of the day with the detail rows of its kind: a strength
// workout's lines, a cardio entry's rows, none for the other kinds.
struct DayEvent {
    QVariant date;
    QVariant name;
    QString activity;
    QVariant intensity;
    QVariant startTime;
    QVariant endTime;
    bool complete = false;
    QVariant image;
    QList<DayRow> details;
};

struct SyncDayLog {
    QString userName;       // the account's user name, as typed
    QString date;           // the day, "YYYY-MM-DD"
    QString personName;     // the current user's name (the foods' item)
    QList<DayEvent> events; // in the calendar's order
    // The day's foods; a food's meal column holds the meal's name, and is
    // left out when the meal no longer exists.
    QList<DayRow> foods;
};

// The kinds of detail that go with the items.
struct DayChoice {
    bool nutrition = true;
    bool strength = true;
    bool cardio = true;
};

// The element name of a column: every character an XML name cannot hold
// becomes "_", and a name that cannot begin as it does gets "_" in front
// ("Vitamin A" -> "Vitamin_A", "1MinRecovery" -> "_1MinRecovery").
QString XmlElementName(const QString& column);

// A stored value as the document writes it: numbers with a point whatever
// the locale, dates "YYYY-MM-DD", yes/no as "True"/"False", Null as "".
QString DayValueText(const QVariant& value);

// The document, without a declaration: <Quorvane6><User><Name>…</Name></User>
// <Calendar> one <Event> per item, then the foods' <Event> when nutrition is
// chosen and the day has foods </Calendar></Quorvane6>. Values are escaped
// by the XML writer.
QString DayDocument(const SyncDayLog& log, const DayChoice& choice);

} // namespace qv
