// The health questionnaire page: an HTML page under the program's reports
// folder, shown in the HTML viewer and printed from there.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv {

// One line of the questionnaire as the grid shows it.
struct AssessmentLine {
    QString question;
    QString answer;
    QString comments;
};

// The page for `userName`, with the grid's three column headings and its
// lines, as the bytes of the file: UTF-8 with its charset declared, CR LF line
// ends, every text escaped.
QByteArray AssessmentPage(const QString& userName, const QStringList& headings, const QList<AssessmentLine>& lines);

// The page's path relative to the program folder: "reports/" and a name made
// of the user's name (letters, digits, blank, '-' and '_' kept; "user" when
// nothing is left) followed by "_assesment.htm".
QString AssessmentPageName(const QString& userName);

// Writes the page to its file under the program folder (an existing file is
// replaced) and returns its relative path. Throws Failure when the file
// cannot be written.
QString WriteAssessmentPage(const QString& userName, const QStringList& headings, const QList<AssessmentLine>& lines);

} // namespace qv
