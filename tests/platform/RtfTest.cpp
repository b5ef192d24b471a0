/*
 * Checks the RTF writer and reader against each other and against files from other programs. Most
 * tests read RTF into a fresh document with a fixed default font, then compare its paragraphs,
 * lists and character formats with expected descriptions. Round trips write such a document and
 * read it again, so a loss on either side shows up as a difference. The plain-text reader is held
 * to the same text as the full reader, which keeps the two from drifting apart.
 */
#include "platform/Rtf.h"
#include "platform/DocumentDescription.h"
#include "support/PlatformTest.h"

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using namespace qv;
using namespace qv::test;

namespace {

// Takes UTF-16 literals, so the expected text does not depend on the encoding the compiler gives
// to narrow strings. The text ends at the first null character.
QString U(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// Latin-1 turns each byte into the one character of the same value. Binary lengths given in the
// RTF therefore still count correctly, and bytes above 7F reach the reader unchanged.
QString Sample(const QString& name)
{
    QFile f(qv::test::TestDataDir() + QStringLiteral("/rtf/") + name);
    // An assertion cannot be used in a function that returns a value, so a missing file is
    // reported here and the caller goes on with an empty string.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromLatin1(f.readAll());
}

// Reads RTF into a fresh document with a known default font.
std::unique_ptr<QTextDocument> Read(const QString& rtf)
{
    auto doc = std::make_unique<QTextDocument>();
    // Set before reading, so that text without a font or size of its own is described as Calibri
    // 12 on every machine.
    doc->setDefaultFont(QFont(QStringLiteral("Calibri"), 12));
    RtfToDocument(rtf, doc.get());
    return doc;
}

// Tells "no colour set" from black: a format without a foreground brush gives "auto", any other
// the lower-case #rrggbb form.
QString ColorOf(const QTextDocument& doc, const QString& text)
{
    const QTextCharFormat f = FormatOf(doc, text);
    return f.foreground().style() == Qt::NoBrush ? QStringLiteral("auto") : f.foreground().color().name();
}

// A character format holds only what was set on it. Resolving against the document's font fills in
// the rest, so text without a face of its own reports the default family.
QString FamilyOf(const QTextDocument& doc, const QString& text)
{
    return FormatOf(doc, text).font().resolve(doc.defaultFont()).family();
}

// A document as the journal's box holds it after typing and formatting.
void BuildFormatted(QTextDocument& doc)
{
    doc.setDefaultFont(QFont(QStringLiteral("Calibri"), 12));
    QTextCursor c(&doc);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(18);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // An empty document already has one block. Formatting that block, instead of inserting
    // another, keeps an empty paragraph from appearing above the title.
    c.setBlockFormat(centred);
    // Braces and the backslash are RTF's own syntax, so this title comes back whole only if the
    // writer escapes them.
    c.insertText(QStringLiteral("Title {with} back\\slash"), bold);

    // The explicit character format stops the title's bold 18 points from carrying on into the new
    // paragraph.
    c.insertBlock(QTextBlockFormat(), plain);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    italic.setFontFamilies({QStringLiteral("DejaVu Serif")});
    c.insertText(QStringLiteral("Caf\u00e9 "), plain);
    // The euro sign is in Windows-1252 at 80, so it is expected as a two-digit escape, unlike the
    // Greek letter further down.
    c.insertText(QStringLiteral("costs \u20ac4"), italic);
    QTextCharFormat red;
    red.setForeground(QColor(200, 10, 20));
    red.setFontUnderline(true);
    c.insertText(QStringLiteral(" red\tunder"), red);
    QTextCharFormat strike;
    strike.setFontStrikeOut(true);
    c.insertText(QStringLiteral(" gone"), strike);
    c.insertText(QStringLiteral(" H"), plain);
    QTextCharFormat sub;
    sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    c.insertText(QStringLiteral("2"), sub);
    c.insertText(QStringLiteral("O x"), plain);
    QTextCharFormat super;
    super.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    c.insertText(QStringLiteral("2"), super);

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.insertBlock(right, plain);
    // One paragraph with the characters that need special care: a letter outside the code page, a
    // character made of two UTF-16 units, a line break within the paragraph and a no-break space.
    c.insertText(QStringLiteral("\u03a9 and \U0001F600 and line") + QChar(QChar::LineSeparator)
                     + QStringLiteral("break\u00a0here"),
                 plain);

    c.insertBlock(QTextBlockFormat(), plain);
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    // Turns the current block into the first item. Inserting a list would start another block and
    // leave this one empty above it.
    c.createList(bullets);
    c.insertText(QStringLiteral("first bullet"), plain);
    // Copies the block format with its list, so both items belong to one list.
    c.insertBlock();
    c.insertText(QStringLiteral("second bullet"), plain);

    // The default format ends the list. This block stays empty, and the next one takes the text,
    // so the empty line must survive between the list and the last paragraph.
    c.insertBlock(QTextBlockFormat(), plain);
    c.insertBlock(QTextBlockFormat(), plain);
    c.insertText(QStringLiteral("after an empty line"), plain);
}

} // namespace

TEST(RtfTest, FormattedTextSurvivesARoundTrip)
{
    QTextDocument original;
    BuildFormatted(original);
    const QString rtf = DocumentToRtf(&original);

    // Plain ASCII, accented letters of the code page as \'hh, others as \uN.
    for (QChar ch : rtf) ASSERT_LT(ch.unicode(), 0x80) << rtf.toStdString();
    EXPECT_TRUE(rtf.startsWith(QLatin1String("{\\rtf1\\ansi\\ansicpg1252"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QLatin1String("Caf\\'e9"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QLatin1String("\\'80"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QLatin1String("\\u937?"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QLatin1String("\\u-10179?\\u-8704?"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QLatin1String("Title \\{with\\} back\\\\slash"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QLatin1String("\\red200\\green10\\blue20;"))) << rtf.toStdString();

    const auto copy = Read(rtf);
    // Compares formatting, not just text, so a lost colour or alignment fails here even if every
    // character came through.
    EXPECT_EQ(Describe(*copy), Describe(original));
    EXPECT_EQ(copy->toPlainText(), original.toPlainText());
    // The two bullets are one list.
    const QTextBlock first = BlockOf(*copy, QStringLiteral("first bullet"));
    // Must stop the test: if neither bullet had a list, the comparison of the two pointers below
    // would pass as null against null.
    ASSERT_NE(first.textList(), nullptr);
    EXPECT_EQ(BlockOf(*copy, QStringLiteral("second bullet")).textList(), first.textList());

    // Writing the copy again gives the same RTF.
    EXPECT_EQ(DocumentToRtf(copy.get()), rtf);
}

TEST(RtfTest, EditorRtfReadsWritesAndReadsBackTheSameFormattedText)
{
    // After \b0 come two spaces: the first ends the control word, the second is text, which is why
    // the expected list has runs of a single blank between the formatted words. The \pntext group
    // is the marker drawn for older readers. It must turn into list membership, not into text.
    // \fs24 is in half points, hence 12.
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
        "{\\colortbl ;\\red0\\green128\\blue0;}\r\n"
        "\\viewkind4\\uc1\\pard\\qc\\f0\\fs24\\b Bold\\b0  \\i italic\\i0  \\ul under\\ulnone  \\cf1 green\\cf0\\par\r\n"
        "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720 Caf\\'e9 \\'80 2\\par\r\n"
        "\\pard plain\\par\r\n}");
    const auto doc = Read(rtf);
    const QStringList expected = {
        "paragraph centre: Bold italic under green",
        "  Bold | Calibri 12 bold",
        "    | Calibri 12",
        "  italic | Calibri 12 italic",
        "    | Calibri 12",
        "  under | Calibri 12 underline",
        "    | Calibri 12",
        "  green | Calibri 12 #008000",
        "paragraph left bullet: Caf\u00e9 \u20ac 2",
        "  Caf\u00e9 \u20ac 2 | Calibri 12",
        "paragraph left: plain",
        "  plain | Calibri 12",
    };
    EXPECT_EQ(Describe(*doc), expected);

    // Compared with the same fixed list as the first reading, so an error in the writer cannot
    // hide behind an equal error in the reader.
    const auto again = Read(DocumentToRtf(doc.get()));
    EXPECT_EQ(Describe(*again), expected);
}

// Files written by real programs (tests/data/rtf/make-real-samples.sh): their
// text and formatting read as written, and survive our writer and reader.
TEST(RtfTest, ReadsWhatRealProgramsWriteAndKeepsItThroughARoundTrip)
{
    for (const char* name : {"libreoffice-journal.rtf", "libreoffice-week.rtf", "pandoc-journal.rtf"}) {
        // Adds the file's name to any failure in this pass of the loop.
        SCOPED_TRACE(name);
        const auto doc = Read(Sample(QString::fromLatin1(name)));
        const QStringList paragraphs = Paragraphs(*doc);
        // Later lines take the first and last paragraph, which needs a list that is not empty. It
        // also catches a sample that was read as nothing.
        ASSERT_GE(paragraphs.size(), 3);
        for (const QString& p : paragraphs) EXPECT_FALSE(p.startsWith('\t')) << "no list marker turns into text: " << p.toStdString();
        const auto again = Read(DocumentToRtf(doc.get()));
        // The expected side is the first reading itself, so this shows that nothing is lost on the
        // way through, not that the first reading was right. The checks below cover that.
        EXPECT_EQ(Describe(*again), Describe(*doc));
    }

    const auto journal = Read(Sample("libreoffice-journal.rtf"));
    EXPECT_EQ(Paragraphs(*journal).first(), "Training Journal") << "a heading's empty list marker is no text";
    EXPECT_TRUE(FormatOf(*journal, "Training").font().bold());
    EXPECT_TRUE(FormatOf(*journal, "5 km").font().bold());
    // The search text starts with the space straight after the bold words, so this pins down where
    // the bold ends.
    EXPECT_FALSE(FormatOf(*journal, " at an").font().bold());
    EXPECT_TRUE(FormatOf(*journal, "easy").fontItalic());
    EXPECT_TRUE(Paragraphs(*journal).contains(U(u"Ran 5 km at an easy pace, caf\u00e9 afterwards (\u20ac 3,50).")));
    EXPECT_NE(BlockOf(*journal, "Stretch").textList(), nullptr);
    EXPECT_EQ(BlockOf(*journal, "Stretch").text(), "Stretch");
    // Only bullets become a list in the document. Numbers remain characters of the paragraph, so
    // they are neither lost nor counted anew.
    EXPECT_TRUE(BlockOf(*journal, "Warm up").text().contains("1.")) << "a number stays as text";

    const auto week = Read(Sample("libreoffice-week.rtf"));
    EXPECT_EQ(Paragraphs(*week).first(), "Week 3");
    EXPECT_EQ(AlignmentName(BlockOf(*week, "Long run").blockFormat().alignment()), "centre");
    EXPECT_TRUE(FormatOf(*week, "Long run").font().bold());
    EXPECT_DOUBLE_EQ(FormatOf(*week, "Long run").fontPointSize(), 16);
    EXPECT_TRUE(FormatOf(*week, "a little sore").fontUnderline());
    EXPECT_FALSE(FormatOf(*week, ", rest").fontUnderline());
    EXPECT_EQ(ColorOf(*week, "rest tomorrow"), "#c00000");
    EXPECT_TRUE(FormatOf(*week, "old plan").fontStrikeOut());
    // The search text begins at the character whose format is wanted: "2O" starts on the lowered
    // digit. The letter after it keeps the match away from other digits.
    EXPECT_EQ(FormatOf(*week, "2O").verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_TRUE(Paragraphs(*week).last().contains(U(u"\u041f\u0440\u0438\u0432\u0435\u0442, Z\u00fcrich.")));

    const auto pandoc = Read(Sample("pandoc-journal.rtf"));
    EXPECT_EQ(Paragraphs(*pandoc).first(), "Training Journal");
    EXPECT_DOUBLE_EQ(FormatOf(*pandoc, "Training").fontPointSize(), 18);
    EXPECT_TRUE(FormatOf(*pandoc, "easy").fontItalic());
}

TEST(RtfTest, ReadsWordPadDocument)
{
    const auto doc = Read(Sample("wordpad.rtf"));
    // The expected text holds the whole document, so a marker or header word that slips in fails
    // the test as surely as a missing line. The tab within "Foam roller" is real text and has to
    // stay.
    EXPECT_EQ(Paragraphs(*doc), (QStringList{
                                    "Training Journal",
                                    "Ran 5 km at an easy pace, caf\u00e9 afterwards (\u20ac 3,50).",
                                    "Felt strong, legs a little sore.",
                                    "H2O and x2",
                                    "Stretch",
                                    "Foam roller\t10 min",
                                    "old plan",
                                }));
    EXPECT_EQ(AlignmentName(BlockOf(*doc, "Training").blockFormat().alignment()), "centre");
    EXPECT_EQ(DescribeFormat(FormatOf(*doc, "Training"), doc->defaultFont()), "Calibri 14 bold");
    EXPECT_EQ(DescribeFormat(FormatOf(*doc, "Ran 5"), doc->defaultFont()), "Calibri 11");
    EXPECT_TRUE(FormatOf(*doc, "Felt").fontItalic());
    EXPECT_FALSE(FormatOf(*doc, ", legs").fontItalic());
    EXPECT_TRUE(FormatOf(*doc, "legs").fontUnderline());
    EXPECT_FALSE(FormatOf(*doc, " a little").fontUnderline());
    EXPECT_EQ(ColorOf(*doc, "sore"), "#ff0000");
    // The red starts at "sore", so the words just before it must still have no colour at all, not
    // black.
    EXPECT_EQ(ColorOf(*doc, "a little"), "auto");
    EXPECT_EQ(FormatOf(*doc, "2O").verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(FormatOf(*doc, "O and").verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_NE(BlockOf(*doc, "Stretch").textList(), nullptr);
    EXPECT_EQ(BlockOf(*doc, "Foam").textList(), BlockOf(*doc, "Stretch").textList());
    // Both sides of the list's end are checked: the two items share one list, and the paragraph
    // after them has none.
    EXPECT_EQ(BlockOf(*doc, "old plan").textList(), nullptr);
    EXPECT_EQ(AlignmentName(BlockOf(*doc, "old plan").blockFormat().alignment()), "right");
    EXPECT_TRUE(FormatOf(*doc, "old plan").fontStrikeOut());
    EXPECT_EQ(ColorOf(*doc, "old plan"), "#004dbb");
}

TEST(RtfTest, ReadsWordDocumentAndSkipsItsHeaderGroups)
{
    const QString rtf = Sample("word.rtf");
    const auto doc = Read(rtf);
    // U+FFFC is the character Qt uses for an embedded object. It stands where the picture was, so
    // the picture leaves a place in the text but none of its data. The no-break space in the first
    // paragraph is kept as well.
    EXPECT_EQ(Paragraphs(*doc), (QStringList{
                                    "Week\u00a0log",
                                    "Price: 12 \u20ac, na\u00efve \u201cquoted\u201d \u2014 done",
                                    "Squats 3x5",
                                    "Bench 3x5",
                                    "example.org",
                                    "\ufffc\u041f\u0440\u0438\u0432\u0435\u0442",
                                }));
    EXPECT_EQ(AlignmentName(BlockOf(*doc, "Week").blockFormat().alignment()), "centre");
    EXPECT_EQ(DescribeFormat(FormatOf(*doc, "Week"), doc->defaultFont()), "Calibri 16 bold #c00000");
    EXPECT_EQ(DescribeFormat(FormatOf(*doc, "Price"), doc->defaultFont()), "Calibri 11");
    EXPECT_NE(BlockOf(*doc, "Squats").textList(), nullptr);
    EXPECT_EQ(BlockOf(*doc, "Bench").textList(), BlockOf(*doc, "Squats").textList());
    EXPECT_TRUE(FormatOf(*doc, "Squats").fontItalic());
    EXPECT_EQ(BlockOf(*doc, "example").textList(), nullptr);
    EXPECT_TRUE(FormatOf(*doc, "example").fontUnderline());
    EXPECT_EQ(ColorOf(*doc, "example"), "#0000ff");
    // The face must change with the Cyrillic run, although the rest of the text is in Calibri.
    EXPECT_EQ(FamilyOf(*doc, "\u041f"), "Arial Cyr");

    // Nothing of the header, the style sheet, the information, the field
    // instruction or the pictures becomes text.
    const QString plain = RtfToPlainText(rtf);
    // Two readers, one text: whatever the document shows as plain text is what the plain-text
    // reader has to return.
    EXPECT_EQ(plain, doc->toPlainText());
    for (const char* hidden : {"Page header", "Weekly", "Someone", "Normal", "List Paragraph", "HYPERLINK", "http",
                               "89504e47", "0100090000", "504b03", "Times New Roman", "?"})
        EXPECT_FALSE(plain.contains(QLatin1String(hidden))) << hidden;
}

TEST(RtfTest, ReadsTextEditDocument)
{
    const auto doc = Read(Sample("textedit.rtf"));
    EXPECT_EQ(Paragraphs(*doc), (QStringList{
                                    "Rest day",
                                    "Walked 3 km, ate cr\u00e8me br\u00fbl\u00e9e for \u20ac4. 1\u20442 portion.",
                                    "Line one",
                                    "Water 2 l",
                                    "Sleep 8 h",
                                }));
    EXPECT_EQ(AlignmentName(BlockOf(*doc, "Rest").blockFormat().alignment()), "centre");
    EXPECT_EQ(DescribeFormat(FormatOf(*doc, "Rest"), doc->defaultFont()), "Helvetica 14 bold");
    EXPECT_EQ(AlignmentName(BlockOf(*doc, "Walked").blockFormat().alignment()), "left");
    EXPECT_EQ(DescribeFormat(FormatOf(*doc, "Walked"), doc->defaultFont()), "Helvetica 12");
    EXPECT_EQ(BlockOf(*doc, "Line one").textList(), nullptr);
    // Stops here when there is no list, since two null pointers would count as the same list in
    // the next line.
    ASSERT_NE(BlockOf(*doc, "Water").textList(), nullptr);
    EXPECT_EQ(BlockOf(*doc, "Sleep").textList(), BlockOf(*doc, "Water").textList());
    EXPECT_EQ(DescribeFormat(FormatOf(*doc, "Sleep"), doc->defaultFont()), "Menlo-Regular 12 #008000");
}

// Tables as pandoc (a paragraph in each cell) and LibreOffice (a cell end
// after the last cell) write them: each row one line, cells apart by one tab.
TEST(RtfTest, TableRowsAreLinesOfCellsSeparatedByOneTab)
{
    // Shared by both samples: the programs mark their cells differently, yet the reader has to
    // arrive at the same lines.
    const QStringList rows = {"Day\tTraining\tMinutes", "Monday\tRun\t30", "Tuesday\tSquats, bench\t45"};
    for (const char* file : {"pandoc-table.rtf", "libreoffice-table.rtf"}) {
        const QString rtf = Sample(file);
        const auto doc = Read(rtf);
        QStringList lines = doc->toPlainText().split('\n');
        // Empty lines are dropped before comparing, so only the order and content of the lines
        // with text count, not the spacing around the table.
        lines.removeAll(QString());
        EXPECT_EQ(lines, QStringList{"Week plan"} + rows + QStringList{"After the table"}) << file;
        EXPECT_EQ(RtfToPlainText(rtf), doc->toPlainText()) << file;
    }
}

TEST(RtfTest, EscapesGroupsAndUnknownWordsKeepTheText)
{
    struct Case {
        const char* rtf;
        QString plain;
    };
    const Case cases[] = {
        {R"({\rtf1 caf\'e9 \'80 \'E9})", U(u"caf\u00e9 \u20ac \u00e9")},
        {R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})", U(u"\u041f\u0440\u0438")},
        {R"({\rtf1 a\u8364?b})", U(u"a\u20acb")},
        {R"({\rtf1 a\u8364\'80b})", U(u"a\u20acb")},
        {R"({\rtf1\uc2 a\u8364\'80\'80b})", U(u"a\u20acb")},
        {R"({\rtf1 a\uc0\u8364 b})", U(u"a\u20acb")},
        {R"({\rtf1 {\uc0\u233}\u233?x})", U(u"\u00e9\u00e9x")},
        {R"({\rtf1 {\u233}x})", U(u"\u00e9x")},
        {R"({\rtf1 \u-10179?\u-8704?})", U(u"\U0001F600")},
        {R"({\rtf1 \u-3913?})", U(u"\uF0B7")},
        {R"({\rtf1 \{braces\} a\\b})", U(u"{braces} a\\b")},
        {R"({\rtf1 a\~b\emdash c\endash d\lquote e\rquote\ldblquote f\rdblquote\bullet})",
         U(u"a b\u2014c\u2013d\u2018e\u2019\u201cf\u201d\u2022")},
        {R"({\rtf1 \foo12 bar\unknownword  baz})", U(u"bar baz")},
        {R"({\rtf1 {\*\unknown hidden {nested}}shown})", U(u"shown")},
        {R"({\rtf1 {\pict\bin2 }{}y})", U(u"\ufffcy")},
        {R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})", U(u"link")},
        {R"({\rtf1 a\tab b\line c\par d})", U(u"a\tb\nc\nd")},
        {R"({\rtf1 a\par})", U(u"a")},
        {R"({\rtf1 a\par\par})", U(u"a\n")},
        {R"({\rtf1 one\par two)", U(u"one\ntwo")},
        {R"({\rtf1 x\cell y\cell\row z})", U(u"x\ty\nz")},
        {R"({\rtf1 \trowd\intbl{\pard a\par}\cell{\pard b\par c\par}\cell\cell\row\pard z})", U(u"a\tb c\nz")},
        {R"({\rtf1 \trowd\intbl a\cell\cell c\cell\row\trowd\intbl\cell\cell f\cell\row})", U(u"a\t\tc\n\t\tf")},
        {R"({\rtf1 \trowd\intbl{\pard a\par}\cell{\pard\par}\cell{\pard c\par}\cell\row})", U(u"a\t\tc")},
        {R"({\rtf1 a \uc0 \u55357\uc1 \u56832\'3f b})", U(u"a \U0001F600 b")},
        {R"({\rtf1 a\'0db\'0d\'0ac\'01})", U(u"a\nb\nc")},
        {R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}{\stylesheet{\s1 Heading;}}{\info{\title T}}body})",
         U(u"body")},
        {R"({\rtf1 {\pntext 1.\tab}{\*\pn\pnlvlbody\pndec}First\par{\pntext 2.\tab}Second\par})", U(u"1.\tFirst\n2.\tSecond")},
        {R"(plain text, not RTF {\b})", U(u"plain text, not RTF {\\b}")},
        {"", QString()},
    };
    for (const Case& c : cases) {
        const QString rtf = QString::fromLatin1(c.rtf);
        EXPECT_EQ(RtfToPlainText(rtf), c.plain) << c.rtf;
        // The document's plain text turns no-break spaces into ordinary ones, so the expected text
        // is put into the same form first.
        EXPECT_EQ(Read(rtf)->toPlainText(), QString(c.plain).replace(QChar(0x00a0), QLatin1Char(' '))) << c.rtf;
    }
}

TEST(RtfTest, GroupsScopeFormattingAndPlainResetsIt)
{
    // A closing brace brings back the format from before its group, while \plain clears bold and
    // italic without any group. The \cf1 refers to a colour table this input does not have.
    const auto doc = Read(QStringLiteral(R"({\rtf1 {\b bold} normal \b\i on\plain  off {\cf1 x}})"));
    EXPECT_EQ(doc->toPlainText(), "bold normal on off x");
    EXPECT_TRUE(FormatOf(*doc, "bold").font().bold());
    EXPECT_FALSE(FormatOf(*doc, "normal").font().bold());
    EXPECT_TRUE(FormatOf(*doc, "on").font().bold());
    EXPECT_TRUE(FormatOf(*doc, "on").fontItalic());
    EXPECT_FALSE(FormatOf(*doc, "off").font().bold());
    EXPECT_FALSE(FormatOf(*doc, "off").fontItalic());
    // A colour index outside the table is no colour.
    EXPECT_EQ(ColorOf(*doc, "x"), "auto");
    // Sizes stop at RTF's largest.
    EXPECT_EQ(FormatOf(*Read(R"({\rtf1\fs999999 huge})"), "huge").fontPointSize(), 1638.0);
    // A document's last paragraph keeps the alignment given before its end.
    EXPECT_EQ(AlignmentName(Read(R"({\rtf1\qc centred})")->begin().blockFormat().alignment()), "centre");
}

// A decimal list does not come back as a list: the writer puts each number and a tab in front of
// the text, and the reader keeps them as characters. The numbers therefore stay as they were when
// written.
TEST(RtfTest, NumberedParagraphsAreWrittenWithTheirNumbers)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    c.createList(numbers);
    c.insertText(QStringLiteral("First"));
    c.insertBlock();
    c.insertText(QStringLiteral("Second"));
    const auto copy = Read(DocumentToRtf(&doc));
    EXPECT_EQ(Paragraphs(*copy), (QStringList{"1.\tFirst", "2.\tSecond"}));
}

TEST(RtfTest, ReadingReplacesTheContentInOneChange)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    c.createList(bullets);
    c.insertText(QStringLiteral("old"));
    // Counting starts after the old content is in place, so only the reading is measured. One
    // signal means that listeners never see the document half filled.
    int changes = 0;
    QObject::connect(&doc, &QTextDocument::contentsChanged, [&] { ++changes; });
    RtfToDocument(QStringLiteral(R"({\rtf1 new\par second\par})"), &doc);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Paragraphs(doc), (QStringList{"new", "second"}));
    // The old first paragraph was a bullet. Its list must not pass to the new first paragraph,
    // which could happen if only the text were replaced.
    EXPECT_EQ(doc.begin().textList(), nullptr);
}

TEST(RtfTest, PlainTextHoldsNoFormattingWords)
{
    QTextDocument doc;
    BuildFormatted(doc);
    const QString rtf = DocumentToRtf(&doc);
    const QString plain = RtfToPlainText(rtf);
    EXPECT_EQ(plain, doc.toPlainText());
    for (const char* word : {"fonttbl", "colortbl", "rtf1", "pard", "Calibri", "red200", "pntext"})
        EXPECT_FALSE(plain.contains(QLatin1String(word))) << word;
    // Guards against a reader that passes the checks above by dropping too much: the accented
    // letter, the euro sign and the join between two formats must all be there.
    EXPECT_TRUE(plain.contains(U(u"Caf\u00e9 costs \u20ac4")));
}
