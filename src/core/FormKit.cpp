/*
 * Builds Qt controls as children of the given parent, which then owns and deletes them. Lists,
 * buttons, frames and date pickers go through Placed, which sets position and translation kind and
 * hands the control back with its own type; labels and edit boxes take these steps themselves.
 * Measures are twips, 1440 to the inch, so the 315 of a one-line box comes to 21 pixels at 96 dpi.
 */
#include "core/FormKit.h"

#include "platform/OneLineBox.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace qv {

namespace {

// Places a made control at twips and marks its kind for translation.
template <class W>
W* Placed(W* control, int left, int top, int width, int height, ControlKind kind)
{
    PlaceTwips(control, left, top, width, height);
    SetControlKind(control, kind);
    return control;
}

} // namespace

QLabel* MakeLabel(const QString& caption, QWidget* parent, int left, int top, int width, int height, bool bold)
{
    auto* l = new QLabel(parent);
    // Captions and the names shown in them are text, never markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(caption);
    PlaceTwips(l, left, top, width, height);
    if (bold) {
        // Works on a copy of the label's font, so that family and size stay and only the weight
        // changes.
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    SetControlKind(l, ControlKind::Label);
    return l;
}

QLineEdit* MakeEdit(QWidget* parent, int left, int top, int width, ControlKind kind)
{
    return MakeEdit(parent, left, top, width, 315, kind);
}

QLineEdit* MakeEdit(QWidget* parent, int left, int top, int width, int height, ControlKind kind)
{
    auto* e = new QLineEdit(parent);
    PlaceTwips(e, left, top, width, height);
    if (kind != ControlKind::Other) SetControlKind(e, kind);
    return e;
}

void CapLength(QLineEdit* box, int length)
{
    box->setMaxLength(length);
    KeepOneLine(box);   // the rule keeps whole characters where the cap cuts
}

void ShowStoredText(QLineEdit* box, const QString& text, int length)
{
    // The cap is set before the text, since a QLineEdit cuts a text longer than its maximum. With
    // a length of 50, a stored text of 62 units raises the cap to 62, while one of 20 leaves it at
    // 50.
    box->setMaxLength(std::max(length, int(text.size())));
    box->setText(text);
}

QComboBox* MakeList(QWidget* parent, int left, int top, int width, int height)
{
    return Placed(new QComboBox(parent), left, top, width, height, ControlKind::ComboBox);
}

QPushButton* MakeButton(const QString& caption, QWidget* parent, int left, int top, int width, int height)
{
    return Placed(new QPushButton(caption, parent), left, top, width, height, ControlKind::CommandButton);
}

QCheckBox* MakeCheck(const QString& caption, QWidget* parent, int left, int top, int width, int height)
{
    return Placed(new QCheckBox(caption, parent), left, top, width, height, ControlKind::CheckBox);
}

QRadioButton* MakeOption(const QString& caption, QWidget* parent, int left, int top, int width, int height)
{
    return Placed(new QRadioButton(caption, parent), left, top, width, height, ControlKind::OptionButton);
}

QGroupBox* MakeFrame(const QString& caption, QWidget* parent, int left, int top, int width, int height)
{
    return Placed(new QGroupBox(caption, parent), left, top, width, height, ControlKind::Frame);
}

QDateEdit* MakeDatePicker(QWidget* parent, int left, int top, int width, int height, const QDate& date)
{
    // The default argument is an invalid QDate, which is how a caller's "no date" arrives here.
    auto* made = date.isValid() ? new QDateEdit(date, parent) : new QDateEdit(parent);
    auto* picker = Placed(made, left, top, width, height, ControlKind::Other);
    picker->setCalendarPopup(true);
    // The order of the parts is fixed, but the month name follows the widget's locale.
    picker->setDisplayFormat(QStringLiteral("MMM dd, yyyy"));
    return picker;
}

} // namespace qv
