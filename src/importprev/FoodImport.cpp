/*
 * Brings the foods of the old program database into the current library, and holds the column
 * names and value helpers that the diary import shares. ImportFoods checks the old tables, has
 * MapNutrients pair the columns both sides have, and then adds the foods whose names are not yet
 * in the library, making categories as they are needed. NutrientRenames is the one source of the
 * nutrient columns: the old and current lists are both drawn from it in the same order, and the
 * code relies on equal positions. The rows are written in one transaction, so a Failure among them
 * leaves no food behind.
 */
#include "importprev/FoodImport.h"

#include "core/Database.h"
#include "importprev/ImportRows.h"
#include "platform/Failure.h"

#include <QFileInfo>
#include <cmath>

namespace qv {

// Pairs of old and current column name, old first. A nutrient added here reaches the food import
// and, unless its current column is zeroed there, the diary import too.
const QList<QPair<QString, QString>>& NutrientRenames()
{
    static const QList<QPair<QString, QString>> renames = [] {
        QList<QPair<QString, QString>> r{
            {"Fat-Monounsaturated", "Fat-Mononsaturated"}, {"Transfat", "Fat-Transfat"},
            {"Vit_A", "Vitamin A"}, {"Vit_C", "Vitamin C"}, {"Vit_D", "Vitamin D"}, {"Vit_E", "Vitamin E"},
            {"Vit_K", "Vitamin K"}, {"Vit_B6", "Vitamin B6"}, {"Vit_B12", "Vitamin B12"}, {"Niacin", "Niacin B3"},
            {"Thiamin", "Thiamin B1"}, {"Riboflavin", "Riboflavin B2"}, {"Biotin", "Biotin B7"}, {"PA", "PA B5"},
            {"LGlutamine", "Glutamine"}, {"LArginine", "Arginine"}, {"Phenylaline", "Phenylalanine"},
            {"GlycemicLoad", "Glycemic Load"}};
        // These columns have the same name on both sides and are paired with themselves, so
        // callers need no special case.
        for (const char* same :
             {"calories", "protein", "fat", "Fat-Saturated", "Fat-Polyunsaturated", "carbs", "fiber", "sugar", "sodium",
              "cholesterol", "calcium", "Potassium", "Iron", "Caffeine", "Folate", "Starch", "Zinc", "Phosphorus",
              "Copper", "Magnesium", "Manganese", "Selenium", "Chromium", "Molybdenum", "Iodine", "Water", "Alcohol",
              "Leucine", "Isoleucine", "Valine", "Sucrose", "Glucose", "Fructose", "Lactose", "Maltose", "Galactose",
              "Tryptophan", "Threonine", "Lysine", "Methionine", "Cystine", "Tyrosine", "Histidine", "Alanine",
              "Aspartic acid", "Glutamic acid", "Glycine", "Proline", "Serine"})
            r.append({QString::fromLatin1(same), QString::fromLatin1(same)});
        return r;
    }();
    return renames;
}

QStringList OldNutrientColumns()
{
    QStringList out;
    for (const auto& r : NutrientRenames()) out << r.first;
    return out;
}

QStringList CurrentNutrientColumns()
{
    QStringList out;
    for (const auto& r : NutrientRenames()) out << r.second;
    return out;
}

QStringList OldFoodColumns()
{
    return QStringList{"group_id", "Name", "amount", "Measure", "points"} + OldNutrientColumns();
}

QStringList OldFoodGroupColumns() { return {"group_id", "Group", "Type"}; }

// Strips only the space character; tabs and line breaks stay, unlike with QString::trimmed. For "
// ab " the bounds end at 2 and 4, giving "ab"; a text of blanks alone gives an empty one.
QString TrimBlanks(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == QLatin1Char(' ')) ++from;
    while (to > from && text[to - 1] == QLatin1Char(' ')) --to;
    return text.mid(from, to - from);
}

// The replacement adds no blanks of its own: "Mac & Cheese" becomes "Mac and Cheese", but "A&B"
// becomes "AandB". The diary import calls this too, so that its lookups match the names stored
// here.
QString ImportFoodName(const QString& oldName)
{
    QString name = oldName;
    name.replace(QLatin1Char('&'), QLatin1String("and"));
    return TrimBlanks(name);
}

// Accepts ids above 0 and below 121, and those above 144. So 120 and 145 pass, while 0, 121, 144,
// a null and a text that is no number do not.
bool ImportedFoodGroup(const QVariant& oldGroupId)
{
    if (oldGroupId.isNull()) return false;
    bool ok = false;
    const double id = oldGroupId.toDouble(&ok);
    return ok && ((id > 0 && id < 121) || id > 144);
}

// Reads an id stored either as text or as a number, and gives no value rather than a rounded one.
// Callers compare the result directly with an id, where no value is unequal to every id.
std::optional<qint64> OldId(const QVariant& value)
{
    if (value.isNull()) return std::nullopt;
    // Text must be a whole number apart from surrounding blanks: " 12 " gives 12, while "12.0"
    // gives nothing.
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 id = value.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(id) : std::nullopt;
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    // A number must be whole and finite: 12.0 gives 12, 12.5 gives nothing. The bound of 9e15 lies
    // just under 2^53, up to which a double holds each whole number exactly.
    if (!ok || !std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9e15) return std::nullopt;
    return qint64(d);
}

QString MissingProgramDbText()
{
    return QStringLiteral("Can't Locate quorvane.mdb.  Please make sure it's in the same folder as quorvaneuser.mdb");
}

namespace {

QString missingColumnsText(const QString& path, const QString& table, const QStringList& missing, const QString& kept)
{
    return QStringLiteral("%1: the table %2 has no column %3; %4")
        .arg(QFileInfo(path).fileName(), table, missing.join(QStringLiteral(", ")), kept);
}

} // namespace

// Gives the old values in the order of targets. A position beyond the end of a short row yields an
// invalid QVariant instead of reading out of range.
QVariantList NutrientMapping::values(const QVariantList& oldRow) const
{
    QVariantList out;
    for (int i : from) out << oldRow.value(i);
    return out;
}

// Keeps a nutrient only when the current table and the old one both have its column. targets and
// from grow together, so entry i of one belongs to entry i of the other.
NutrientMapping MapNutrients(const OldTable& oldFoods, const QString& currentTable)
{
    NutrientMapping m;
    const QStringList oldNutrients = OldNutrientColumns();
    const QStringList current = ExistingColumns(ProgramDb(), currentTable, CurrentNutrientColumns());
    for (qsizetype i = 0; i < oldNutrients.size(); ++i) {
        if (current[i].isEmpty() || !oldFoods.has(oldNutrients[i])) continue;
        m.targets << current[i];
        // The index is keyed by lower-case names, hence the conversion before the lookup.
        m.from << oldFoods.index.value(oldNutrients[i].toLower());
    }
    return m;
}

// Name and reason are filled in by one call, so a "%6" inside a food's name stays text and is not
// taken for the place of the reason.
QString RowFailureText(const QString& what, const QString& file, const QString& table, qsizetype row,
                       const QString& name, const QString& reason)
{
    return QStringLiteral("%1 : %2, table %3, row %4 (\"%5\"): %6").arg(what, file, table).arg(row).arg(name, reason);
}

// Turns a result into that of a step that wrote nothing: the counts go to 0 and the notes are
// dropped, while warnings collected earlier stay. The caller must have left its transaction
// uncommitted, since nothing is undone here.
void RolledBack(StepResult& result, const Failure& f, const QString& what, const QString& file, const QString& table,
                qsizetype row, const QString& name)
{
    qWarning("%s", qPrintable(f.text()));
    result.failure = RowFailureText(what, file, table, row, name, f.description());
    result.added = result.skipped = 0;
    result.notes.clear();
}

StepResult ImportFoods(ImportSession& session)
{
    StepResult result;
    TableSource* source = session.programDb();
    if (!source) {
        result.failure = MissingProgramDbText();
        return result;
    }
    const QString path = session.programDbPath();
    const QString file = QFileInfo(path).fileName();
    session.addLine(QStringLiteral("Adding Foods..."));
    session.yield();

    const OldTable& foods = session.programTable(QStringLiteral("foods"), OldFoodColumns());
    if (!foods.present) {
        result.failure = QStringLiteral("%1 has no table foods; no food was imported.").arg(file);
        return result;
    }
    // A food cannot be placed without its group or recognized without its name, so these two are
    // required; other missing columns only give a warning.
    for (const char* needed : {"group_id", "Name"}) {
        if (!foods.has(QLatin1String(needed))) {
            result.failure = QStringLiteral("%1: the table foods has no column %2; no food was imported.")
                                 .arg(file, QLatin1String(needed));
            return result;
        }
    }
    if (!foods.missing.isEmpty())
        result.warnings << missingColumnsText(path, QStringLiteral("foods"), foods.missing,
                                              QStringLiteral("those values of the imported foods are 0."));
    const OldTable& groups = session.programTable(QStringLiteral("food_groups"), OldFoodGroupColumns());
    if (!groups.present || !groups.has(QStringLiteral("group_id")))
        result.warnings << QStringLiteral("%1 has no table food_groups; the imported foods are put in a category with no name.")
                               .arg(file);
    QHash<qint64, QPair<QString, QVariant>> oldGroups;   // old id -> name, type
    if (groups.present && groups.has(QStringLiteral("group_id"))) {
        for (const QVariantList& row : groups.rows) {
            const auto id = OldId(groups.value(row, QStringLiteral("group_id")));
            // The first row of a repeated group id wins, and rows without a readable id are passed
            // over.
            if (!id || oldGroups.contains(*id)) continue;
            oldGroups.insert(*id, {groups.value(row, QStringLiteral("Group")).toString(),
                                   groups.value(row, QStringLiteral("Type")).toString()});
        }
    }

    const NutrientMapping nutrients = MapNutrients(foods, QStringLiteral("foods"));

    QString foodName;
    qsizetype rowNumber = 0;
    try {
        Transaction transaction(ProgramDb());
        FoodImportRows rows(ProgramDb(), nutrients.targets);
        // Folded names of the foods already in the library. Names added during the run join the
        // set, so a food listed twice in the old file is added once and then counted as skipped.
        QSet<QString> names = rows.foodNames();
        QHash<QString, qint64> categories = rows.categories();
        QHash<qint64, qint64> groupOf;   // old id -> current id, answered once per run

        // Finds the current category for an old group id: first from the answers already given,
        // then by folded name, and only then by adding one. An id unknown to the old file ends up
        // with an empty name and no type, so all such foods share one unnamed category.
        auto getfoodgroup = [&](qint64 oldId) {
            const auto known = groupOf.constFind(oldId);
            if (known != groupOf.constEnd()) return *known;
            QString name;
            QVariant type;   // no value when the old file has no such category
            const auto old = oldGroups.constFind(oldId);
            if (old != oldGroups.constEnd()) {
                name = old->first;
                type = old->second.toString();
            }
            const QString folded = FoldedName(name);
            qint64 id = categories.value(folded, 0);
            if (id == 0) {
                id = rows.addCategory(name, type);
                // Stored by name as well as by old id, so two old groups with the same folded name
                // lead to one category.
                categories.insert(folded, id);
            }
            groupOf.insert(oldId, id);
            return id;
        };

        const qint64 total = foods.rows.size();
        for (const QVariantList& row : foods.rows) {
            ++rowNumber;
            session.progress(rowNumber, total);
            session.yield();
            const QVariant group = foods.value(row, QStringLiteral("group_id"));
            if (!ImportedFoodGroup(group)) continue;
            const QString stored = foods.value(row, QStringLiteral("Name")).toString();
            foodName = stored;
            const QString name = ImportFoodName(stored);
            const QString folded = FoldedName(name);
            if (names.contains(folded)) {
                ++result.skipped;
                continue;
            }
            // Asked only after the duplicate test, so no category is made for a food that is then
            // skipped. An accepted id that OldId refuses is rounded down, so 12.5 falls into group
            // 12; ImportedFoodGroup has already made sure that it converts to a number.
            const qint64 groupId = getfoodgroup(OldId(group).value_or(qint64(std::floor(group.toDouble()))));
            session.addLineFirst(QStringLiteral("Adding Food : ") + stored);
            rows.addFood(groupId, name, foods.value(row, QStringLiteral("amount")),
                         foods.value(row, QStringLiteral("Measure")), foods.value(row, QStringLiteral("points")),
                         nutrients.values(row));
            names.insert(folded);
            ++result.added;
        }
        transaction.commit();
    } catch (const Failure& f) {
        qWarning("%s", qPrintable(f.text()));
        result.failure = RowFailureText(QStringLiteral("Error Importing Food"), file, QStringLiteral("foods"), rowNumber,
                                        foodName, f.description());
        // The commit was not reached, so foods counted up to the failing row must not be reported
        // as added.
        result.added = 0;
    }
    return result;
}

} // namespace qv
