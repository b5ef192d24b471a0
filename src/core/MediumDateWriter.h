// The medium date ("05-Mar-14", core/TimeText.h's FormatMediumDate) written
// for many dates in a row, as a page of day rows needs it. Made in
// TimeText.cpp beside FormatMediumDate, from the same form.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace qv {

// FormatMediumDate's texts: the locale's day numbers and each month's
// "-Mar-14" part are made once, not once a date. The system locale is the one
// at construction.
class MediumDateWriter {
public:
    MediumDateWriter();
    QString operator()(const QDate& date);
    // The medium date of a stored date (ParseStoredDate's forms).
    QString fromStored(const QString& text);

private:
    QLocale locale_;
    QString days_[32];     // "05": the locale's two-digit day numbers
    int monthKey_ = -1;    // year * 12 + month - 1 of monthPart_
    QString monthPart_;    // "-Mar-14"
};

} // namespace qv
