// The progress window's printable report of one page: a title block, the
// picture of the page's chart and the page's grid as a table, as an HTML page
// in the program's reports folder. The writer is pure: what the window shows
// in, the page's bytes out.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv::summary {

struct ProgressReportInput {
    QString caption;          // the page's caption ("Cardio", "Watches / Tests")
    QString userName;         // as typed
    QString firstDay;         // the range as the page shows it (medium dates)
    QString lastDay;
    QStringList headers;      // the grid's header texts, columns 1 to n
    QList<QStringList> rows;  // each data row's shown texts, columns 1 to n
    QString pictureName;      // the chart's picture, beside the page
};

// The page as the bytes of its file: UTF-8 with its charset declared, every
// text escaped (a word of more than 20 characters may break every 20, so the
// page keeps to the paper's width), the picture referred to by its
// percent-encoded file name, lines ended by CR LF.
QByteArray ProgressReportPage(const ProgressReportInput& input);

// The file name (without folder or suffix) of a user's report of a page:
// the user's name, "_" and the caption, kept to the characters a file name
// may carry ("runner1_Watches  Tests").
QString ProgressReportBaseName(const QString& userName, const QString& caption);
// The page and its picture relative to the program folder:
// "reports/<base>.htm" and "reports/<base>.jpg".
QString ProgressReportPagePath(const QString& baseName);
QString ProgressReportPicturePath(const QString& baseName);

} // namespace qv::summary
