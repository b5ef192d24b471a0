/*
 * Helpers for delimited text, name comparison, list selection, file tests, message boxes and the
 * current user's number. SameName and both list selectors compare through NameKey, so a list finds
 * an entry by the same rule that makes two names equal. GetField leaves its text alone and can be
 * asked for fields in any order, while PopField eats the text from the front.
 */
#include "core/Shared.h"

#include "core/globals.h"

#include "core/Localisation.h"
#include "core/NameKey.h"
#include "core/Paths.h"
#include "platform/Interaction.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>

namespace qv {

namespace {

// Trims blanks only; tabs and other white space stay.
QString trimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == QLatin1Char(' ')) ++start;
    while (end > start && text[end - 1] == QLatin1Char(' ')) --end;
    return text.mid(start, end - start);
}

constexpr int YesNoQuestion = vbYesNo | vbQuestion;   // 36

} // namespace

QString GetField(const QString& text, int fieldNumber, const QString& delimiter)
{
    if (fieldNumber <= 0) return QString();
    if (fieldNumber == 1) {
        // The search starts at index 1, so ",a,b" split at "," has ",a" as field 1, though field 2
        // is "a".
        const qsizetype end = text.indexOf(delimiter, 1);
        return trimBlanks(end < 0 ? text : text.left(end));
    }
    qsizetype found = -1;
    for (int i = 1; i < fieldNumber; ++i) {
        found = text.indexOf(delimiter, found + 1);
        if (found < 0) return QString();
    }
    // For field 2 of "a, b ,c" the loop leaves found at 1, so start is 2 and end is 5; the slice "
    // b " is trimmed to "b".
    const qsizetype start = found + delimiter.size();
    const qsizetype end = text.indexOf(delimiter, start);
    return trimBlanks(end < 0 ? text.mid(start) : text.mid(start, end - start));
}

QString GetTabField(const QString& text, int fieldNumber)
{
    return GetField(text, fieldNumber, QStringLiteral("\t"));
}

QString CutText(const QString& text, qsizetype length)
{
    if (length <= 0) return QString();
    if (text.size() <= length) return text;
    qsizetype keep = length;
    // Both indexes exist because the text is longer than length here. An "a" followed by an emoji
    // has 3 units; cut to 2 it would end in half the emoji, so keep drops to 1.
    if (text.at(keep - 1).isHighSurrogate() && text.at(keep).isLowSurrogate()) --keep;
    return text.left(keep);
}

bool SameName(const QString& a, const QString& b) { return NameKey(a) == NameKey(b); }

QString PopField(QString& text, const QString& delimiter)
{
    // "a" and "a," both return "a" and leave "", so a caller that loops until the text is empty
    // does not see a trailing empty field.
    const qsizetype found = text.indexOf(delimiter);
    if (found < 0) {
        QString field = text;
        text.clear();
        return field;
    }
    const QString field = text.left(found);
    text = text.mid(found + delimiter.size());
    return field;
}

void SelectListItem(QComboBox* list, const QString& text)
{
    if (!list) return;
    const QString wanted = NameKey(text);
    for (int i = 0; i < list->count(); ++i) {
        if (NameKey(list->itemText(i)) != wanted) continue;
        list->setCurrentIndex(i);
        // Qt emits these two only for a choice made by the user, so they are sent by hand, even
        // when the index was already i.
        emit list->activated(i);
        emit list->textActivated(list->itemText(i));
        return;
    }
}

void SelectListItem(QListWidget* list, const QString& text)
{
    if (!list) return;
    const QString wanted = NameKey(text);
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        if (NameKey(item->text()) != wanted) continue;
        list->setCurrentRow(i);
        // In some selection modes setCurrentRow moves the current row without selecting it.
        item->setSelected(true);
        list->scrollToItem(item);
        return;
    }
}

bool FileExists(const QString& path)
{
    if (path.isEmpty()) return false;
    const QFileInfo info(ProgramPath(path));
    const QString name = info.fileName();
    if (name.isEmpty()) return false;
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
        const QString folder = info.path();
        if (folder.contains(QLatin1Char('*')) || folder.contains(QLatin1Char('?'))) return false;
        const QDir dir(folder);
        if (!dir.exists()) return false;
        // Without the Hidden and System filters QDir leaves out hidden and special files, which
        // matches the test for a plain name below.
        return !dir.entryList({name}, QDir::Files | QDir::CaseSensitive).isEmpty();
    }
    return info.isFile() && !info.isHidden();
}

int ShowMessage(const QString& prompt, int buttons, QString& title)
{
    if (title.isEmpty())
        title = buttons == YesNoQuestion ? QStringLiteral("Action") : QStringLiteral("Message");
    // The whole value is compared: 36 with a further flag added takes the other path, where the
    // prompt stays untranslated and the answer is dropped.
    if (buttons == YesNoQuestion) return MsgBox(TranslateText(prompt), buttons, title);
    MsgBox(prompt, buttons, title);
    return 0;
}

int ShowMessage(const QString& prompt, int buttons, const QString& title)
{
    QString t = title;
    return ShowMessage(prompt, buttons, t);
}

std::optional<qlonglong> CurrentUser()
{
    bool ok = false;
    // The whole text must be a number: " 7 " gives 7, while "7a", "0" and "" give none.
    const qlonglong id = CurrentUserId.trimmed().toLongLong(&ok);
    if (!ok || id < 1) return std::nullopt;
    return id;
}

} // namespace qv
