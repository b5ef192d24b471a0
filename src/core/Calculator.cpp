/*
 * Runs a four-function calculator as a small state machine over the text of the readout. Buttons
 * and keys end in the same click handlers; digits edit the text, and an operator key reads it back
 * as a number, finishes the operation pending in opFlag_ and then becomes the pending one itself.
 * numOps_ counts the operands held, and lastInput_ tells whether the next digit extends the shown
 * number or starts a new one. Text and numbers meet in readNumber and formatNumber, which swap
 * sep_ for the point and back.
 */
#include "core/Calculator.h"

#include "core/Ini.h"
#include "core/Localisation.h"
#include "core/globals.h"
#include "platform/ColorRef.h"
#include "platform/Interaction.h"
#include "platform/forms/Design.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace qv {

namespace {

// One row of the conversion list. A row's position is also its index in combo1, so Conversions()
// and combo1_Click must go on using the same table in the same order.
struct Conversion {
    const char* name;
    double (*convert)(double);
};

// The factors are the program's own, used as they stand.
const Conversion ConversionTable[] = {
    {"Inches to Centimeters", [](double v) { return v * 2.54; }},
    {"Centimeters to Inches", [](double v) { return v * 0.39; }},
    {"Kilojoules to KCal", [](double v) { return v / 4.184; }},
    {"KCal to Kilojoules", [](double v) { return v * 4.184; }},
    {"Kilometres to Miles", [](double v) { return v * 0.62118; }},
    {"Miles to Kilometres", [](double v) { return v * 1.62; }},
    {"Pounds to Kg", [](double v) { return v / 2.2; }},
    {"Kg to Pounds", [](double v) { return v * 2.2; }},
    {"Ounces to Grams", [](double v) { return v * 28.35; }},
    {"Grams to Ounces", [](double v) { return v * 0.035; }},
    {"Fluid Ounce to milliliters", [](double v) { return v * 29.5735; }},
    {"Milliliters to Fluid Ounce", [](double v) { return v / 29.5735; }},
    {"Grams to Kg", [](double v) { return v / 1000; }},
    {"Kg to Grams", [](double v) { return v * 1000; }},
    {"Fahrenheit to Celcius", [](double v) { return (v - 32) * 0.55; }},
    {"Celcius to Fahrenheit", [](double v) { return v * 1.8 + 32; }},
    {"Gallons(US) to Litres", [](double v) { return v * 3.7854; }},
    {"Litres to Gallons(US)", [](double v) { return v / 3.7854; }},
    {"Yards to Meters", [](double v) { return v * 0.9144; }},
    {"Meters to Yards", [](double v) { return v * 1.0936133; }},
};

// Rounded to four decimal places, a tie to the even digit.
double round4(double v)
{
    // From 1e15 up, the 15 digits that formatNumber prints leave no room for decimals, so rounding
    // is skipped.
    if (!std::isfinite(v) || std::fabs(v) >= 1e15) return v;
    // For example 0.03125 becomes 312.5, goes to the even 312 and comes back as 0.0312.
    return std::nearbyint(v * 10000.0) / 10000.0;
}

// Makes a button owned by its parent. For the Operator buttons the caption is more than a label:
// Operator_Click compares it to choose the operation.
QPushButton* key(QWidget* parent, const QString& caption, int left, int top, int width = 345)
{
    auto* b = new QPushButton(caption, parent);
    PlaceTwips(b, left, top, width, 315);
    return b;
}

} // namespace

QStringList Calculator::Conversions()
{
    QStringList out;
    for (const auto& c : ConversionTable) out.append(QString::fromLatin1(c.name));
    return out;
}

Calculator::Calculator()
{
    setWindowTitle(QStringLiteral("Calculator"));
    SetFixedDialog(this, 2250, 3105);
    const QFont font = DesignFont(QStringLiteral("Arial"), 9.75);
    setFont(font);

    // The panel takes the window's size, so the window must have its fixed size by now.
    Panel = new QFrame(this);
    Panel->setGeometry(0, 0, width(), height());
    SetBackColor(Panel, QColor(64, 64, 64));

    Readout = new QLineEdit(Panel);
    PlaceTwips(Readout, 75, 150, 2070, 390);
    Readout->setReadOnly(true);
    Readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = font;
    bold.setBold(true);
    Readout->setFont(bold);
    QPalette rp = Readout->palette();
    rp.setColor(QPalette::Text, QColor(64, 64, 64));
    rp.setColor(QPalette::Base, QColor(255, 255, 192));
    Readout->setPalette(rp);

    const int columns[] = {105, 510, 915};
    // Rows count upwards from 1 at the bottom: 5 gives column 4 % 3 = 1 (left 510) and row 4 / 3 =
    // 1 (top 1350 - 375 = 975).
    for (int d = 1; d <= 9; ++d)
        Number[d] = key(Panel, QString::number(d), columns[(d - 1) % 3], 1350 - 375 * ((d - 1) / 3));
    Number[0] = key(Panel, QStringLiteral("0"), 105, 1725);
    cmdDecimal = key(Panel, QStringLiteral("."), 510, 1725);
    Operator[4] = key(Panel, QStringLiteral("="), 915, 1725);
    Percent = key(Panel, QStringLiteral("%"), 1320, 1725);
    Cancel = key(Panel, QStringLiteral("C"), 1320, 600);
    CancelEntry = key(Panel, QStringLiteral("CE"), 1725, 600, 405);
    Operator[1] = key(Panel, QStringLiteral("+"), 1320, 975);
    Operator[3] = key(Panel, QStringLiteral("-"), 1725, 975);
    Operator[2] = key(Panel, QStringLiteral("x"), 1320, 1350);
    Operator[0] = key(Panel, QStringLiteral("/"), 1725, 1350);
    combo1 = new QComboBox(Panel);
    PlaceTwips(combo1, 90, 2115, 1980, 360);
    cmdCopy = new QPushButton(QStringLiteral("Copy"), Panel);
    PlaceTwips(cmdCopy, 360, 2580, 1500, 450);

    SetControlKind(combo1, ControlKind::ComboBox);
    SetControlKind(cmdCopy, ControlKind::CommandButton);

    for (int i = 0; i < 10; ++i) connect(Number[i], &QPushButton::clicked, this, [this, i] { Number_Click(i); });
    for (int i = 0; i < 5; ++i) connect(Operator[i], &QPushButton::clicked, this, [this, i] { Operator_Click(i); });
    connect(cmdDecimal, &QPushButton::clicked, this, &Calculator::cmdDecimal_Click);
    connect(Percent, &QPushButton::clicked, this, &Calculator::Percent_Click);
    connect(Cancel, &QPushButton::clicked, this, &Calculator::Cancel_Click);
    connect(CancelEntry, &QPushButton::clicked, this, &Calculator::CancelEntry_Click);
    connect(combo1, &QComboBox::currentIndexChanged, this, &Calculator::combo1_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &Calculator::cmdCopy_Click);

    // The window sees every key before its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void Calculator::Load()
{
    SetBackColor(this, ColorFromText(WindowColor, QColor(224, 224, 224)));
    TranslateForm(this);

    decimalFlag_ = false;
    numOps_ = 0;
    lastInput_ = QStringLiteral("NONE");
    opFlag_ = QStringLiteral(" ");

    // Filling an empty box selects its first row, which runs combo1_Click on whatever the readout
    // holds. The index goes back to -1 for "no conversion", and the readout is set only after
    // that, so no converted number is left in it.
    combo1->clear();
    combo1->addItems(Conversions());
    combo1->setCurrentIndex(-1);

    // Without a regional separator the point serves.
    sep_ = GetIntlSetting(QStringLiteral("sDecimal"));
    if (sep_.isEmpty()) sep_ = QStringLiteral(".");
    setDisplay(QStringLiteral("0") + sep_);
    cmdDecimal->setText(sep_);
}

QString Calculator::display() const { return Readout->text(); }
void Calculator::setDisplay(const QString& text) { Readout->setText(text); }

// Reads a shown number, with nothing for text that is no finite number, such as the lone "-" of a
// negative number just begun. Callers then keep the operand they had.
std::optional<double> Calculator::readNumber(const QString& text) const
{
    QString t = text.trimmed();
    t.replace(sep_, QStringLiteral("."));
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);   // "53." is 53
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Gives up to 15 significant digits without trailing zeros, so a whole result reads "8" and not
// "8." as a typed one does. A negative zero can come from round4, for instance out of -0.00001.
QString Calculator::formatNumber(double value) const
{
    if (value == 0) value = 0;   // no "-0"
    QString s = QString::number(value, 'G', 15);
    s.replace(QLatin1Char('.'), sep_);
    return s;
}

void Calculator::Number_Click(int index)
{
    // A chosen conversion also ends the number: after 5 is converted to 12.7, lastInput_ can still
    // be NUMS, and without this test the next digit would join the result.
    if (combo1->currentIndex() >= 0 || lastInput_ != QLatin1String("NUMS")) {
        combo1->setCurrentIndex(-1);
        setDisplay(QStringLiteral("0"));
        decimalFlag_ = false;
    }
    const QString digit = QString::number(index);
    if (decimalFlag_) {
        setDisplay(display() + digit);
    } else {
        // The whole-number digits grow in front of the separator.
        const QString shown = display();
        // With "53." shown, 1 gives "531.". After the reset above, "0" has no separator, so the
        // digit replaces it and no leading zero stays.
        const int at = shown.indexOf(sep_);
        setDisplay((at >= 0 ? shown.left(at) : QString()) + digit + sep_);
    }
    // The reset above wiped the minus, so it is put back once, at the first digit. Later digits
    // find NUMS and grow inside "-5.".
    if (lastInput_ == QLatin1String("NEG")) setDisplay(QStringLiteral("-") + display());
    lastInput_ = QStringLiteral("NUMS");
    // With the focus on "=", a Space, which handleKey leaves alone, presses that button and not
    // the digit clicked last.
    Operator[4]->setFocus();
}

void Calculator::cmdDecimal_Click()
{
    // A number being typed already shows its separator ("53."), so there only the flag changes and
    // later digits go behind it.
    if (lastInput_ == QLatin1String("NEG"))
        setDisplay(QStringLiteral("-0") + sep_);
    else if (lastInput_ != QLatin1String("NUMS"))
        setDisplay(QStringLiteral("0") + sep_);
    decimalFlag_ = true;
    lastInput_ = QStringLiteral("NUMS");
}

// Takes the shown number as an operand and works out the operation that was pending, not the one
// just pressed. For 5 + 3 =, the + stores 5 in op1_ and waits in opFlag_; the = reads 3 into op2_,
// adds them and shows 8.
void Calculator::Operator_Click(int index)
{
    const QString c = Operator[index]->text();
    const QString atKey = display();
    // A number counts once, at the first operator after it. In 5 + x 3 = the x adds no operand and
    // merely replaces the +, giving 15.
    if (lastInput_ == QLatin1String("NUMS")) ++numOps_;

    // A step that fails (no number, an overflow) is skipped; the rest runs.
    switch (numOps_) {
    case 0:
        if (c == QLatin1String("-") && lastInput_ != QLatin1String("NEG")) {
            setDisplay(QStringLiteral("-") + display());
            lastInput_ = QStringLiteral("NEG");
        }
        break;
    case 1:
        if (const auto v = readNumber(display())) op1_ = *v;
        // A minus right after an operator makes the next number negative.
        if (c == QLatin1String("-") && lastInput_ != QLatin1String("NUMS") && opFlag_ != QLatin1String("=")) {
            setDisplay(QStringLiteral("-"));
            lastInput_ = QStringLiteral("NEG");
        }
        break;
    // Two operands are there, so the pending operation runs. After "=" a newly typed number simply
    // replaces the old total.
    case 2: {
        if (const auto v = readNumber(atKey)) op2_ = *v;
        std::optional<double> result;
        if (opFlag_ == QLatin1String("+")) result = op1_ + op2_;
        else if (opFlag_ == QLatin1String("-")) result = op1_ - op2_;
        else if (opFlag_ == QLatin1String("x")) result = op1_ * op2_;
        else if (opFlag_ == QLatin1String("/")) {
            if (op2_ == 0)
                MsgBox(QStringLiteral("Can't divide by zero"), vbExclamation, QStringLiteral("Calculator"));
            else
                result = op1_ / op2_;
        } else if (opFlag_ == QLatin1String("=")) result = op2_;
        else if (opFlag_ == QLatin1String("%")) result = op1_ * op2_;
        // op1_ keeps the unrounded value while the readout shows four decimals, so 1 / 3 x 3 =
        // shows 1. Without a result, as after a division by zero, the old op1_ stays and is shown
        // again.
        if (result && std::isfinite(*result)) op1_ = *result;
        setDisplay(formatNumber(round4(op1_)));
        // The total now stands as the first operand of whatever follows.
        numOps_ = 1;
        break;
    }
    default: break;
    }

    // After a sign minus the pending operator must survive: in 5 x - 3 = the x is kept and the
    // result is -15.
    if (lastInput_ != QLatin1String("NEG")) {
        lastInput_ = QStringLiteral("OPS");
        opFlag_ = c;
    }
}

// Shows the number as a fraction and leaves the multiplication to the next operator key: 200 x 50
// % shows 0.5, then = gives 200 * 0.5 = 100. The operand is counted here because lastInput_
// becomes OPS and Operator_Click will not count it.
void Calculator::Percent_Click()
{
    if (const auto v = readNumber(display())) setDisplay(formatNumber(*v / 100));
    lastInput_ = QStringLiteral("OPS");
    opFlag_ = QStringLiteral("%");
    ++numOps_;
    decimalFlag_ = true;
}

void Calculator::Cancel_Click()
{
    setDisplay(QStringLiteral("0") + sep_);
    op1_ = op2_ = 0;
    decimalFlag_ = false;
    numOps_ = 0;
    lastInput_ = QStringLiteral("NONE");
    opFlag_ = QStringLiteral(" ");
    combo1->setCurrentIndex(-1);
}

// Drops the shown number but keeps op1_, numOps_ and the pending operator: 5 + 3 CE 4 = gives 9.
void Calculator::CancelEntry_Click()
{
    setDisplay(QStringLiteral("0") + sep_);
    decimalFlag_ = false;
    lastInput_ = QStringLiteral("CE");
    combo1->setCurrentIndex(-1);
}

// Deletes the last digit and keeps the separator behind a whole number: "53." becomes "5." and
// then "0.", while "1.25" becomes "1.2" and then "1.".
void Calculator::Backspace()
{
    QString t = display();
    if (t.isEmpty() || t == sep_) return;
    if (!t.endsWith(sep_)) {
        t.chop(1);
    } else {
        t.chop(sep_.size() + 1);
        t += sep_;
        if (t == sep_) t = QStringLiteral("0") + sep_;
    }
    setDisplay(t);
}

void Calculator::combo1_Click(int index)
{
    // Clearing the choice elsewhere also fires this handler, with -1.
    if (index < 0 || index >= int(std::size(ConversionTable))) return;
    const auto v = readNumber(display());
    if (!v) return;
    const double result = ConversionTable[index].convert(*v);
    if (std::isfinite(result)) setDisplay(formatNumber(round4(result)));
}

void Calculator::cmdCopy_Click()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(display());
}

// Returns true when the key was used. Both point and comma enter the separator in sep_, and keys
// without a single character of text, such as the arrows, are left to the focused control.
bool Calculator::handleKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Operator_Click(4); return true;
    case Qt::Key_Backspace: Backspace(); return true;
    default: break;
    }
    const QString text = event->text();
    if (text.size() != 1) return false;
    const QChar ch = text.at(0);
    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
        Number_Click(ch.digitValue());
        return true;
    }
    switch (ch.unicode()) {
    case '.':
    case ',': cmdDecimal_Click(); return true;
    case '+': Operator_Click(1); return true;
    case '-': Operator_Click(3); return true;
    case '*': Operator_Click(2); return true;
    case '/': Operator_Click(0); return true;
    case '=': Operator_Click(4); return true;   // as Enter: the key a person types for it
    default: return false;
    }
}

void Calculator::keyPressEvent(QKeyEvent* event)
{
    if (!handleKey(event)) Form::keyPressEvent(event);
}

bool Calculator::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps a used key from the control and from its parents, so it is applied
    // once.
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event))) return true;
    return Form::eventFilter(watched, event);
}

void ShowCalculator()
{
    // The pointer turns null if the form is deleted while it is shown, hence the test before
    // unloading.
    QPointer<Calculator> f = DefaultInstance<Calculator>();
    f->ShowModal();
    if (f && !f->isUnloaded()) f->unloadForm();
}

} // namespace qv
