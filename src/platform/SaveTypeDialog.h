// The save dialog with a list of file types, which gives back the chosen type
// too: part of the interaction seam (platform/Interaction.h).
#pragma once

#include "platform/Interaction.h"

#include <QString>
#include <functional>

namespace qv {

// The save dialog offering the types of `filter` ("A (*.a);;B (*.b)"): the
// chosen path ("" when cancelled) and, in `chosenFilter`, the chosen type's
// filter text. The dialog gives a name without an extension the chosen
// type's.
QString GetSaveFileNameAndType(const QString& caption, const QString& directory, const QString& fileName,
                               const QString& filter, QString* chosenFilter);

// Tests answer the dialog: the function gets the request and gives the path
// and the chosen type's filter text. Without one, an installed interaction
// responder's file dialog answers with the first type; an empty function
// restores that.
using SaveTypeAnswer = std::function<QString(const FileDialogRequest& request, QString* chosenFilter)>;
void SetSaveTypeAnswer(SaveTypeAnswer answer);

} // namespace qv
