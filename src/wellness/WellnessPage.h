// The wellness page: the day's medications and readings as the grid shows
// them, as an HTML page under the program's reports folder.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace qv::wellness {

struct PageLine {
    bool taken = false;
    QString time;
    QString item;
    QString amount;
    QString amount2;
    QString measure;
};

struct PageInput {
    QString userName;
    QString day;            // "YYYY-MM-DD"
    QString description;    // names the page ("Wellness")
    QList<PageLine> lines;  // the grid's lines; a line without a time is left out
};

// The page as the bytes of its file: UTF-8 with its charset declared, every
// text escaped.
QByteArray WellnessPage(const PageInput& input);

// The page's path relative to the program folder: "reports/" + description
// + "_wellness.htm".
QString WellnessPageName(const QString& description);

} // namespace qv::wellness
