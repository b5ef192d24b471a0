// The program folder: the application's home, laid out as the program expects
// (qv.ini, reports/, help/, sounds/, Icons/, images/, weighin/, recipes/ and,
// by default, the two database files).
#pragma once

#include <QString>
#include <QStringList>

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
// The program folder's own folders, made at start, where the program writes
// its pages, pictures and files.
const QStringList& ProgramSubfolders();

// Creates the program folder and its subfolders and copies every shipped
// file that is missing there from the share folder; never overwrites a file.
// A folder that cannot be made or a file that cannot be copied is named, with
// the reason, in one message.
void InstallSharedResources();

// A file name made from user text: letters, digits, blank, '-' and '_' only;
// `fallback` when nothing is left. The result is cut (between characters) to
// at most `maxBytes` bytes in the file system's encoding, so that a suffix of
// up to 255 - maxBytes bytes still fits in a file name.
QString SafeFileName(const QString& text, const QString& fallback, int maxBytes = 200);

// Folders and files that hold a person's data are readable by their owner
// alone. MakePrivateFolder creates the folder (with its parents) when it is
// missing and gives it mode 0700; a folder that exists (an earlier build may
// have left it open to others) keeps its owner's rights and loses all others'.
// MakePrivateFile gives a file mode 0600; KeepFromOthers takes the group's and
// others' rights off a file or folder and leaves the owner's as they are.
bool MakePrivateFolder(const QString& path);
void MakePrivateFile(const QString& path);
void KeepFromOthers(const QString& path);

// Writes a page or file of the program folder (`name` as for ProgramPath) in
// one piece (ReplaceFile): its folder is made when missing, and a write that
// fails leaves an older file of that name whole. The file is readable by its
// owner alone from before it gets its name, so no moment leaves it open to
// others; a write killed midway leaves a piece that the next start removes.
// Throws Failure(PathNotFound) reading "<what> <file> could not be written:
// <reason>".
void WriteProgramFile(const QString& name, const QByteArray& bytes, const QString& what = QStringLiteral("The page"));

} // namespace qv
