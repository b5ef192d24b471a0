/*
 * Gets a save path and the chosen filter from the first available source: the installed answer,
 * the current responder, then Qt's dialog. Only the dialog's path can gain an extension here.
 */
#include "platform/SaveTypeDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace qv {

namespace {

SaveTypeAnswer& Answer()
{
    static SaveTypeAnswer answer;
    return answer;
}

} // namespace

// An answer that tests false passes the question on to the responder or dialog.
void SetSaveTypeAnswer(SaveTypeAnswer answer) { Answer() = std::move(answer); }

QString GetSaveFileNameAndType(const QString& caption, const QString& directory, const QString& fileName,
                               const QString& filter, QString* chosenFilter)
{
    const FileDialogRequest request{FileDialogRequest::Save, caption, directory, fileName, filter};
    if (Answer()) return Answer()(request, chosenFilter);
    if (InteractionResponder* responder = CurrentInteractionResponder()) {
        // Reports the first entry of the ";;"-separated list.
        if (chosenFilter) *chosenFilter = filter.section(QStringLiteral(";;"), 0, 0);
        return responder->fileDialog(request);
    }
    // Without this test an empty directory would give "/name", a path at the root.
    const QString start = directory.isEmpty() ? fileName : directory + QLatin1Char('/') + fileName;
    QString chosen;
    QString path = QFileDialog::getSaveFileName(ModalOwner(), caption, start, filter, &chosen);
    if (chosenFilter) *chosenFilter = chosen;
    // A name without an extension takes the chosen type's.
    static const QRegularExpression extension(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch m = extension.match(chosen);
    // With "Web (*.html *.htm)" the first pattern wins: "soup" becomes "soup.html". "All (*)"
    // matches nothing, and a cancelled dialog's path stays empty.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty() && m.hasMatch()) path += QLatin1Char('.') + m.captured(1);
    return path;
}

} // namespace qv
