#include "mainwindow/frmMain.h"

#include "core/Database.h"
#include "core/Ini.h"
#include "core/Numbers.h"

#include "core/Password.h"
#include "core/Program.h"
#include "core/globals.h"
#include "platform/Clock.h"
#include "platform/Interaction.h"
#include "platform/Twips.h"
#include "platform/forms/Form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace qv {

namespace {
frmMain* theMainWindow = nullptr;
const QString SectionWindow = QStringLiteral("Window");
} // namespace

frmMain* frmMain::instance() { return theMainWindow; }

QString FormatDateCaption(const QDate& date)
{
    const QLocale locale = QLocale::system();
    return locale.monthName(date.month(), QLocale::ShortFormat) + QLatin1Char(' ')
         + QStringLiteral("%1, %2").arg(date.day(), 2, 10, QLatin1Char('0')).arg(date.year(), 4, 10, QLatin1Char('0'));
}

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    theMainWindow = this;
    setObjectName(QStringLiteral("frmMain"));
    buildControls();
    buildMenus();
    SizeTwips(this, 17325, 9855);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        move(avail.center() - rect().center());
    }
}

frmMain::~frmMain()
{
    Form::unloadAll();
    Form::setMdiArea(nullptr);
    if (theMainWindow == this) theMainWindow = nullptr;
}

void frmMain::buildControls()
{
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(palette().brush(QPalette::Dark));
    Form::setMdiArea(mdiArea);

    // The top band: users, day buttons, navigation buttons.
    TaskPanel1 = new QWidget(this);
    TaskPanel1->setObjectName(QStringLiteral("TaskPanel1"));
    TaskPanel1->setFixedHeight(TwipsToPixels(975));
    auto* band = new QHBoxLayout(TaskPanel1);
    band->setContentsMargins(6, 4, 6, 4);

    auto* users = new QVBoxLayout;
    cboUser = new QComboBox(TaskPanel1);
    cboUser->setObjectName(QStringLiteral("cboUser"));
    cboUser->setMinimumWidth(TwipsToPixels(2400));
    users->addWidget(cboUser);
    auto* userButtons = new QHBoxLayout;
    cmdAddUser = new QPushButton(QStringLiteral("Add User"), TaskPanel1);
    cmdAddUser->setObjectName(QStringLiteral("cmdAddUser"));
    cmdRemoveUser = new QPushButton(QStringLiteral("Delete User"), TaskPanel1);
    cmdRemoveUser->setObjectName(QStringLiteral("cmdRemoveUser"));
    userButtons->addWidget(cmdAddUser);
    userButtons->addWidget(cmdRemoveUser);
    users->addLayout(userButtons);
    band->addLayout(users);

    cmdDateDec = new QPushButton(QStringLiteral("<"), TaskPanel1);
    cmdDateDec->setObjectName(QStringLiteral("cmdDateDec"));
    cmdDateInc = new QPushButton(QStringLiteral(">"), TaskPanel1);
    cmdDateInc->setObjectName(QStringLiteral("cmdDateInc"));
    for (QPushButton* b : {cmdDateDec, cmdDateInc}) b->setFixedWidth(TwipsToPixels(375));
    for (int i = 0; i < int(PushButton1.size()); ++i) {
        PushButton1[i] = new QPushButton(TaskPanel1);
        PushButton1[i]->setObjectName(QStringLiteral("PushButton1_%1").arg(i));
    }
    PushButton1[0]->setMinimumWidth(TwipsToPixels(1800));
    band->addWidget(cmdDateDec);
    band->addWidget(PushButton1[0]);
    band->addWidget(cmdDateInc);
    band->addSpacing(12);
    for (int i = 1; i < int(PushButton1.size()); ++i) {
        PushButton1[i]->setVisible(false);   // the navigation bar fills and shows them
        band->addWidget(PushButton1[i]);
    }
    band->addStretch(1);

    // The band sits under the menu bar, above the child windows.
    auto* centre = new QWidget(this);
    auto* centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->setSpacing(0);
    centreLayout->addWidget(TaskPanel1);
    centreLayout->addWidget(mdiArea, 1);
    setCentralWidget(centre);

    bottompanel = new QStatusBar(this);
    bottompanel->setObjectName(QStringLiteral("bottompanel"));
    bottompanel->setFixedHeight(TwipsToPixels(240) + 4);
    setStatusBar(bottompanel);

    // Never visible.
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setVisible(false);
    timerWellness = new QTimer(this);
    timerWellness->setObjectName(QStringLiteral("timerWellness"));
    timerWellness->setInterval(60000);
}

void frmMain::buildMenus()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    itemExit = mnuFile->addAction(QStringLiteral("E&xit"));
    itemExit->setObjectName(QStringLiteral("itemExit"));
    connect(itemExit, &QAction::triggered, this, [] { EndProgram(0); });

    mnuWindow = menuBar()->addMenu(QStringLiteral("&Window"));
    mnuWindow->setObjectName(QStringLiteral("mnuWindow"));
    const char* arrange[] = {"Tile &Horizontally", "Tile &Vertically", "&Cascade"};
    for (int i = 0; i < 3; ++i) {
        itmArrange[i] = mnuWindow->addAction(QString::fromLatin1(arrange[i]));
        itmArrange[i]->setObjectName(QStringLiteral("itmArrange_%1").arg(i));
        connect(itmArrange[i], &QAction::triggered, this, [this, i] { Arrange(i); });
    }
}

void frmMain::readWindowSettings()
{
    // 3. The status bar shows only for exactly "True".
    bottompanel->setVisible(ReadIni(SectionWindow, QStringLiteral("newsbar")) == QLatin1String("True"));

    // 4. Style: the value as a number, a half rounding to the even whole number; below 1 gives 3.
    bool ok = false;
    const double style = ReadIni(SectionWindow, QStringLiteral("Style")).trimmed().toDouble(&ok);
    WindowStyle = 3;
    if (ok && std::isfinite(style)) {
        const double rounded = RoundHalfEven(style);
        if (rounded >= 1 && rounded <= 32767) WindowStyle = int(rounded);
    }

    // 5. Colour: the text read, else light grey.
    const QString color = ReadIni(SectionWindow, QStringLiteral("Color"));
    WindowColor = color.isEmpty() ? QStringLiteral("14737632") : color;
}

bool frmMain::LoadMain()
{
    DialogCancelled = false;                       // 1
    setWindowTitle(QStringLiteral("Quorvane 7"));  // 2
    readWindowSettings();                          // 3-5

    try {                                          // 6
        OpenDatabases();
    } catch (const Failure& f) {
        MsgBox(f.description(), vbCritical, QStringLiteral("Message"));
        return false;
    }

    CheckPassword();                               // 7
    if (DialogCancelled || ProgramEnding()) {
        EndProgram(0);
        return false;
    }

    LoadUsers();                                   // 8
    if (ProgramEnding()) return false;

    CurrentDate = Clock::today().toString(QStringLiteral("yyyy-MM-dd"));   // 9
    CurrentMonth = QString::number(Clock::today().month());
    ShowCurrentDate();                             // 10
    QApplication::restoreOverrideCursor();         // 11
    return true;
}

void frmMain::CheckPassword()
{
    // The first row of settings holds the program password (its stored form);
    // with no row, PasswordToCheck keeps its value.
    const QVariant stored =
        Scalar(ProgramDb(), QStringLiteral("SELECT user_Password FROM settings ORDER BY settings_id LIMIT 1"));
    if (stored.isValid()) PasswordToCheck = stored.toString();
    if (!PasswordToCheck.isEmpty()) AskPassword(PasswordToCheck);
}

void frmMain::LoadUsers() {}

void frmMain::ShowCurrentDate()
{
    const QDate date = QDate::fromString(CurrentDate, QStringLiteral("yyyy-MM-dd"));
    PushButton1[0]->setText(date.isValid() ? FormatDateCaption(date) : QString());
}

void frmMain::Arrange(int index)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : mdiArea->subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible() && !w->isMinimized()) windows.append(w);
    if (index == 2) {
        mdiArea->cascadeSubWindows();
        return;
    }
    if (windows.isEmpty()) return;
    const QRect area = mdiArea->viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        windows[i]->showNormal();
        if (index == 0) {   // one above another, each the full width
            const int h = area.height() / n;
            windows[i]->setGeometry(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
        } else {            // side by side, each the full height
            const int w = area.width() / n;
            windows[i]->setGeometry(i * w, 0, i == n - 1 ? area.width() - i * w : w, area.height());
        }
    }
}

static QString stateText(Qt::WindowStates s)
{
    if (s & Qt::WindowMinimized) return QStringLiteral("1");
    if (s & Qt::WindowMaximized) return QStringLiteral("2");
    return QStringLiteral("0");
}

void frmMain::QueryUnload()
{
    // Each write is tried on its own; a failed write is passed over.
    WriteIni(SectionWindow, QStringLiteral("State"), stateText(windowState()));
    const QRect g = normalGeometry().isValid() ? normalGeometry() : geometry();
    WriteIni(SectionWindow, QStringLiteral("Left"), QString::number(PixelsToTwips(g.x())));
    WriteIni(SectionWindow, QStringLiteral("Top"), QString::number(PixelsToTwips(g.y())));
    WriteIni(SectionWindow, QStringLiteral("Height"), QString::number(PixelsToTwips(g.height())));
    WriteIni(SectionWindow, QStringLiteral("Width"), QString::number(PixelsToTwips(g.width())));
}

void frmMain::Unload()
{
    WriteIni(SectionWindow, QStringLiteral("State"), stateText(windowState()));
    WriteIni(SectionWindow, QStringLiteral("Color"), WindowColor);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (ProgramEnding()) {   // Exit: nothing is written
        event->accept();
        return;
    }
    QueryUnload();
    Form::unloadAll();
    Unload();
    event->accept();
}

} // namespace qv
