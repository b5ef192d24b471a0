#include "summary/WellnessTables.h"

#include "core/Numbers.h"
#include "core/TimeText.h"

#include <QHash>
#include <algorithm>

namespace qv::summary {

namespace {

QString Cell(const QStringList& row, int col) { return col < row.size() ? row[col] : QString(); }

} // namespace

const QStringList& WatchHeaders()
{
    static const QStringList headers = {QStringLiteral("Date"), QStringLiteral("Watch"), QStringLiteral("Value")};
    return headers;
}

const QList<int>& WatchWidths()
{
    static const QList<int> widths = {1500, 4000, 3000};
    return widths;
}

const QStringList& WellnessHeaders()
{
    static const QStringList headers = {QStringLiteral("Date"),   QStringLiteral("Item"),     QStringLiteral("Time"),
                                        QStringLiteral("Amount"), QStringLiteral("Amount 2"), QStringLiteral("Measure")};
    return headers;
}

const QList<int>& WellnessWidths()
{
    static const QList<int> widths = {1500, 4000, 1200, 1500, 1500, 0};
    return widths;
}

namespace {

// The shown forms of the stored days and times of one range: a day's medium
// date (days come in order, so the last one is kept) and each distinct time
// text's medium time.
class ShownTexts {
public:
    const QString& date(const QString& day)
    {
        if (day != day_ || !dayRead_) {
            day_ = day;
            date_ = FormatMediumDate(ParseStoredDate(day));
            dayRead_ = true;
        }
        return date_;
    }
    const QString& time(const QString& stored)
    {
        auto known = times_.constFind(stored);
        if (known == times_.constEnd()) {
            const QString time = stored.trimmed();
            const auto parsed = ParseStoredTime(time);
            known = times_.insert(stored, parsed ? FormatMediumTime(*parsed) : time);
        }
        return *known;
    }

private:
    QString day_;
    QString date_;
    bool dayRead_ = false;
    QHash<QString, QString> times_;
};

QStringList WatchCells(const WatchRow& row, ShownTexts& shown)
{
    return {row.day, shown.date(row.day), row.watch, row.value};
}

QStringList WellnessCells(const MedRow& row, ShownTexts& shown)
{
    return {row.day,
            shown.date(row.day),
            row.med,
            shown.time(row.time),
            StoredValueText(row.amount),
            StoredValueText(row.amount2),
            row.measure};
}

} // namespace

QStringList WatchCells(const WatchRow& row)
{
    ShownTexts shown;
    return WatchCells(row, shown);
}

QStringList WellnessCells(const MedRow& row)
{
    ShownTexts shown;
    return WellnessCells(row, shown);
}

namespace {

template <class Row>
QList<QStringList> Table(const QList<Row>& rows, QStringList (*cells)(const Row&, ShownTexts&))
{
    ShownTexts shown;
    QList<QStringList> table;
    table.reserve(rows.size());
    for (const Row& row : rows) table.append(cells(row, shown));
    return table;
}

} // namespace

QList<QStringList> WatchTable(const QList<WatchRow>& rows) { return Table<WatchRow>(rows, &WatchCells); }

QList<QStringList> WellnessTable(const QList<MedRow>& rows) { return Table<MedRow>(rows, &WellnessCells); }

SummaryGraph WatchGraph(const QList<QStringList>& rows, const QString& name)
{
    SummaryGraph g;
    g.title = name;
    g.values.resize(1);
    double largest = 0;
    for (const QStringList& row : rows) {
        if (Cell(row, 2) != name) continue;
        g.labels << Cell(row, 1);
        const double v = LenientNumberOrZero(Cell(row, 3));
        largest = std::max(largest, v);
        g.values[0] << v;
    }
    g.xMax = int(g.labels.size());
    g.yMax = 1.1 * largest;
    return g;
}

SummaryGraph WellnessGraph(const QList<QStringList>& rows, const QString& name)
{
    SummaryGraph g;
    g.title = name;
    g.values.resize(2);
    double largest = 0;
    for (const QStringList& row : rows) {
        if (Cell(row, 2) != name) continue;
        g.labels << Cell(row, 1);
        const double a = LenientNumberOrZero(Cell(row, 4));
        const double b = LenientNumberOrZero(Cell(row, 5));
        largest = std::max({largest, a, b});
        g.values[0] << (a > 0 ? std::optional<double>(a) : std::nullopt);
        g.values[1] << (b > 0 ? std::optional<double>(b) : std::nullopt);
    }
    g.xMax = int(g.labels.size());
    g.yMax = 1.1 * largest;
    return g;
}

} // namespace qv::summary
