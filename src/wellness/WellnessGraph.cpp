/*
 * Turns stored rows into chart-ready numbers and labels without touching a chart or the database.
 * Both builders read fields through the same lenient number reader and thin their labels by the
 * same rule, but they treat zero differently: the item graph leaves a gap, the scale graph draws
 * it.
 */
#include "wellness/WellnessGraph.h"

#include "core/Numbers.h"
#include "core/TimeText.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace qv::wellness {

namespace {

// The number a stored field begins with; 0 for an empty one.
double NumberOf(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Text that is not wholly a number, such as an amount with its unit, goes to the lenient
    // reader.
    return ok ? d : LenientNumberOrZero(v.toString());
}

QString ShortDate(const QString& stored)
{
    const QDate d = ParseStoredDate(stored);
    return d.isValid() ? QLocale::system().toString(d, QLocale::ShortFormat) : stored;
}

} // namespace

bool PointLabelled(int rows, int point)
{
    // With 60 rows the points 5, 10 and so on to 60 are labelled; with 200 rows, 15, 30 and so on
    // to 195.
    if (rows <= 50) return true;
    if (rows <= 100) return point % 5 == 0;
    return point % 15 == 0;
}

double AxisStep(double top)
{
    const double raw = top / 4;
    // Written as a negated test so that NaN also ends here, before log10 sees it.
    if (!(raw > 0.01) || !std::isfinite(raw)) return 0.01;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // For top 110, raw is 27.5 and power 10; 10 and 20 are too small, so the step is 50. A raw of
    // 60 passes all three and gives 100.
    for (const double f : {1.0, 2.0, 5.0})
        if (f * power >= raw) return f * power;
    return 10 * power;
}

GraphData BuildItemGraph(const QString& item, const QList<ItemRow>& rows)
{
    GraphData g;
    g.title = item;
    g.seriesCount = 2;
    g.values = {{}, {}};
    double largest = 0;
    const int n = int(rows.size());
    for (int k = 0; k < n; ++k) {
        const ItemRow& r = rows[k];
        const double a = NumberOf(r.amount);
        const double b = NumberOf(r.amount2);
        g.values[0].append(a > 0 ? std::optional<double>(a) : std::nullopt);
        g.values[1].append(b > 0 ? std::optional<double>(b) : std::nullopt);
        largest = std::max({largest, a, b});
        g.pointLabels.append(PointLabelled(n, k + 1) ? ShortDate(r.date) + QLatin1Char(' ') + r.time : QString());
    }
    // A largest amount of 100 gives an axis to 110, leaving room above the highest point.
    g.yMax = largest > 0 ? largest * 1.1 : 1;
    g.yInterval = AxisStep(g.yMax);
    return g;
}

std::optional<GraphData> BuildScaleGraph(const std::array<QString, 9>& names, const std::array<bool, 9>& ticked,
                                         const QList<RatingRow>& rows)
{
    QString title;
    for (int i = 0; i < 9; ++i)
        if (ticked[size_t(i)] && !names[size_t(i)].isEmpty()) title += names[size_t(i)] + QStringLiteral(" / ");
    if (title.isEmpty()) return std::nullopt;
    GraphData g;
    g.title = title.left(title.size() - 2);
    g.seriesCount = 9;
    g.values = QList<QList<std::optional<double>>>(9);
    for (int i = 0; i < 9; ++i) g.seriesLabels << (ticked[size_t(i)] ? names[size_t(i)] : QString());
    const int n = int(rows.size());
    for (int k = 0; k < n; ++k) {
        // An unticked rating still gets its series, filled with gaps, so series numbers stay tied
        // to rating numbers.
        for (int i = 0; i < 9; ++i)
            g.values[i].append(ticked[size_t(i)] ? std::optional<double>(NumberOf(rows[k].ratings[size_t(i)])) : std::nullopt);
        g.pointLabels.append(PointLabelled(n, k + 1) ? ShortDate(rows[k].date) : QString());
    }
    g.yMax = 10;
    return g;
}

} // namespace qv::wellness
