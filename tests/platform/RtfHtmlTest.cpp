// The converter of formatted text into the recipe card's HTML: every case of
// its reading and writing rules as a table, the escapes' table, text our own
// writer produces, and hostile input that must stay bounded and safe.
#include "platform/Rtf.h"
#include "platform/RtfHtml.h"
#include "RtfHtmlOwnTags.h"
#include "support/PlatformTest.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using namespace qv;
using qv::test::OnlyOwnTags;

namespace {

// One row of the conversion table: the input, the option string and the exact HTML expected from
// the two. Rows are written as aggregates, so the order of the fields is the order of the columns,
// and a row that leaves out the last field gets false there.
struct Case {
    const char* rtf;
    const char* options;
    const char* html;
    bool mended = false;   // the result differs from the literal rules: no text is lost
};

const Case kCases[] = {
    // Reading: the text, lines, tokens, skipped groups, tables and options.
    {"", "", ""},
    {"   \r\n  ", "", ""},
    {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}}", "", ""},
    {"Hello", "", "Hello"},
    {"{\\rtf1 Hello\\par}", "", "Hello"},
    {"{\\rtf1\\ansi Bake < 30 min & serve\\par}", "", "Bake &lt; 30 min &amp; serve"},
    {"{\\rtf1 \\b hello}", "", "<b>hello</b>"},
    {"{\\rtf1 \\b  hello}", "", "<b> hello</b>"},
    {"{\\rtf1 hello world\\par x}", "", "hello world<br>x"},
    {"{\\rtf1 {\\b text}}}", "", "<b>text</b>"},
    {"{\\rtf1 caf\\'e9 au lait}", "", "caf&eacute; au lait"},
    {"{\\rtf1 \\b a{\\pict\\wmetafile8 0a0b}b{\\*\\generator Riched20;}c{\\pntext x}d}", "", "<b>abc</b><li><b>d</b></li>"},
    // Binary picture data is skipped by its length, whatever its bytes hold.
    {"{\\rtf1 a{\\pict\\wmetafile8\\bin7 }xy{\\\r\n}b\\par c}", "", "ab<br>c"},
    {"{\\rtf1 a{\\pict\\bin3 {{{}b}", "", "ab"},
    {"{\\rtf1 \\\\bin4 kept}", "", "\\bin4 kept"},
    {"{\\rtf1 a\\par\r\n   indented}", "", "a<br>indented"},
    {"{\\rtf1 a \\par\r\nb  }", "", "a <br>b"},
    {"{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;} \\cf2 green}", "",
     "<span style='color:#008000; '>green</span>"},
    {"{\\rtf1{\\colortbl \\red1\\green2\\blue3;\\red30\\green144\\blue255;} \\cf1 x}", "",
     "<span style='color:#1E90FF; '>x</span>"},
    {"{\\rtf1{\\colortbl ;\\redx\\green0\\blue9;} \\cf1 x}", "", "<span style='color:#000009; '>x</span>"},
    {"{\\rtf1{\\colortbl ;\\red255\\green0;} \\cf1 x}", "", "x"},
    {"{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil\\fcharset2{\\*\\panose 0}Symbol;}{\\f3\\fnil Courier;}}\\f3 x\\f1 y}", "",
     "x<span style='font-family:Symbol; '>y</span>"},
    {"{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}a}", "", ""},
    {"{\\rtf1 \\fs20 x}", "+F=10", "<span style=''>x</span>"},
    {"{\\rtf1 \\fs24 x}", "+F=10", "<span style='font-size:12pt; '>x</span>"},
    {"{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}}\\f0 x}", "", "<span style='font-family:Arial; '>x</span>"},
    {"{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}}\\f0 x}", "-FF", "x"},
    {"{\\rtf1{\\fonttbl{\\f0\\fnil A<b>'s;}}\\f0 x}", "", "<span style='font-family:A&lt;b&gt;&#39;s; '>x</span>"},
    {"{\\rtf1 \\b x\\par y}", "+I", "<b>x<br>y</b>"},
    {"{\\rtf1 \\cf1 x}", "", "x"},
    // Writing: formats, spans, paragraphs, blocks and escapes.
    {"{\\rtf1 normal \\b\\i bold italic\\b0\\i0  normal}", "", "normal <b><i>bold italic</i></b> normal"},
    {"{\\rtf1 {\\b bold} plain}", "", "<b>bold</b> plain"},
    {"{\\rtf1 \\b x\\plain  y}", "", "<b>x</b> y"},
    {"{\\rtf1 \\fs24 big}", "", "<span style='font-size:12pt; '>big</span>"},
    {"{\\rtf1 \\fs21 x}", "", "<span style='font-size:10pt; '>x</span>"},
    {"{\\rtf1 \\fs24 a\\b b\\b0 c}", "", "<span style='font-size:12pt; '>a<b>b</b>c</span>"},
    {"{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;} a \\cf1 red\\cf0  b}", "", "a <span style='color:#FF0000; '>red</span> b"},
    {"{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;} a \\cf1 red\\fs24 big}", "",
     "a <span style='color:#FF0000; '>red</span><span style='color:#FF0000; font-size:12pt; '>big</span>"},
    {"{\\rtf1 H\\sub 2\\nosupersub O and x\\super 2\\nosupersub}", "", "H<sub>2</sub>O and x<sup>2</sup>"},
    {"{\\rtf1 a \\super 1\\super 2\\nosupersub b}", "", "a <sup>12</sup>b"},
    {"{\\rtf1 one\\par\\par two}", "", "one<br><br>two"},
    {"{\\rtf1 one\\par\\par}", "", "one"},
    {"{\\rtf1 \\par  \\par x}", "", "&nbsp;<br><br>x"},
    {"{\\rtf1 \\ul under\\ulnone  \\strike gone\\strike0}", "", "<u>under </u><s>gone</s>"},
    {"{\\rtf1\\pard\\qr right\\par\\pard left}", "",
     "<table width=100%><tr><td align=\"right\">right</td></tr></table><br>left"},
    {"{\\rtf1 x\\pard\\qc c\\par y}", "", "x<table width=100%><tr><td align=\"center\">c<br>y</td></tr></table>"},
    {"{\\rtf1 {\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 item one\\par\r\n"
     "{\\pntext\\f1\\'B7\\tab}item two\\par\r\n\\pard normal\\par}",
     "", "<li>item one</li><li>item two</li>normal"},
    {"{\\rtf1 {\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 item one\\par\r\n"
     "{\\pntext\\f1\\'B7\\tab}item two\\par\r\n\\pard normal\\par}",
     "+CR", "<li>item one</li>\r\n<li>item two</li>\r\nnormal"},
    {"{\\rtf1 one\\par two}", "+CR", "one<br>\r\ntwo"},
    {"{\\rtf1 \\bullet x}", "", "<li>x</li>"},
    {"{\\rtf1 caf\\'e9}", "", "caf&eacute;"},
    {"{\\rtf1 a\\tab b}", "", "a\tb"},
    {"{\\rtf1 a\\\\b\\{c\\}}", "", "a\\b{c}"},
    {"{\\rtf1 x\\'85}", "", "x..."},
    // Mended: no text our writer emits is lost.
    {"{\\rtf1 \\'92quoted\\'92}", "", "&#8217;quoted&#8217;", true},
    {"{\\rtf1 \\'E9}", "", "&eacute;", true},
    {"{\\rtf1 a\\line b}", "", "a<br>b", true},
    {"{\\rtf1 a\\line b}", "+CR", "a<br>\r\nb", true},
    {"{\\rtf1 \\'ae \\'3c \\'a0\\'81\\'1f.}", "", "&#174; &#60; &#160;.", true},
    {"{\\rtf1 10\\~min a\\_b co\\-op}", "", "10&nbsp;min a&#8209;b coop", true},
    {"{\\rtf1 \\u8364? euro \\u-3?x}", "", "&#8364; euro &#65533;x", true},
    {"{\\rtf1 \\u-10179?\\u-8704?!}", "", "&#128512;!", true},
    {"{\\rtf1 \\u-10179?x}", "", "&#65533;x", true},
    {"{\\rtf1 a \\uc0 \\u55357\\uc1 \\u56832\\'3f b}", "", "a &#128512; b", true},
    {"{\\rtf1 \\u55357\\uc1 x}", "", "&#65533;x", true},
    {"{\\rtf1 {\\loch\nPlain start}\\par\n{\\b\nbold}}", "", "Plain start<br><b>bold</b>", true},
    {"{\\rtf1 {\\loch\n then bake}\\b\rbold\\b0\r\n\\i\n x\\u55357\n\\uc1\n\\u56832\n?}", "",
     " then bake<b>bold</b><i> x&#128512;</i>", true},
    {"{\\rtf1 \\uc2\\u8364\\'80\\'80x \\uc0\\u1087 y}", "", "&#8364;x &#1087;y", true},
    {"{\\rtf1 C:\\\\info\\\\colortbl x}", "", "C:\\info\\colortbl x", true},
};

// Holds no state, only the row type. The test body and the instantiation below find each other
// through this name, so all three must be renamed together.
class RtfHtmlTest : public ::testing::TestWithParam<Case> {};

TEST_P(RtfHtmlTest, Converts)
{
    const Case& c = GetParam();
    // In the rows, +F=10 names a size that needs no styling: \fs20 then leaves an empty style,
    // while \fs24 still writes 12pt. -FF drops the font face, and +CR puts a line end after each
    // break or list item.
    const QString html = RtfToHtml(QString::fromUtf8(c.rtf), QString::fromUtf8(c.options));
    // Both checks are expectations rather than assertions, so a row with the wrong HTML still has
    // its tags checked. The message prints the raw input because the test's own name holds just
    // the row's index.
    EXPECT_EQ(html, QString::fromUtf8(c.html)) << c.rtf << " with \"" << c.options << '"';
    EXPECT_TRUE(OnlyOwnTags(html)) << html.toStdString();
}

// Each row becomes a test of its own, named by its position counted from 0. A row added in the
// middle shifts the names of those after it, which matters to anyone filtering by name.
INSTANTIATE_TEST_SUITE_P(Cases, RtfHtmlTest, ::testing::ValuesIn(kCases));

// Colour table, font table and options must not live on from one call to the next. The first call
// fills all three, and the later ones use the same control words without supplying them.
TEST(RtfHtml, EachConversionStartsAfresh)
{
    // The result is dropped on purpose: this call matters for what it could leave behind.
    RtfToHtml("{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}{\\fonttbl{\\f0\\fnil Arial;}}\\f0\\cf1\\fs20 x}", "+F=10");
    // With no tables of its own this input has nothing for \cf1 and \f0 to refer to. A leftover
    // table would show as a span around the x.
    EXPECT_EQ(RtfToHtml("{\\rtf1 \\cf1\\f0 x}"), "x");
    // A leftover +F=10 would swallow this size and give an empty style, since \fs20 is exactly 10
    // points.
    EXPECT_EQ(RtfToHtml("{\\rtf1 \\fs20 x}"), "<span style='font-size:10pt; '>x</span>");
}

// The 99 escapes the converter names; every other code is the Windows-1252
// character as a numeric reference, or nothing.
TEST(RtfHtml, HexToEntityNamesItsCodes)
{
    // Each row is two hex digits, one space and the expected text, cut at fixed positions below.
    // Not every result is an entity: 85 becomes three full stops, and 9a and 9e become the letters
    // themselves.
    const QStringList named = {
        "00 &nbsp;",   "80 &euro;",   "85 ...",      "9a \u0161",   "9e \u017e",   "a1 &iexcl;",  "a2 &cent;",
        "a3 &pound;",  "a4 &curren;", "a5 &yen;",    "a6 &brvbar;", "a7 &sect;",   "a8 &uml;",    "a9 &copy;",
        "aa &ordf;",   "ab &laquo;",  "ac &not;",    "ad &shy;",    "af &macr;",   "b0 &deg;",    "b1 &plusmn;",
        "b2 &sup2;",   "b3 &sup3;",   "b4 &acute;",  "b5 &micro;",  "b6 &para;",   "b7 &middot;", "b8 &cedil;",
        "b9 &sup1;",   "ba &ordm;",   "bb &raquo;",  "bc &frac14;", "bd &frac12;", "be &frac34;", "bf &iquest;",
        "c0 &Agrave;", "c1 &Aacute;", "c2 &Acirc;",  "c3 &Atilde;", "c4 &Auml;",   "c5 &Aring;",  "c6 &AElig;",
        "c7 &Ccedil;", "c8 &Egrave;", "c9 &Eacute;", "ca &Ecirc;",  "cb &Euml;",   "cc &Igrave;", "cd &Iacute;",
        "ce &Icirc;",  "cf &Iuml;",   "d0 &ETH;",    "d1 &Ntilde;", "d2 &Ograve;", "d3 &Oacute;", "d4 &Ocirc;",
        "d5 &Otilde;", "d6 &Ouml;",   "d7 &times;",  "d8 &Oslash;", "d9 &Ugrave;", "da &Uacute;", "db &Ucirc;",
        "dc &Uuml;",   "dd &Yacute;", "de &THORN;",  "df &szlig;",  "e0 &agrave;", "e1 &aacute;", "e2 &acirc;",
        "e3 &atilde;", "e4 &auml;",   "e5 &aring;",  "e6 &aelig;",  "e7 &ccedil;", "e8 &egrave;", "e9 &eacute;",
        "ea &ecirc;",  "eb &euml;",   "ec &igrave;", "ed &iacute;", "ee &icirc;",  "ef &iuml;",   "f0 &eth;",
        "f1 &ntilde;", "f2 &ograve;", "f3 &oacute;", "f4 &ocirc;",  "f5 &otilde;", "f6 &ouml;",   "f7 &divide;",
        "f8 &oslash;", "f9 &ugrave;", "fa &uacute;", "fb &ucirc;",  "fc &uuml;",   "fd &yacute;", "fe &thorn;",
        "ff &yuml;",
    };
    // Catches a row lost or doubled while editing the list, which the loop alone would not notice.
    ASSERT_EQ(named.size(), 99);
    for (const QString& row : named) {
        const QString code = row.left(2), text = row.mid(3);
        EXPECT_EQ(HexToEntity(code), text) << code.toStdString();
        // Hex digits may come in either case, so E9 must give the same lower-case &eacute; as e9.
        // The case belongs to the digits and must not leak into the entity, where &Eacute; is a
        // different letter.
        EXPECT_EQ(HexToEntity(code.toUpper()), text) << "upper-case " << code.toStdString();
    }
    // Mended rows: the rest of the code page as numeric references.
    const QStringList others = {"92 &#8217;", "ae &#174;", "3c &#60;", "a0 &#160;", "99 &#8482;", "20 &#32;",
                                "01 ", "1f ", "81 ", "8d ", "8f ", "90 ", "9d ", "zz ", "e ", "e9a "};
    // Covers three kinds of code: characters written by number, codes that yield nothing (control
    // characters and the five places Windows-1252 leaves undefined), and malformed ones that are
    // not hex or not two digits long.
    for (const QString& row : others) {
        // Split at the first space, not at a fixed position, because the malformed codes have one
        // or three characters. A row that ends in its space, such as "81 ", gives an empty
        // expected text.
        const QString code = row.section(' ', 0, 0), text = row.section(' ', 1);
        EXPECT_EQ(HexToEntity(code), text) << code.toStdString();
    }
}

// What our own writer emits reaches the card with every character.
TEST(RtfHtml, ConvertsWhatOurWriterWrites)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont("Arial", 10));
    QTextCursor c(&doc);
    QTextCharFormat plain;
    // Every run starts from a fresh copy of the empty format, so bold set for one run does not
    // carry into the next. The text goes in at the shared cursor, which makes the order of the
    // calls the order of the text.
    const auto run = [&](const QString& text, const std::function<void(QTextCharFormat&)>& format) {
        QTextCharFormat f = plain;
        format(f);
        c.insertText(text, f);
    };
    const auto none = [](QTextCharFormat&) {};
    run("b", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    run(" i", [](QTextCharFormat& f) { f.setFontItalic(true); });
    run(" u", [](QTextCharFormat& f) { f.setFontUnderline(true); });
    run(" s", [](QTextCharFormat& f) { f.setFontStrikeOut(true); });
    run(" x", none);
    run("2", [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); });
    run("H", none);
    run("2", [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); });
    run(" red", [](QTextCharFormat& f) { f.setForeground(QColor(Qt::red)); });
    run(" big", [](QTextCharFormat& f) { f.setFontPointSize(14); });
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centred);
    // The curly apostrophe and the no-break space both belong to Windows-1252 yet come out
    // differently: one as the number 8217, the other by name as &nbsp;.
    run(QString::fromUtf8("Grandma\u2019s 10\u00a0min"), none);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.insertBlock(right);
    // These characters lie outside Windows-1252. The last one needs two UTF-16 units, D83D and
    // DE00, and must arrive as the single reference 128512 (hex 1F600), not as two halves.
    run(QString::fromUtf8("\u2264 6 \u041f\u0440\u0438\u0432\u0435\u0442 \U0001F600"), none);
    // Drops the right alignment, which a block inserted without a format would inherit. The list
    // below starts in a new block, so this one stays empty and accounts for the second of the two
    // breaks before the first item.
    c.insertBlock(QTextBlockFormat());
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    c.insertList(bullets);
    run("first", none);
    // Without a format argument the new block copies the current one, list membership included,
    // which makes it the second item.
    c.insertBlock();
    run("second", none);
    c.insertBlock(QTextBlockFormat());
    // The paragraph after the list must not be an item, or its text would be expected inside a
    // list tag. The test for null is needed because the default block format may already have left
    // the list.
    if (QTextList* list = c.currentList()) list->remove(c.block());
    // U+2028 breaks the line inside one paragraph, so a and b share one span with a break between
    // them.
    run(QString("a") + QChar(0x2028) + "b", none);

    const QString rtf = DocumentToRtf(&doc);
    const QString html = RtfToHtml(rtf);
    EXPECT_TRUE(OnlyOwnTags(html)) << html.toStdString();
    const QString arial = "<span style='font-family:Arial; font-size:10pt; '>";
    // Reviewed: every character is there; the first run's bold opens before
    // its span (the span follows the closing pass), an empty paragraph is one
    // more break.
    const QString expected =
        "<b>" + arial + "b</span></b>" + arial + "<i> i</i><u> u</u><s> s</s> x<sup>2</sup>H<sub>2</sub></span>"
        "<span style='font-family:Arial; color:#FF0000; font-size:10pt; '> red</span>"
        "<span style='font-family:Arial; font-size:14pt; '> big</span>"
        "<br><table width=100%><tr><td align=\"center\">" + arial + "Grandma&#8217;s 10&nbsp;min</span></td></tr></table>"
        "<br><table width=100%><tr><td align=\"right\">" + arial + "&#8804; 6 &#1055;&#1088;&#1080;&#1074;&#1077;&#1090; "
        "&#128512;</span></td></tr></table>"
        "<br><br><li>" + arial + "first</span></li><li>" + arial + "second</span></li>"
        + arial + "a<br>b</span>";
    EXPECT_EQ(html, expected) << rtf.toStdString();
}

// Input that is no RTF a control writes: each returns, and every "<" of the
// result is one of the converter's tags.
TEST(RtfHtml, HostileInputIsBoundedAndSafe)
{
    // Counted in QString characters of two bytes each, so the inputs built up to this size take
    // about 2 MB of memory.
    const qsizetype mb = 1 << 20;
    // A case without expected HTML is held to the tag rule alone. An empty QString is different
    // from no value: it demands an empty result, as for the input of nothing but braces.
    struct Hostile {
        const char* name;
        QString rtf;
        std::optional<QString> html;
    };
    // Half a million levels deep, which a reader that calls itself once per group could not be
    // expected to survive on an ordinary stack. The x in the middle must still come out.
    const QString deep = QString(500'000, '{') + "x" + QString(500'000, '}');
    QString nested;
    while (nested.size() < mb) nested += "{\\b{\\i";
    // The right side is worked out before the assignment, so the count covers the repeated groups
    // alone, two for each repetition. The last brace closes the outer group. The space before
    // "word" merely ends the final \i.
    nested = "{\\rtf1 " + nested + " word" + QString(nested.count('{'), '}') + "}";
    QString bullets;
    while (bullets.size() < mb) bullets += "\\bullet x\\super y";
    // Lines end in a bare line feed and no \par ever comes, so the whole text is one paragraph of
    // about a million characters. Its angle brackets and ampersands are plain text and have to be
    // escaped.
    QString lfLine = "{\\rtf1 ";
    while (lfLine.size() < mb) lfLine += "\\b bold\\b0  <plain> & text\n";
    lfLine += "}";
    QString junk;
    // A fixed seed gives the same junk on every run, so a failure can be repeated.
    quint32 seed = 12345;
    for (int i = 0; i < 200'000; ++i) {
        // Unsigned arithmetic wraps at 32 bits by definition, and the generator relies on that.
        seed = seed * 1103515245u + 12345u;
        // Takes bits 16 to 23, as the lowest bits of such a generator repeat after few steps. The
        // values run from 0 to 255, so braces, backslashes and null characters all turn up.
        junk += QChar(char16_t((seed >> 16) & 0xff));
    }
    const Hostile cases[] = {
        {"opening braces", QString(mb, '{'), QString()},
        {"closing braces", QString(mb, '}'), QString()},
        {"x in brace pairs", deep, QString("x")},
        {"nested bold italic", nested, std::nullopt},
        {"bullets and superscripts", bullets, std::nullopt},
        {"an LF-only line", lfLine, std::nullopt},
        {"a lone backslash at the end", "{\\rtf1 x\\", std::nullopt},
        {"a lone escape at the end", "{\\rtf1 x\\'", std::nullopt},
        {"an unclosed colour table", "{\\rtf1{\\colortbl ;\\red255\\green0\\blue0; x \\cf1 y", std::nullopt},
        {"faces with gaps", "{\\rtf1{\\fonttbl{\\f0 A;}{\\f2 <C>;}}\\f2 x\\f9 y\\cf99 z}", QString("xyz")},
        {"binary junk", junk, std::nullopt},
        {"junk as RTF", "{\\rtf1 " + junk + "}", std::nullopt},
    };
    for (const Hostile& h : cases) {
        const QString html = RtfToHtml(h.rtf);
        QString offending;
        // On failure the message shows the first 40 characters from the bad "<" on, not the whole
        // result, which may be very long.
        EXPECT_TRUE(OnlyOwnTags(html, &offending)) << h.name << ": " << offending.toStdString();
        if (h.html) {
            EXPECT_EQ(html, *h.html) << h.name;
        }
    }
    // The tag rule holds for an empty result too, so these two checks make sure the text was
    // converted and not simply thrown away.
    EXPECT_TRUE(RtfToHtml(nested).contains("word"));
    EXPECT_TRUE(RtfToHtml(lfLine).contains("&lt;plain&gt; &amp; text"));
}

} // namespace
