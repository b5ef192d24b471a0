/*
 * Builds a fixed-size window of large buttons from one table and passes each click on to the main
 * window. The table's index ties the parts together: it picks the slot in PushButton1, the icon,
 * the enabled state and the number given to navigate(). The main window therefore has to exist,
 * with its navigation buttons built, before this form is constructed.
 */
#include "mainwindow/frmQuickPick.h"

#include "mainwindow/frmMain.h"
#include "platform/InkedIcon.h"
#include "platform/Twips.h"
#include "platform/forms/Design.h"

#include <QApplication>
#include <QPushButton>
#include <QToolButton>

namespace qv {

namespace {

// index counts as the main window's navigation buttons do; top is in twips.
struct Choice {
    int index;
    int top;
    const char* caption;
};

// Rows run in screen order, not index order. An index must stay below 8, the size of PushButton1.
constexpr Choice Choices[] = {
    {1, 600, "Do a Workout"},
    {2, 1740, "Enter Cardio Exercise"},
    {3, 2850, "Enter Nutrition"},
    {7, 3975, "Track Wellness, Readings and Medications"},
    {5, 5085, "Make a Journal Entry"},
    {4, 6195, "Do a Weigh In"},
};

} // namespace

frmQuickPick::frmQuickPick(QWidget* parent) : Form(parent ? parent : frmMain::instance())
{
    setObjectName(QStringLiteral("frmQuickPick"));
    setWindowTitle(QStringLiteral(" What do you want to do today?"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixelsX(7560), TwipsToPixelsY(7635));
    SetBackColor(this, QColor(224, 224, 224));

    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(11.25);
    const frmMain* main = frmMain::instance();
    for (const Choice& c : Choices) {
        auto* b = new QPushButton(QString::fromLatin1(c.caption), this);
        PushButton1[c.index] = b;
        b->setObjectName(QStringLiteral("PushButton1_%1").arg(c.index));
        b->setFont(font);
        b->setIconSize(QSize(32, 32));
        if (const QString icon = frmMain::navigationIcon(c.index); !icon.isEmpty())
            b->setIcon(InkedIcon(icon, b->palette().color(QPalette::ButtonText)));
        // In twips: the first button ends at 600 + 1000 = 1600, 140 above the second at 1740.
        PlaceTwips(b, 1000, c.top, 5580, c.index == 1 ? 1000 : 1005);
        // A destination opens only where the navigation bar can open it.
        b->setEnabled(main && main->PushButton1[c.index]->isEnabled());
        const int index = c.index;
        connect(b, &QPushButton::clicked, this, [this, index] { choose(index); });
    }
}

void frmQuickPick::Load()
{
    // Takes off one level of override cursor, if one is set.
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void frmQuickPick::choose(int index)
{
    // After this call only the parameter and the static instance are used, no member of the form.
    unloadForm();
    if (frmMain* main = frmMain::instance()) main->navigate(index);
}

} // namespace qv
