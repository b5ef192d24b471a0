// Localisation of windows: the texts of other languages live in the program
// database's `translations` table, one row per English text and one column per
// language. Windows mark each control with its kind where they build it;
// TranslateForm acts on those marks.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QObject;
class QWidget;

namespace qv {

// The kinds of control that translation knows. A control with no mark is
// "any other kind": its font and text stay as designed.
enum class ControlKind {
    Other,
    Label,
    CheckBox,
    OptionButton,
    CommandButton,
    Frame,
    TextBox,
    ComboBox,
    ListBox,
    ListView,
    Spread,
    Menu,
};

// Marks a control (a widget or a QAction) with its kind (dynamic property "qvKind").
void SetControlKind(QObject* control, ControlKind kind);
ControlKind GetControlKind(const QObject* control);

// Translates a window when it loads: the font of the user's language on the
// window and its controls, and the translated captions and texts.
void TranslateForm(QWidget* form);
// Translates one text (yes/no questions of ShowMessage).
QString TranslateText(const QString& text);

// The position of the column named `language` in `translations` (exact,
// case-sensitive), or 0 when no column has that name.
short FindLanguageColumn(const QString& language);

// Puts a user's stored language in force as the user becomes current:
// `LanguageName` and `LanguageColumn` name the column of `translations`
// called exactly so. A language without a column of its own, English among
// them, is English: column 1, and windows that keep their own captions.
void UseUserLanguage(const QString& language);

// The names of the columns of `translations`, in the table's order:
// trans_id, english, then one per language.
QStringList TranslationColumns();

// True for a text that can be a caption of the program: one with a letter
// that is not the name of a control ("Label1"). Other texts (numbers, blanks,
// names) are never looked up nor added.
bool IsCaptionText(const QString& text);

// Looks an English text up (trimmed; letter case ignored). A text the table
// lacks is added as a new row. Returns the stored translation in column
// `LanguageColumn`, or nothing when there is none or it is blank.
std::optional<QString> LookUpTranslation(const QString& text);

// The font family that shows a language's texts on this machine (a family
// standing in for the one the language was designed with), or the empty
// text when the language keeps the design fonts.
QString LanguageFontFamily(const QString& language);

} // namespace qv
