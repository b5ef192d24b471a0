// The program folder: the application's home, laid out as the program expects
// (qv.ini, reports/, help/, sounds/, Icons/, images/, weighin/, recipes/ and,
// by default, the two database files).
#pragma once

#include <QString>

namespace qv {

// QUORVANE_HOME when set, else the user's application data folder
// (~/.local/share/Quorvane), unless a test has set another folder.
QString ProgramFolder();
// Points the program folder somewhere else (tests); empty restores the default.
void SetProgramFolder(const QString& folder);

// A path inside the program folder: a relative name is relative to it, an
// absolute one is used as it is.
QString ProgramPath(const QString& name);

// Where the shipped resources are installed (beside the executable, or the
// build tree's share folder).
QString ShareFolder();

// Creates the program folder and its subfolders and copies every shipped
// file that is missing there from the share folder; never overwrites a file.
void InstallSharedResources();

// A file name made from user text: letters, digits, blank, '-' and '_' only;
// `fallback` when nothing is left.
QString SafeFileName(const QString& text, const QString& fallback);

} // namespace qv
