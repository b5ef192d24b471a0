/*
 * Estimates a one-rep maximum from a weight handed over in DialogText and a typed number of reps.
 * Load reads the weight once into a member, and showEstimate runs again at every change of the
 * reps box. The result stays blank while either number is missing.
 */
#include "strength/log/frmOneRepMax.h"

#include "core/FormKit.h"
#include "core/Numbers.h"
#include "core/globals.h"
#include "platform/NumberValidator.h"
#include "platform/forms/Design.h"
#include "strength/log/WorkoutRows.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace qv {

frmOneRepMax::frmOneRepMax()
{
    setObjectName(QStringLiteral("frmOneRepMax"));
    setWindowTitle(QStringLiteral("1 Rep Max"));
    SetFixedDialog(this, 4200, 1800);
    MakeLabel(QStringLiteral("Weight"), this, 240, 240, 1500);
    lblWeight = MakeLabel(QString(), this, 1860, 240, 1800, 255, true);
    lblWeight->setObjectName(QStringLiteral("lblWeight"));
    MakeLabel(QStringLiteral("Reps"), this, 240, 660, 1500);
    txtReps = MakeEdit(this, 1860, 630, 900);
    txtReps->setObjectName(QStringLiteral("txtReps"));
    txtReps->setValidator(new NumberValidator(2, false, 4, txtReps));
    MakeLabel(QStringLiteral("1 Rep Max"), this, 240, 1080, 1500);
    lblMax = MakeLabel(QString(), this, 1860, 1080, 1800, 255, true);
    lblMax->setObjectName(QStringLiteral("lblMax"));
    connect(txtReps, &QLineEdit::textChanged, this, &frmOneRepMax::showEstimate);
}

void frmOneRepMax::Load()
{
    // Tells a text without a number from a real 0, which LenientNumberOrZero alone cannot do:
    // "abc" leaves the weight unset, while "0", "-5" and ".5 kg" count as numbers.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*[+-]?(\\d|\\.\\d)"));
    weight.reset();
    if (leadingNumber.match(DialogText).hasMatch()) weight = LenientNumberOrZero(DialogText);
    lblWeight->setText(weight ? BoxNumber(*weight) : QString());
    txtReps->setText(QStringLiteral("1"));
    // QLineEdit emits textChanged only when the text differs, so a box already holding "1" would
    // leave the estimate of the former weight standing without this call.
    showEstimate();
}

void frmOneRepMax::showEstimate()
{
    const std::optional<double> reps = TypedNumber(txtReps->text());
    std::optional<double> max;
    if (weight && reps) max = EstimatedOneRepMax(*reps, *weight);
    lblMax->setText(max ? BoxNumber(*max) : QString());
}

} // namespace qv
