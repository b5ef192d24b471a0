// The strength exercise an "Import Exercise" page offers: one record of 16
// fields separated by "~" in its element lblImport.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace qv {

struct ExchangeExercise {
    QString exercise, group;
    bool beginner = false, intermediate = false, advanced = false;   // only exactly "True" is yes
    QString type, equipment, minorGroups, instruction;
    QVariant percLift;   // a number, or Null when the page gives none
    QString lift;
    QStringList pictures;   // image1, Image2, Image3, Image4: bare names or ""
    QString category;       // blank on the page: "Strength Training"
};

// The exercise of the record; nullopt, with `failure` set to the message,
// when the record has fewer than 16 fields or a number field holds no number.
std::optional<ExchangeExercise> ReadExchangeExercise(const QString& record, QString& failure);

// A picture name a page gives, as the file name it is stored under: its last
// component after "\" or "/"; "" when that is empty, "." or "..", begins with
// ".", holds a control character or is longer than 200 bytes in UTF-8.
QString ExchangePictureName(const QString& field);

} // namespace qv
