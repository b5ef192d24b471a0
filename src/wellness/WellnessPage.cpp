#include "wellness/WellnessPage.h"

#include "core/TimeText.h"

#include <QLocale>
#include <QStringList>

namespace qv::wellness {

namespace {
QString Html(const QString& text) { return text.toHtmlEscaped(); }
} // namespace

QString WellnessPageName(const QString& description)
{
    return QStringLiteral("reports/") + description + QStringLiteral("_wellness.htm");
}

QByteArray WellnessPage(const PageInput& in)
{
    QStringList out;
    out << "<html>"
        << "<head>"
        << "<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>"
        << "<title>Quorvane - Medications and Readings</title>"
        << "<style type='text/css'>"
        << "body{background-color: #FFFFFF;background-position: left;background-repeat:no-repeat;"
           "background-image:url(quorvanesidebar1.jpg);}"
        << "td.workoutName{font-family:Arial, Helvetica, sans-serif; color: #336699; font-weight:bold};"
        << "td{font-family:Arial, Helvetica, sans-serif; color: #000000; font-size:13px;}"
        << "td.headerRow{background-color: #336699; font-family: Arial, Helvetica, sans-serif; color: #FFFFFF; "
           "font-size:13px;}"
        << "</style>"
        << "</head>"
        << "<body>";

    const QDate day = ParseStoredDate(in.day);
    out << "<font color='#000000' size='3' face='Arial'>"
        << "<div align=center> <img src='wellness.jpg'>"
        << "<table border=0 width=400 cellpadding=0>"
        << "<tr><td align=left width=150>Report for: </td><td align=left width=250>" + Html(in.userName) + "</td></tr>"
        << "<tr><td align=left>Date: </td><td align=left>"
               + Html(day.isValid() ? QLocale::system().toString(day, QStringLiteral("MMM, dd, yyyy")) : in.day)
               + "</td></tr>"
        << "<tr><td align=left>Description: </td><td align=left>" + Html(in.description) + "</td></tr></table>"
        << "<br>";

    const QString spacer = QStringLiteral("<td align=left><font face='Arial' size='2'>&nbsp;</td>");
    const QString blank = QStringLiteral("<td align=left>&nbsp;</td>");
    out << "<table Border = 0 Width = 400 cellpadding=0>"
        << "<tr>" + spacer + spacer + spacer + spacer + "</tr>"
        << "<tr><td align=left colspan=6 class='headerRow'>Medications and Readings</td></tr>"
        << "<tr>" + blank + blank + blank + blank + "</tr>"
        << "<tr>" + blank + "</tr>";
    QString headings = QStringLiteral("<tr>");
    for (const char* h : {"Taken", "Time", "Item", "Amount", "Amount 2", "Measure"})
        headings += QStringLiteral("<td align=left>") + QLatin1String(h) + QStringLiteral("</td>");
    out << headings + "</tr>";
    for (const PageLine& l : in.lines) {
        if (l.time.isEmpty()) continue;
        QString row = l.taken ? QStringLiteral("<tr><td>Yes</td>") : QStringLiteral("<tr><td>No</td>");
        for (const QString* cell : {&l.time, &l.item, &l.amount, &l.amount2, &l.measure})
            row += QStringLiteral("<td>") + Html(*cell) + QStringLiteral("</td>");
        out << row + "</tr>";
    }
    out << "</table>"
        << "</body></html>";
    return out.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

} // namespace qv::wellness
