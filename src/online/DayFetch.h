// A day's log fetched from the online account: the four record lists of the
// reply page cut into records and fields, and the readings of their fields.
// Pure: no database, no window.
//
// Every record (and every line of a workout) ends with "|", its fields are
// cut at "~"; the text after the last "|" is not read. A workout's lines end
// with one or more empty pieces: "A|B||" is the workout of the lines A and B
// (the empty piece after B ends it), and a workout not ended so by the end
// of the text is not read.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qv {

// The fields each record needs at least.
inline constexpr int StrengthLineFields = 17;   // fields 0-16
inline constexpr int FoodFields = 10;           // meal, 1-7 unread, a value, the unread last
inline constexpr int CardioFields = 35;         // fields 0-34
inline constexpr int WeighInFields = 35;        // fields 0-34

// The records of a list: the pieces before each "|"; none for a text
// without one.
QStringList CutRecords(const QString& text);
// The workouts of the strength list, each its lines in order.
QList<QStringList> CutWorkouts(const QString& text);
// A record's fields, cut at every "~".
QStringList CutFields(const QString& record);

// The lists of a "Done" reply, cut, with the records too short to read (or,
// for foods, longer than the food table) left out and counted.
struct FetchedDay {
    QList<QList<QStringList>> workouts;   // each workout's lines, as fields
    QList<QStringList> foods;
    QList<QStringList> cardio;
    QList<QStringList> weighIns;
    int skipped = 0;
};

// `foodColumns`: how many columns the food table has from position 5 on; a
// food record with more values (fields 8 to the one before its last) is
// skipped.
FetchedDay CutFetchedDay(const QString& strength, const QString& nutrition, const QString& cardio,
                         const QString& weighIn, int foodColumns);

// A fetched start time in the stored form: any time of day as
// ParseStoredTime reads it ("14:30" is "02:30 PM"), "09:00 AM" for anything
// else (blank, empty, no time).
QString FetchedStartTime(const QString& field);
// A fetched "completed" field: "True", "yes", "-1" and "1" (any case, blanks
// around allowed) are yes, anything else no.
bool FetchedYes(const QString& field);
// A fetched number: the leading number of the text, 0 without one.
double FetchedNumber(const QString& field);
// A cardio entry's calendar icon: the field's number, 1 when that is 0.
int FetchedIcon(const QString& field);

} // namespace qv
