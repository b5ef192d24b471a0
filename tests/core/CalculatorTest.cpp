#include "core/Calculator.h"
#include "core/globals.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace qv;
using qv::test::QvTest;

namespace {

class CalculatorTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
    void SetUp() override
    {
        QvTest::SetUp();
        calc = DefaultInstance<Calculator>();
        calc->Show();
    }

    // Types keys as the keyboard sends them, to whichever button has the
    // focus: "\n" is Enter, "\b" Backspace.
    void type(const QString& keys)
    {
        for (const QChar ch : keys) {
            int code = ch.unicode();
            QString text(ch);
            if (ch == QLatin1Char('\n')) {
                code = Qt::Key_Return;
                text = QStringLiteral("\r");
            } else if (ch == QLatin1Char('\b')) {
                code = Qt::Key_Backspace;
            }
            QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
            QWidget* target = calc->focusWidget() ? calc->focusWidget() : calc->Number[5];
            QApplication::sendEvent(target, &press);
        }
    }
    QString shown() const { return calc->Readout->text(); }
    // A text written with the point, in the separator the calculator uses.
    QString local(QString text) const { return text.replace(QLatin1Char('.'), calc->separator()); }
    void convert(const QString& name)
    {
        calc->combo1->setCurrentIndex(Calculator::Conversions().indexOf(name));
    }

    Calculator* calc = nullptr;
};

TEST_F(CalculatorTest, KeySequences)
{
    struct Case { const char* keys; const char* shows; };
    const Case cases[] = {
        {"5+3\n", "8"},
        {"12+30=", "42"},      // "=" acts as Enter
        {"-5*2\n", "-10"},     // a leading minus makes the first number negative
        {"5*-3\n", "-15"},     // a minus right after an operator makes the next one negative
        {"2*3-", "6"},         // the pending multiplication completes
        {"2*3-1\n", "5"},
        {"5+3\n-2\n", "6"},    // a minus after "=" continues from the result
        {"53", "53."},
        {"05", "05."},         // a leading zero stays
        {"5..2", "5.2"},       // one separator; the digits follow it
        {",5", "0.5"},         // both keys enter the separator
        {"5\b", "0."},
        {"5.25\b", "5.2"},
        {"53\b", "5."},
        {"1/3\n", "0.3333"},   // rounded to four places
        {"10/4\n", "2.5"},
        {"9*9*9*9*9*9*9*9*9*9*9*9*9*9*9*9*9\n", "1.66771816996666E+16"},
    };
    for (const Case& c : cases) {
        calc->Cancel->click();
        type(c.keys);
        EXPECT_EQ(shown(), local(c.shows)) << c.keys;
    }
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(CalculatorTest, DivisionByZeroWarnsAndKeepsTheFirstOperand)
{
    responder().answerNext(vbOK);
    type("7/0\n");
    ASSERT_EQ(responder().messages().size(), 1);
    const MsgBoxRequest& m = responder().messages().first();
    EXPECT_EQ(m.prompt, "Can't divide by zero");
    EXPECT_EQ(m.title, "Calculator");
    EXPECT_EQ(m.style, vbExclamation);
    EXPECT_EQ(shown(), "7");
    type("+1\n");
    EXPECT_EQ(shown(), "8");
}

TEST_F(CalculatorTest, ButtonsPercentClearAndClearEntry)
{
    EXPECT_EQ(shown(), local("0."));
    EXPECT_EQ(calc->cmdDecimal->text(), calc->separator());
    calc->Number[5]->click();
    calc->Number[0]->click();
    calc->Percent->click();
    EXPECT_EQ(shown(), local("0.5"));

    calc->Cancel->click();
    type("5+3");
    calc->CancelEntry->click();   // the entry goes, the pending addition stays
    EXPECT_EQ(shown(), local("0."));
    type("4\n");
    EXPECT_EQ(shown(), "9");

    calc->Cancel->click();
    type("5+3");
    calc->Cancel->click();        // everything goes: "=" has nothing to complete
    type("4\n");
    EXPECT_EQ(shown(), local("4."));
    type("+1\n");
    EXPECT_EQ(shown(), "5");

    calc->Cancel->click();
    calc->Operator[1]->click();   // "+" before any number completes nothing
    calc->Number[2]->click();
    calc->Operator[4]->click();
    calc->Number[3]->click();
    calc->Operator[4]->click();
    EXPECT_EQ(shown(), "3");
}

TEST_F(CalculatorTest, ConversionsUseTheProgramsFactors)
{
    ASSERT_EQ(Calculator::Conversions().size(), 20);
    EXPECT_EQ(calc->combo1->currentIndex(), -1);
    struct Case { const char* keys; const char* conversion; const char* shows; };
    const Case cases[] = {
        {"212", "Fahrenheit to Celcius", "99"},
        {"100", "Pounds to Kg", "45.4545"},
        {"10", "Miles to Kilometres", "16.2"},
        {"10", "Kilometres to Miles", "6.2118"},
        {"100", "Centimeters to Inches", "39"},
        {"1", "Meters to Yards", "1.0936"},
        {"0", "Celcius to Fahrenheit", "32"},
    };
    for (const Case& c : cases) {
        calc->Cancel->click();
        type(c.keys);
        convert(c.conversion);
        EXPECT_EQ(shown(), local(c.shows)) << c.conversion;
    }
    // The conversion stays selected until the next digit clears it.
    type("7");
    EXPECT_EQ(shown(), local("7."));
    EXPECT_EQ(calc->combo1->currentIndex(), -1);
    // No number shown: nothing changes.
    calc->Cancel->click();
    type("5*-");
    convert("Kg to Pounds");
    EXPECT_EQ(shown(), "-");
}

TEST_F(CalculatorTest, CopyPutsTheDisplayOnTheClipboard)
{
    QGuiApplication::clipboard()->setText("old");
    type("12.5");
    calc->cmdCopy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), local("12.5"));
}

TEST_F(CalculatorTest, CommaSeparatorReadsAndWritesTheComma)
{
    if (!qv::test::InLocaleChild()) {
        EXPECT_TRUE(qv::test::RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    EXPECT_EQ(calc->separator(), ",");
    EXPECT_EQ(calc->cmdDecimal->text(), ",");
    EXPECT_EQ(shown(), "0,");
    type("1.5+1,5\n");
    EXPECT_EQ(shown(), "3");
    type("/4\n");
    EXPECT_EQ(shown(), "0,75");
    calc->Cancel->click();
    type("100");
    convert("Pounds to Kg");
    EXPECT_EQ(shown(), "45,4545");
    calc->Cancel->click();
    type("5,25\b");
    EXPECT_EQ(shown(), "5,2");
    calc->Cancel->click();
    type("50");
    calc->Percent->click();
    EXPECT_EQ(shown(), "0,5");
}

TEST_F(CalculatorTest, BackgroundTakesTheMainWindowColour)
{
    Unload<Calculator>();
    processEvents();
    WindowColor = QString::number(0x336699);   // red 0x99, green 0x66, blue 0x33
    calc = DefaultInstance<Calculator>();
    calc->Show();
    EXPECT_EQ(calc->palette().color(QPalette::Window), QColor(0x99, 0x66, 0x33));
}

} // namespace
