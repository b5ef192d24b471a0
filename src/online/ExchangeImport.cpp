/*
 * Turns the elements taken from an exchange web page into a plan of what to import, and stores
 * nothing itself. PlanExchangeImport is the entry: the page's title picks the kind, its address
 * must lie on the given site, and the needed elements must be present and within the size limit.
 * One planner per kind then cuts the text into records and fields and fills its part of the plan.
 * They share the plan's `failure` text: when it is set, the kind's content is left unset or
 * cleared, so a caller has to look at it first.
 */
#include "online/ExchangeImport.h"

#include "core/Numbers.h"
#include "core/Shared.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qv {

namespace {

constexpr qsizetype NameLength = 254;    // a food's or a workout's name
constexpr qsizetype TextLength = 255;    // the other text columns
constexpr qsizetype GoalLength = 50;     // a template line's goal, as the workout window cuts it

constexpr int FoodValues = 75;           // fields 1-75 of a food record
constexpr int WorkoutLineFields = 11;    // fields 0-10 of a workout line
constexpr int RecipeDetailFields = 6;    // fields 0-5 of a recipe's details
constexpr int RecipeUnusedTotals = 4;    // the last pieces of a totals record, not read
constexpr int PlanEntryFields = 12;      // fields 0-11 of a training plan entry
constexpr int DaysOfWeek = 7;

const QString DefaultWorkoutCategory = QStringLiteral("Strength Training");

struct TitleKind {
    const char* title;
    ExchangeKind kind;
};
// The titles are matched whole and with regard to case; "import food" or a title with a trailing
// blank finds no kind.
constexpr TitleKind Titles[] = {
    {"Import Food", ExchangeKind::Foods},
    {"Import Workout", ExchangeKind::Workout},
    {"Import Exercise", ExchangeKind::Exercise},
    {"Import Recipe", ExchangeKind::Recipe},
    {"Import Training Plan", ExchangeKind::TrainingPlan},
};

// The result serves only for comparison with MaxElementBytes: a short text returns its UTF-16
// units, not its bytes, so "éé" gives 2 although it takes 4 bytes.
qsizetype Utf8Length(const QString& text)
{
    // Each UTF-16 unit takes at most three bytes: only a long text is counted.
    if (text.size() * 3 <= MaxElementBytes) return text.size();
    return text.toUtf8().size();
}

// A food's value: a number written wholly (point decimal, blanks around it
// allowed); an empty field is 0. nullopt for any other text. A page holds
// tens of thousands of them: plain ASCII numbers are read in place, anything
// else goes through QString's reader, which has the last word.
std::optional<double> FoodNumber(QStringView field)
{
    const QStringView text = field.trimmed();
    if (text.isEmpty()) return 0.0;
    char ascii[64];
    // A text of 64 characters or more skips the quick path and goes to QString's reader below.
    if (text.size() < qsizetype(sizeof ascii)) {
        qsizetype n = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            // Leaving the loop early keeps n below the text's size, so the comparison after the
            // loop sends the text to the slower reader.
            if (u > 0x7f) break;
            ascii[n++] = char(u);
        }
        if (n == text.size()) {
            double value = 0;
            const auto [end, error] = std::from_chars(ascii, ascii + n, value);
            // from_chars stops at the first character it cannot use, so `end` must have reached
            // the end of the text: "12g" would otherwise read as 12. A miss here is not yet a
            // refusal; "+5", which from_chars does not take, is still read below.
            if (error == std::errc() && end == ascii + n && std::isfinite(value)) return value;
        }
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString NotANumber(QStringView value) { return QStringLiteral("\"%1\" is not a number.").arg(value.toString()); }

// The name field of a food record.
constexpr int FoodNameField = 3;

// The label of food `food` of a page, by its record's fields.
QString FoodLabel(int food, const QList<QStringView>& fields)
{
    return ExchangeFoodLabel(QStringLiteral("food"), food,
                             fields.size() > FoodNameField ? fields[FoodNameField].toString() : QString());
}

// What is wrong with field `field` of food `food`.
QString FoodFieldProblem(int food, const QList<QStringView>& fields, int field, const QString& problem)
{
    // One pass: a name holding "%2" stays as it is.
    return QStringLiteral("%1, field %2 (%3): %4")
        .arg(FoodLabel(food, fields), QString::number(field), ExchangeFoodColumns().at(field - 1), problem);
}

// The largest size of a food's value per serving: a serving of 50 kg at
// 1,000 kcal and a million units of a nutrient per 100 g, the bounds of the
// USDA release's values.
constexpr double MaxServingGrams = 50000;
// 1,000 kcal per 100 g over 50,000 g comes to 500,000 kcal.
constexpr double MaxServingKcal = 1000 * MaxServingGrams / 100;
// A million units per 100 g over 50,000 g comes to 500,000,000 units.
constexpr double MaxServingValue = 1e6 * MaxServingGrams / 100;

// Every column but Grams and Calories shares the widest limit, Amount and Points included.
double FoodValueLimit(const QString& column)
{
    if (column.compare(QLatin1String("Grams"), Qt::CaseInsensitive) == 0) return MaxServingGrams;
    if (column.compare(QLatin1String("Calories"), Qt::CaseInsensitive) == 0) return MaxServingKcal;
    return MaxServingValue;
}

// The checks every record of a page passes before anything is written.
QString CheckElementSizes(const ExchangePage& page, const QStringList& ids)
{
    for (const QString& id : ids) {
        // An id the page does not have and an id held without a text count alike as lacking. An
        // element that is present but empty passes, and the planners deal with it.
        const std::optional<QString>& text = page.elements.value(id);
        if (!page.elements.contains(id) || !text) return QStringLiteral("The page lacks its element %1.").arg(id);
        if (Utf8Length(*text) > MaxElementBytes)
            return QStringLiteral("The page's element %1 is larger than 4 MB; nothing was imported.").arg(id);
    }
    return QString();
}

template <typename Records>
QString CheckRecordSizes(const Records& records, const QString& what)
{
    for (int i = 0; i < records.size(); ++i) {
        // A record with n separators has n + 1 fields, so reaching MaxRecordFields separators
        // already means one field too many. Counting them avoids building the list of an oversized
        // record.
        if (records[i].count(QLatin1Char('~')) >= MaxRecordFields)
            return QStringLiteral("%1 %2 has more than %3 fields; nothing was imported.").arg(what).arg(i + 1).arg(MaxRecordFields);
    }
    return QString();
}

// Fills plan.foods with one set of columns per record, or sets `failure` and leaves it empty. The
// views in `records` and `fields` point into `list`, which must outlive them; the texts that are
// kept are copied out with toString.
void PlanFoods(const QString& list, ExchangeImportPlan& plan)
{
    // The page lands whole or not at all: a food refused stores none.
    const auto refuse = [&](const QString& why) {
        plan.failure = why + QLatin1String(NothingOfThePageStored);
        plan.foods.clear();
    };
    // Read in place: a page of foods holds some hundred thousand fields.
    QList<QStringView> records = list.isEmpty() ? QList<QStringView>() : QStringView(list).split(u'|');
    // Each record ends with "|", so the piece after the last one is no record: "a~|b~|" splits
    // into three pieces and two foods remain. A list without any "|" leaves no food and no
    // failure.
    if (!records.isEmpty()) records.removeLast();
    // All records are measured before the first is parsed, so an oversized one late in the page is
    // found before any values are gathered.
    for (int r = 0; r < records.size(); ++r) {
        if (records[r].count(u'~') >= MaxRecordFields) {
            refuse(QStringLiteral("%1 has more than %2 fields.")
                       .arg(FoodLabel(r + 1, records[r].split(u'~')), QString::number(MaxRecordFields)));
            return;
        }
    }
    const QStringList& columns = ExchangeFoodColumns();
    for (int r = 0; r < records.size(); ++r) {
        const int food = r + 1;
        QList<QStringView> fields = records[r].isEmpty() ? QList<QStringView>() : records[r].split(u'~');
        // Fields end with "~" as well. A full record splits into 77 pieces; without the last, 76
        // remain: field 0, which is not stored, and the values 1 to 75.
        if (!fields.isEmpty()) fields.removeLast();
        if (fields.size() != FoodValues + 1) {
            // Field 0 is not counted in the message, and the lower bound of 0 keeps an empty
            // record from being reported with -1 values.
            refuse(QStringLiteral("%1 holds %2 values; a food has %3.")
                       .arg(FoodLabel(food, fields), QString::number(std::max<qsizetype>(0, fields.size() - 1)),
                            QString::number(FoodValues)));
            return;
        }
        Columns values;
        values.reserve(FoodValues);
        // k is the field's position in the record, while `columns` counts from 0, so field k
        // belongs to columns[k - 1].
        for (int k = 1; k <= FoodValues; ++k) {
            const QStringView field = fields[k];
            QVariant value;
            if (k == 1) {
                // FoodNumber reads a blank field as 0, so a missing category has to be caught
                // before it is called.
                if (field.trimmed().isEmpty()) {
                    refuse(FoodFieldProblem(food, fields, k, QStringLiteral("the food has no category.")));
                    return;
                }
                const std::optional<double> group = FoodNumber(field);
                if (!group) {
                    refuse(FoodFieldProblem(food, fields, k, NotANumber(field)));
                    return;
                }
                // The category is an identifier, not an amount, so it does not go through the
                // range check of ExchangeFoodValue.
                value = *group;
            } else if (k == 2) {
                value = 0;   // an exchange key names no recipe of this library
            } else if (k == 3 || k == 5) {
                value = CutText(field.toString(), k == 3 ? NameLength : TextLength);
            } else {
                QString problem;
                const std::optional<double> number = ExchangeFoodValue(field, columns[k - 1], problem);
                if (!number) {
                    refuse(FoodFieldProblem(food, fields, k, problem));
                    return;
                }
                value = *number;
            }
            values.append({columns[k - 1], value});
        }
        plan.foods.append(values);
    }
}

// Builds the workout in a local value and hands it to the plan only after the last line has
// passed, so a refused line leaves plan.workout unset.
void PlanWorkout(const QString& list, const QString& categoryValue, ExchangeImportPlan& plan)
{
    const QStringList records = SplitRecords(list, QStringLiteral("|"));
    plan.failure = CheckRecordSizes(records, QStringLiteral("Line"));
    // An empty list ends here with neither a failure nor a workout.
    if (!plan.failure.isEmpty() || records.isEmpty()) return;
    ExchangeWorkout workout;
    const QString category = categoryValue.trimmed();
    workout.category = category.isEmpty() ? DefaultWorkoutCategory : CutText(category, TextLength);
    for (int i = 0; i < records.size(); ++i) {
        const QStringList f = SplitFields(records[i], QStringLiteral("~"));
        // More than 11 fields are accepted; those after field 10 are not read.
        if (f.size() < WorkoutLineFields) {
            // The workout lands whole or not at all.
            plan.failure = QStringLiteral("Line %1 of the workout has %2 fields; a line has %3. The workout was not imported.")
                               .arg(i + 1)
                               .arg(f.size())
                               .arg(WorkoutLineFields);
            return;
        }
        // The workout's name and description come from the first line alone; fields 1 and 2 of
        // later lines are not read. The name has to be set before the lines are built, because
        // each line carries it.
        if (i == 0) {
            workout.name = CutText(QString(f[1]).remove(QLatin1Char('"')), NameLength);
            workout.description = CutText(f[2], TextLength);
        }
        ExchangeWorkoutLine line;
        line.name = workout.name;
        line.group = CutText(f[3], TextLength);
        line.exercise = CutText(f[4], TextLength);
        // No number of a line can refuse the workout: unlike a food's values, whatever the lenient
        // reader returns is taken.
        line.sets = LenientNumberOrZero(f[5]);
        line.reps = LenientNumberOrZero(f[6]);
        line.weight = LenientNumberOrZero(f[7]);
        // The cut can leave a blank at the end of the text, hence the second trim.
        line.goal = CutText(f[8].trimmed(), GoalLength).trimmed();
        line.comments = CutText(f[9].trimmed(), TextLength).trimmed();
        line.rest = CutText(f[10].trimmed(), TextLength).trimmed();
        // Lines are numbered from 1 in the order of the page.
        line.order = i + 1;
        workout.lines.append(line);
    }
    plan.workout = workout;
}

// Reads three elements: the details as one record, the foods as a list of records, and the totals
// as one record. plan.recipe is set at the very end, so any earlier return leaves it unset.
void PlanRecipe(const QString& details, const QString& foods, const QString& totals, ExchangeImportPlan& plan)
{
    // SplitFields keeps the last piece, which SplitRecords drops, so five "~" are enough for the
    // six fields.
    QStringList d = SplitFields(details, QStringLiteral("~"));
    if (d.size() < RecipeDetailFields) {
        plan.failure = QStringLiteral("The recipe's details have %1 fields; they have %2. Nothing was imported.")
                           .arg(d.size())
                           .arg(RecipeDetailFields);
        return;
    }
    if (d.size() > MaxRecordFields) {
        plan.failure = QStringLiteral("The recipe's details have more than %1 fields; nothing was imported.").arg(MaxRecordFields);
        return;
    }
    for (QString& field : d) field = field.trimmed();
    ExchangeRecipe recipe;
    recipe.name = CutText(d[0], NameLength).trimmed();
    // The name is already trimmed here, so one made of blanks alone is refused as well.
    if (recipe.name.isEmpty()) {
        plan.failure = QStringLiteral("The recipe has no name.");
        return;
    }
    recipe.category = CutText(d[1], TextLength).trimmed();
    const double serves = LenientNumberOrZero(d[2]);
    // Zero, negative, infinite and NaN servings all become 1: NaN fails the comparison with 0, and
    // infinity fails isfinite.
    recipe.serves = serves > 0 && std::isfinite(serves) ? serves : 1;
    recipe.source = CutText(d[3], TextLength);
    // The instructions are the one text of the details that is stored without a cut.
    recipe.instructions = d[4];
    recipe.photo = ExchangePictureName(d[5]);

    const QStringList records = SplitRecords(foods, QStringLiteral("|"));
    plan.failure = CheckRecordSizes(records, QStringLiteral("Ingredient"));
    if (!plan.failure.isEmpty()) return;
    // The piece after an ingredient's last "~" is dropped: "a~b~" gives "a" and "b".
    for (const QString& record : records) recipe.ingredients.append(SplitRecords(record, QStringLiteral("~")));

    recipe.totals = SplitFields(totals, QStringLiteral("~"));
    if (recipe.totals.size() > MaxRecordFields) {
        plan.failure = QStringLiteral("The recipe's totals have more than %1 fields; nothing was imported.").arg(MaxRecordFields);
        return;
    }
    // Ten totals keep the first six; four or fewer leave none. The lower bound matters because
    // mid() takes a negative length as "to the end" and would keep them all.
    recipe.totals = recipe.totals.mid(0, std::max<qsizetype>(0, recipe.totals.size() - RecipeUnusedTotals));
    plan.recipe = recipe;
}

// A plan entry's week (a whole number from 1) or day (1 to 7).
std::optional<int> PlaceNumber(const QString& field, int last)
{
    bool ok = false;
    // toInt refuses a blank, a fraction such as "2.5" and a number too large for int, so these
    // fail in the same way as a value out of range.
    const int n = field.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > last) return std::nullopt;
    return n;
}

// Works like PlanWorkout: the first entry gives the plan's name, category and description, and a
// single bad entry drops the whole plan.
void PlanTrainingPlan(const QString& list, ExchangeImportPlan& plan)
{
    const QStringList records = SplitRecords(list, QStringLiteral("|"));
    plan.failure = CheckRecordSizes(records, QStringLiteral("Entry"));
    if (!plan.failure.isEmpty() || records.isEmpty()) return;
    ExchangeTrainingPlan result;
    for (int i = 0; i < records.size(); ++i) {
        const int entry = i + 1;
        const QStringList f = SplitFields(records[i], QStringLiteral("~"));
        // The plan lands whole or not at all.
        if (f.size() < PlanEntryFields) {
            plan.failure = QStringLiteral("Entry %1 of the plan has %2 fields; an entry has %3. The plan was not imported.")
                               .arg(entry)
                               .arg(f.size())
                               .arg(PlanEntryFields);
            return;
        }
        if (i == 0) {
            result.name = CutText(f[0].trimmed(), NameLength).trimmed();
            result.category = CutText(f[1].trimmed(), TextLength).trimmed();
            result.description = f[2].trimmed();
        }
        ExchangePlanEntry e;
        // With the largest int as its bound, a week is limited only from below.
        const std::optional<int> week = PlaceNumber(f[3], std::numeric_limits<int>::max());
        if (!week) {
            plan.failure = QStringLiteral("Entry %1 of the plan, field 3 (week): \"%2\" is not a week number (1 or more). "
                                          "The plan was not imported.")
                               .arg(entry)
                               .arg(f[3]);
            return;
        }
        const std::optional<int> day = PlaceNumber(f[4], DaysOfWeek);
        if (!day) {
            plan.failure = QStringLiteral("Entry %1 of the plan, field 4 (day): \"%2\" is not a day of the week (1 to 7). "
                                          "The plan was not imported.")
                               .arg(entry)
                               .arg(f[4]);
            return;
        }
        e.week = *week;
        e.day = *day;
        e.name = CutText(f[5], TextLength);
        e.comments = CutText(f[6], TextLength);
        // Distance and speed are read leniently and cannot refuse the entry; only the week and the
        // day can, since they place it in the plan.
        e.distance = LenientNumberOrZero(f[7]);
        e.distanceUnit = CutText(f[8].trimmed(), TextLength);
        e.speed = LenientNumberOrZero(f[9]);
        e.speedUnit = CutText(f[10].trimmed(), TextLength);
        e.duration = CutText(f[11].trimmed(), TextLength);
        // The order follows the place on the page; entries are not sorted by week and day.
        e.order = entry;
        result.entries.append(e);
    }
    plan.trainingPlan = result;
}

} // namespace

ExchangeKind ExchangeKindOfTitle(const QString& title)
{
    for (const TitleKind& t : Titles) {
        if (title == QLatin1String(t.title)) return t.kind;
    }
    return ExchangeKind::None;
}

// PlanExchangeImport dereferences the elements of a kind after only these ids have been checked,
// so an id a planner newly needs must be added here too. The order decides which missing element
// is reported first.
QStringList ExchangeElementIds(ExchangeKind kind)
{
    switch (kind) {
    case ExchangeKind::Foods: return {QStringLiteral("label1")};
    case ExchangeKind::Workout: return {QStringLiteral("lblImport"), QStringLiteral("Category")};
    case ExchangeKind::Exercise: return {QStringLiteral("lblImport")};
    case ExchangeKind::Recipe:
        return {QStringLiteral("recipedetails"), QStringLiteral("recipefoods"), QStringLiteral("recipetotals")};
    case ExchangeKind::TrainingPlan: return {QStringLiteral("lblImport")};
    case ExchangeKind::None: break;
    }
    return {};
}

// True when both addresses share scheme, host and port. A subdomain of the site does not match,
// nor does the http address of an https site.
bool IsOnWebSite(const QUrl& url, const QString& site)
{
    const QUrl base(site);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || !base.isValid() || url.host().isEmpty()) return false;
    // Filling in the scheme's port makes an address without one equal to the same address with
    // ":443" under https or ":80" under http. Any other scheme is refused by the -1.
    const int defaultPort = scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1;
    if (defaultPort < 0) return false;
    return scheme == base.scheme().toLower() && url.host().compare(base.host(), Qt::CaseInsensitive) == 0
        && url.port(defaultPort) == base.port(defaultPort);
}

// For texts whose records each end with the separator: "a|b|" gives "a" and "b", while "a|b" gives
// only "a".
QStringList SplitRecords(const QString& text, const QString& separator)
{
    QStringList pieces = SplitFields(text, separator);
    if (!pieces.isEmpty()) pieces.removeLast();
    return pieces;
}

QStringList SplitFields(const QString& text, const QString& separator)
{
    // split() on an empty text returns one empty piece; callers rely on getting none, so that an
    // empty element counts as no records.
    if (text.isEmpty()) return {};
    return text.split(separator);
}

const QStringList& ExchangeFoodColumns()
{
    // The order is that of a food record's fields, from field 1 on: entry 6, "Grams", names field
    // 7. The list must hold FoodValues names, and moving one would store values under the wrong
    // column.
    static const QStringList columns = {
        "Group_ID", "Recipe_ID", "Name", "Amount", "Measure", "Points", "Grams",
        "Calories", "Protein", "Fat", "Carbs", "Fiber", "Fat-Saturated", "Sugar", "Sodium", "Cholesterol",
        "Calcium", "Potassium", "Iron", "Caffeine", "Folate", "Starch", "Fat-Mononsaturated",
        "Fat-Polyunsaturated", "Fat-Transfat", "Vitamin A", "Vitamin C", "Vitamin D", "Vitamin E", "Vitamin K",
        "Vitamin B6", "Vitamin B12", "Niacin B3", "Thiamin B1", "Riboflavin B2", "Zinc", "Phosphorus", "Copper",
        "Magnesium", "Manganese", "Selenium", "Biotin B7", "PA B5", "Chromium", "Molybdenum", "Stigmasterol",
        "Iodine", "Water", "Alcohol", "Hydroxyproline", "Arginine", "Leucine", "Isoleucine", "Valine", "Sucrose",
        "Glucose", "Fructose", "Lactose", "Maltose", "Galactose", "Tryptophan", "Threonine", "Lysine",
        "Methionine", "Cystine", "Phenylalanine", "Tyrosine", "Histidine", "Alanine", "Aspartic Acid",
        "Glutamic Acid", "Glycine", "Proline", "Serine", "Glycemic Load"};
    return columns;
}

// `problem` is written only when nullopt is returned. An empty field is 0 and passes.
std::optional<double> ExchangeFoodValue(QStringView field, const QString& column, QString& problem)
{
    const std::optional<double> number = FoodNumber(field);
    if (!number) {
        problem = NotANumber(field);
        return std::nullopt;
    }
    const double limit = FoodValueLimit(column);
    // Both bounds belong to the range: 50000 grams pass, 50001 do not.
    if (*number < 0 || *number > limit) {
        problem = QStringLiteral("%1 is outside 0 to %2.").arg(field.trimmed().toString(), PlainNumber(limit));
        return std::nullopt;
    }
    return number;
}

QString ExchangeFoodLabel(const QString& kind, int place, const QString& name)
{
    constexpr qsizetype Shown = 60;   // characters of a name a message shows
    const QString where = QStringLiteral("(%1 %2 of the page)").arg(kind).arg(place);
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("The %1 without a name %2").arg(kind, where);
    // One character less is asked of the cut to make room for the ellipsis, so a shortened name
    // also fills at most 60.
    const QString shown = trimmed.size() > Shown ? CutText(trimmed, Shown - 1) + QChar(0x2026) : trimmed;
    // All three texts go in with one call, so a "%3" inside a name is not taken for a place to
    // fill.
    return QStringLiteral("The %1 \"%2\" %3").arg(kind, shown, where);
}

ExchangeImportPlan PlanExchangeImport(const ExchangePage& page, const QString& site)
{
    ExchangeImportPlan plan;
    const ExchangeKind kind = ExchangeKindOfTitle(page.title);
    // A page of no known kind or from another address is not an error: the plan goes back as
    // constructed, without a failure text.
    if (kind == ExchangeKind::None || !IsOnWebSite(page.url, site)) return plan;
    plan.kind = kind;
    plan.failure = CheckElementSizes(page, ExchangeElementIds(kind));
    // This return must come before the switch, whose branches dereference the elements without
    // asking whether they are there.
    if (!plan.failure.isEmpty()) return plan;
    switch (kind) {
    case ExchangeKind::Foods: PlanFoods(*page.elements.value(QStringLiteral("label1")), plan); break;
    case ExchangeKind::Workout:
        PlanWorkout(*page.elements.value(QStringLiteral("lblImport")), *page.elements.value(QStringLiteral("Category")), plan);
        break;
    case ExchangeKind::Exercise: {
        // The element is one record, so its separators are counted as a whole.
        // ReadExchangeExercise writes its message straight into plan.failure when it returns
        // nothing.
        const QString record = page.elements.value(QStringLiteral("lblImport")).value_or(QString());
        if (record.count(QLatin1Char('~')) >= MaxRecordFields)
            plan.failure = QStringLiteral("The exercise has more than %1 fields; nothing was imported.").arg(MaxRecordFields);
        else
            plan.exercise = ReadExchangeExercise(record, plan.failure);
        break;
    }
    case ExchangeKind::Recipe:
        PlanRecipe(*page.elements.value(QStringLiteral("recipedetails")), *page.elements.value(QStringLiteral("recipefoods")),
                   *page.elements.value(QStringLiteral("recipetotals")), plan);
        break;
    case ExchangeKind::TrainingPlan: PlanTrainingPlan(*page.elements.value(QStringLiteral("lblImport")), plan); break;
    case ExchangeKind::None: break;
    }
    return plan;
}

QString ExchangeClosingText(ExchangeKind kind)
{
    // The kinds are listed without a default branch; None falls through to the empty text after
    // the switch.
    switch (kind) {
    case ExchangeKind::Foods: return QStringLiteral("Food(s) downloaded to Quorvane.");
    case ExchangeKind::Workout: return QStringLiteral("Workout Downloaded.");
    case ExchangeKind::Exercise: return QStringLiteral("Exercise Downloaded.");
    case ExchangeKind::Recipe: return QStringLiteral("Recipe Downloaded.");
    case ExchangeKind::TrainingPlan: return QStringLiteral("Training Plan Downloaded.");
    case ExchangeKind::None: break;
    }
    return QString();
}

// These are captions for the closing message, not page titles: "Import Foods" here is not the
// "Import Food" that ExchangeKindOfTitle knows.
QString ExchangeClosingTitle(ExchangeKind kind)
{
    switch (kind) {
    case ExchangeKind::Foods: return QStringLiteral("Import Foods");
    case ExchangeKind::Workout: return QStringLiteral("Import Workout");
    case ExchangeKind::Exercise:
    case ExchangeKind::Recipe:
    case ExchangeKind::TrainingPlan: return QStringLiteral("Message");
    case ExchangeKind::None: break;
    }
    return QString();
}

} // namespace qv
