#include "summary/SummaryStrengthTables.h"

#include "core/DurationText.h"
#include "core/MediumDateWriter.h"
#include "core/Numbers.h"
#include "core/TimeText.h"
#include "platform/Failure.h"
#include "records/StrengthLoad.h"
#include "summary/ProgressTables.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace qv::summary {

namespace {

QString Cell(const QStringList& row, int col) { return col < row.size() ? row[col] : QString(); }

// A stored value as a number; none for Null or an empty text.
std::optional<double> Stored(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return std::nullopt;
    if (v.typeId() == QMetaType::QString) {
        if (v.toString().trimmed().isEmpty()) return std::nullopt;
        return LenientNumberOrZero(v.toString());
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// PlainNumber's text; a whole number's digits written directly.
QString NumberText(double value)
{
    if (std::abs(value) < 1e15 && value == std::trunc(value)) {
        char digits[24];
        const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, qint64(value));
        return QString::fromLatin1(digits, qsizetype(written.ptr - digits));
    }
    return PlainNumber(value);
}

// The texts of the numbers of a run, each value's text made once and shared
// by every cell that shows it.
class NumberTexts {
public:
    QString operator()(double value)
    {
        if (const auto known = texts_.constFind(value); known != texts_.cend()) return *known;
        return *texts_.insert(value, NumberText(value));
    }
    QString operator()(const std::optional<double>& value) { return value ? (*this)(*value) : QString(); }
    // "reps x weight"
    QString bestSet(double reps, double weight)
    {
        const std::pair key{reps, weight};
        if (const auto known = bestSets_.constFind(key); known != bestSets_.cend()) return *known;
        return *bestSets_.insert(key, (*this)(reps) + QStringLiteral(" x ") + (*this)(weight));
    }
    QString duration(qint64 minutes)
    {
        if (const auto known = durations_.constFind(minutes); known != durations_.cend()) return *known;
        return *durations_.insert(minutes, FormatDuration(CheckInt32(minutes * 60)));
    }

private:
    QHash<double, QString> texts_;
    QHash<std::pair<double, double>, QString> bestSets_;
    QHash<qint64, QString> durations_;
};


// The column 1 texts of the days of a run ("Mar 05, 2014", the locale's
// month names), one locale for the run. The form is written in its three
// parts, each made by the locale once: the month's "Mar ", the day's "05"
// and the year's ", 2014".
class SheetDates {
public:
    QString text(const QString& day)
    {
        const QDate date = ParseDay(day);
        if (!date.isValid()) return QString();
        QString& dayPart = days_[date.day()];
        if (dayPart.isNull()) dayPart = locale_.toString(QDate(2000, 1, date.day()), QStringLiteral("dd"));
        const int month = date.year() * 12 + date.month() - 1;
        if (month != month_ || monthPart_.isNull()) {
            month_ = month;
            monthPart_ = locale_.toString(date, QStringLiteral("MMM "));
        }
        if (date.year() != year_ || yearPart_.isNull()) {
            year_ = date.year();
            yearPart_ = locale_.toString(date, QStringLiteral(", yyyy"));
        }
        return monthPart_ + dayPart + yearPart_;
    }

private:
    // A stored day: "YYYY-MM-DD" read directly, any other form as stored dates are.
    static QDate ParseDay(const QString& day)
    {
        const auto digit = [&](int i) { return day[i].unicode() >= '0' && day[i].unicode() <= '9'; };
        if (day.size() != 10 || day[4] != QLatin1Char('-') || day[7] != QLatin1Char('-')) return ParseStoredDate(day);
        for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
            if (!digit(i)) return ParseStoredDate(day);
        const auto number = [&](int from, int length) {
            int n = 0;
            for (int i = from; i < from + length; ++i) n = n * 10 + (day[i].unicode() - '0');
            return n;
        };
        return QDate(number(0, 4), number(5, 2), number(8, 2));
    }

    const QLocale locale_ = QLocale::system();
    QString days_[32];
    int month_ = 0;   // year * 12 + month - 1 of monthPart_
    QString monthPart_;
    int year_ = 0;
    QString yearPart_;
};

// A row of the day whose column 1 text is `sheetDay` (made once a day), with
// room for its last column: columns 3 to 8 the group's figures, "Avg Load"
// the midpoint of the largest and smallest set load.
QStringList Row(const QString& day, const QString& sheetDay, const QString& name, const StrengthFigures& f,
               NumberTexts& text)
{
    std::optional<double> average;
    if (f.maxLoad && f.minLoad) average = (*f.maxLoad + *f.minLoad) / 2;
    QStringList row;
    row.reserve(10);
    row << day << sheetDay << name << text(double(f.sets)) << text(f.reps) << text(f.load) << text(f.maxLoad)
        << text(f.minLoad) << text(average);
    return row;
}

// The minutes from `start` to `end` (WorkoutMinutes), the times read by `read`.
template <typename Read>
qint64 MinutesBetween(const QString& start, const QString& end, Read read)
{
    if (start.trimmed().isEmpty() || end.trimmed().isEmpty()) return 0;
    const std::optional<QTime> from = read(start);
    const std::optional<QTime> to = read(end);
    if (!from || !to) return 0;
    qint64 minutes = from->secsTo(*to) / 60;
    if (minutes < 0) minutes += 24 * 60;   // ends on the next day
    return minutes;
}

// The minutes of an entry, each pair of times and each time text read once
// per run.
class EntryMinutes {
public:
    qint64 operator()(const QString& start, const QString& end)
    {
        const std::pair key{start, end};
        if (const auto known = minutes_.constFind(key); known != minutes_.cend()) return *known;
        return *minutes_.insert(key, MinutesBetween(start, end, [this](const QString& text) {
            if (const auto known = times_.constFind(text); known != times_.cend()) return *known;
            return *times_.insert(text, ParseStoredTime(text));
        }));
    }

private:
    QHash<std::pair<QString, QString>, qint64> minutes_;
    QHash<QString, std::optional<QTime>> times_;
};

// A name folded to lower case (the grouping key of exercises and muscle
// groups), folded once per spelling.
class FoldedNames {
public:
    const QString& operator()(const QString& name)
    {
        if (const auto known = folded_.constFind(name); known != folded_.cend()) return *known;
        return *folded_.insert(name, name.toLower());
    }

private:
    QHash<QString, QString> folded_;
};


// The groups of `groups` from `from` that share its day: [from, end).
qsizetype DayEnd(const QList<StrengthGroup>& groups, qsizetype from)
{
    qsizetype end = from;
    while (end < groups.size() && groups[end].day == groups[from].day) ++end;
    return end;
}

} // namespace

QStringList AnalysisNames()
{
    return {QStringLiteral("Load Analysis - Summary"), QStringLiteral("Load Analysis - By Workout"),
            QStringLiteral("Load Analysis - By Muscle Group"), QStringLiteral("Load Analysis - By Exercise")};
}

QList<StrengthColumn> AnalysisLayout(Analysis kind)
{
    QList<StrengthColumn> columns{{QStringLiteral("Date"), 1200}};
    columns << StrengthColumn{kind == Analysis::ByMuscleGroup ? QStringLiteral("Muscle Group")
                              : kind == Analysis::ByExercise  ? QStringLiteral("Exercise")
                                                              : QStringLiteral("Workout"),
                              3500};
    for (const char* header : {"Total Sets", "Total Reps", "Total Load", "Max Load", "Min Load", "Avg Load"})
        columns << StrengthColumn{QString::fromLatin1(header), 1200};
    if (kind == Analysis::ByExercise) columns << StrengthColumn{QStringLiteral("Best Set"), 2000};
    else if (kind != Analysis::ByMuscleGroup) columns << StrengthColumn{QStringLiteral("Time"), 1200};
    return columns;
}

qint64 WorkoutMinutes(const QString& start, const QString& end)
{
    return MinutesBetween(start, end, [](const QString& text) { return ParseStoredTime(text); });
}

StrengthGrouping AnalysisGrouping(Analysis kind)
{
    switch (kind) {
    case Analysis::ByMuscleGroup: return StrengthGrouping::MuscleGroupSet;
    case Analysis::ByExercise: return StrengthGrouping::ExerciseSet;
    case Analysis::Summary:
    case Analysis::ByWorkout: break;
    }
    return StrengthGrouping::Entry;
}

QList<QStringList> AnalysisRows(Analysis kind, const QList<StrengthGroup>& groups)
{
    SheetDates sheetDates;
    EntryMinutes minutesOf;   // each time text read once
    NumberTexts text;
    const QString allWorkouts = QStringLiteral("All Workouts");
    FoldedNames folded;
    QList<QStringList> rows;
    for (qsizetype from = 0; from < groups.size();) {
        const qsizetype end = DayEnd(groups, from);
        const QString& day = groups[from].day;
        const QString sheetDay = sheetDates.text(day);
        switch (kind) {
        case Analysis::Summary: {
            // Every set of every entry of the day; the time of each entry.
            StrengthFigures f;
            qint64 minutes = 0;
            bool anySet = false;
            for (qsizetype i = from; i < end; ++i) {
                const StrengthGroup& entry = groups[i];
                minutes += minutesOf(entry.start, entry.end);
                if (entry.setRows == 0) continue;
                anySet = true;
                f.add(entry.figures);
            }
            if (anySet) rows << (Row(day, sheetDay, allWorkouts, f, text) << text.duration(minutes));
            break;
        }
        case Analysis::ByWorkout:
            for (qsizetype i = from; i < end; ++i) {
                const StrengthGroup& entry = groups[i];
                rows << (Row(day, sheetDay, entry.name, entry.figures, text)
                         << text.duration(minutesOf(entry.start, entry.end)));
            }
            break;
        case Analysis::ByMuscleGroup: {
            // Groups in name order, letter case ignored, under the spelling
            // of their first set; the figures count only sets with reps and
            // weight above 0 (a group without one is left out), the load
            // every set.
            struct Group {
                QString name;
                bool counted = false;
                StrengthFigures f;
            };
            std::map<QString, Group> byName;
            for (qsizetype i = from; i < end; ++i) {
                const StrengthGroup& s = groups[i];
                const auto [place, added] = byName.try_emplace(folded(s.name));
                Group& group = place->second;
                if (added) group.name = s.name;
                if (s.reps > 0 && s.weight > 0) {
                    group.counted = true;
                    group.f.add(s.figures);
                } else {
                    group.f.load += s.figures.load;
                }
            }
            for (const auto& [key, group] : byName)
                if (group.counted) rows << Row(day, sheetDay, group.name, group.f, text);
            break;
        }
        case Analysis::ByExercise: {
            // One row per exercise of the day, over every entry of the day;
            // the best set is the first of the largest loads.
            struct Best {
                QString name;
                StrengthFigures f;
                double best = 0;
                double reps = 0;
                double weight = 0;
            };
            std::map<QString, Best> exercises;
            for (qsizetype i = from; i < end; ++i) {
                const StrengthGroup& s = groups[i];
                Best& b = exercises[folded(s.name)];
                if (b.name.isEmpty()) b.name = s.name;
                b.f.add(s.figures);
                if (s.reps * s.weight > b.best) {
                    b.best = s.reps * s.weight;
                    b.reps = s.reps;
                    b.weight = s.weight;
                }
            }
            for (const auto& [key, b] : exercises)
                rows << (Row(day, sheetDay, b.name, b.f, text) << text.bestSet(b.reps, b.weight));
            break;
        }
        }
        from = end;
    }
    return rows;
}

QStringList AnalysisTotals(Analysis kind, const QList<QStringList>& rows, int columnCount)
{
    QStringList totals(columnCount + 1);
    totals[1] = QStringLiteral("Totals");
    const bool timed = kind == Analysis::Summary || kind == Analysis::ByWorkout;
    const int timeColumn = timed ? 9 : -1;
    // Row by row: each row's cells are read together; each time text is
    // read once (none for one that is no duration).
    QList<DecimalSum> sums(columnCount + 1);
    qint64 seconds = 0;
    QHash<QString, std::optional<qint64>> durations;
    const auto durationOf = [&](const QString& text) {
        if (const auto known = durations.constFind(text); known != durations.cend()) return *known;
        std::optional<qint64> read;
        try {
            read = DurationToSeconds(text);
        } catch (const Failure&) {
        }
        return *durations.insert(text, read);
    };
    for (const QStringList& row : rows) {
        const int last = std::min(columnCount, int(row.size()) - 1);
        for (int c = 3; c <= last; ++c) {
            if (c == 8) continue;   // "Avg Load" has no total
            if (c == timeColumn) {
                seconds += durationOf(row[c]).value_or(0);
            } else {
                sums[c].add(row[c]);
            }
        }
    }
    for (int c = 3; c <= columnCount; ++c) {
        if (c == 8) continue;
        totals[c] = c == timeColumn ? FormatDuration(CheckInt32(seconds)) : sums[c].text();
    }
    return totals;
}

double StrengthChartValue(const QString& cell)
{
    if (const qsizetype x = cell.indexOf(QLatin1Char('x')); x >= 0)
        return LenientNumberOrZero(cell.left(x)) * LenientNumberOrZero(cell.mid(x + 1));
    if (cell.contains(QLatin1Char(':'))) {
        try {
            return DurationToMinutes(cell);
        } catch (const Failure&) {
            return 0;
        }
    }
    return LenientNumberOrZero(cell);
}

StrengthChart BuildStrengthChart(const QList<QStringList>& rows, int column, const QString& item)
{
    StrengthChart g;
    g.title = item;
    const int points = std::max(0, int(rows.size()) - 2);
    g.labels.reserve(points);
    g.values.reserve(points);
    double largest = 0;
    for (int r = 1; r <= points; ++r) {
        g.labels << Cell(rows[r - 1], 1);
        const double v = StrengthChartValue(Cell(rows[r - 1], column));
        g.values << v;
        largest = std::max(largest, v);
    }
    g.yMax = 1.1 * largest;
    return g;
}

StrengthChart BuildExerciseHistory(const QList<QStringList>& rows, const QString& name, int column,
                                   const QString& item)
{
    StrengthChart g;
    g.title = item + QStringLiteral(" - ") + name;
    const int points = std::max(0, int(rows.size()) - 2);
    double largest = 0;
    for (int r = 1; r <= points; ++r) {
        const QStringList& row = rows[r - 1];
        if (Cell(row, 2) != name) continue;
        const double v = StrengthChartValue(Cell(row, column));
        g.labels << Cell(row, 1);
        g.values << v;
        largest = std::max({largest, v, 20.0});
    }
    g.yMax = 1.1 * largest;
    g.ySpacing = g.yMax > 1000 ? 500 : g.yMax > 200 ? 50 : g.yMax > 100 ? 20 : g.yMax > 10 ? 10 : 1;
    return g;
}

QList<StrengthColumn> ExerciseSetLayout()
{
    return {{QStringLiteral("Date"), 1200},   {QStringLiteral("Workout"), 2500},   {QStringLiteral("Exercise"), 2500},
            {QStringLiteral("Set"), 1200},    {QStringLiteral("Reps"), 1200},      {QStringLiteral("Weight"), 1200},
            {QStringLiteral("1 Rep Max"), 1200}, {QStringLiteral("Load"), 1200}};
}

ExerciseSetTable ExerciseSetCells(const QList<ExerciseSet>& sets)
{
    ExerciseSetTable table;
    table.cells.reserve(sets.size() * ExerciseSetTable::Columns);
    table.values.reserve(sets.size());
    MediumDateWriter mediumDate;
    NumberTexts number;
    // A text with the value the chart reads from it.
    struct Shown {
        QString text;
        double value = 0;
    };
    const double emptyValue = LenientNumberOrZero(QString());
    // A number's text, made once per value, and the number read back from
    // that text (a whole number's digits read back as the number itself).
    QHash<double, double> readBack;
    const auto numberShown = [&](double d) {
        Shown shown{number(d), d};
        if (d != std::trunc(d) || std::abs(d) >= 1e15) {
            auto known = readBack.constFind(d);
            if (known == readBack.cend()) known = readBack.insert(d, LenientNumberOrZero(shown.text));
            shown.value = *known;
        }
        return shown;
    };
    const auto textShown = [&](QString text) {
        const double value = text.isEmpty() ? emptyValue : LenientNumberOrZero(text);
        return Shown{std::move(text), value};
    };
    // StoredValueText's text.
    const auto valueShown = [&](const QVariant& v) {
        if (!v.isValid() || v.isNull()) return Shown{QString(), emptyValue};
        const int type = v.metaType().id();
        if (type == QMetaType::QString || type == QMetaType::QByteArray) return textShown(v.toString());
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok && std::isfinite(d) ? numberShown(d) : textShown(StoredValueText(v));
    };
    QString day;
    QString mediumDay;   // the medium date of `day`, made once a day
    // The last workout and exercise names as stored, and trimmed: most sets
    // repeat them.
    QString workout, shownWorkout, exercise, shownExercise;
    const QString zero = QStringLiteral("0");
    for (const ExerciseSet& s : sets) {
        if (s.day != day || day.isNull()) {
            day = s.day;
            mediumDay = mediumDate.fromStored(day);
        }
        if (s.workout != workout || shownWorkout.isNull()) {
            workout = s.workout;
            shownWorkout = workout.trimmed();
        }
        if (s.exercise != exercise || shownExercise.isNull()) {
            exercise = s.exercise;
            shownExercise = exercise.trimmed();
        }
        const auto reps = Stored(s.reps);
        const auto weight = Stored(s.weight);
        Shown max{zero, 0};
        if (reps && weight && *reps > 0 && *weight > 0)
            if (const auto estimate = EstimatedOneRepMax(*reps, *weight))
                max = std::isfinite(*estimate) ? numberShown(*estimate) : Shown{QString(), emptyValue};
        Shown load{QString(), emptyValue};
        if (reps && weight && std::isfinite(*reps * *weight)) load = numberShown(*reps * *weight);
        Shown set = valueShown(s.sets);
        Shown repsShown = valueShown(s.reps);
        Shown weightShown = valueShown(s.weight);
        table.values.append({set.value, repsShown.value, weightShown.value, max.value, load.value});
        table.cells << s.day << mediumDay << shownWorkout << shownExercise << std::move(set.text)
                    << std::move(repsShown.text) << std::move(weightShown.text) << std::move(max.text)
                    << std::move(load.text);
    }
    return table;
}

namespace {

// Graph7's chart over `rowCount` rows: cell(r, c) the text of row r's
// column c, value(r, k) the value of its measure k (column k + 4).
template <typename CellOf, typename ValueOf>
ExerciseGraph ExerciseGraphOver(int rowCount, const QStringList& measures, const QList<bool>& ticked, CellOf cell,
                                ValueOf value)
{
    ExerciseGraph g;
    const auto isTicked = [&](int k) { return k < ticked.size() && ticked[k]; };
    QString title = QStringLiteral("Exercise Analysis - ");
    for (int k = 0; k < measures.size(); ++k)
        if (isTicked(k)) title += measures[k].trimmed() + QStringLiteral(" - ");
    if (title.size() > 2) title.chop(2);
    g.title = title.trimmed();

    // Each ticked measure's series is sized once, then filled in place.
    g.values.resize(measures.size());
    QList<std::optional<double>*> series(measures.size(), nullptr);
    for (int k = 0; k < measures.size(); ++k)
        if (isTicked(k)) {
            g.values[k].resize(rowCount);
            series[k] = g.values[k].data();
        }
    g.labels.reserve(rowCount);
    const QLocale locale = QLocale::system();
    const QString labelForm = QStringLiteral("MMM-dd");
    double largest = 0;
    for (int r = 1; r <= rowCount; ++r) {
        const bool shown = SummaryLabelShown(rowCount, r);
        g.labels << (shown ? locale.toString(ParseStoredDate(cell(r - 1, 0)), labelForm) + QStringLiteral(" set ")
                                 + cell(r - 1, 4)
                           : QString());
        for (int k = 0; k < measures.size(); ++k) {
            if (!series[k]) continue;
            const double v = value(r - 1, k);
            series[k][r - 1] = v;
            largest = std::max(largest, v);
        }
    }
    g.yMax = 1.1 * largest;
    return g;
}

} // namespace

ExerciseGraph BuildExerciseGraph(const QList<QStringList>& rows, const QStringList& measures,
                                 const QList<bool>& ticked)
{
    return ExerciseGraphOver(
        int(rows.size()), measures, ticked, [&](int r, int c) { return Cell(rows[r], c); },
        [&](int r, int k) { return LenientNumberOrZero(Cell(rows[r], k + 4)); });
}

ExerciseGraph BuildExerciseGraph(const ExerciseSetTable& table, const QStringList& measures,
                                 const QList<bool>& ticked)
{
    return ExerciseGraphOver(
        table.rowCount(), measures, ticked,
        [&](int r, int c) { return table.cells[r * ExerciseSetTable::Columns + c]; },
        [&](int r, int k) { return k < ExerciseSetTable::Measures ? table.values[r][k] : 0.0; });
}

} // namespace qv::summary
