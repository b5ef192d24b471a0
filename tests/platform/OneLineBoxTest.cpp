// The one-line rule of the program's boxes, installed on the application.
#include "platform/OneLineBox.h"
#include "support/PlatformTest.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <QWidget>

using namespace qv;
using qv::test::PlatformTest;

namespace {

class OneLineBoxTest : public PlatformTest {};

TEST_F(OneLineBoxTest, EveryBoxShownHoldsOneLineAndKeepsItsOwnRule)
{
    InstallOneLineBoxes();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* plain = new QLineEdit;
    auto* digits = new QLineEdit;
    digits->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), digits));
    auto* combo = new QComboBox;
    combo->setEditable(true);
    auto* date = new QDateEdit;
    for (QWidget* w : std::initializer_list<QWidget*>{plain, digits, combo, date}) layout->addWidget(w);
    const QValidator* dateRule = date->findChild<QLineEdit*>()->validator();
    window.show();
    processEvents();

    const QString pasted = QStringLiteral("1\t2\r\n3x");
    plain->insert(pasted);
    EXPECT_EQ(plain->text(), QStringLiteral("1 2  3x"));
    digits->insert(pasted);
    EXPECT_EQ(digits->text(), QString()) << "the box's own rule still refuses the letter";
    digits->insert(QStringLiteral("1\t2"));
    EXPECT_EQ(digits->text(), QStringLiteral("1 2"));
    combo->lineEdit()->insert(pasted);
    EXPECT_EQ(combo->currentText(), QStringLiteral("1 2  3x"));
    EXPECT_EQ(date->findChild<QLineEdit*>()->validator(), dateRule) << "a date picker keeps its own editor's rules";

    // A text given by code is held on one line too.
    plain->setText(pasted);
    EXPECT_EQ(plain->text(), QStringLiteral("1 2  3x"));
    EXPECT_EQ(OneLine(pasted), QStringLiteral("1 2  3x"));
}

TEST_F(OneLineBoxTest, ACappedBoxGivenTheRuleBeforeItShowsKeepsWholeCharactersAndItsOwnRule)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QLineEdit box;
    box.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^A-Z]*")), &box));
    box.setMaxLength(4);
    KeepOneLine(&box);
    KeepOneLine(&box);   // once is enough; the box's own rule stays behind it
    box.insert(QStringLiteral("a\tb\ncdef"));
    EXPECT_EQ(box.text(), QStringLiteral("a b ")) << "cut at the cap of 4, on one line";
    box.clear();
    box.insert(QStringLiteral("abc") + emoji);
    EXPECT_EQ(box.text(), QStringLiteral("abc")) << "half of the emoji is never kept";
    box.clear();
    box.insert(QStringLiteral("A"));
    EXPECT_EQ(box.text(), QString()) << "the box's own rule still has its say";
}

} // namespace
