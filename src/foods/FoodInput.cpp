/*
 * Converts between text and numbers for the food windows and shows their shared messages.
 * PointNumber rejects bad text silently.
 */
#include "foods/FoodInput.h"

#include "core/NumberBox.h"
#include "core/Numbers.h"
#include "core/Shared.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"

#include <QLocale>
#include <QtDebug>

namespace qv {

std::optional<double> PointNumber(const QString& text)
{
    QLocale c = QLocale::c();
    // Otherwise "1,234" would be read as 1234.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(text.trimmed(), &ok);
    // The conversion also accepts "inf" and "nan", which are no usable amounts.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> FoodFigure(const QString& text, const QString& box) { return ReadNumberField({text, box}); }

// Fifteen digits hide binary noise: 0.1 + 0.2 shows as 0.3.
QString NumberText(double value) { return QString::number(value, 'g', 15); }

void ReportFoodFailure(const QString& what, const Failure& failure)
{
    qWarning().noquote() << what << failure.text();
    MsgBox(what, vbCritical, QStringLiteral("Message"));
}

bool AskYesNo(const QString& question)
{
    // Any answer other than Yes counts as No.
    return ShowMessage(question, vbYesNo | vbQuestion, QStringLiteral("Action")) == vbYes;
}

void FoodGoneMessage()
{
    MsgBox(QStringLiteral("This food is no longer in the food library."), vbInformation, QStringLiteral("Message"));
}

void CategoryGoneMessage()
{
    MsgBox(QStringLiteral("This category is no longer in the food library."), vbInformation, QStringLiteral("Message"));
}

} // namespace qv
