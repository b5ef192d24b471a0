/*
 * Computes the Summary grid's day rows as texts, and derives the totals, chart title and chart
 * points from those texts. SummaryDayRows fixes the column order that SummaryLayout, SummaryTotals
 * and BuildSummaryGraph count on, and the wording of WeightChangeText tells SummaryTotals which
 * sign a cell has. SharedNumberTexts stands apart as a cache of number and duration texts.
 */
#include "summary/ProgressTables.h"

#include "core/MediumDateWriter.h"
#include "core/Numbers.h"
#include "core/TimeText.h"

#include <QVariant>
#include <algorithm>
#include <bit>
#include <cmath>

namespace qv::summary {

// The reference points into the hash, and a later insertion may move its entries, so copy the text
// before asking for another.
const QString& SharedNumberTexts::number(double value)
{
    const auto key = std::bit_cast<quint64>(value);
    auto known = numbers_.constFind(key);
    if (known == numbers_.constEnd()) known = numbers_.insert(key, PlainNumber(value));
    return *known;
}

QString SharedNumberTexts::stored(const QVariant& value)
{
    // Doubles and integers share the number cache; nulls and other types are formatted afresh.
    const int type = value.typeId();
    if (value.isNull() || (type != QMetaType::Double && type != QMetaType::LongLong && type != QMetaType::Int))
        return StoredValueText(value);
    return number(value.toDouble());
}

const QString& SharedNumberTexts::duration(qint32 seconds)
{
    auto known = durations_.constFind(seconds);
    if (known == durations_.constEnd()) known = durations_.insert(seconds, FormatDuration(seconds));
    return *known;
}

namespace {

// A row too short for the column, such as an empty one, reads as empty text.
QString Cell(const QStringList& row, int col) { return col < row.size() ? row[col] : QString(); }

} // namespace

const QList<ColumnLayout>& SummaryLayout()
{
    static const QList<ColumnLayout> layout = {
        {"Date", 1200},        {"BMR", 1000},         {" + Exercise", 1600},       {" = Calories Burned", 1800},
        {" - Calorie Intake", 1400}, {"Calories Gained/Lost", 1600}, {"Weight Gain/Loss", 1500}, {"Weight", 1000},
        {"Goal Weight", 1000}, {"Bodyfat %", 1000},   {"Goal Bodyfat %", 1000}};
    return layout;
}

QString WeightChangeText(double net, const QString& unit)
{
    double change = 0;
    if (net != 0) {
        // A net of 500 gives 0.142857, so "0.14 lbs gained"; for kg it is 0.0649, so "0.06 kg
        // gained".
        change = net / 3500;
        if (unit == QLatin1String("kg")) change /= 2.2;
        change = RoundHalfEven(change, 2);
    }
    if (change > 0) return PlainNumber(change) + QLatin1Char(' ') + unit + QStringLiteral(" gained");
    // A change that rounds to zero also lands here, even from a small gain: a net of 10 gives "0
    // lbs lost". SummaryTotals searches for "gain", so this wording must not contain it.
    return PlainNumber(std::abs(change)) + QLatin1Char(' ') + unit + QStringLiteral(" lost");
}

QList<QStringList> SummaryDayRows(const SummarySources& s, const QDate& first, const QDate& last)
{
    QList<QStringList> rows;
    // Days are compared as "YYYY-MM-DD" texts, whose alphabetical order is their date order.
    const QString from = FormatStoredDate(first);
    const QString to = FormatStoredDate(last);
    MediumDateWriter mediumDate;
    // The weigh-ins are in date order: the one of a day is the last on or
    // before it, which only moves forward as the days do.
    int weighIn = -1;
    for (auto it = s.burnedByDay.lowerBound(from); it != s.burnedByDay.end() && it.key() <= to; ++it) {
        const QString& day = it.key();
        while (weighIn + 1 < s.weighIns.size() && s.weighIns[weighIn + 1].day <= day) ++weighIn;
        WeighInValues w;
        // With weigh-ins on the 5th and the 12th, the 8th takes the 5th's values, while the 3rd,
        // before both, takes the 12th's. With no weigh-ins, the defaults of WeighInValues stand.
        if (weighIn >= 0) w = s.weighIns[weighIn];
        else if (!s.weighIns.isEmpty()) w = s.weighIns.last();   // every weigh-in is later: the latest of all

        QStringList row;
        row.reserve(SummaryColumns + 1);
        row << day << mediumDate.fromStored(day) << PlainNumber(w.bmr);
        const QString exercise = PlainNumber(it.value());
        row << exercise;
        DecimalSum burned;
        burned.add(exercise);
        burned.addNumber(w.bmr);
        row << PlainNumber(burned.rounded(1));
        const QString intake = PlainNumber(RoundDecimalHalfEven(s.eatenByDay.value(day), 1));
        row << intake;
        DecimalSum net;
        net.add(intake);
        // Subtracts the burned sum itself, not the one-decimal figure shown. With BMR 1800,
        // exercise 300.5 and intake 2000, burned is 2100.5 and net -100.5, which reads "0.03 lbs
        // lost".
        net.add(burned.text(), true);
        row << PlainNumber(net.rounded(1)) << WeightChangeText(net.value(), s.unit);
        row << PlainNumber(w.weight) << PlainNumber(s.goalWeight) + QLatin1Char(' ') + s.unit
            << PlainNumber(RoundHalfEven(w.bodyFat, 2)) << PlainNumber(s.goalBodyFat);
        rows.append(row);
    }
    return rows;
}

QStringList SummaryTotals(const QList<QStringList>& rows, int columnCount)
{
    QStringList totals;
    for (int c = 2; c <= columnCount - 4; ++c) {
        DecimalSum sum;
        for (const QStringList& row : rows) {
            const QString text = Cell(row, c);
            // The flag subtracts the cell, so the weight column's total counts loss as positive:
            // "0.29 lbs lost" and "0.14 lbs gained" sum to 0.15.
            sum.add(text, text.contains(QLatin1String("gain")));
        }
        totals << sum.text();
    }
    return totals;
}

bool SummaryLabelShown(int rowCount, int r)
{
    // The count includes the two rows after the days, so 23 days are all labelled, while 24 days
    // get every 5th label.
    if (rowCount <= 25) return true;
    if (rowCount < 100) return r % 5 == 0;
    return r % 10 == 0;
}

QString SummaryGraphTitle(const QStringList& items, const QList<bool>& ticked)
{
    QString title;
    for (int k = 0; k < items.size(); ++k) {
        if (k >= ticked.size() || !ticked[k]) continue;
        QString text = items[k].trimmed();
        text.remove(QLatin1Char('-')).remove(QLatin1Char('+')).remove(QLatin1Char('='));
        title += text + QStringLiteral(" - ");
    }
    // Each item added " - "; chopping two characters leaves a blank for the final trim. The size
    // test covers a title with nothing ticked.
    if (title.size() > 2) title.chop(2);
    return title.trimmed();
}

SummaryGraph BuildSummaryGraph(const QList<QStringList>& rows, const QStringList& items, const QList<bool>& ticked)
{
    SummaryGraph g;
    const int rowCount = int(rows.size());
    // Leaves out the empty row and the Totals row, and stays at 0 for a grid with fewer than two
    // rows.
    const int n = std::max(0, rowCount - 2);
    g.title = SummaryGraphTitle(items, ticked);
    g.xMax = n;
    g.values.resize(items.size());
    double largest = 0;
    for (int r = 1; r <= n; ++r) {
        const QStringList& row = rows[r - 1];
        g.labels << (SummaryLabelShown(rowCount, r) ? Cell(row, 1) : QString());
        for (int k = 0; k < items.size(); ++k) {
            if (k >= ticked.size() || !ticked[k]) continue;
            const double v = LenientNumberOrZero(Cell(row, k + 2));
            // Sizes the list on the item's first day and changes nothing afterwards; an unticked
            // item's list stays empty.
            g.values[k].resize(n);
            g.values[k][r - 1] = v;
            largest = std::max(largest, v);
        }
    }
    // Leaves headroom above the highest point: 2500 gives 2750. As largest starts at 0, negative
    // values never pull the axis end below 0.
    g.yMax = 1.1 * largest;
    return g;
}

} // namespace qv::summary
