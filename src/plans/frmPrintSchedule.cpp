/*
 * Prints the current user's schedule for a typed number of weeks. The constructor builds the
 * dialog and Load puts the current date in the start box. The Print button then runs one fixed
 * sequence: check the weeks, read the days, write the page, close the window, ask the viewer to
 * show the page. Leaving that sequence early keeps the dialog open with its entries intact.
 */
#include "plans/frmPrintSchedule.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/Numbers.h"
#include "core/Shared.h"
#include "core/TimeText.h"
#include "core/frmWebView.h"
#include "core/globals.h"
#include "plans/ScheduleSheet.h"
#include "plans/ScheduleSheetRows.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/WaitCursor.h"
#include "platform/forms/Design.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <limits>

namespace qv {

namespace {
const QString Message = QStringLiteral("Message");
} // namespace

frmPrintSchedule::frmPrintSchedule()
{
    setObjectName(QStringLiteral("frmPrintSchedule"));
    setWindowTitle(QStringLiteral("Print Schedule"));
    SetFixedDialog(this, 6615, 2640);
    SetBackColor(this, QColor(0xAD, 0xD1, 0xFF));

    MakeLabel(QStringLiteral("Starting"), this, 120, 180, 900);
    txtStartDate = new QDateEdit(this);
    txtStartDate->setObjectName(QStringLiteral("txtStartDate"));
    txtStartDate->setCalendarPopup(true);
    SetControlKind(txtStartDate, ControlKind::Other);
    PlaceTwips(txtStartDate, 1080, 120, 2160, 315);
    MakeLabel(QStringLiteral("for"), this, 3360, 180, 420);
    txtWeeks = Named(MakeEdit(this, 3840, 120, 720), "txtWeeks");
    MakeLabel(QStringLiteral("weeks."), this, 4680, 180, 1200);

    chkStrength = Named(MakeCheck(QStringLiteral("Print Strength Training"), this, 1080, 660, 3600), "chkStrength");
    chkExercise = Named(MakeCheck(QStringLiteral("Print Cardio"), this, 1080, 1020, 3600), "chkExercise");
    chkNutrition = Named(MakeCheck(QStringLiteral("Print Nutrition"), this, 1080, 1380, 3600), "chkNutrition");
    for (QCheckBox* box : {chkStrength, chkExercise, chkNutrition}) box->setChecked(true);
    cmdPrintSummary = Named(MakeButton(QStringLiteral("Print"), this, 4920, 1680, 1455), "cmdPrintSummary");
    setDefaultButton(cmdPrintSummary);

    connect(cmdPrintSummary, &QPushButton::clicked, this, [this] { cmdPrintSummary_Click(); });
}

void frmPrintSchedule::Load()
{
    TranslateForm(this);
    txtStartDate->setDate(ParseStoredDate(GetCurrentDate()));
}

// Nothing is read until the weeks pass the check, and the window closes only once the page is
// written.
void frmPrintSchedule::cmdPrintSummary_Click()
{
    // A whole number of weeks as the person typed it ("1,000" on an English
    // desktop is a thousand); a fraction is no number of weeks.
    const std::optional<double> typed = TypedNumber(txtWeeks->text());
    // Comparing with floor rejects fractions: 2.5 differs from 2, while 4.0 passes. The upper
    // limit is tested before the cast because a double above int's range cannot be converted to
    // int.
    const bool whole = typed && *typed == std::floor(*typed) && *typed <= std::numeric_limits<int>::max();
    const int weeks = whole ? int(*typed) : 0;
    if (!whole || weeks < 1) {
        MsgBox(QStringLiteral("Please enter the number of weeks."), vbExclamation, Message);
        txtWeeks->setFocus();
        return;
    }
    const QDate start = txtStartDate->date();
    // The last day is inclusive, hence the minus 1: 2 weeks from 1 March gives 13 added days and
    // ends on 14 March. Widening to qint64 keeps the multiplication from overflowing for a huge
    // number of weeks.
    const QDate last = start.addDays(7 * qint64(weeks) - 1);
    ScheduleSheetData sheet;
    sheet.userName = CurrentUserName;
    // Any unit other than "lbs", in whatever case, counts as kilograms, an empty one included.
    sheet.kilograms = WeightUnit.compare(QLatin1String("lbs"), Qt::CaseInsensitive) != 0;
    {
        WaitCursor wait;
        try {
            // With no current user the id passed is 0.
            sheet.days = ReadScheduleDays(CurrentUser().value_or(0), start, last,
                                          {chkStrength->isChecked(), chkExercise->isChecked(), chkNutrition->isChecked()});
        } catch (const Failure& failure) {
            // The busy cursor is given back before the message, which waits for the user while
            // this block is still open.
            ReleaseWaitCursor();
            ShowFailure(failure, QStringLiteral("The schedule could not be read"), Message);
            return;
        }
        if (!WriteReportPage(ScheduleSheetFileName(CurrentUserName, start), ScheduleSheet(sheet))) return;
    }
    // The page is copied to a local before the window unloads, so the viewer request depends on
    // that copy alone.
    const QString page = ReportPage;
    unloadForm();
    WebViewRequest(QString(), page);
}

} // namespace qv
