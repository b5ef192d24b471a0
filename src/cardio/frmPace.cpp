/*
 * Computes one of distance, time and pace from the other two. Load fills the boxes from the cardio
 * window, each calculate button reads two boxes and writes the third, and cmdCopy_Click writes
 * everything back and closes. The arithmetic runs in whole seconds and in the distance unit of the
 * pace (paceDistance), with ConvertDistance as the bridge to the unit of the distance box. Units
 * pass between the two windows by list position, so the lists on both sides have to keep the same
 * order.
 */
#include "cardio/frmPace.h"

#include "cardio/CardioCalc.h"
#include "cardio/CardioRows.h"
#include "cardio/frmMainCardio.h"
#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/NumberBox.h"
#include "core/Numbers.h"
#include "core/TimeText.h"
#include "records/Units.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/forms/Design.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace qv {

namespace {

// Runs a handler and shows a Failure as a message, so that it does not escape into Qt's event
// loop. Other exceptions pass through, and boxes written before the failure keep their new values.
template <class F>
void Trap(F f)
{
    try {
        f();
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The pace calculator could not compute"), QStringLiteral("Message"));
    }
}

// A pace unit's speed unit of the cardio window, by position.
bool IsDistanceWord(const QString& paceUnit)
{
    // A bare distance word means a speed, that distance per hour; "min/km" and "min/mile" are
    // paces.
    return paceUnit == QLatin1String("km") || paceUnit == QLatin1String("miles");
}

} // namespace

frmPace::frmPace(frmMainCardio* cardio) : cardio_(cardio)
{
    setObjectName(QStringLiteral("frmPace"));
    setWindowTitle(QStringLiteral("frmPace"));
    SetFixedDialog(this, 5400, 3600);
    MakeLabel(QStringLiteral("Distance"), this, 120, 180, 900);
    txtDist = MakeEdit(this, 1080, 150, 1200);
    cboUnit = MakeList(this, 2400, 150, 1500);
    MakeLabel(QStringLiteral("Time"), this, 120, 600, 900);
    txtTime = MakeEdit(this, 1080, 570, 1200);
    // Under a mask, displayText() keeps the blanks of unfilled places while text() drops them, so
    // the time is read through displayText() to keep each digit in its place.
    txtTime->setInputMask(QStringLiteral("99:99:99;_"));
    MakeLabel(QStringLiteral("hh:mm:ss"), this, 2400, 600, 1200);
    MakeLabel(QStringLiteral("Pace"), this, 120, 1020, 900);
    txtPace = MakeEdit(this, 1080, 990, 1200);
    MakeLabel(QStringLiteral("per"), this, 2400, 1020, 400);
    cboPace = MakeList(this, 2850, 990, 1300);
    MakeLabel(QStringLiteral("Speed"), this, 120, 1440, 900);
    lblSpeed2 = MakeLabel(QString(), this, 1080, 1440, 3000);
    cmdCalcDist = MakeButton(QStringLiteral("Calculate Distance"), this, 120, 1920, 1650);
    cmdCalcDist->setToolTip(QStringLiteral("(fill in Time and Pace)"));
    cmdCalcTime = MakeButton(QStringLiteral("Calculate Time"), this, 1860, 1920, 1650);
    cmdCalcTime->setToolTip(QStringLiteral("(fill in Distance and Pace)"));
    Command3 = MakeButton(QStringLiteral("Calculate Pace"), this, 3600, 1920, 1650);
    Command3->setToolTip(QStringLiteral("(fill in Distance and Time)"));
    cmdCopy = MakeButton(QStringLiteral("&Copy to Current Exercise"), this, 120, 2520, 5130);
    const std::pair<QWidget*, const char*> names[] = {{txtDist, "txtDist"},   {cboUnit, "cboUnit"},
                                                      {txtTime, "txtTime"},   {txtPace, "txtPace"},
                                                      {cboPace, "cboPace"},   {lblSpeed2, "lblSpeed2"},
                                                      {cmdCalcDist, "cmdCalcDist"}, {cmdCalcTime, "cmdCalcTime"},
                                                      {Command3, "Command3"}, {cmdCopy, "cmdCopy"}};
    for (const auto& [w, name] : names) w->setObjectName(QLatin1String(name));
    connect(cmdCalcDist, &QPushButton::clicked, this, [this] { Trap([this] { cmdCalcDist_Click(); }); });
    connect(cmdCalcTime, &QPushButton::clicked, this, [this] { Trap([this] { cmdCalcTime_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { Trap([this] { Command3_Click(); }); });
    connect(cmdCopy, &QPushButton::clicked, this, &frmPace::cmdCopy_Click);
}

void frmPace::Load()
{
    TranslateForm(this);
    Trap([this] {
        cboUnit->addItems(DistanceUnitNames());
        cboPace->addItems({QStringLiteral("km"), QStringLiteral("miles"), QStringLiteral("min/km"), QStringLiteral("min/mile")});
        cboUnit->setCurrentIndex(cboUnit->count() > 0 ? 0 : -1);
        cboPace->setCurrentIndex(0);
        // A distance that is zero, empty or no number is not taken over; the box then stays empty.
        if (TypedNumber(cardio_->txtDist->text()).value_or(0) > 0) txtDist->setText(cardio_->txtDist->text());
        txtTime->setText(cardio_->txtTime->displayText());
        // A speed of the cardio window comes over as the pace it stands for.
        const QString speed = cardio_->txtSpeed->text();
        const double perHour = TypedNumber(speed).value_or(0);
        // At 12 km per hour, 3600 / 12 gives 300 seconds, a pace of five minutes per km. Any other
        // text goes over unchanged, and paceSeconds can read the cardio window's dotted form.
        if (IsSpeedUnit(cardio_->cboBaseUnit->currentText()) && perHour > 0)
            txtPace->setText(FormatDuration(ToInt32(3600 / perHour)));
        else txtPace->setText(speed);
        // Replaces the defaults set above. A position of -1 leaves no unit chosen, and the
        // calculate buttons then do nothing.
        cboUnit->setCurrentIndex(cardio_->cboDistUnit->currentIndex());
        cboPace->setCurrentIndex(cardio_->cboBaseUnit->currentIndex());
    });
}

QString frmPace::paceDistance() const
{
    // Anything but the two km units counts as miles, an empty choice included, so callers that
    // compute test the index of cboPace first.
    const QString unit = cboPace->currentText();
    return unit == QLatin1String("km") || unit == QLatin1String("min/km") ? QStringLiteral("km") : QStringLiteral("miles");
}

qint64 frmPace::paceSeconds() const
{
    const QString text = txtPace->text().trimmed();
    // The cardio window writes a pace as minutes and seconds: "05.06".
    if (!text.contains(QLatin1Char(':')) && text.contains(QLatin1Char('.'))) {
        const qsizetype dot = text.indexOf(QLatin1Char('.'));
        // The part after the dot is whole seconds, not a fraction of a minute: "05.06" and "5.6"
        // both give 5 * 60 + 6 = 306.
        return qint64(LenientNumberOrZero(text.left(dot))) * 60 + qint64(LenientNumberOrZero(text.mid(dot + 1)));
    }
    // Rounding takes out the floating-point error of the way through hours: five minutes and six
    // seconds are 0.085 hours, which come back as 306.
    return qint64(RoundHalfEven(TimeToHours(FilledTime(text)) * 3600));
}

std::optional<double> frmPace::typedDistance() const
{
    return ReadNumberField({txtDist->text(), QStringLiteral("Distance"), 0, MostTypedNumber, txtDist});
}

qint64 frmPace::timeSeconds() const { return qint64(RoundHalfEven(TimeToHours(FilledTime(txtTime->displayText())) * 3600)); }

void frmPace::cmdCalcDist_Click()
{
    const qint64 t = timeSeconds();
    const qint64 p = paceSeconds();
    if (t <= 0 || p <= 0 || cboUnit->currentIndex() < 0 || cboPace->currentIndex() < 0) return;
    // The quotient counts pace units; the box shows it in its own unit.
    const double distance = ConvertDistance(double(t) / double(p), paceDistance(), cboUnit->currentText());
    txtDist->setText(BoxNumber(distance));
}

void frmPace::cmdCalcTime_Click()
{
    const qint64 p = paceSeconds();
    const std::optional<double> distance = typedDistance();
    // No value means that typedDistance has already shown its message, so the handler just stops.
    if (!distance) return;
    const double d = *distance;
    if (p <= 0 || !(d > 0) || cboUnit->currentIndex() < 0 || cboPace->currentIndex() < 0) return;
    // The distance has to be in the pace's unit before it is multiplied: 5 miles at 300 seconds
    // per km are about 8.05 km, hence about 2414 seconds.
    const double c = ConvertDistance(d, cboUnit->currentText(), paceDistance());
    const QString time = FormatDuration(ToInt32(double(p) * c));
    // The mask holds hours, minutes and seconds; a day or more shows its days field too.
    txtTime->setInputMask(time.size() > 8 ? QString() : QStringLiteral("99:99:99;_"));
    // Set after the mask, because a masked box fits the text it is given into its places.
    txtTime->setText(time);
}

void frmPace::Command3_Click()
{
    const qint64 t = timeSeconds();
    const std::optional<double> distance = typedDistance();
    if (!distance) return;
    const double d = *distance;
    if (t <= 0 || !(d > 0) || cboUnit->currentIndex() < 0 || cboPace->currentIndex() < 0) return;
    const double c = ConvertDistance(d, cboUnit->currentText(), paceDistance());
    // Guards the division below, since the converted distance can differ from the typed one that
    // was tested above.
    if (!(c > 0)) return;
    txtPace->setText(FormatDuration(ToInt32(double(t) / c)));
    // 10 km in 3000 seconds give a pace of 300 seconds and a speed of 10 / (3000 / 3600) = 12
    // km/hour. The label is written only here, so the other two buttons leave the last speed
    // standing.
    lblSpeed2->setText(BoxNumber(RoundHalfEven(c / (double(t) / 3600), 2)) + QLatin1Char(' ') + paceDistance()
                       + QStringLiteral("/hour"));
}

void frmPace::cmdCopy_Click()
{
    cardio_->txtDist->setText(txtDist->text());
    cardio_->cboDistUnit->setCurrentIndex(cboUnit->currentIndex());
    cardio_->txtTime->setText(txtTime->displayText());
    // The pace goes back in the cardio window's form: minutes and seconds for
    // a pace unit, the distance per hour for a speed unit.
    const qint64 p = paceSeconds();
    // With 306 seconds, a speed unit gets 3600 / 306 = 11.76 and a pace unit gets FormatPace's
    // text. A pace that comes to zero is handed back as typed.
    if (p > 0)
        cardio_->txtSpeed->setText(IsDistanceWord(cboPace->currentText())
                                       ? BoxNumber(RoundHalfEven(3600.0 / double(p), 2))
                                       : FormatPace(double(p)));
    else cardio_->txtSpeed->setText(txtPace->text());
    cardio_->cboBaseUnit->setCurrentIndex(cboPace->currentIndex());
    // Called after the boxes are filled, so that the copied values count as a change that can be
    // saved.
    cardio_->setchanged();
    unloadForm();
}

void ShowPaceCalculator(frmMainCardio* cardio)
{
    // The form keeps a plain pointer to the cardio window, which therefore has to live until
    // ShowModal returns.
    QPointer<frmPace> f = new frmPace(cardio);
    f->ShowModal();
    if (f && !f->isUnloaded()) f->unloadForm();
}

} // namespace qv
