// The import of the exchange pages of the program's web site, as pure
// procedures: a snapshot of a page that finished loading in the HTML viewer
// (its title and address as the browser engine reports them, the text of the
// elements the page kind reads) in; the rows to write and the messages out.
// ExchangeRows writes the rows; ExchangePageImport reads the page and shows
// the messages.
//
// Pages carry their items as delimited text: records separated by "|", the
// fields of a record by "~", with no escape. A list that is walked (the
// records of an element, the values of a food) takes every piece but the last,
// so every record ends with "|" and every walked field with "~"; records whose
// fields are read by number keep all their pieces.
#pragma once

#include "core/RowWriter.h"
#include "online/ExchangeExercise.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace qv {

// The page kinds, found by the page's title.
enum class ExchangeKind { None, Foods, Workout, Exercise, Recipe, TrainingPlan };

// The kind whose title the page bears: the title compared whole, letter case
// and blanks included ("Import Food", "Import Workout", "Import Exercise",
// "Import Recipe", "Import Training Plan"); None for any other.
ExchangeKind ExchangeKindOfTitle(const QString& title);
// The ids of the elements a page kind reads. For "Category" the form field's
// value is read, for the others the element's text as the page shows it.
QStringList ExchangeElementIds(ExchangeKind kind);
// True when `url` is on the web site whose base address is `site`: the same
// scheme, host and port (the scheme's default port when none is written).
bool IsOnWebSite(const QUrl& url, const QString& site);

// Every piece of `text` cut at `separator` but the last: "a|b|" gives a, b;
// "a|b" gives a; "" and a text without the separator give none.
QStringList SplitRecords(const QString& text, const QString& separator);
// Every piece of `text` cut at `separator`: "" gives none, "abc" gives abc.
QStringList SplitFields(const QString& text, const QString& separator);

// The largest element text read (in UTF-8 bytes) and the most fields a record
// may have; beyond either the page imports nothing.
inline constexpr qsizetype MaxElementBytes = 4 * 1024 * 1024;
inline constexpr int MaxRecordFields = 1000;

// The 75 columns of `foods` a food record fills, field k (1-75) the k-th.
const QStringList& ExchangeFoodColumns();

// A food's value for `column` as a page writes it: a number written wholly
// (point decimal, blanks around it allowed; an empty field is 0) that a food
// can hold, from 0 to the value of a serving of 50 kg (Grams 50,000; Calories
// 500,000, at 1,000 kcal per 100 g; any other 500,000,000, at a million units
// per 100 g), as the USDA import bounds its values. nullopt otherwise, with
// `problem` saying why ("\"abc\" is not a number.", "1e308 is outside 0 to
// 500000.").
std::optional<double> ExchangeFoodValue(QStringView field, const QString& column, QString& problem);

// How a refusal names a food of a page: by its name and its place, as in
// `The food "Almonds" (food 3 of the page)`; `kind` is "food" or
// "ingredient". A long name is shortened with "…".
QString ExchangeFoodLabel(const QString& kind, int place, const QString& name);
// The end of every refusal of a page that stores nothing.
inline constexpr const char* NothingOfThePageStored = " Nothing of the page was stored.";

// A recipe page's recipe. Its ingredient records and its totals stay texts
// here: they fill the columns of recipe_ingredients and foods by position,
// which ExchangeRows reads from the tables.
struct ExchangeRecipe {
    QString name, category;
    double serves = 1;   // above 0
    QString source, instructions;
    QString photo;   // a bare file name of the recipes folder, or ""
    // Each ingredient record's fields, every piece but the last: field j
    // fills position 3 + j of its recipe_ingredients row (the food's name
    // first).
    QList<QStringList> ingredients;
    // The totals' pieces but the last four: piece k fills position 3 + k of
    // the recipe's own foods row (its name, amount, measure, points, grams,
    // then the nutrients).
    QStringList totals;
};

// One cardio entry of a training plan page.
struct ExchangePlanEntry {
    int week = 1;   // from 1
    int day = 1;    // 1 to 7
    QString name, comments;
    double distance = 0;
    QString distanceUnit;
    double speed = 0;
    QString speedUnit, duration;
    int order = 0;   // WORDER: the entry's place in the page, from 1
};

struct ExchangeTrainingPlan {
    QString name, category, description;
    QList<ExchangePlanEntry> entries;
};

// What a page that finished loading holds for the import.
struct ExchangePage {
    QString title;   // as the engine reports it
    QUrl url;        // the top-level page's address, as the engine reports it
    // The elements by id: their text, or nullopt when the page lacks them.
    QMap<QString, std::optional<QString>> elements;
};

struct ExchangeWorkoutLine {
    QString name;   // the workout's name, as on the workout row
    QString group, exercise;
    double sets = 0, reps = 0, weight = 0;
    QString goal, comments, rest;
    int order = 0;   // WORDER: the line's place in the page, from 1
};

struct ExchangeWorkout {
    QString name, description, category;
    QList<ExchangeWorkoutLine> lines;
};

// The rows a page gives and how its import ends.
struct ExchangeImportPlan {
    ExchangeKind kind = ExchangeKind::None;
    // Each food's 75 columns by name; `group_id` holds the page's category
    // number (ExchangeRows files a number no category has under 1).
    QList<Columns> foods;
    std::optional<ExchangeWorkout> workout;
    std::optional<ExchangeExercise> exercise;
    std::optional<ExchangeRecipe> recipe;
    std::optional<ExchangeTrainingPlan> trainingPlan;
    // When set, the import ends with this message (titled "Message") after
    // the rows above are written, and without the closing message.
    QString failure;
};

// What the page gives. A page of no import kind, or not on the web site
// `site`, gives a plan of kind None.
ExchangeImportPlan PlanExchangeImport(const ExchangePage& page, const QString& site);

// The closing message of an import that ran to its end, and its title.
QString ExchangeClosingText(ExchangeKind kind);
QString ExchangeClosingTitle(ExchangeKind kind);

} // namespace qv
