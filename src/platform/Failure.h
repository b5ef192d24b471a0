// A failure of an action: a number, a description in words for the person
// ("the database is locked", "The printer could not be started.") and, for
// the log only, the technical detail (a driver's text, a statement).
#pragma once

#include <QString>
#include <stdexcept>

namespace qv {

class Failure : public std::runtime_error {
public:
    // Failure numbers the program uses; the numbers follow the classic
    // runtime-error numbering that the message texts were written for.
    enum Number : int {
        InvalidProcedureCall = 5,
        Overflow = 6,
        SubscriptOutOfRange = 9,
        DivisionByZero = 11,
        TypeMismatch = 13,
        FileNotFound = 53,
        PathNotFound = 76,
        InvalidUseOfNull = 94,
        PrinterError = 482,
        DatabaseError = 3000,
    };

    Failure(int number, const QString& description, const QString& detail = QString())
        : std::runtime_error(description.toStdString()), number_(number), description_(description), detail_(detail) {}

    int number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& detail() const { return detail_; }
    // "<number> <description> <detail>", the text the log gets; never shown.
    QString text() const
    {
        QString t = QString::number(number_) + QLatin1Char(' ') + description_;
        if (!detail_.isEmpty()) t += QLatin1Char(' ') + detail_;
        return t;
    }

private:
    int number_;
    QString description_;
    QString detail_;
};

} // namespace qv
