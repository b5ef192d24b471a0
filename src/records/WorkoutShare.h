// A strength workout as it is shared (with the exchange or with a client of
// the online account): what the workout window shows at that moment, read
// at once and without moving its grid's current cell.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qv {

class SpreadGrid;

struct WorkoutShare {
    QString category;           // the caption of the workout's category
    QString name;               // the workout's name
    QString comments;           // the workout's comments
    int columns = 0;            // the grid's column count
    QStringList headers;        // row 0, columns 0..columns
    QList<QStringList> lines;   // rows 1..the row count, each columns 0..columns
};

// Reads the grid's header row and every line, cell by cell.
WorkoutShare TakeWorkoutShare(const QString& category, const QString& name, const QString& comments,
                              const SpreadGrid& grid);

} // namespace qv
