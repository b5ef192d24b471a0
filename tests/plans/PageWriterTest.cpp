// The sheets' page writer: texts go in as UTF-8 with markup and quotes
// escaped, whatever letters they hold; lines end with CR LF.
#include "plans/PageWriter.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(PageWriterTest, TextsAreEscapedUtf8WhateverTheirLetters)
{
    const struct {
        QString text;
        QByteArray page;
    } cases[] = {
        {QString(), QByteArray()},
        {QStringLiteral("Squat"), "Squat"},
        {QStringLiteral("<b>Tom & \"Ann's\"</b>"), "&lt;b&gt;Tom &amp; &quot;Ann&#39;s&quot;&lt;/b&gt;"},
        {QStringLiteral("&"), "&amp;"},
        {QString::fromUtf8("Crème brûlée <à la> café"), "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65 &lt;\xC3\xA0 la&gt; caf\xC3\xA9"},
        {QString::fromUtf8("東京's run"), "\xE6\x9D\xB1\xE4\xBA\xAC&#39;s run"},
        // A letter beyond the basic plane (a surrogate pair) next to markup.
        {QString::fromUtf8("<\xF0\x9F\x8F\x83>"), "&lt;\xF0\x9F\x8F\x83&gt;"},
        {QString::fromUtf8("\xF0\x9F\x8F\x83"), "\xF0\x9F\x8F\x83"},
    };
    for (const auto& c : cases) {
        PageWriter out;
        out.text(c.text);
        EXPECT_EQ(out.take(), c.page) << c.text.toStdString();
    }
}

TEST(PageWriterTest, LinesEndWithCrLf)
{
    PageWriter out;
    out.line("<html>").raw("<title>").text(QStringLiteral("A<B")).raw(" ").number(12).line("</title>").end();
    EXPECT_EQ(out.take(), QByteArray("<html>\r\n<title>A&lt;B 12</title>\r\n\r\n"));
}

} // namespace
} // namespace qv
