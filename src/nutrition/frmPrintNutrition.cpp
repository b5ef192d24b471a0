/*
 * Lays out the report dialog, fills it when it loads, and on Print turns the picked entry and the
 * two dates into one call of a report writer before closing itself. ShowPrintNutrition hands in
 * the goals grid before the dialog runs, because PrintDetails reads it only once the button is
 * pressed. The dialog watches that grid without owning it. Log printing is a separate path: it
 * reads stored RTF, adds a heading and pages the result through the hidden RichTextBox1 inside one
 * print job.
 */
#include "nutrition/frmPrintNutrition.h"

#include "core/Busy.h"
#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/Shared.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "nutrition/NutritionReport.h"
#include "nutrition/NutritionReportRows.h"
#include "platform/ColorRef.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/PrintDoor.h"
#include "platform/RichTextBox.h"
#include "platform/SpreadGrid.h"
#include "platform/WaitCursor.h"
#include "platform/forms/Design.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <functional>
#include <QStyle>

namespace qv {

namespace {

const QString Message = QStringLiteral("Message");
// Twips in an inch. printLog passes it four times to printPages.
constexpr int OneInch = 1440;

QLabel* RightLabel(const QString& caption, QWidget* parent, int left, int top, int width, int height)
{
    QLabel* label = MakeLabel(caption, parent, left, top, width, height);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

frmPrintNutrition::frmPrintNutrition()
{
    setWindowTitle(QStringLiteral("Print Nutrition"));
    SetFixedDialog(this, 8010, 1965);
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));
    // The background is set only when the colour reference can be translated; otherwise the form
    // keeps the colour it has.
    if (const auto back = TranslateColorRef(SystemColorFlag + 3)) SetBackColor(this, *back);

    Label2 = RightLabel(QStringLiteral("Report"), this, 405, 735, 1065, 225);
    Combo1 = new QComboBox(this);
    PlaceTwips(Combo1, 1530, 660, 5505, 330);
    // Only indices 0 and 3 of Label1 are filled. Entries 1 and 2 stay null, so a loop over the
    // array has to test each pointer.
    Label1[3] = RightLabel(QStringLiteral("&Start Date"), this, 390, 1170, 1065, 225);
    txtStartDate = MakeDatePicker(this, 1545, 1080, 3120, 345);
    // The ampersand in the caption makes a shortcut only through the buddy: Alt+S then moves the
    // focus to the date picker.
    Label1[3]->setBuddy(txtStartDate);
    Label1[0] = RightLabel(QStringLiteral("&End Date"), this, 360, 1530, 1065, 225);
    txtEndDate = MakeDatePicker(this, 1545, 1470, 3120, 345);
    Label1[0]->setBuddy(txtEndDate);
    command1 = MakeButton(QStringLiteral("Print"), this, 6525, 60, 1110, 450);
    command1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));

    // The nutrient chooser, below the visible area.
    lstNutrients = new QListWidget(this);
    // The dialog is fixed at 1965 twips high and this list starts at 2295, which puts it out of
    // sight.
    PlaceTwips(lstNutrients, 270, 2295, 3075, 1740);
    SetControlKind(lstNutrients, ControlKind::ListBox);
    cmdAdd = MakeButton(QStringLiteral("Add >>"), this, 3450, 2730, 1100, 345);
    cmdAdd->setEnabled(false);
    cmdRemove = MakeButton(QStringLiteral("<< Remove"), this, 3450, 3165, 1100, 345);
    cmdRemove->setEnabled(false);
    lstIncludedNutrients = new QListWidget(this);
    PlaceTwips(lstIncludedNutrients, 4740, 2295, 2850, 1740);
    SetControlKind(lstIncludedNutrients, ControlKind::ListBox);
    RichTextBox1 = new RichTextBox(this);
    PlaceTwips(RichTextBox1, 135, 4305, 7500, 3765);
    // Hidden, but still needed: printLog loads each log into this box and prints from it.
    RichTextBox1->hide();

    connect(command1, &QPushButton::clicked, this, &frmPrintNutrition::command1_Click);
    // The chooser's buttons follow the selection; they move nothing.
    connect(lstNutrients, &QListWidget::itemSelectionChanged, this,
            [this] { cmdAdd->setEnabled(!lstNutrients->selectedItems().isEmpty()); });
    connect(lstIncludedNutrients, &QListWidget::itemSelectionChanged, this,
            [this] { cmdRemove->setEnabled(!lstIncludedNutrients->selectedItems().isEmpty()); });
}

void frmPrintNutrition::Load()
{
    TranslateForm(this);
    // Both pickers start on the same day, giving a range of one day. QDateEdit ignores an invalid
    // date, so a CurrentDate that cannot be parsed leaves them at their earlier value.
    const QDate day = ParseStoredDate(CurrentDate);
    txtStartDate->setDate(day);
    txtEndDate->setDate(day);
    // Added after the translation, so the entries stay in English.
    Combo1->addItems({QStringLiteral("Nutrition - Daily Foods"), QStringLiteral("Nutrition - Daily Totals"),
                      QStringLiteral("Nutrition - Nutrient Detail")});
    Combo1->setCurrentIndex(0);
    LoadNutrients();
}

void frmPrintNutrition::LoadNutrients()
{
    // Both lists are emptied before the read, so a failed read leaves them empty and not filled
    // with old entries.
    lstIncludedNutrients->clear();
    lstNutrients->clear();
    try {
        lstNutrients->addItems(NutrientEntries());
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The nutrients could not be read"), Message);
    }
}

void frmPrintNutrition::command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Busy = true;
    // The pointer and Busy come back however the report ends.
    const auto done = qScopeGuard([] {
        Busy = false;
        ReleaseWaitCursor();
    });
    const QString start = FormatStoredDate(txtStartDate->date());
    const QString end = FormatStoredDate(txtEndDate->date());
    // The cases are positions in the list that Load fills, so the entries and the cases must be
    // reordered together. With nothing selected the index is -1 and no report is written. The
    // dates matter only to the first two cases.
    switch (Combo1->currentIndex()) {
    case 0: WriteDailyNutritionReport(start, end); break;
    case 1: WriteDailyTotalsReport(start, end); break;
    case 2: PrintDetails(); break;
    default: break;
    }
    // The guard fires after this call. Its lambda captures nothing from the dialog, so it works
    // whether or not the form still exists by then.
    unloadForm();
}

void frmPrintNutrition::PrintDetails()
{
    // The pointer turns null by itself when the grid is destroyed. The report writer takes a
    // reference, so a missing grid is replaced by an empty one that lives until the call returns.
    if (goals_) {
        WriteNutrientDetails(*goals_);
    } else {
        const SpreadGrid none;
        WriteNutrientDetails(none);
    }
}

QString frmPrintNutrition::FormatMonth(const QString& month)
{
    static const char* const names[] = {"Jan", "Feb", "March", "April", "May", "Jun",
                                        "July", "Aug", "Sept", "Oct", "Nov", "Dec"};
    for (int m = 1; m <= 12; ++m) {
        const QString plain = QString::number(m);
        // For "09" the first test fails, the second matches when m is 9, and names[8] gives
        // "Sept". The m < 10 condition keeps "010" from passing as October.
        if (month == plain || (m < 10 && month == QLatin1Char('0') + plain)) return QLatin1String(names[m - 1]);
    }
    return QString();
}

void frmPrintNutrition::SaveNutrients()
{
    // Without a current user nothing is saved. An empty list is still passed on, in the same way
    // as a filled one.
    const auto user = CurrentUser();
    if (!user) return;
    QStringList entries;
    for (int i = 0; i < lstIncludedNutrients->count(); ++i) entries << lstIncludedNutrients->item(i)->text();
    try {
        SaveUserNutrients(*user, entries);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The chosen nutrients could not be saved"), Message);
    }
}

// The log with its heading line in front of its first paragraph, printed as
// one document.
void frmPrintNutrition::printLog(QPainter& painter, QPrinter& page, const QString& day, const QString& rtf,
                                 bool onNewPage)
{
    const QDate date = ParseStoredDate(day);
    // RTF control words: \qc centres the line, \b makes it bold, and \fs28 counts half points, so
    // the heading is 14 point. The closing blank ends the last \par and is not printed.
    const QString heading = QStringLiteral("\\deflang1033\\pard\\qc\\plain\\f2\\fs28\\cf0\\b Quorvane 7 Log for - ")
                          + QLocale::system().toString(date, QLocale::LongFormat) + QStringLiteral("\\par\\par ");
    QString text = rtf;
    // The heading goes in front of the first such control word, inside the RTF group and after its
    // header tables. Text without that word is printed with no heading. The insertion works on a
    // copy, so the stored log is unchanged.
    const qsizetype at = text.indexOf(QLatin1String("\\deflang1033\\"));
    if (at >= 0) text.insert(at, heading);
    RichTextBox1->setRtfText(text);
    RichTextBox1->printPages(painter, &page, OneInch, OneInch, OneInch, OneInch, onNewPage);
}

bool frmPrintNutrition::PrintLogs()
{
    const auto user = CurrentUser();
    if (!user) return false;
    QList<DayLog> logs;
    try {
        // Both ends of the range are the same day, and only the first log found is printed.
        logs = DayLogs(*user, GetCurrentDate(), GetCurrentDate());
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The log could not be printed"), Message);
        return false;
    }
    if (logs.isEmpty()) return false;
    if (!PrintThroughDoor(ProgramPrinter(), QStringLiteral("Print"), QStringLiteral("The log could not be printed"),
                          [&](QPainter& painter, QPrinter& page) {
                              printLog(painter, page, logs.first().day, logs.first().rtf, false);
                          }))
        return false;
    MsgBox(QStringLiteral("Printing Complete."), vbInformation, Message);
    return true;
}

int frmPrintNutrition::PrintLogsRange(const QString& startDate, const QString& endDate)
{
    const auto user = CurrentUser();
    if (!user) return 0;
    QList<DayLog> logs;
    try {
        logs = DayLogs(*user, startDate, endDate);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("Error while printing"), Message);
        return 0;
    }
    if (logs.isEmpty()) return 0;
    // One job for the range: a printer writing a file keeps every day.
    int printed = 0;
    const bool done = PrintThroughDoor(ProgramPrinter(), QStringLiteral("Print"), QStringLiteral("Error while printing"),
                                       [&](QPainter& painter, QPrinter& page) {
                                           for (const DayLog& log : logs) {
                                               // The first log starts on the page the job opened
                                               // and later ones on a new page: three logs pass
                                               // false, true, true.
                                               printLog(painter, page, log.day, log.rtf, printed > 0);
                                               ++printed;
                                           }
                                       });
    // A job that fails reports 0, even if some days had already been counted in printed.
    if (!done) return 0;
    MsgBox(QStringLiteral("Printing Complete."), vbInformation, Message);
    return printed;
}

void ShowPrintNutrition(const SpreadGrid* goals)
{
    // Load appends the report names without clearing Combo1, so loading one instance twice would
    // list each report twice.
    Unload<frmPrintNutrition>();
    frmPrintNutrition* dialog = DefaultInstance<frmPrintNutrition>();
    dialog->setGoalsGrid(goals);
    dialog->ShowModal();
}

} // namespace qv
