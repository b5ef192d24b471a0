// The shopping list's texts as a person sees them, and its printed page. An
// amount is stored with its leading number in C form ("2.5 cup") and shown
// with the system locale's decimal separator ("2,5 cup" under de_DE); a price
// is stored as a number and shown in the locale's currency form.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace qv {

// The amount text shown: its leading number (if any) in the system locale's
// form; the rest as stored.
QString ShownAmount(const QString& stored);
// The amount text stored: a leading number typed with the locale's decimal
// separator (or the point) in C form; the rest as typed.
QString StoredAmount(const QString& typed);
// A price in the locale's currency form ("$2.75", "2,75 €").
QString ShownPrice(double price);
// A price in the price box: the plain number with the locale's separator.
QString PriceBoxText(double price);
// A typed price without the locale's currency symbol or code around it, the
// number to read as the person typed it ("2,49 €" gives "2,49").
QString TypedPriceNumber(const QString& text);

// The page's file in the program folder: "reports/<safe list name>_shopping.htm".
QString ShoppingPageFileName(const QString& listName);

// One entry of the page, as the list shows it.
struct ShoppingPageRow {
    QString food, amount, price, isle;
};
// The page: UTF-8 with a charset line, CR LF line ends, every entry text
// escaped; `today` written in the system locale's long date form.
QByteArray ShoppingPage(const QList<ShoppingPageRow>& rows, const QDate& today);

} // namespace qv
