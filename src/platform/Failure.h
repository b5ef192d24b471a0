// A failure of an action: a number and a description, as the program's
// message boxes show them ("<number> <description>").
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

    Failure(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

    int number() const { return number_; }
    const QString& description() const { return description_; }
    // "<number> <description>", the text a trapped failure shows.
    QString text() const { return QString::number(number_) + QLatin1Char(' ') + description_; }

private:
    int number_;
    QString description_;
};

} // namespace qv
