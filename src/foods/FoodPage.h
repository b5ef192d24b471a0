// The food page: what the food editor shows of one food, as an HTML page in
// the program folder, printed from the HTML viewer.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv {

struct FoodPageData {
    QString name;
    QString amount;
    QString measure;
    QString weight;
    QString points;
    QStringList headings;        // the grid's column headings, columns 1 to N
    QList<QStringList> rows;     // each nutrient row's texts, columns 1 to N
};

// The page's bytes: UTF-8 with its charset declared, CR LF line ends, every
// value escaped. `picture` is the address of the page's picture.
QByteArray FoodPage(const FoodPageData& data, const QString& picture);

// The page's file name, relative to the program folder: the food's name made
// safe for a file name ("food" when nothing is left) and ".htm".
QString FoodPageName(const QString& foodName);

// Writes the page into the program folder (an existing page of that name is
// replaced), with the shipped picture reports/nutrition.jpg, and returns its
// name. Throws Failure when the file cannot be written.
QString WriteFoodPage(const FoodPageData& data);

} // namespace qv
