// Small shared procedures: fields of delimited texts, selecting a list entry
// by its text, testing for a file, and message boxes with the program's
// standard titles.
#pragma once

#include <QString>
#include <optional>

class QComboBox;
class QListWidget;

namespace qv {

// Field `fieldNumber` (from 1) of a text whose fields are separated by
// `delimiter` (one or more characters, matched exactly), trimmed of blanks
// (only blanks: a tab at either end stays). A delimiter in the first character
// does not end the first field. A field number below 1, or beyond the fields
// of the text, gives "". GetField("a, b ,c", 2, ",") is "b".
QString GetField(const QString& text, int fieldNumber, const QString& delimiter);
// The same with the tab character as delimiter.
QString GetTabField(const QString& text, int fieldNumber);

// The first `length` characters of a text (UTF-16 units, as the columns and
// boxes count them), cut at a character boundary: a character of two units
// (an emoji, say) that would be split is left out whole. A text no longer than
// `length` comes back as it is; a length below 1 gives "".
QString CutText(const QString& text, qsizetype length);

// True when two names are one name, as every name that must be unique is
// compared: letter case in any script ("Äpfel" and "äPFEL") and the way the
// letters are composed do not count, nor blanks at either end.
bool SameName(const QString& a, const QString& b);

// Takes the first field off `text`: returns the text before the first
// `delimiter` and leaves the text after it (the whole delimiter removed) in
// `text`; when there is no delimiter, returns the whole text and leaves "".
// Nothing is trimmed. An empty delimiter returns "" and leaves `text` as it is.
QString PopField(QString& text, const QString& delimiter);

// Selects the first entry whose text equals `text` regardless of letter case;
// when none does, the selection stays as it was. The control signals the
// choice as a user's choice from the keyboard does: a combo box emits
// currentIndexChanged when the index changes and always activated and
// textActivated; a list emits currentRowChanged and itemSelectionChanged when
// the row changes.
void SelectListItem(QComboBox* list, const QString& text);
void SelectListItem(QListWidget* list, const QString& text);

// True when `path` names a normal file, or, with the wildcards * and ? in its
// last part, when a normal file in that folder matches. Folders, hidden files
// and special files (devices, pipes, sockets) do not count; any failure reads
// as false. A relative path is relative to the program folder.
bool FileExists(const QString& path);

// Shows a message box with the program's standard titles: an empty `title`
// becomes "Action" for the buttons 36 (vbYesNo + vbQuestion), else "Message",
// and the lvalue form writes it back into the caller's variable. For 36 the
// prompt is translated into the user's language and the answer (vbYes or vbNo)
// is returned; any other buttons show the prompt as it is and return 0.
int ShowMessage(const QString& prompt, int buttons, QString& title);
int ShowMessage(const QString& prompt, int buttons, const QString& title = QString());

// The current user's key (User_ID) as a number; none while there is no
// current user (CurrentUserId empty, not a number, or below 1).
std::optional<qlonglong> CurrentUser();

} // namespace qv
