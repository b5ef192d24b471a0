// The recipe book over a program database of 5,000 recipes, each against its
// floor in the same run (goal: a ratio of 1.5 or less):
// - Save of a 60-line recipe (the name check over every recipe name, the
//   title row updated and the lines replaced, as SaveRecipe does) against one
//   hand-written transaction of the same statements, each prepared once;
// - showing it (LoadRecipe: the boxes, both grids, the editor) against the
//   same two selects, a plain QTableWidget fill of the same cells and
//   RtfToDocument of the instructions.
#include "BenchTiming.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/RowWriter.h"
#include "core/Shared.h"
#include "platform/Rtf.h"
#include "recipes/RecipeRows.h"
#include "recipes/frmRecipe.h"
#include "records/NutrientLayout.h"

#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

using qv::bench::Nanoseconds;

// Both benchmarks work on one Book, a temporary program folder with open databases that is built
// on the first call of book() and kept until the program ends. Record and MakeLines make its
// contents from index arithmetic, so each run holds the same data. The save benchmark rewrites the
// Chili recipe with the contents it already has, once through SaveRecipe and once by hand, so
// neither side changes how much the other has to do. The show benchmark then reads that same
// recipe by its key. Sides are timed in turn within each iteration and compared by their summed
// times.
constexpr int Recipes = 5000;
constexpr int Lines = 60;

// Centring, bold, a colour and two font sizes (fs28 and fs20 are half-points, so 14 and 10 pt)
// give the RTF reader formatting to handle besides plain text.
const QString Instructions = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "\\viewkind4\\uc1\r\n\\pard\\qc \\f0\\fs28\\b Grandma's chili\\b0\\par\r\n"
    "\\pard \\fs20 Soak the beans overnight, then \\cf1 drain\\cf0  them well.\\par\r\n"
    "\\pard Brown the beef, add the onions and the spices, stir for five minutes.\\par\r\n"
    "\\pard Simmer for two hours; serve with rice.\\par\r\n}");

// `nutrients` must equal the number of RecipeTitles nutrient columns: HandWritten binds the totals
// by position, and a different count would shift the key away from the WHERE placeholder. The
// totals run 0, 1.5, 3 and so on.
qv::RecipeRecord Record(const QString& name, int nutrients)
{
    qv::RecipeRecord r;
    r.name = name;
    r.category = QStringLiteral("Dinners");
    r.serves = 8;
    r.prep = 20;
    r.cook = 120;
    r.ready = 140;
    r.instructions = Instructions;
    for (int k = 0; k < nutrients; ++k) r.totals << std::optional<double>(k * 1.5);
    return r;
}

QList<qv::RecipeLine> MakeLines(int count, int nutrients)
{
    QList<qv::RecipeLine> lines;
    for (int i = 0; i < count; ++i) {
        qv::RecipeLine l;
        l.name = QStringLiteral("Ingredient %1").arg(i);
        l.amount = 1 + i % 4;
        l.measure = QStringLiteral("cup");
        l.points = 0;
        for (int k = 0; k < nutrients; ++k) l.nutrients << (i + k) * 0.25;
        lines << l;
    }
    return lines;
}

struct Book {
    QTemporaryDir dir;
    qint64 key = 0;
    QList<qv::RecipeLine> lines;
    // The folder is set before the databases are opened, so that they land in the temporary
    // directory. The 5,000 background recipes have three lines each, which puts 15,000 other rows
    // in the foods table beside Chili's 60.
    Book()
    {
        qv::SetProgramFolder(dir.path());
        qv::OpenDatabases();
        const int nutrients = int(qv::NutrientColumnNames(qv::NutrientTable::RecipeTitles).size());
        const QList<qv::RecipeLine> few = MakeLines(3, int(qv::NutrientColumnNames(qv::NutrientTable::Foods).size()));
        qv::Transaction t(qv::ProgramDb());
        for (int i = 0; i < Recipes; ++i) qv::SaveRecipe(Record(QStringLiteral("Recipe %1").arg(i), nutrients), few, std::nullopt);
        t.commit();
        lines = MakeLines(Lines, int(qv::NutrientColumnNames(qv::NutrientTable::Foods).size()));
        // No key is passed for a new recipe; the one returned is kept, as every later save, delete
        // and load addresses Chili by it.
        key = qv::SaveRecipe(Record(QStringLiteral("Chili"), nutrients), lines, std::nullopt);
    }
    // The body runs before the members are destroyed, so the databases are closed while their
    // folder still exists; QTemporaryDir removes it afterwards.
    ~Book() { qv::CloseDatabases(); }
};

// The static local is built by whichever benchmark calls first, so either can run alone. Both call
// this before their timed loop, which keeps the filling out of the figures.
Book& book()
{
    static Book b;
    return b;
}

// The key goes along with the name because Chili is already stored: without it the recipe would
// clash with itself.
void ThroughTheBook(const Book& b, const qv::RecipeRecord& record)
{
    if (qv::RecipeNameTaken(record.name, b.key)) throw std::runtime_error("name taken");
    qv::SaveRecipe(record, b.lines, b.key);
}

// The same statements written by hand, each prepared once per save.
void HandWritten(const Book& b, const qv::RecipeRecord& r)
{
    QSqlDatabase db = qv::ProgramDb();
    QSqlQuery names(db);
    names.exec(QStringLiteral("SELECT recipe_id, recipe_name FROM recipe_titles"));
    // SameName compares in C++, not in SQL, so every stored name is fetched. The recipe's own row
    // is skipped, and with no clash the loop runs to the end.
    while (names.next())
        if (names.value(0).toLongLong() != b.key && qv::SameName(names.value(1).toString(), r.name))
            throw std::runtime_error("name taken");
    const QStringList titleColumns = qv::NutrientColumnNames(qv::NutrientTable::RecipeTitles);
    const QStringList lineColumns = qv::NutrientColumnNames(qv::NutrientTable::Foods);
    db.transaction();
    QStringList sets{"recipe_name = ?", "category = ?", "serves = ?", "Instructions = ?", "photo = ?", "prep = ?",
                     "cook = ?", "ready = ?"};
    // The names are quoted so that a column name that is not a plain SQL identifier still parses.
    for (const QString& c : titleColumns) sets << QLatin1Char('"') + c + QStringLiteral("\" = ?");
    QSqlQuery u(db);
    u.prepare(QStringLiteral("UPDATE recipe_titles SET ") + sets.join(QStringLiteral(", ")) +
              QStringLiteral(" WHERE recipe_id = ?"));
    // Values follow the order of `sets`: eight fixed ones, then the totals, then the key for the
    // WHERE clause. With 10 totals the key is bound at index 18. An empty total becomes a null
    // variant and is stored as NULL.
    QVariantList values{r.name, r.category, r.serves, r.instructions, r.photo, r.prep, r.cook, r.ready};
    for (const auto& t : r.totals) values << (t ? QVariant(*t) : QVariant());
    values << b.key;
    for (int i = 0; i < values.size(); ++i) u.bindValue(i, values[i]);
    u.exec();
    QSqlQuery d(db);
    // The old lines go first, in the same transaction as the inserts; otherwise each save would
    // add another 60 lines to the recipe.
    d.prepare(QStringLiteral("DELETE FROM foods WHERE recipe_id = ?"));
    d.addBindValue(b.key);
    d.exec();
    QStringList columns{"recipe_id", "Name", "amount", "Measure", "points"};
    for (const QString& c : lineColumns) columns << QLatin1Char('"') + c + QLatin1Char('"');
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("INSERT INTO foods (") + columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')'));
    for (const qv::RecipeLine& l : b.lines) {
        // `i` walks the placeholders in the order of `columns`: the five fixed ones take 0 to 4
        // and the nutrients start at 5. Only the bindings change from line to line, so the
        // statement is prepared once.
        int i = 0;
        ins.bindValue(i++, b.key);
        ins.bindValue(i++, l.name);
        ins.bindValue(i++, l.amount);
        ins.bindValue(i++, l.measure);
        ins.bindValue(i++, l.points);
        for (double v : l.nutrients) ins.bindValue(i++, v);
        ins.exec();
    }
    db.commit();
}

void BM_SaveASixtyLineRecipe(benchmark::State& state)
{
    Book& b = book();
    const qv::RecipeRecord record = Record(QStringLiteral("Chili"),
                                           int(qv::NutrientColumnNames(qv::NutrientTable::RecipeTitles).size()));
    double saveNs = 0, floorNs = 0;
    for (auto _ : state) {
        saveNs += Nanoseconds([&] { ThroughTheBook(b, record); });
        floorNs += Nanoseconds([&] { HandWritten(b, record); });
    }
    state.counters["ratio"] = saveNs / floorNs;
}
BENCHMARK(BM_SaveASixtyLineRecipe)->Unit(benchmark::kMillisecond)->Iterations(30);

// The window is created and loaded before the loop, so only LoadRecipe itself is timed. The plain
// tables and the document also live outside the loop and are reused.
void BM_ShowASixtyLineRecipe(benchmark::State& state)
{
    Book& b = book();
    qv::frmRecipe* f = qv::DefaultInstance<qv::frmRecipe>();
    f->ensureLoaded();
    QTableWidget lines;
    QTableWidget totals;
    QTextDocument document;
    double loadNs = 0, floorNs = 0;
    for (auto _ : state) {
        loadNs += Nanoseconds([&] { f->LoadRecipe(b.key); });
        floorNs += Nanoseconds([&] {
            const std::optional<qv::StoredRecipe> r = qv::RecipeByKey(b.key);
            const QList<qv::StoredIngredient> stored = qv::RecipeLines(b.key);
            // Dropping the rows first discards the previous pass's cells, so each pass fills an
            // empty table.
            totals.setRowCount(0);
            totals.setRowCount(int(r->totals.size()));
            totals.setColumnCount(1);
            for (int n = 0; n < r->totals.size(); ++n)
                totals.setItem(n, 0, new QTableWidgetItem(qv::PlainNumber(r->totals[n].toDouble())));
            lines.setRowCount(0);
            lines.setRowCount(int(stored.size()));
            // value(0) yields a default ingredient when there are no lines, so the count falls
            // back to the four fixed columns instead of indexing an empty list. Nutrient k goes to
            // column 4 + k.
            lines.setColumnCount(4 + int(stored.value(0).nutrients.size()));
            for (int row = 0; row < stored.size(); ++row) {
                const qv::StoredIngredient& l = stored[row];
                lines.setItem(row, 0, new QTableWidgetItem(QString::number(l.foodId)));
                lines.setItem(row, 1, new QTableWidgetItem(l.name));
                lines.setItem(row, 2, new QTableWidgetItem(qv::PlainNumber(l.amount.toDouble()) + QLatin1Char(' ') + l.measure));
                lines.setItem(row, 3, new QTableWidgetItem(qv::PlainNumber(l.points.toDouble())));
                for (int k = 0; k < l.nutrients.size(); ++k)
                    lines.setItem(row, 4 + k, new QTableWidgetItem(qv::PlainNumber(l.nutrients[k].toDouble())));
            }
            qv::RtfToDocument(r->instructions, &document);
        });
    }
    state.counters["ratio"] = loadNs / floorNs;
    qv::Unload<qv::frmRecipe>();
}
BENCHMARK(BM_ShowASixtyLineRecipe)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
