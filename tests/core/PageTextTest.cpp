// A user's text written into a printable page: escaped, with break places in
// words too long for the paper.
#include "core/PageText.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <QString>

using namespace qv;

namespace {

TEST(PageTextTest, AWordLongerThanThePaperHoldsGetsBreakPlacesBetweenWholeCharacters)
{
    const QString twenty(20, 'a');
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString accented = QStringLiteral("e\u0301");   // a letter and its mark: one character
    const struct {
        QString text;
        QString page;
    } cases[] = {
        {"Fish & Chips <1>", "Fish &amp; Chips &lt;1&gt;"},
        {"Ann's \"best\"", "Ann's &quot;best&quot;"},
        {twenty, twenty},
        {twenty + "b", twenty + "<wbr>b"},
        {twenty + "b " + twenty, twenty + "<wbr>b " + twenty},
        {QString(45, 'x'), QString(20, 'x') + "<wbr>" + QString(20, 'x') + "<wbr>xxxxx"},
        // An escaped character counts one; no break lands inside a reference.
        {QString(19, 'a') + "&&b", QString(19, 'a') + "&amp;<wbr>&amp;b"},
        {QString(19, 'a') + emoji + emoji, QString(19, 'a') + emoji + "<wbr>" + emoji},
        {QString(19, 'a') + accented + accented, QString(19, 'a') + accented + "<wbr>" + accented},
        // A blank that holds words together is no place to break.
        {twenty + QChar(0x00A0) + "b", twenty + "<wbr>" + QChar(0x00A0) + "b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PageText(c.text), c.page) << c.text.toStdString();
        EXPECT_EQ(HasLongWord(c.text), c.page.contains("<wbr>")) << c.text.toStdString();
    }
    EXPECT_EQ(HtmlText(twenty + "b & 'c'"), twenty + "b &amp; 'c'") << "a title gets no break places";
    EXPECT_EQ(PageText(twenty + "b's", Apostrophe::Escaped), twenty + "<wbr>b&#39;s");
}

TEST(PageTextTest, AFormattedFragmentGetsBreakPlacesInItsTextOnly)
{
    const QString long1 = QString(15, 'a');
    const QString long2 = QString(10, 'b');
    // Markup counts no character; a word runs on through inline markup and
    // ends at a line or paragraph break.
    EXPECT_EQ(WithBreakPlaces("<span style='color:#FF0000'>" + long1 + "</span><b>" + long2 + "</b>"),
              "<span style='color:#FF0000'>" + long1 + "</span><b>bbbbb<wbr>bbbbb</b>");
    EXPECT_EQ(WithBreakPlaces(long1 + "<br>" + long2 + "<br />" + long1), long1 + "<br>" + long2 + "<br />" + long1);
    EXPECT_EQ(WithBreakPlaces(QString(19, 'c') + "&eacute;&nbsp;d"), QString(19, 'c') + "&eacute;<wbr>&nbsp;d");
    EXPECT_EQ(WithBreakPlaces(u"short words stay whole"), "short words stay whole");
}

} // namespace
