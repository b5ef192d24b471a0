/*
 * Turns weigh-in rows into plain graph data. BuildGraph picks the title and series labels by item
 * number, then walks the rows once, skipping blank cells, appending points and widening the axis
 * ranges as it goes. The rating functions turn words into numbers for three of the items, and
 * YInterval picks a tick step separately.
 */
#include "bodyweight/WeighInGraph.h"

#include "core/Numbers.h"

namespace qv::weighin {

namespace {

double Numeric(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return 0;
    return LenientNumberOrZero(v.toString());
}

// A cell counts when it holds any text that is not blank, so "0" and rating words make a point
// while null or spaces do not.
bool Qualifies(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return false;
    return !v.toString().trimmed().isEmpty() || Numeric(v) > 0;
}

} // namespace

// The order is fixed: BuildGraph switches on these positions, from 0 for weight to 9 for
// motivation, and treats 10 and up as measurements.
QStringList FixedGraphItems()
{
    return {QStringLiteral("Weight"),         QStringLiteral("BMR"),           QStringLiteral("Bodyfat"),
            QStringLiteral("Resting heart rate"), QStringLiteral("Blood Pressure"), QStringLiteral("VO2 Max"),
            QStringLiteral("Hours of Sleep"), QStringLiteral("Sleep Quality"), QStringLiteral("Mood"),
            QStringLiteral("Motivation Level")};
}

int RatingA(const QString& word)
{
    static const QStringList words = {"Poor", "Fair", "Good", "Very Good", "Excellent"};
    // A word not in the list has index -1 and so rates 0; the match is exact, including case.
    return int(words.indexOf(word)) + 1;
}

int RatingB(const QString& word)
{
    static const QStringList words = {"Low", "Fair", "Good", "Very Good", "Excellent"};
    return int(words.indexOf(word)) + 1;
}

double YInterval(double yMax)
{
    // The bounds are strict: a maximum of 200 gets steps of 20, and 201 gets steps of 50.
    if (yMax > 1000) return 500;
    if (yMax > 200) return 50;
    if (yMax > 100) return 20;
    if (yMax > 10) return 10;
    return 1;
}

Graph BuildGraph(const GraphInput& in, const QList<GraphRow>& rows)
{
    Graph g;
    g.title = in.caption;
    g.seriesLabels = {QString()};
    switch (in.item) {
    case 0: g.seriesLabels = {"Weight " + in.weightUnit, "Goal Weight " + in.weightUnit}; break;
    case 2:
        g.title = QStringLiteral("Bodyfat %");
        g.seriesLabels = {QStringLiteral("Bodyfat %"), QStringLiteral("Goal BodyFat %")};
        break;
    case 3: g.title += QStringLiteral(" (bpm)"); break;
    case 4: g.seriesLabels = {QStringLiteral("Systolic"), QStringLiteral("Diastolic")}; break;
    case 5: g.title += QStringLiteral(" (mL / kg / min)"); break;
    case 6: g.title += QStringLiteral(" (hours)"); break;
    case 7:
    case 8:
    case 9: g.title += QStringLiteral(" (1 to 5)"); break;
    default:
        if (in.item >= 10) g.title += QStringLiteral(" - ") + in.measureUnit;
        break;
    }
    // Runs after the switch, since the labels chosen there decide whether the graph has one series
    // or two.
    for (int s = 0; s < g.seriesLabels.size(); ++s) g.values.append(QList<double>());

    double minimum = 1000;
    double maximum = 0;
    const auto widen = [&](double value) {
        const double v = RoundHalfEven(value);
        if (v < minimum) minimum = v;
        if (v > maximum) maximum = v;
    };
    for (const GraphRow& row : rows) {
        if (!Qualifies(row.first)) continue;
        const double first = Numeric(row.first);
        switch (in.item) {
        case 0:
        case 2: {
            const double goal = in.item == 0 ? in.goalWeight : in.goalBodyFat;
            g.values[0] << first;
            g.values[1] << goal;
            // The goal can lower the minimum but leaves the maximum alone.
            if (RoundHalfEven(goal) < minimum) minimum = RoundHalfEven(goal);
            break;
        }
        case 4: {
            const double second = Numeric(row.second);
            g.values[0] << first;
            g.values[1] << second;
            widen(second);
            break;
        }
        case 7:
        case 8:
        case 9: {
            const int rating = in.item == 9 ? RatingB(row.first.toString()) : RatingA(row.first.toString());
            g.values[0] << rating;
            widen(rating);
            break;
        }
        default: g.values[0] << first; break;
        }
        widen(first);
        g.days << row.day;
        // The ranges are set here, inside the loop, so they stay empty when no row qualifies. Two
        // weights of 180 with a goal of 170 give xMax 3, yMax 198 and yMin 153.
        g.xMax = g.days.size() + 1;
        g.yMax = maximum * 1.1;
        g.yMin = minimum * 0.9;
    }
    return g;
}

} // namespace qv::weighin
