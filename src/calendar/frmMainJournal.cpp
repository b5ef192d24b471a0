#include "calendar/frmMainJournal.h"

#include "calendar/CalendarRows.h"
#include "calendar/JournalRows.h"
#include "calendar/frmMainCalendar.h"
#include "calendar/frmSearchLog.h"
#include "core/Database.h"
#include "core/Settings.h"
#include "core/Shared.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "platform/Clock.h"
#include "platform/Interaction.h"
#include "platform/RichTextBox.h"
#include "platform/forms/Design.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <cmath>

namespace qv {

namespace {

const QString DesignFontName = QStringLiteral("Calibri");
const QString EntryStart = FormatStoredTime(QTime(9, 0));
const QString EntryEnd = FormatStoredTime(QTime(9, 30));
constexpr double StartSize = 12;
constexpr int OneInch = 1440;

// Design positions in twips.
constexpr int TitleHeight = 600;
constexpr int FrameLeft = 120;
constexpr int FrameTop = 1260;
constexpr int ToolTop = 240;
constexpr int BoxLeft = 150;
constexpr int BoxTop = 800;

struct ToolButton {
    const char* tip;
    const char* theme;
    const char* text;
};
constexpr std::array<ToolButton, 10> ToolButtons{{
    {"Bold", "format-text-bold", "B"},
    {"Italic", "format-text-italic", "I"},
    {"Underline", "format-text-underline", "U"},
    {"Align Left", "format-justify-left", "L"},
    {"Center", "format-justify-center", "C"},
    {"Align Right", "format-justify-right", "R"},
    {"Date and Time", "x-office-calendar", "D"},
    {"Cut", "edit-cut", "X"},
    {"Copy", "edit-copy", "Cp"},
    {"Paste", "edit-paste", "P"},
}};

QToolButton* MakeToolButton(QWidget* parent, const ToolButton& b)
{
    auto* button = new QToolButton(parent);
    button->setToolTip(QString::fromLatin1(b.tip));
    const QIcon icon = QIcon::fromTheme(QString::fromLatin1(b.theme));
    if (icon.isNull()) button->setText(QString::fromLatin1(b.text));
    else button->setIcon(icon);
    // The text box keeps the focus and its selection while the toolbar is used.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A size as the size list writes it: "12", "10.5".
QString SizeText(double points) { return QString::number(points, 'g', 6); }

} // namespace

frmMainJournal::frmMainJournal()
{
    setObjectName(QStringLiteral("frmMainJournal"));
    setWindowTitle(QStringLiteral("Journal"));
    SetBackColor(this, QColor(224, 224, 224));
    SizeTwips(this, 11840, 9000);

    GroupBox3 = new QFrame(this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setFrameShape(QFrame::StyledPanel);
    PlaceTwips(GroupBox3, 0, 0, 11840, TitleHeight);
    lblCategory = new QLabel(QStringLiteral("Journal"), GroupBox3);
    lblCategory->setObjectName(QStringLiteral("lblCategory"));
    QFont titleFont = DesignFont(QStringLiteral("Arial"), 18);
    titleFont.setBold(true);
    lblCategory->setFont(titleFont);
    PlaceTwips(lblCategory, 120, 60, 4000, 480);

    auto button = [this](const char* name, const char* caption, int left) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QLatin1String(name));
        PlaceTwips(b, left, 720, 1100, 420);
        return b;
    };
    cmdSaveLog = button("cmdSaveLog", "Save", 120);
    cmdNew = button("cmdNew", "Clear", 1320);
    cmdDelete = button("cmdDelete", "Delete", 2520);
    cmdPrint = button("cmdPrint", "Print", 3720);
    cmdSaveLog->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdPrint->setEnabled(false);

    GroupBox1 = new QFrame(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setFrameShape(QFrame::StyledPanel);
    PlaceTwips(GroupBox1, FrameLeft, FrameTop, 11340, 7140);

    cmdFont = new QToolButton(GroupBox1);
    cmdFont->setObjectName(QStringLiteral("cmdFont"));
    cmdFont->setToolTip(QStringLiteral("Change Font Size"));
    cmdFont->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    PlaceTwips(cmdFont, 120, ToolTop, 420, 420);
    for (int i = 0; i < int(Font.size()); ++i) {
        Font[i] = MakeToolButton(GroupBox1, ToolButtons[i]);
        Font[i]->setObjectName(QStringLiteral("Font_%1").arg(i));
        PlaceTwips(Font[i], 600 + i * 420, ToolTop, 390, 420);
        connect(Font[i], &QToolButton::clicked, this, [this, i] { Font_Click(i); });
    }

    text2 = new QLabel(QStringLiteral("Text Style & Position"), GroupBox1);
    text2->setObjectName(QStringLiteral("text2"));
    text2->setFrameShape(QFrame::Box);
    text2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PlaceTwips(text2, 4860, ToolTop, 2040, 420);

    Combo3 = new QComboBox(GroupBox1);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo3->setEditable(true);
    Combo3->setInsertPolicy(QComboBox::NoInsert);
    PlaceTwips(Combo3, 6960, ToolTop + 45, 720, 330);

    Combo2 = new QComboBox(GroupBox1);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    PlaceTwips(Combo2, 7740, ToolTop + 45, 2520, 330);

    Picture1 = new QToolButton(GroupBox1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setToolTip(QStringLiteral("Color"));
    Picture1->setFocusPolicy(Qt::NoFocus);
    PlaceTwips(Picture1, 10320, ToolTop + 45, 420, 330);
    setSwatch(Qt::black);

    RTB = new RichTextBox(GroupBox1);
    RTB->setObjectName(QStringLiteral("RTB"));
    RTB->setFont(DesignFont(DesignFontName, StartSize));
    PlaceTwips(RTB, BoxLeft, BoxTop, 11040, 6140);
    RTB->installEventFilter(this);

    connect(RTB, &QTextEdit::textChanged, this, &frmMainJournal::RTB_Change);
    connect(RTB, &RichTextBox::selChange, this, &frmMainJournal::RTB_SelChange);
    connect(Combo2, &QComboBox::activated, this, &frmMainJournal::Combo2_Click);
    connect(Combo3, &QComboBox::activated, this, &frmMainJournal::Combo3_Click);
    connect(Picture1, &QToolButton::clicked, this, &frmMainJournal::Picture1_Click);
    connect(cmdSaveLog, &QPushButton::clicked, this, &frmMainJournal::cmdSaveLog_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmMainJournal::cmdNew_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMainJournal::cmdDelete_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmMainJournal::cmdPrint_Click);
    connect(cmdFont, &QToolButton::clicked, this, &frmMainJournal::cmdFont_Click);
}

frmMainJournal::~frmMainJournal() = default;

void frmMainJournal::Load()
{
    CurrentView = QStringLiteral("Journal");
    FormatLog();
    LoadLog(0);
}

void frmMainJournal::Form_Activate()
{
    if (!isLoaded() || isUnloaded()) return;
    CurrentView = QStringLiteral("Journal");
    LoadLog(0);
}

void frmMainJournal::reloadForNewDay()
{
    if (movingCalendar_ || !isLoaded() || isUnloaded()) return;
    LoadLog(0);
}

bool frmMainJournal::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the text box with unsaved changes saves the entry.
    if (watched == RTB && event->type() == QEvent::FocusOut && cmdSaveLog->isEnabled()) cmdSaveLog_Click();
    return Form::eventFilter(watched, event);
}

// --- formatting ----------------------------------------------------------------------

void frmMainJournal::FormatLog()
{
    formatting_ = true;
    Combo2->clear();
    Combo2->addItems(QFontDatabase::families());
    Combo2->setCurrentIndex(-1);
    const QString stored = Settings::logFont();
    SelectListItem(Combo2, stored.isEmpty() ? DesignFontName : stored);

    QFont base = RTB->font();
    if (!stored.isEmpty()) base.setFamily(stored);
    base.setPointSizeF(StartSize);
    RTB->setFont(base);
    if (Combo2->currentIndex() >= 0) RTB->setSelFontName(Combo2->currentText());

    Combo3->clear();
    Combo3->addItems({QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"),
                      QStringLiteral("18"), QStringLiteral("24"), QStringLiteral("36")});
    Combo3->setCurrentIndex(Combo3->findText(SizeText(StartSize)));
    RTB->setSelFontSize(StartSize);

    RTB->setSelColor(swatch_);
    RTB->setSelBold(false);
    RTB->clear();
    lastText_.clear();
    formatting_ = false;
}

void frmMainJournal::RTB_Change()
{
    if (formatting_) return;
    formatting_ = true;
    const QString text = RTB->text();
    if (text != lastText_) {
        // New text takes the font and size shown in the toolbar; a change of
        // formatting alone keeps the formats just given.
        lastText_ = text;
        if (Combo2->currentIndex() >= 0 && !Combo2->currentText().isEmpty()) RTB->setSelFontName(Combo2->currentText());
        if (Combo3->currentIndex() >= 0 && Combo3->currentText() == Combo3->itemText(Combo3->currentIndex()))
            RTB->setSelFontSize(Combo3->currentText().toDouble());
    }
    formatting_ = false;
    const bool hasText = !text.isEmpty();
    cmdSaveLog->setEnabled(hasText);
    cmdPrint->setEnabled(hasText);
}

void frmMainJournal::RTB_SelChange()
{
    if (formatting_) return;
    if (const auto size = RTB->selFontSize()) {
        const int i = Combo3->findText(SizeText(*size));
        if (i >= 0) Combo3->setCurrentIndex(i);
    }
    if (const auto family = RTB->selFontName()) {
        const int i = Combo2->findText(*family, Qt::MatchFixedString);
        if (i >= 0) Combo2->setCurrentIndex(i);
    }
    if (const auto color = RTB->selColor()) setSwatch(*color);

    QFont style = text2->font();
    style.setBold(RTB->selBold().value_or(false));
    style.setItalic(RTB->selItalic().value_or(false));
    style.setUnderline(RTB->selUnderline().value_or(false));
    text2->setFont(style);
    const Qt::Alignment align = RTB->selAlignment().value_or(Qt::AlignLeft);
    text2->setAlignment((align & (Qt::AlignHCenter | Qt::AlignRight) ? align : Qt::AlignLeft) | Qt::AlignVCenter);
}

void frmMainJournal::setSwatch(const QColor& color)
{
    swatch_ = color;
    Picture1->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; border: 1px solid gray; }")
                                .arg(color.name()));
    QPalette p = text2 ? text2->palette() : QPalette();
    p.setColor(QPalette::WindowText, color);
    if (text2) text2->setPalette(p);
}

void frmMainJournal::Font_Click(int index)
{
    switch (index) {
    case Bold: RTB->setSelBold(!RTB->selBold().value_or(false)); break;
    case Italic: RTB->setSelItalic(!RTB->selItalic().value_or(false)); break;
    case Underline: RTB->setSelUnderline(!RTB->selUnderline().value_or(false)); break;
    case AlignLeft: RTB->setSelAlignment(Qt::AlignLeft); break;
    case Centre: RTB->setSelAlignment(Qt::AlignHCenter); break;
    case AlignRight: RTB->setSelAlignment(Qt::AlignRight); break;
    case DateStamp: {
        const QDateTime now = Clock::now();
        RTB->setSelText(QLocale::system().toString(now.date(), QLocale::LongFormat) + QStringLiteral("  ")
                        + now.toString(QStringLiteral("HH:mm")) + QStringLiteral(" \r\n"));
        break;
    }
    case Cut: RTB->cut(); break;
    case Copy: RTB->copy(); break;
    case Paste: RTB->paste(); break;
    default: return;
    }
    RTB_SelChange();
    RTB->setFocus();
}

void frmMainJournal::Combo2_Click(int index)
{
    if (formatting_ || index < 0) return;
    const QString family = Combo2->itemText(index);
    RTB->setSelFontName(family);
    Settings::setLogFont(family);
    RTB->setFocus();
}

void frmMainJournal::Combo3_Click(int)
{
    bool ok = false;
    const double points = Combo3->currentText().trimmed().toDouble(&ok);
    if (!ok || points < 1 || points > 1638) return;   // the sizes a rich-text box can hold
    RTB->setSelFontSize(points);
    RTB->viewport()->update();
}

void frmMainJournal::Picture1_Click()
{
    const std::optional<QColor> color = ShowColorDialog(swatch_);
    if (!color) return;
    setSwatch(*color);
    RTB->setSelColor(*color);
    RTB->setFocus();
}

// --- the entry -------------------------------------------------------------------------

void frmMainJournal::LoadLog(int key)
{
    cmdDelete->setEnabled(false);
    cmdPrint->setEnabled(false);
    cmdSaveLog->setEnabled(false);
    RTB->clear();

    const auto user = CurrentUser();
    if (user) {
        try {
            const std::optional<StoredJournalEntry> entry =
                key <= 0 ? JournalEntryOfDay(*user, GetCurrentDate()) : JournalEntryOfKey(*user, key);
            if (entry) {
                const QDate day = ParseStoredDate(entry->date);
                CurrentDate = day.isValid() ? FormatStoredDate(day) : entry->date;
                if (entry->rtf) RTB->setRtfText(*entry->rtf);
                cmdDelete->setEnabled(true);
                cmdPrint->setEnabled(true);
                cmdSaveLog->setEnabled(false);
            }
        } catch (const Failure& f) {
            ShowFailure(f, QStringLiteral("The journal entry could not be read"), QStringLiteral("Message"));
        }
    }

    if (key > 0) {
        if (frmMainCalendar* calendar = frmMainCalendar::loadedInstance()) {
            const QDate day = ParseStoredDate(GetCurrentDate());
            movingCalendar_ = true;
            calendar->Cal->showDayInMonthView(day, true);
            movingCalendar_ = false;
        }
    }
}

void frmMainJournal::cmdSaveLog_Click()
{
    const auto user = CurrentUser();
    const QString day = GetCurrentDate();
    if (!user || !ParseStoredDate(day).isValid() || !UserDb().isOpen()) return;
    const QString rtf = RTB->rtfText();
    try {
        Transaction t(UserDb());
        const QList<int> keys = CalendarKeysOfDay(day, Activity::Journal);
        const CalendarValues entry{.startTime = EntryStart, .endTime = EntryEnd, .comment = rtf};
        if (keys.isEmpty()) {
            CalendarValues added = entry;
            added.date = day;
            added.activity = Activity::Journal;
            added.name = Activity::Journal;
            AddCalendarRow(*user, added);
        } else {
            ChangeCalendarRow(*user, keys.first(), entry);
        }
        t.commit();
    } catch (const Failure& f) {
        // Save stays enabled: the text is still in the box.
        ShowFailure(f, QStringLiteral("The journal entry could not be saved"), QStringLiteral("Message"));
        return;
    }
    cmdSaveLog->setEnabled(false);
    cmdDelete->setEnabled(true);   // the entry is stored now
}

void frmMainJournal::cmdNew_Click()
{
    RTB->clear();
    RTB->setFocus();
}

void frmMainJournal::cmdDelete_Click()
{
    const auto user = CurrentUser();
    if (user) {
        try {
            const QList<int> keys = CalendarKeysOfDay(GetCurrentDate(), Activity::Journal);
            if (!keys.isEmpty()) {
                SelectedCalendarKey = QString::number(keys.first());
                Transaction t(UserDb());
                for (int key : keys) RemoveCalendarRow(*user, key);
                t.commit();
            }
        } catch (const Failure& f) {
            ShowFailure(f, QStringLiteral("The journal entry could not be deleted"), QStringLiteral("Message"));
            return;
        }
    }
    SelectedCalendarKey.clear();
    RTB->clear();
    cmdSaveLog->setEnabled(false);
    cmdPrint->setEnabled(false);
    cmdDelete->setEnabled(false);
    RTB->setFocus();
}

// --- printing and search ----------------------------------------------------------------

QPrinter* frmMainJournal::printer() const { return ProgramPrinter(); }

void frmMainJournal::PrintRTF(RichTextBox* RTF, int LeftMarginWidth, int TopMarginHeight, int RightMarginWidth,
                              int BottomMarginHeight)
{
    RTF->printPages(printer(), LeftMarginWidth, TopMarginHeight, RightMarginWidth, BottomMarginHeight);
}

void frmMainJournal::cmdPrint_Click()
{
    if (!ChoosePrinter(printer(), QStringLiteral("Print"))) return;
    try {
        PrintRTF(RTB, OneInch, OneInch, OneInch, OneInch);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The journal entry could not be printed"), QStringLiteral("Message"));
    }
}

void frmMainJournal::cmdFont_Click() { ShowJournalSearch(); }

// --- layout -----------------------------------------------------------------------------

void frmMainJournal::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void frmMainJournal::Form_Resize()
{
    if (!RTB) return;
    const int width = PixelsToTwipsX(this->width());
    const int height = PixelsToTwipsY(this->height());
    PlaceTwips(GroupBox3, 0, 0, width, TitleHeight);
    const int frameWidth = std::abs(width - 500);
    const int frameHeight = std::abs(height - FrameTop - 600);
    PlaceTwips(GroupBox1, FrameLeft, FrameTop, frameWidth, frameHeight);
    PlaceTwips(RTB, BoxLeft, BoxTop, std::abs(frameWidth - 300), std::abs(frameHeight - 1000));
}

void ShowJournalWindow()
{
    CurrentView = QStringLiteral("Journal");
    frmMainJournal* journal = DefaultInstance<frmMainJournal>();
    journal->Show();
    if (!journal->isUnloaded()) journal->LoadLog(0);
}

} // namespace qv
