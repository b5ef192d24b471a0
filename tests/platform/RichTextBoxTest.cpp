/*
 * Drives a RichTextBox as a user and a program would: it loads RTF, formats selections, types,
 * uses the clipboard and prints to PDF, then checks the outcome. The fixture gives each test a
 * fresh box with a known font, and the tests address its text by character positions, where a
 * paragraph end counts as one. Key presses go straight to the box as events. Printing runs through
 * PrintThroughDoor, with the answer set on the responder beforehand, and the PDF is then examined
 * as a file. An empty optional from a getter means the selection is mixed.
 */
#include "platform/Failure.h"
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"
#include "platform/DocumentDescription.h"
#include "platform/Interaction.h"
#include "platform/PrintDoor.h"
#include "support/PlatformTest.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QMimeData>
#include <QPrinter>
#include <functional>
#include <QProcess>
#include <QRegularExpression>

using namespace qv;
using qv::test::PlatformTest;

namespace {

// Two paragraphs: "plain bold" centred in Arial 12, "bold" bold, italic and
// underlined; "big" right-aligned in Courier New 18, red.
const char* kMixed =
    R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\fmodern Courier New;}}{\colortbl ;\red255\green0\blue0;})"
    R"(\pard\qc\f0\fs24 plain \b\i\ul bold\b0\i0\ulnone\par\pard\qr\f1\fs36\cf1 big\par})";

// Counts page objects in the raw bytes of the file, so they must stand there uncompressed. Returns
// -1 when the file cannot be opened, which keeps a missing file apart from one without pages.
int PdfPageCount(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    // Latin-1 turns each byte into one character, so the binary parts of the PDF cannot upset the
    // search.
    const QString pdf = QString::fromLatin1(f.readAll());
    // The lookahead rejects a letter after "/Page", so the "/Type /Pages" node of the page tree is
    // not counted as a page.
    return int(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))));
}

class RichTextBoxTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        box = std::make_unique<RichTextBox>();
        // Tests rely on this font: text without a font or size of its own is expected to report
        // Calibri 12.
        box->setFont(QFont(QStringLiteral("Calibri"), 12));
    }
    void TearDown() override
    {
        // The box goes before the base class tears down, the reverse of the order in SetUp.
        box.reset();
        PlatformTest::TearDown();
    }

    // The first setPosition moves anchor and caret together, the second only the caret.
    // textCursor() returns a copy, so nothing changes in the box until setTextCursor.
    void select(int from, int to)
    {
        QTextCursor c = box->textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        box->setTextCursor(c);
    }
    void caretAt(int position) { select(position, position); }
    void type(const QString& text)
    {
        for (QChar ch : text) {
            // The key code is the capital letter's, as Qt names its letter keys, while the event's
            // text keeps the case to be typed: "x" is sent as Key_X with the text "x".
            QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
            QApplication::sendEvent(box.get(), &press);
        }
    }

    // Prints the box to an A4 PDF in the test's folder and returns its path. The one margin serves
    // for the four sides, in units of 1440 to the inch. Without printerMargins the printer keeps
    // its own. The count in pages stays 0 if printing ends before printPages returns.
    QString printTo(const QString& name, int margin, std::optional<QMarginsF> printerMargins = {}, int* pages = nullptr)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        if (printerMargins) printer.setPageMargins(*printerMargins, QPageLayout::Millimeter);
        const QString file = path(name);
        printer.setOutputFileName(file);
        // The answer must be in place before PrintThroughDoor runs.
        responder().acceptPrint(true);
        int printed = 0;
        PrintThroughDoor(&printer, QStringLiteral("Print"), QStringLiteral("The text could not be printed"),
                         [&](QPainter& painter, QPrinter& page) { printed = box->printPages(painter, &page, margin, margin, margin, margin, false); });
        if (pages) *pages = printed;
        return file;
    }

    std::unique_ptr<RichTextBox> box;
};

} // namespace

TEST_F(RichTextBoxTest, RtfTextReadsInAndWritesOutTheSameFormattedText)
{
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}{\\f1\\fnil\\fcharset2 Symbol;}}"
        "{\\colortbl ;\\red0\\green0\\blue255;}\\viewkind4\\uc1"
        "\\pard\\qc\\f0\\fs28\\b Entry\\b0\\par"
        "\\pard\\fs24 \\i it\\i0  \\ul ul\\ulnone  \\cf1 blue\\cf0  caf\\'e9 \\'80\\par"
        "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720 point\\par}");
    int changes = 0;
    QObject::connect(box.get(), &QTextEdit::textChanged, [&] { ++changes; });
    box->setRtfText(rtf);
    // The whole load counts as a single change, however many paragraphs and formats it brings in.
    EXPECT_EQ(changes, 1);
    // In code page 1252 the escapes 'e9 and '80 are é and €. The bullet of the pntext group is
    // list decoration and must not turn up in the text.
    EXPECT_EQ(box->text(), QStringLiteral("Entry\nit ul blue caf\u00e9 \u20ac\npoint"));
    EXPECT_EQ(box->textCursor().position(), 0);
    EXPECT_FALSE(box->document()->isUndoAvailable());

    const QStringList shown = qv::test::Describe(*box->document());
    EXPECT_EQ(shown.value(0), "paragraph centre: Entry");
    // RTF gives sizes in half points, so fs28 reads as 14.
    EXPECT_EQ(shown.value(1), "  Entry | Calibri 14 bold");
    EXPECT_TRUE(shown.contains("  blue | Calibri 12 #0000ff"));
    EXPECT_TRUE(shown.contains("paragraph left bullet: point"));

    RichTextBox other;
    other.setFont(QFont(QStringLiteral("Calibri"), 12));
    other.setRtfText(box->rtfText());
    // Writing out and reading back must lose nothing that Describe reports. The second box gets
    // the same font first, so that defaults cannot differ.
    EXPECT_EQ(qv::test::Describe(*other.document()), shown);

    // Text that is not RTF is taken as it stands.
    box->setRtfText(QStringLiteral("just <b>text</b>"));
    EXPECT_EQ(box->text(), "just <b>text</b>");
}

TEST_F(RichTextBoxTest, SelectionReportsOneValueOrNoneForMixedText)
{
    box->setRtfText(QString::fromLatin1(kMixed));
    ASSERT_EQ(box->text(), "plain bold\nbig");
    // Text without an RTF colour reports the palette's text colour, so the expected value comes
    // from the box and not from a fixed black.
    const QColor black = box->palette().color(QPalette::Text);

    struct Case {
        int from, to;
        std::optional<QString> name;
        std::optional<double> size;
        std::optional<QColor> color;
        std::optional<bool> bold, italic, underline;
        std::optional<Qt::Alignment> alignment;
    };
    const QString arial = QStringLiteral("Arial");
    const QString courier = QStringLiteral("Courier New");
    // "plain" is 0..5, "bold" 6..10, the paragraph end 10..11 and "big" 11..14. The selection
    // 6..11 stops where "big" begins, yet must still report centred: a paragraph merely touched by
    // the selection's end does not count. Nor does the paragraph end make bold mixed, although the
    // RTF switches bold off before it.
    const Case cases[] = {
        {0, 5, arial, 12, black, false, false, false, Qt::AlignHCenter},       // "plain"
        {6, 10, arial, 12, black, true, true, true, Qt::AlignHCenter},         // "bold"
        {0, 10, arial, 12, black, {}, {}, {}, Qt::AlignHCenter},               // "plain bold"
        {6, 11, arial, 12, black, true, true, true, Qt::AlignHCenter},         // "bold" and its paragraph end
        {11, 14, courier, 18, QColor(Qt::red), false, false, false, Qt::AlignRight},  // "big"
        {0, 14, {}, {}, {}, {}, {}, {}, {}},                                   // everything
        {8, 8, arial, 12, black, true, true, true, Qt::AlignHCenter},          // caret inside "bold"
        {12, 12, courier, 18, QColor(Qt::red), false, false, false, Qt::AlignRight},  // caret inside "big"
    };
    for (const Case& c : cases) {
        select(c.from, c.to);
        SCOPED_TRACE(testing::Message() << "selection " << c.from << ".." << c.to);
        EXPECT_EQ(box->selFontName(), c.name);
        EXPECT_EQ(box->selFontSize(), c.size);
        EXPECT_EQ(box->selColor(), c.color);
        EXPECT_EQ(box->selBold(), c.bold);
        EXPECT_EQ(box->selItalic(), c.italic);
        EXPECT_EQ(box->selUnderline(), c.underline);
        EXPECT_EQ(box->selAlignment(), c.alignment);
    }
}

TEST_F(RichTextBoxTest, SettersFormatTheSelectionOrWhatIsTypedNext)
{
    box->setText(QStringLiteral("one two\nthree"));
    int selChanges = 0;
    QObject::connect(box.get(), &RichTextBox::selChange, [&] { ++selChanges; });
    select(4, 7);   // "two"
    EXPECT_GT(selChanges, 0);
    box->setSelBold(true);
    box->setSelItalic(true);
    box->setSelUnderline(true);
    box->setSelColor(QColor(Qt::blue));
    box->setSelFontName(QStringLiteral("Courier New"));
    box->setSelFontSize(20);
    // Alignment belongs to the paragraph, so selecting "two" aligns all of "one two", while the
    // character formats stay on positions 4..7.
    box->setSelAlignment(Qt::AlignRight);
    EXPECT_EQ(box->selBold(), true);
    EXPECT_EQ(box->selItalic(), true);
    EXPECT_EQ(box->selUnderline(), true);
    EXPECT_EQ(box->selColor(), QColor(Qt::blue));
    EXPECT_EQ(box->selFontName(), "Courier New");
    EXPECT_EQ(box->selFontSize(), 20.0);

    select(0, 3);   // "one": untouched, but its paragraph was aligned
    EXPECT_EQ(box->selBold(), false);
    EXPECT_EQ(box->selFontName(), "Calibri");
    EXPECT_EQ(box->selAlignment(), Qt::AlignRight);
    select(8, 13);  // "three": another paragraph
    EXPECT_EQ(box->selAlignment(), Qt::AlignLeft);

    // With no selection the format applies to what is typed next.
    caretAt(13);
    box->setSelBold(true);
    box->setSelFontSize(14);
    type(QStringLiteral("xy"));
    EXPECT_EQ(box->text(), "one two\nthreexy");
    select(13, 15);
    EXPECT_EQ(box->selBold(), true);
    EXPECT_EQ(box->selFontSize(), 14.0);
    // Position 12 is the plain last letter of "three" and 13..15 the bold "xy", so bold has no
    // single value.
    select(12, 15);
    EXPECT_EQ(box->selBold(), std::nullopt);
}

TEST_F(RichTextBoxTest, CtrlBIAndUToggleTheFormatOfTheSelectionAndOfWhatIsTypedNext)
{
    struct Case { Qt::Key key; std::function<std::optional<bool>()> state; };
    const Case cases[] = {
        {Qt::Key_B, [&] { return box->selBold(); }},
        {Qt::Key_I, [&] { return box->selItalic(); }},
        {Qt::Key_U, [&] { return box->selUnderline(); }},
    };
    const auto ctrl = [&](Qt::Key key) {
        // The event carries no text, only the key and Ctrl.
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(box.get(), &press);
    };
    for (const Case& c : cases) {
        box->setText(QStringLiteral("one two"));
        select(0, 3);
        ctrl(c.key);
        EXPECT_EQ(c.state(), true) << c.key;
        select(0, 7);
        EXPECT_EQ(c.state(), std::nullopt) << "mixed";
        // Formatting is removed only from a selection that has it throughout. Here "one" is
        // formatted and " two" is not, so the first press gives true and the second false.
        ctrl(c.key);   // a mixed selection becomes formatted
        EXPECT_EQ(c.state(), true) << c.key;
        ctrl(c.key);
        EXPECT_EQ(c.state(), false) << c.key;
        EXPECT_EQ(box->text(), "one two") << "the keys type nothing";

        caretAt(7);
        ctrl(c.key);
        type(QStringLiteral("x"));
        select(7, 8);
        EXPECT_EQ(c.state(), true) << "typed after the key";
    }
}

TEST_F(RichTextBoxTest, SelTextReplacesTheSelection)
{
    box->setText(QStringLiteral("Hello old world"));
    select(6, 9);
    EXPECT_EQ(box->selText(), "old");
    box->setSelText(QStringLiteral("new\r\nline"));
    EXPECT_EQ(box->text(), "Hello new\nline world");
    EXPECT_EQ(box->document()->blockCount(), 2);
    // The carriage return and line feed make one paragraph end, so the caret lands behind the
    // inserted text at 6 + 3 + 1 + 4 = 14.
    EXPECT_EQ(box->textCursor().position(), 14);
    select(0, 14);
    // The paragraph end comes back as a plain newline, not as the U+2029 that
    // QTextCursor::selectedText gives.
    EXPECT_EQ(box->selText(), "Hello new\nline");
}

TEST_F(RichTextBoxTest, CutCopyAndPasteKeepTheFormatting)
{
    box->setRtfText(QString::fromLatin1(kMixed));
    select(6, 10);
    box->copy();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), "bold");
    ASSERT_TRUE(copied->hasFormat("text/rtf"));
    // The copied RTF must hold the selected word alone, without an added paragraph end.
    EXPECT_EQ(RtfToPlainText(QString::fromLatin1(copied->data("text/rtf"))), "bold");

    caretAt(14);
    box->paste();
    EXPECT_EQ(box->text(), "plain bold\nbigbold");
    select(14, 18);
    EXPECT_EQ(box->selBold(), true);
    EXPECT_EQ(box->selUnderline(), true);

    select(0, 6);
    box->cut();
    EXPECT_EQ(box->text(), "bold\nbigbold");
    EXPECT_EQ(QApplication::clipboard()->text(), "plain ");

    // RTF put on the clipboard by another editor is read as RTF.
    auto* foreign = new QMimeData;
    foreign->setData("text/rtf", R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs20 x \b strong\b0\par})");
    foreign->setText(QStringLiteral("x strong"));
    // The clipboard takes ownership of the data. Its plain form has the same words, so only the
    // bold and the size of 10 (fs20) below prove that the RTF was read.
    QApplication::clipboard()->setMimeData(foreign);
    box->clear();
    box->paste();
    EXPECT_EQ(box->text(), "x strong");
    select(2, 8);
    EXPECT_EQ(box->selBold(), true);
    EXPECT_EQ(box->selFontSize(), 10.0);
}

TEST_F(RichTextBoxTest, LongTextPrintsPageByPageInsideTheMargins)
{
    QStringList lines;
    for (int i = 1; i <= 150; ++i) lines << QStringLiteral("Journal line %1 with some words to fill the page").arg(i);
    box->setText(lines.join(QLatin1Char('\n')));

    int pages = 0;
    const QString inch = printTo("inch.pdf", 1440, QMarginsF(0, 0, 0, 0), &pages);
    EXPECT_GT(pages, 1);
    EXPECT_EQ(PdfPageCount(inch), pages);

    // Each line is on exactly one page: a line at a page's end is not also
    // drawn, clipped away, on the page before.
    QProcess text;
    // pdftotext must be installed, or the wait below fails. It ends each page with a form feed,
    // which is what the output is split on.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), inch, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QStringList printedPages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
    for (int i = 1; i <= 150; ++i) {
        const QRegularExpression line(QStringLiteral("Journal line %1 with").arg(i));
        int seen = 0;
        for (const QString& page : printedPages) seen += int(page.count(line));
        EXPECT_EQ(seen, 1) << "line " << i;
    }

    // Margins count from the paper's edge, whatever the printer cannot print.
    int withPrinterMargins = 0;
    printTo("printer-margins.pdf", 1440, QMarginsF(20, 20, 20, 20), &withPrinterMargins);
    // Were the printer's 20 mm added to the inch, the text area would shrink and the count could
    // rise.
    EXPECT_EQ(withPrinterMargins, pages);

    int wide = 0;
    // Three inches a side leave about 2.3 by 5.7 inches of A4, so the same text needs more pages.
    printTo("wide.pdf", 3 * 1440, QMarginsF(0, 0, 0, 0), &wide);
    EXPECT_GT(wide, pages);

    // The box itself is not changed by printing.
    EXPECT_EQ(box->text(), lines.join(QLatin1Char('\n')));
}

TEST_F(RichTextBoxTest, PrintingAnEmptyBoxGivesOneBlankPage)
{
    int pages = 0;
    const QString file = printTo("empty.pdf", 1440, {}, &pages);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(PdfPageCount(file), 1);
}

TEST_F(RichTextBoxTest, MarginsThatLeaveNoRoomAreRefused)
{
    box->setText(QStringLiteral("text"));
    // The refusal is shown during printTo, so its answer has to be queued first.
    responder().answerNext(vbOK);
    // Six inches a side make twelve, more than A4's 8.27 by 11.69 inches.
    printTo("none.pdf", 6 * 1440);
    EXPECT_EQ(responder().lastMessage(), "The text could not be printed: the margins leave no room on the page.");
    EXPECT_FALSE(QFile::exists(path("none.pdf"))) << "a print cut short leaves no file";
}
