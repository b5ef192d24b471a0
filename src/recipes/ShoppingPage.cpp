/*
 * Converts amounts and prices between their stored form and the form of the system locale, and
 * builds the printable page of a shopping list. The amount functions and PriceBoxText share
 * SwapLeadingSeparator, which changes one separator in the leading number and leaves the rest of
 * the text alone. ShoppingPage does no number formatting: its rows must already hold the shown
 * texts, which it escapes and sets into the table.
 */
#include "recipes/ShoppingPage.h"

#include "core/Numbers.h"
#include "core/PageText.h"
#include "core/Paths.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace qv {

namespace {

// A text on the list: page text with the apostrophe escaped too.
QString ListText(const QString& text) { return PageText(text, Apostrophe::Escaped); }

// Replaces the decimal separator `from` of the text's leading number by `to`.
QString SwapLeadingSeparator(const QString& text, const QString& from, const QString& to)
{
    if (from == to) return text;
    // Group 1 takes blanks, a sign and the digits before the separator, and a digit must follow
    // it: ".5" matches, "2. cup" does not. The separator is escaped because a bare "." would match
    // any character.
    const QRegularExpression leading(QStringLiteral("^(\\s*[-+]?\\d*)") + QRegularExpression::escape(from) +
                                     QStringLiteral("(\\d)"));
    const QRegularExpressionMatch m = leading.match(text);
    if (!m.hasMatch()) return text;
    // For "2.5 cup" from "." to ",", group 1 is "2" and ends at 1; the text from position 2 on is
    // "5 cup", which gives "2,5 cup". Later separators, as in "2.5 x 1.5", stay as they are.
    return m.captured(1) + to + text.mid(m.capturedEnd(1) + from.size());
}

} // namespace

QString ShownAmount(const QString& stored)
{
    return SwapLeadingSeparator(stored, QStringLiteral("."), QLocale::system().decimalPoint());
}

QString StoredAmount(const QString& typed)
{
    // An amount typed with a point under a comma locale finds no comma after its first digits and
    // comes back unchanged, which is already the stored form.
    return SwapLeadingSeparator(typed, QLocale::system().decimalPoint(), QStringLiteral("."));
}

QString ShownPrice(double price) { return QLocale::system().toCurrencyString(price); }

QString PriceBoxText(double price)
{
    return SwapLeadingSeparator(PlainNumber(price), QStringLiteral("."), QLocale::system().decimalPoint());
}

QString TypedPriceNumber(const QString& text)
{
    // The price as the list shows it ("2,49 €", "$2.75", "1’000.50 CHF"):
    // the currency symbol and code are no part of the number.
    QString t = text;
    const QLocale locale = QLocale::system();
    // Some locales may have no symbol or code, so empty marks are passed over. What is left is
    // still in the locale's form, with its own separators, and has to be read as such.
    for (const QString& mark : {locale.currencySymbol(QLocale::CurrencySymbol), locale.currencySymbol(QLocale::CurrencyIsoCode)})
        if (!mark.isEmpty()) t.remove(mark);
    return t.trimmed();
}

QString ShoppingPageFileName(const QString& listName)
{
    return QStringLiteral("reports/") + SafeFileName(listName, QStringLiteral("shopping")) +
           QStringLiteral("_shopping.htm");
}

QByteArray ShoppingPage(const QList<ShoppingPageRow>& rows, const QDate& today)
{
    QStringList out;
    // The picture's address further down is relative, so a browser looks for it in the folder the
    // page itself lies in.
    out << QStringLiteral("<html><head>")
        << QStringLiteral("<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>")
        << QStringLiteral("<style type='text/css'>") << QStringLiteral("body{background-color: #FFFFFF;}")
        << QStringLiteral("td.workoutName{font-family:Arial, Helvetica, sans-serif; color: #336699; font-weight:bold};")
        << QStringLiteral("td.info{font-family:Arial, Helvetica, sans-serif; color: #000000; font-size:13px;}")
        << QStringLiteral("td.headerRow{background-color: #336699; font-family: Arial, Helvetica, sans-serif; "
                          "color: #FFFFFF; font-size:12px;}")
        << QStringLiteral("</style>") << QStringLiteral("<body>");
    // The header: the picture, the title and today's date.
    out << QStringLiteral("<p align=\"left\"> <img src=\"shopping.jpg\"></p>")
        << QStringLiteral("<h1 align=center> Shopping List </h1>")
        << QStringLiteral("<h3 align=center>") + ListText(QLocale::system().toString(today, QLocale::LongFormat)) +
               QStringLiteral("</h3>");
    out << QStringLiteral("<table border=0 width=800 cellpadding=0>") << QStringLiteral("<tr bgcolor=\"#CCCCCC\">")
        << QStringLiteral("<td width=45%>Food Item</td>") << QStringLiteral("<td width=25% >Amount</td>")
        << QStringLiteral("<td width=20% >Price</td>") << QStringLiteral("<td width=10% >Isle</td>")
        << QStringLiteral("</tr>") << QStringLiteral("</font><p>")
        << QStringLiteral("<p><font color=\"#000000\" size=\"3\" face=\"Arial \">");
    // The cell widths repeat those of the heading row (45, 25, 20 and 10 percent) and should be
    // changed together with them.
    for (const ShoppingPageRow& r : rows)
        out << QStringLiteral("<tr>") << QStringLiteral("<td width=45% >") + ListText(r.food) + QStringLiteral("</td>")
            << QStringLiteral("<td width=25% >") + ListText(r.amount) + QStringLiteral("</td>")
            << QStringLiteral("<td width=20% >") + ListText(r.price) + QStringLiteral("</td>")
            << QStringLiteral("<td width=10% >") + ListText(r.isle) + QStringLiteral("</td>") << QStringLiteral("</tr>");
    out << QStringLiteral("</table>") << QStringLiteral("</font><p>") << QStringLiteral("</body>")
        << QStringLiteral("</html>");
    // The join puts line ends only between the pieces, so the last one is added here. The encoding
    // must agree with the charset named in the page's head.
    return (out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace qv
