#include "records/NutrientColors.h"

namespace qv {

QColor NutrientColor(const QString& name)
{
    struct Entry {
        const char* name;
        QColor color;
    };
    // Protein, fat and carbohydrate keep the colours most charts gave them
    // first; the rest are as far from those and from one another as a
    // small set of readable colours on white allows.
    static const Entry table[] = {
        {"Protein", QColor(220, 20, 20)},    {"Fat", QColor(30, 60, 220)},        {"Carbs", QColor(0, 150, 0)},
        {"Calories", QColor(240, 140, 0)},   {"Fiber", QColor(140, 40, 170)},     {"Saturated Fat", QColor(0, 150, 160)},
        {"Sugar", QColor(230, 40, 170)},     {"Sodium", QColor(140, 90, 40)},     {"Cholesterol", QColor(120, 130, 0)},
        {"Calcium", QColor(110, 110, 110)},  {"Water", QColor(0, 40, 110)},
    };
    const QString key = name.trimmed();
    for (const Entry& e : table)
        if (key.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0) return e.color;
    return {};
}

} // namespace qv
