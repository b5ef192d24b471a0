// A service's reply page read as the program reads it: the title as a browser
// gives it, elements' text by id, nothing run or fetched.
#include "platform/HtmlReply.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

TEST(HtmlReplyTest, TheTitleIsTheFirstTitleElementsTextCollapsed)
{
    struct Case { QByteArray page; QString title; };
    // Title tags inside a script's string or a comment do not count, so a page that only mentions
    // "Done" there is not taken for one titled Done. The last two cases give the same é from
    // different bytes: the single byte E9 when no charset is declared, and the pair C3 A9 under a
    // declared utf-8.
    const Case cases[] = {
        {"<html><head><title>Clients</title></head><body></body></html>", "Clients"},
        {"<html><head><title>\n  Login \t Error \r\n</title></head></html>", "Login Error"},
        {"<TITLE>Done</TITLE>", "Done"},
        {"<title>Fish &amp; Chips &lt;x&gt;</title>", "Fish & Chips <x>"},
        {"<html><head><script>document.title = 'x'; var s = '<title>Done</title>';</script>"
         "<!-- <title>Done</title> --><title>Error</title></head></html>", "Error"},
        {"<html><head><!-- <title>Done</title> --></head><body>Done</body></html>", ""},
        {"<title>Internal Server Error</title><h1>500</h1>", "Internal Server Error"},
        {"<title>A</title><title>B</title>", "A"},
        {"", ""},
        {"not a page at all", ""},
        {"<title>Caf\xe9</title>", QString::fromUtf8("Caf\xc3\xa9")},   // undeclared: Windows-1252
        {"<meta charset='utf-8'><title>Caf\xc3\xa9</title>", QString::fromUtf8("Caf\xc3\xa9")},
    };
    for (const Case& c : cases) EXPECT_EQ(HtmlReply(c.page).title(), c.title) << c.page.toStdString();
}

TEST(HtmlReplyTest, AnElementsTextIsFoundByItsIdWithEntitiesDecoded)
{
    // The two kinds of b differ: the escaped one is text and stays as "<b>", the real one is
    // markup and leaves only its "Di". The "~" marks are plain text to the parser and come through
    // untouched.
    const HtmlReply reply("<html><head><title>Clients</title></head><body>"
                          "<div id='clients'>Ann &amp; Bob~&quot;Cy&quot; &lt;b&gt;~<b>Di</b>~</div>"
                          "<p id='empty'></p><span id='twice'>first</span><span id='twice'>second</span>"
                          "<script>var x = \"<div id='hidden'>no</div>\";</script></body></html>");
    EXPECT_EQ(reply.elementText("clients"), QString("Ann & Bob~\"Cy\" <b>~Di~"));
    // An element that is there but empty gives an empty string, while an id that is not found
    // gives nullopt, so a caller can tell the two apart.
    EXPECT_EQ(reply.elementText("empty"), QString(""));
    EXPECT_EQ(reply.elementText("twice"), QString("first"));
    EXPECT_EQ(reply.elementText("missing"), std::nullopt);
    // The div stands in a script's string, which is never parsed into elements.
    EXPECT_EQ(reply.elementText("hidden"), std::nullopt);
    EXPECT_EQ(reply.elementText("Clients"), std::nullopt);   // ids are compared exactly
    EXPECT_EQ(HtmlReply("").elementText("clients"), std::nullopt);
}

} // namespace
