#include "core/FormKit.h"

#include "platform/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QRadioButton>
#include <QValidator>

namespace qv {

namespace {

// Drops the half of a two-unit character that the box's length cap left
// behind when it cut a typed or pasted text.
// A rule the box had before is asked after.
class WholeCharacters final : public QValidator {
public:
    WholeCharacters(const QValidator* before, QObject* parent) : QValidator(parent), before_(before) {}
    State validate(QString& input, int& pos) const override
    {
        for (qsizetype i = input.size() - 1; i >= 0; --i) {
            const QChar c = input.at(i);
            const bool paired = c.isHighSurrogate() ? i + 1 < input.size() && input.at(i + 1).isLowSurrogate()
                              : c.isLowSurrogate()  ? i > 0 && input.at(i - 1).isHighSurrogate()
                                                    : true;
            if (paired) continue;
            input.remove(i, 1);
            if (pos > i) --pos;
        }
        return before_ ? before_->validate(input, pos) : Acceptable;
    }
    void fixup(QString& input) const override
    {
        if (before_) before_->fixup(input);
    }

private:
    QPointer<const QValidator> before_;
};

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
    const QValidator* before = box->validator();
    if (dynamic_cast<const WholeCharacters*>(before)) before = nullptr;
    box->setValidator(new WholeCharacters(before, box));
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
    auto* made = date.isValid() ? new QDateEdit(date, parent) : new QDateEdit(parent);
    auto* picker = Placed(made, left, top, width, height, ControlKind::Other);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("MMM dd, yyyy"));
    return picker;
}

} // namespace qv
