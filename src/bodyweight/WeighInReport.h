// The weigh-in assessment page: the latest weigh-in on or before a day
// against the user's goals, with the pictures, as an HTML page under the
// program's reports folder.
#pragma once

#include <QByteArray>
#include <QSqlRecord>
#include <QString>
#include <array>
#include <optional>

namespace qv::weighin {

struct WeighInReportInput {
    QString day;                 // "YYYY-MM-DD"
    QString description;         // names the page ("Weigh In")
    QString userName;
    QString weightUnit;          // lblWeight(2)
    QString heightUnit;          // lblMeasure(17)
    QString circumferenceUnit;   // lblMeasure(0)
    QString bmrLabel;            // the window's "Metabolic Rate (BMR)"
    QString bmiLabel;            // the window's "Body Mass Index (BMI)"
    std::array<QString, 6> trunk;       // neck ... hips, as the window shows them
    std::array<QString, 6> trunkGoals;
    std::array<QString, 4> pictures;    // the slots' stored names
    QString imagesFolder;               // where the pictures are
    std::optional<QSqlRecord> weighIn;  // none: only the heading block
    std::optional<QSqlRecord> goals;
};

// The page as the bytes of its file: UTF-8 with its charset declared, every
// text escaped, pictures as file URLs of bare names in the images folder
// (another stored name is left off).
QByteArray WeighInReportPage(const WeighInReportInput& input);

// The page's path relative to the program folder: "reports/" + description
// + "_weighin.htm".
QString WeighInReportName(const QString& description);

} // namespace qv::weighin
