#include "platform/OneLineBox.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace qv {

namespace {

// Turns line breaks and tabs into blanks and drops the half of a two-unit
// character that a cap left behind; the rule the box had before is asked
// after.
class OneLineRule final : public QValidator {
public:
    OneLineRule(const QValidator* before, QObject* parent) : QValidator(parent), before_(before) {}
    State validate(QString& input, int& pos) const override
    {
        input = OneLine(std::move(input));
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

class OneLineInstaller final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Polish) {
            auto* box = qobject_cast<QLineEdit*>(object);
            if (box && !qobject_cast<QAbstractSpinBox*>(box->parentWidget())) KeepOneLine(box);
        }
        return false;
    }
};

} // namespace

QString OneLine(QString text)
{
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    return text;
}

void KeepOneLine(QLineEdit* box)
{
    const QValidator* before = box->validator();
    if (dynamic_cast<const OneLineRule*>(before)) return;
    box->setValidator(new OneLineRule(before, box));
}

void InstallOneLineBoxes()
{
    static QPointer<OneLineInstaller> installer;
    if (installer || !qApp) return;
    installer = new OneLineInstaller(qApp);
    qApp->installEventFilter(installer);
}

} // namespace qv
