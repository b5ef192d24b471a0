#include "summary/WellnessTables.h"

#include "core/MediumDateWriter.h"
#include "core/Numbers.h"
#include "core/TimeText.h"

#include <QDate>
#include <QHash>
#include <algorithm>

namespace qv::summary {

namespace {

const QString& Cell(const QStringList& row, int col)
{
    static const QString none;
    return col < row.size() ? row[col] : none;
}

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

// The shown forms of the stored days, times and amounts of one range: a
// day's medium date (days come in order, so the last one is kept), each
// distinct time text's medium time and each number's text, each made once.
class ShownTexts {
public:
    const QString& date(const QString& day)
    {
        if (day != day_ || !dayRead_) {
            day_ = day;
            date_ = dates_.fromStored(day);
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
    QString amount(const QVariant& value) { return numbers_.stored(value); }

private:
    MediumDateWriter dates_;
    QString day_;
    QString date_;
    bool dayRead_ = false;
    QHash<QString, QString> times_;
    SharedNumberTexts numbers_;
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
            shown.amount(row.amount),
            shown.amount(row.amount2),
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
