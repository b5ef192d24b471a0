// The recipe card: a printable page of one recipe (its photo, name,
// category, servings, times, formatted instructions and a table of rows
// under "Nutrients"), written by the recipe book from its window and by the
// nutrition diary from the stored recipe. Both write the same file, one
// replacing the other.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace qv {

struct RecipeCardData {
    QString name;
    QString category;
    QString serves;
    QString prep;
    QString cook;
    QString photo;              // the stored photo name (a file of recipes/)
    QString instructionsHtml;   // the instructions as RtfToHtml gives them
    // The rows under "Nutrients": the book's (nutrient, value), the diary's
    // (ingredient, amount and measure).
    QList<std::pair<QString, QString>> rows;
};

// The card's file in the program folder: "reports/<safe name>_recipe.htm".
QString RecipeCardFileName(const QString& name);

// The page: UTF-8, CR LF line ends; every value escaped, the instructions'
// HTML as it comes. The photo is shown from recipes/ when its stored name is
// a picture file there, else the page's banner recipes.jpg.
QByteArray RecipeCardPage(const RecipeCardData& data);

} // namespace qv
