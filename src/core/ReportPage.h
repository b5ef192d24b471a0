// The opening of the report pages that carry the program's side strip (the
// weigh-in and wellness pages): the page head with its styles, the page's
// picture and the table of who, when and what.
#pragma once

#include <QString>
#include <QStringList>

namespace qv {

struct ReportOpening {
    QString title;         // after "Quorvane - " in the window's title
    QString picture;       // the banner's file, beside the page
    QString forLabel;      // "Weigh In for: ", "Report for: "
    QString userName;
    QString day;           // as stored ("YYYY-MM-DD"); shown as "MMM, dd, yyyy"
    QString description;
};

// The page's lines up to the first section; texts are escaped.
QStringList SideStripPageOpening(const ReportOpening& opening);

} // namespace qv
