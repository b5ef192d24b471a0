// The cardio page: one entry of the cardio window as an HTML page in the
// program's reports folder, printed from the HTML viewer.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv {

struct CardioPageData {
    QString name;           // the exercise box, trimmed
    QString instruction;    // the notes as typed
    QString startTime;      // "09:00 AM"
    QString distance;       // the distance box, a blank and the unit
    QString duration;
    QString pace;           // the pace box, a blank and its unit, trimmed
    QString effort;         // the intensity as shown
    QString calories;
    QList<QStringList> fields;    // the extra-fields grid: four texts a row
    QList<QStringList> mileage;   // the mileage grid: four texts a row
};

// The page's bytes: UTF-8 with its charset declared, CR LF line ends, every
// value escaped.
QByteArray CardioPage(const CardioPageData& data);

// The page's name relative to the program folder: "reports/", the exercise's
// name made safe for a file name ("exercise" when nothing is left) and
// "_cardio.htm".
QString CardioPageName(const QString& exerciseName);

// Writes the page (replacing one of that name) and returns its name. Throws
// Failure when the file cannot be written.
QString WriteCardioPage(const CardioPageData& data);

} // namespace qv
