/*
 * Supplies the headers and column widths of two grids and turns their rows into one-item charts. A
 * chart is filled row by row through ItemGraph, either from stored rows, whose days and amounts
 * pass through RangeTexts first, or from grid rows already holding those texts. Both routes end in
 * the same parsing of text to numbers, and take() closes the chart by setting its axes.
 */
#include "summary/WellnessTables.h"

#include "core/Numbers.h"
#include "core/TimeText.h"

#include <algorithm>

namespace qv::summary {

namespace {

// A row too short for the column reads as empty text; the column itself must not be negative.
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

const QString& RangeTexts::date(const QString& day)
{
    // The flag matters for an empty first day: it equals the initial day_ and would otherwise skip
    // the conversion.
    if (day != day_ || !dayRead_) {
        day_ = day;
        date_ = dates_.fromStored(day);
        dayRead_ = true;
    }
    return date_;
}

const QString& RangeTexts::time(const QString& stored)
{
    auto known = times_.constFind(stored);
    if (known == times_.constEnd()) {
        const QString time = stored.trimmed();
        const auto parsed = ParseStoredTime(time);
        // Keyed by the untrimmed text, so " 08:05" and "08:05" get an entry each with the same
        // result.
        known = times_.insert(stored, parsed ? FormatMediumTime(*parsed) : time);
    }
    return *known;
}

ItemGraph::ItemGraph(const QString& name, int seriesCount)
{
    g_.title = name;
    g_.values.resize(seriesCount);
}

void ItemGraph::addValue(const QString& label, const QString& value)
{
    g_.labels << label;
    const double v = LenientNumberOrZero(value);
    largest_ = std::max(largest_, v);
    g_.values[0] << v;
}

void ItemGraph::addAmounts(const QString& label, const QString& amount, const QString& amount2)
{
    g_.labels << label;
    const double a = LenientNumberOrZero(amount);
    const double b = LenientNumberOrZero(amount2);
    largest_ = std::max({largest_, a, b});
    // An amount of 0 or less still adds an empty point, which keeps both series in step with the
    // labels: amounts 5 and 0 add 5 and a gap.
    g_.values[0] << (a > 0 ? std::optional<double>(a) : std::nullopt);
    g_.values[1] << (b > 0 ? std::optional<double>(b) : std::nullopt);
}

void ItemGraph::add(const WatchRow& row, RangeTexts& shown)
{
    // The name is compared first, so rows of other items cost no date conversion.
    if (row.watch == name()) addValue(shown.date(row.day), row.value);
}

void ItemGraph::add(const MedRow& row, RangeTexts& shown)
{
    if (row.med == name()) addAmounts(shown.date(row.day), shown.amount(row.amount), shown.amount(row.amount2));
}

SummaryGraph ItemGraph::take()
{
    g_.xMax = int(g_.labels.size());
    g_.yMax = 1.1 * largest_;
    // Moves the chart out, so take() comes last and once.
    return std::move(g_);
}

SummaryGraph WatchGraph(const QList<QStringList>& rows, const QString& name)
{
    ItemGraph g(name, 1);
    for (const QStringList& row : rows)
        if (Cell(row, 2) == name) g.addValue(Cell(row, 1), Cell(row, 3));
    return g.take();
}

SummaryGraph WellnessGraph(const QList<QStringList>& rows, const QString& name)
{
    ItemGraph g(name, 2);
    for (const QStringList& row : rows)
        if (Cell(row, 2) == name) g.addAmounts(Cell(row, 1), Cell(row, 4), Cell(row, 5));
    return g.take();
}

} // namespace qv::summary
