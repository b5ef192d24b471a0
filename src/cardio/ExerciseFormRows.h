// Every statement of the cardio exercise editor: the library's exercises
// (`exercises`), their extra-field template lines (`exercise_templates`) and
// the value lists of extra fields (`DefaultUnits`), all in the program
// database. Names compare as SameName compares them. Every change runs in
// one Transaction and throws Failure on an error, leaving the rows as they
// were.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

// The exercises filed under the category, by name ("Default" too).
QStringList ExerciseNamesOfCategory(const QString& category);

struct ExerciseInfo {
    QString name;       // trimmed
    QString category;
    QString comments;   // trimmed
};
// The library row of that name; none when there is no row.
std::optional<ExerciseInfo> ReadExerciseInfo(const QString& name);

// A template line as the editor's grid holds it: a value that begins with
// "=" is a formula.
struct FormLine {
    QString fieldName;
    QString value;
    QString units;
};
// Replaces the exercise's row and lines: the rows and lines of `info.name`
// go, one row (its last-used values empty) and the lines in order come.
void SaveExerciseForm(const ExerciseInfo& info, const QList<FormLine>& lines);
// Deletes the exercise's row and lines; logged entries keep their name.
void DeleteExerciseForm(const QString& name);

// The field names that have a value list, by name.
QStringList ValueListNames();
// The items typed one per line into the items box: the text trimmed of
// blanks, one item per line (a blank line gives an empty item), each trimmed
// of blanks and cut to 50 characters.
QStringList ValueListItems(const QString& typed);
// Replaces the value list of the field with `items`; no items: the list goes.
void ReplaceValueList(const QString& fieldName, const QStringList& items);
void DeleteValueList(const QString& fieldName);

// Announces that an exercise of the library was saved or deleted, once the
// change has landed, so that the lists showing the library read it again.
class CardioLibraryNotifier : public QObject {
    Q_OBJECT
public:
    static CardioLibraryNotifier* instance();

signals:
    void changed();

private:
    explicit CardioLibraryNotifier(QObject* parent) : QObject(parent) {}
};

} // namespace qv
