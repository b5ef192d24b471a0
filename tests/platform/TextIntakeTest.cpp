// What comes into the program's text boxes from outside is taken whole or
// refused whole: one limit for typing, pasting and dropping, counted before
// anything is laid out; a drop that is refused leaves its source its copy,
// and one from another program is a copy; NUL characters never come in;
// pictures in a rich-text box are kept in its RTF.
#include "platform/Interaction.h"
#include "platform/PrintDoor.h"
#include "platform/MultiLineBox.h"
#include "platform/OneLineBox.h"
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"
#include "platform/TextIntake.h"
#include "support/Keys.h"
#include "support/Pasting.h"
#include "support/PlatformTest.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QRegularExpression>
#include <QTextLayout>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QMimeData>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QUrl>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <sys/stat.h>

using namespace qv;
using qv::test::OfferOnce;
using qv::test::PlatformTest;
using qv::test::PressKey;

namespace {

// Holds one multi-line and one rich-text box in a shown window, with helpers that let a test run
// the same steps on both through their common base QAbstractScrollArea.
class TextIntakeTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The layout gives both boxes the window as parent, so the window deletes them and the
        // pointers below own nothing.
        auto* layout = new QVBoxLayout(&window);
        plain = new MultiLineBox;
        rich = new RichTextBox;
        layout->addWidget(plain);
        layout->addWidget(rich);
        window.resize(500, 400);
        window.show();
        // Lets the show and the layout take effect, so the boxes have their real size before a
        // test sends them events.
        processEvents();
    }

    QString text(QAbstractScrollArea* box) const
    {
        // The base class has no text functions, so the box is told apart by its pointer; whatever
        // is not the multi-line box is taken for the rich-text one. The three helpers below do the
        // same.
        return box == plain ? plain->toPlainText() : rich->toPlainText();
    }
    void setText(QAbstractScrollArea* box, const QString& t)
    {
        if (box == plain) plain->setPlainText(t);
        else rich->setText(t);
    }
    void setLimit(QAbstractScrollArea* box, int limit)
    {
        if (box == plain) plain->setMaxLength(limit);
        else rich->setMaxLength(limit);
    }
    void caretAtEnd(QAbstractScrollArea* box)
    {
        if (box == plain) plain->moveCursor(QTextCursor::End);
        else rich->moveCursor(QTextCursor::End);
    }
    void type(QAbstractScrollArea* box, const QString& typed)
    {
        // One press for each character, as from a keyboard, so the limit is met in the middle of
        // the text. Qt's codes for letters are those of the capitals, hence toUpper(); the text of
        // the event keeps the case.
        for (QChar c : typed) {
            QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
    // The data must come from new and not be used by the caller afterwards.
    static void paste(QAbstractScrollArea* box, QMimeData* data)
    {
        QApplication::clipboard()->setMimeData(data);   // the clipboard owns it
        // Called by name, since QAbstractScrollArea declares no paste(). In the same thread the
        // call runs to its end first, so a test can check the result at once.
        QMetaObject::invokeMethod(box, "paste");
    }

    // The outcome of one drag: a refused drop is reported as IgnoreAction, whatever action the
    // event still carries.
    struct Dragged {
        bool enterAccepted;
        bool dropAccepted;
        Qt::DropAction told;   // what the source is told at the drop
    };
    // A drag from another program (no source in this one) over the box and
    // its drop, proposed as a move as a text editor proposes it.
    static Dragged dragFromOutside(QAbstractScrollArea* box, const QMimeData& data)
    {
        // Another program's drag proposes a move (as one made with Shift
        // does), so that only the box's own rule makes it a copy.
        const QPoint at(10, 10);
        // A scroll area receives its drag events through its viewport.
        QWidget* viewport = box->viewport();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        EXPECT_EQ(enter.proposedAction(), Qt::MoveAction) << "the drag proposes a move";
        // The enter has to go first: Qt makes the widget that accepts it the target of the drag,
        // and delivers the move and the drop to that target.
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(viewport, &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        // Set to a move once more before the box sees it, so that a copy in the result is the
        // box's own doing.
        drop.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(viewport, &drop);
        return {enter.isAccepted(), drop.isAccepted(), drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction};
    }

    // A one-line box and an editable list beside the two, with the one-line rule.
    void addOneLineBoxes()
    {
        // Called by the tests that need these boxes, not by SetUp; until then the line and list
        // pointers are null.
        InstallOneLineBoxes();
        line = new QLineEdit;
        list = new QComboBox;
        // A list that is not editable has no line edit, and lineEdit() would return null.
        list->setEditable(true);
        window.layout()->addWidget(line);
        window.layout()->addWidget(list);
        processEvents();
    }

    QWidget window;
    MultiLineBox* plain = nullptr;
    RichTextBox* rich = nullptr;
    QLineEdit* line = nullptr;
    QComboBox* list = nullptr;
};

// One flat colour, so that a single pixel tells whether the picture came through a lossless format
// unchanged.
QImage Picture(int width, int height, QColor color)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

// Equal pictures side by side share one fragment, so a format is added for each character of it:
// the same picture twice in a row is a fragment of length 2 and gives two entries.
QList<QTextImageFormat> Images(const QTextDocument* document)
{
    QList<QTextImageFormat> images;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                for (int i = 0; i < it.fragment().length(); ++i) images << it.fragment().charFormat().toImageFormat();
    return images;
}

// A picture of varied pixels (a photo compresses little), as a file's bytes.
QByteArray PictureFile(int width, int height, const char* format)
{
    QImage picture(width, height, QImage::Format_RGB32);
    // A fixed seed gives the same pixels on each run, so the files and their sizes do not vary
    // between runs of the same image writer.
    quint32 seed = 7;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Unsigned arithmetic wraps at 32 bits by definition. From seed 7 the first value is
            // 3429651764, whose bits 16 to 23 are 108, so the first pixel is (0, 0, 108). The
            // varying blue is what keeps the file from compressing well.
            seed = seed * 1103515245u + 12345u;
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (seed >> 16) & 0xFF));
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format, 90);
    return bytes;
}

// The bytes of each picture the RTF holds, as its hex reads.
QList<QByteArray> StoredPictures(const QString& rtf)
{
    QList<QByteArray> pictures;
    // Relies on the form the box writes: control words, a line end, then the hex up to the closing
    // brace. Hex holds no brace, so the first one ends the data, and fromHex skips the line ends
    // within it.
    for (qsizetype at = rtf.indexOf(QLatin1String("{\\pict")); at >= 0; at = rtf.indexOf(QLatin1String("{\\pict"), at + 1)) {
        const qsizetype start = rtf.indexOf(QLatin1String("\r\n"), at) + 2;
        const qsizetype end = rtf.indexOf(QLatin1Char('}'), start);
        pictures << QByteArray::fromHex(rtf.mid(start, end - start).toLatin1());
    }
    return pictures;
}

TEST_F(TextIntakeTest, TypingAndPastingKeepOneLimitAndAPasteIsTakenWholeOrRefusedWhole)
{
    // The list names its type because the two pointers differ in class and a common one could not
    // be deduced.
    for (QAbstractScrollArea* box : std::initializer_list<QAbstractScrollArea*>{plain, rich}) {
        SCOPED_TRACE(box == plain ? "a multi-line box" : "the rich-text box");
        setLimit(box, 10);
        setText(box, QStringLiteral("Legs"));
        caretAtEnd(box);
        box->setFocus();
        // "Legs" is 4 characters and the limit 10, so 6 of these 9 are taken: " and a".
        type(box, QStringLiteral(" and arms"));
        EXPECT_EQ(text(box), QStringLiteral("Legs and a")) << "typing stops at the limit";
        PressKey(box, Qt::Key_Return);
        EXPECT_EQ(text(box), QStringLiteral("Legs and a")) << "a line end is a character too";

        // The answer is prepared first, because the message comes up inside the paste, before the
        // call returns.
        responder().answerNext(vbOK);
        auto* tooLong = new QMimeData;
        tooLong->setText(QStringLiteral("!"));
        paste(box, tooLong);
        EXPECT_EQ(text(box), QStringLiteral("Legs and a")) << "a paste that goes over is refused whole";
        // value(0) gives an empty string when no message was shown, so the check fails instead of
        // reading past the list. Clearing afterwards puts the next box's message at index 0 again.
        EXPECT_EQ(responder().messageTexts().value(0),
                  QStringLiteral("This is too long to paste: the box holds at most 10 characters."));
        responder().clearMessages();

        // Over a selection the paste takes the selection's room.
        setText(box, QStringLiteral("Legs day"));
        caretAtEnd(box);
        // Three steps to the left select "day". The paste then has 8 - 3 = 5 characters kept and
        // room for 5 more.
        PressKey(box, Qt::Key_Left, Qt::ShiftModifier);
        PressKey(box, Qt::Key_Left, Qt::ShiftModifier);
        PressKey(box, Qt::Key_Left, Qt::ShiftModifier);
        auto* fits = new QMimeData;
        // Six characters with the NUL, five without it. Were the NUL counted, the text would come
        // to 11 and be refused.
        fits->setText(QStringLiteral("n") + QChar(0) + QStringLiteral("ight"));
        paste(box, fits);
        EXPECT_EQ(text(box), QStringLiteral("Legs night")) << "the NUL is dropped, the rest fits exactly";
        EXPECT_FALSE(text(box).contains(QChar(0)));

        // HTML without its text is counted from the HTML, never laid out.
        QString table = QStringLiteral("<html><head><style>td { color: red }</style></head><body><table>");
        while (table.size() < 5'000'000) table += QStringLiteral("<tr><td>Squat</td><td>5 x 5</td></tr>");
        // The table has over five million characters of HTML and no plain text beside it, so the
        // box must judge its length from the markup, against a limit that is still 10.
        auto* html = new QMimeData;
        html->setHtml(table);
        setText(box, QString());
        if (box == rich) responder().answerNext(vbOK);
        paste(box, html);
        EXPECT_TRUE(text(box).isEmpty());
    }
    // The list was last cleared in the rich-text box's turn, before the HTML was pasted, so the
    // one message left belongs to the HTML.
    EXPECT_EQ(responder().messageTexts().size(), 1) << "the rich-text box refused the HTML in words";
}

TEST_F(TextIntakeTest, HtmlIsCountedByTheTextItShows)
{
    // Each length is counted by hand from the shown text: tags, head, script and comment give
    // nothing, an entity gives one character, a run of blanks and line ends gives one blank, and a
    // bare "&" stands for itself. So "a&amp;b&#233;c &nbsp;" is a, &, b, é, c, a blank and a
    // no-break blank: 7.
    const struct {
        const char* html;
        qsizetype length;
    } cases[] = {
        {"<b>Squat</b> 5 x 5", 11},
        {"<head><title>Week</title><style>p{}</style></head><p>Run</p>", 3},
        {"a&amp;b&#233;c &nbsp;", 7},
        {"<!-- a comment --><script>var x = '<b>';</script>Row", 3},
        {"two   blanks\n\n and lines", 20},
        {"R&D & more", 10},
    };
    for (const auto& c : cases) {
        const QString html = QString::fromUtf8(c.html);
        EXPECT_EQ(HtmlTextLength(html, 1000), c.length) << c.html;
        QTextDocument shown;
        // Qt's own reading of the HTML is the yardstick. Counting too much would refuse a text
        // that fits, so the count may not exceed it; characterCount() includes the closing
        // paragraph end, one more than the text.
        shown.setHtml(html);
        EXPECT_LE(HtmlTextLength(html, 1000), shown.characterCount()) << c.html << ": never more than it shows";
    }
    // The second argument is the count that is enough. With 50 the result may be at most one
    // above, which already tells that the text is over, without going through the other
    // characters.
    EXPECT_LE(HtmlTextLength(QString(100000, QLatin1Char('x')), 50), 51) << "it stops counting past enough";

    // Pasted as HTML alone (no text beside it), into a box of 20 characters:
    // the tags are not counted, what they show is.
    setLimit(rich, 20);
    // The first arg() fills %1 with 300 blanks and leaves %2 for the text put in below. The markup
    // alone is far longer than the limit of 20, so counting it would refuse both texts.
    const QString tags = QStringLiteral("<p style=\"%1\"><span style=\"color:#123456\">%2</span></p>")
                             .arg(QString(300, QLatin1Char(' ')));
    // The first text has 8 characters, the second 21, one more than the box holds.
    for (const auto& [shown, taken] : {std::pair{QStringLiteral("Hill Run"), true},
                                       std::pair{QStringLiteral("Twenty-one characters"), false}}) {
        setText(rich, QString());
        auto* data = new QMimeData;
        data->setHtml(tags.arg(shown));
        if (!taken) responder().answerNext(vbOK);
        paste(rich, data);
        EXPECT_EQ(text(rich), taken ? shown : QString()) << shown.toStdString();
    }
}

TEST_F(TextIntakeTest, ADropTheBoxWillNotTakeIsRefusedInTheDragAndTheSourceKeepsItsText)
{
    for (QAbstractScrollArea* box : std::initializer_list<QAbstractScrollArea*>{plain, rich}) {
        SCOPED_TRACE(box == plain ? "a multi-line box" : "the rich-text box");
        setLimit(box, 1000);
        setText(box, QStringLiteral("Stored"));
        // The drag only borrows its data, so this may live on the stack, unlike the data of a
        // paste, which the clipboard takes over.
        QMimeData tooLong;
        tooLong.setText(QString(70000, QLatin1Char('x')));
        const Dragged refused = dragFromOutside(box, tooLong);
        EXPECT_FALSE(refused.enterAccepted) << "refused as it enters: the drag shows it cannot drop";
        EXPECT_FALSE(refused.dropAccepted);
        EXPECT_EQ(refused.told, Qt::IgnoreAction) << "the source is not told it was moved";
        EXPECT_EQ(text(box), QStringLiteral("Stored"));

        // What fits is taken, and from another program as a copy, however it was offered.
        QMimeData fits;
        fits.setText(QStringLiteral("Dropped text 42 "));
        QMimeData url;
        // A file dragged from a file manager brings its address both as a URL and as text; the box
        // is to insert the text, not to open or link the file.
        url.setUrls({QUrl(QStringLiteral("file:///home/me/run.gpx"))});
        url.setText(QStringLiteral("file:///home/me/run.gpx "));
        // Both drops go into the same box, one after the other. "Stored" with 16 and 24 characters
        // more is 46, well under 1000, so neither is refused for its length.
        for (const QMimeData* data : {&fits, &url}) {
            const Dragged taken = dragFromOutside(box, *data);
            EXPECT_TRUE(taken.enterAccepted);
            EXPECT_TRUE(taken.dropAccepted);
            EXPECT_EQ(taken.told, Qt::CopyAction) << data->text().toStdString();
            // Looked for anywhere in the text, since where the drop lands depends on the font and
            // the point of the drop.
            EXPECT_TRUE(text(box).contains(data->text().trimmed())) << text(box).toStdString();
        }
    }
}

// The person's ways to paste into a box: the keys, the context menu's
// Paste and a button that calls the box's paste() (the Journal's "P").
struct PasteRoute {
    const char* name;
    // Takes a plain QWidget, so one route serves the scroll areas and the line edits alike.
    std::function<void(QWidget* box)> paste;
};

// The routes that work on each kind of box; the button's route is added in the test, which leaves
// it out for line edits. The context menu reports its own failure, so a missing Paste entry is
// told apart from a wrong text.
const PasteRoute kPasteRoutes[] = {
    {"Ctrl+V", [](QWidget* box) { PressKey(box, Qt::Key_V, Qt::ControlModifier); }},
    {"Shift+Insert", [](QWidget* box) { PressKey(box, Qt::Key_Insert, Qt::ShiftModifier); }},
    {"the context menu", [](QWidget* box) { EXPECT_TRUE(qv::test::PasteByContextMenu(box)); }},
};

// A clipboard whose owner serves one request and ends (a paste-once tool)
// pastes what it served, by every route, into every kind of box: the box
// reads it once and inserts what it read.
TEST_F(TextIntakeTest, APasteFromAnOwnerThatServesOneRequestIsTakenWholeByEveryRoute)
{
    addOneLineBoxes();
    plain->setMaxLength(100);
    rich->setMaxLength(100);
    // The boxes share no functions for reading and clearing, so each row brings its own. The
    // editable list gets its keys through its line edit but is read and cleared as a list.
    struct Box {
        const char* name;
        QWidget* box;
        std::function<QString()> text;
        std::function<void()> clear;
    };
    const Box boxes[] = {
        {"a multi-line box", plain, [&] { return plain->toPlainText(); }, [&] { plain->clear(); }},
        {"the rich-text box", rich, [&] { return rich->toPlainText(); }, [&] { rich->clear(); }},
        {"a one-line box", line, [&] { return line->text(); }, [&] { line->clear(); }},
        {"an editable list", list->lineEdit(), [&] { return list->currentText(); }, [&] { list->clearEditText(); }},
    };
    std::vector<PasteRoute> routes(std::begin(kPasteRoutes), std::end(kPasteRoutes));
    routes.push_back({"paste() from a button", [](QWidget* box) { QMetaObject::invokeMethod(box, "paste"); }});
    for (const Box& b : boxes) {
        for (const PasteRoute& route : routes) {
            // Compared as std::string, because == on two char pointers would compare addresses and
            // not the names.
            if (std::string(route.name) == "paste() from a button" && qobject_cast<QLineEdit*>(b.box)) continue;
            SCOPED_TRACE(std::string(b.name) + ", " + route.name);
            b.clear();
            b.box->setFocus();
            // Offered anew for each route, since one reading uses the offer up. A box that asked
            // the clipboard a second time, say to check the length first and insert later, would
            // find nothing and the text would not match.
            OfferOnce(QStringLiteral("Easy run, 5 km"));
            route.paste(b.box);
            processEvents();
            EXPECT_EQ(b.text(), QStringLiteral("Easy run, 5 km"));
        }
    }
}

// A drop from another program onto a one-line box (a plain one, an editable
// list's) proposed as a move, as a drag with Shift proposes it: what fits is
// taken as a copy, so the source keeps its text; what the box's limit cannot
// hold is refused in the drag, and a paste of it is refused whole with the
// box's message, never cut to the room left.
TEST_F(TextIntakeTest, AOneLineBoxTakesWholeAsACopyOrRefusesWhole)
{
    addOneLineBoxes();
    // One character outside the basic plane, which a QString stores as two units. The limit counts
    // units, so it takes 2 of them.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    for (QLineEdit* box : {line, list->lineEdit()}) {
        SCOPED_TRACE(box == line ? "a one-line box" : "an editable list");
        box->setMaxLength(14);
        box->setText(QStringLiteral("Kept"));
        // Near the right edge and at half the height, past the end of the short text, so that the
        // drop is added after "Kept".
        const QPoint end(box->width() - 2, box->height() / 2);
        // Sends the whole drag to the line edit itself, which has no viewport, and returns what
        // the source is told at the enter, the move and the drop.
        const auto drag = [&](const QString& text) {
            QMimeData data;
            data.setText(text);
            QDragEnterEvent enter(end, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
            EXPECT_EQ(enter.proposedAction(), Qt::MoveAction) << "the drag proposes a move";
            QApplication::sendEvent(box, &enter);
            QDragMoveEvent move(end, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
            QApplication::sendEvent(box, &move);
            QDropEvent drop(QPointF(end), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
            QApplication::sendEvent(box, &drop);
            // The enter and move events derive from QDropEvent, so one function reads all three.
            const auto told = [](const QDropEvent& e) { return e.isAccepted() ? e.dropAction() : Qt::IgnoreAction; };
            return std::array<Qt::DropAction, 3>{told(enter), told(move), told(drop)};
        };
        const std::array<Qt::DropAction, 3> copied{Qt::CopyAction, Qt::CopyAction, Qt::CopyAction};
        // 4 + 5 = 9 characters, within the limit of 14.
        EXPECT_EQ(drag(QStringLiteral(" 5 km")), copied) << "the source is told Copy all through the drag";
        EXPECT_EQ(box->text(), QStringLiteral("Kept 5 km"));
        const std::array<Qt::DropAction, 3> refused{Qt::IgnoreAction, Qt::IgnoreAction, Qt::IgnoreAction};
        // 9 + 6 = 15, one over. The data is the same kind as before, so the length alone causes
        // the refusal.
        EXPECT_EQ(drag(QStringLiteral(" and 6")), refused) << "refused as it enters: the source keeps its text";
        EXPECT_EQ(box->text(), QStringLiteral("Kept 5 km"));

        // A paste that the box cannot hold, a character of two units at its end.
        box->setText(QString());
        box->setFocus();
        // 13 digits and 2 units are 15. Cutting at 14 would leave half of the pair, an invalid
        // character, which is why the paste has to be refused whole.
        QApplication::clipboard()->setText(QStringLiteral("0123456789012") + emoji);
        responder().answerNext(vbOK);
        PressKey(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString()) << "refused whole, not cut to 13 characters";
        EXPECT_EQ(responder().messageTexts().value(0),
                  QStringLiteral("This is too long to paste: the box holds at most 14 characters."));
        responder().clearMessages();
        // 12 + 2 = 14, the limit itself, which must still be taken.
        QApplication::clipboard()->setText(QStringLiteral("012345678901") + emoji);
        PressKey(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("012345678901") + emoji) << "what fits exactly goes in whole";
    }
}

TEST_F(TextIntakeTest, APictureIsKeptInTheRtfShownAfterReopeningAndPrinted)
{
    rich->setMaxLength(LongTextLength);
    rich->setText(QStringLiteral("Before "));
    rich->moveCursor(QTextCursor::End);
    rich->setFocus();
    // A PNG on the clipboard, by Ctrl+V and by the box's paste (a "P" button).
    for (const auto& route : std::initializer_list<std::function<void()>>{
             [this] { PressKey(rich, Qt::Key_V, Qt::ControlModifier); },
             [this] { QMetaObject::invokeMethod(rich, "paste"); }}) {
        // New data on each round, because the clipboard owns what it was given and deletes it when
        // it is replaced.
        auto* data = new QMimeData;
        data->setImageData(Picture(8, 6, Qt::red));
        QApplication::clipboard()->setMimeData(data);
        route();
    }
    // Asserted, since the checks below take the first picture of the list.
    ASSERT_EQ(Images(rich->document()).size(), 2);

    const QString rtf = rich->rtfText();
    EXPECT_EQ(rtf.count(QStringLiteral("\\pict\\pngblip")), 2) << rtf.left(400).toStdString();

    // A second box that knows nothing but the RTF, so a picture found in it must have been stored
    // in the text and not in the first box's memory.
    RichTextBox reopened;
    reopened.setRtfText(rtf);
    const QList<QTextImageFormat> images = Images(reopened.document());
    ASSERT_EQ(images.size(), 2);
    const QImage shown = DocumentPicture(reopened.document(), images.first().name());
    EXPECT_EQ(shown.size(), QSize(8, 6));
    EXPECT_EQ(shown.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_DOUBLE_EQ(images.first().width(), 8);
    // Reading and writing must settle: if each save changed the RTF a little, a text merely opened
    // and saved would drift.
    EXPECT_EQ(reopened.rtfText(), rtf) << "written again the same";

    QPrinter printer(QPrinter::HighResolution);
    // Output to a PDF file needs no real printer, and the file can be searched afterwards.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path(QStringLiteral("pictures.pdf")));
    responder().acceptPrint(true);
    PrintThroughDoor(&printer, QStringLiteral("Print"), QStringLiteral("The text could not be printed"),
                     [&](QPainter& painter, QPrinter& page) { reopened.printPages(painter, &page, 1440, 1440, 1440, 1440, false); });
    QFile pdf(path(QStringLiteral("pictures.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // An image object in a PDF names its subtype in its dictionary, which stays readable when the
    // pixel data is compressed.
    EXPECT_TRUE(pdf.readAll().contains("/Subtype /Image")) << "the picture is printed";
}

TEST_F(TextIntakeTest, ARealRtfDocumentsPictureIsReadAndPasted)
{
    QFile file(qv::test::TestDataDir() + QStringLiteral("/rtf/picture.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    QTextDocument read;
    // Latin-1 turns each byte into one character of the same value, so the file's bytes reach the
    // reader unchanged.
    EXPECT_EQ(RtfToDocument(QString::fromLatin1(bytes), &read), 0) << "the metafile copy for old readers is no loss";
    const QList<QTextImageFormat> images = Images(&read);
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(DocumentPicture(&read, images.first().name()).size(), QSize(4, 3));
    // A twip is 1/1440 inch and a screen inch 96 pixels: 600 / 1440 * 96 = 40. The picture itself
    // has only 4 pixels across, so this shows that the goal size, not the pixel count, sets the
    // width.
    EXPECT_DOUBLE_EQ(images.first().width(), 40) << "its goal width, 600 twips";
    // U+FFFC is the character a QTextDocument keeps in the place of an object, here the picture.
    // The reader that makes plain text without a document must put it in the same place.
    EXPECT_EQ(read.toPlainText(), QStringLiteral("Before the picture \uFFFC after it."));
    EXPECT_EQ(RtfToPlainText(QString::fromLatin1(bytes)), read.toPlainText());

    rich->setMaxLength(LongTextLength);
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), bytes);
    paste(rich, data);
    EXPECT_EQ(Images(rich->document()).size(), 1);
    EXPECT_TRUE(rich->rtfText().contains(QStringLiteral("\\pngblip")));
}

TEST_F(TextIntakeTest, APictureThatCannotBeKeptIsRefusedAtThePasteWithAMessage)
{
    rich->setMaxLength(LongTextLength);
    rich->setText(QStringLiteral("Kept"));
    const QString saidNot = QStringLiteral(
        "This cannot be pasted: it holds a picture that cannot be kept (a picture on the web, or in a format other "
        "than PNG or JPEG).");
    // Functions rather than ready data, so each is made just before its paste and handed over to
    // the clipboard.
    const std::function<QMimeData*()> sources[] = {
        [] {
            auto* d = new QMimeData;
            d->setHtml(QStringLiteral("<p>Route</p><img src=\"https://example.invalid/map.png\">"));
            return d;
        },
        [] {
            auto* d = new QMimeData;
            d->setData(QStringLiteral("text/rtf"),
                       "{\\rtf1\\ansi Map {\\pict\\wmetafile8\\picw10\\pich10 0100090000}\\par}");
            return d;
        },
        [] {
            auto* d = new QMimeData;
            d->setData(QStringLiteral("image/svg+xml"), "<svg xmlns='http://www.w3.org/2000/svg'/>");
            return d;
        },
        [] {
            // This device never ends, so a box that read the file to its end before judging it
            // would not come back.
            auto* d = new QMimeData;
            d->setHtml(QStringLiteral("<p>Route</p><img src=\"file:///dev/zero\">"));
            return d;
        },
        [this] {
            // Opening a named pipe that nobody writes to blocks. The box has to see that it is no
            // regular file before it opens it, or the test hangs here.
            auto* d = new QMimeData;
            d->setHtml(QStringLiteral("<p>Route</p><img src=\"%1\">")
                           .arg(QUrl::fromLocalFile(path(QStringLiteral("fifo"))).toString()));
            return d;
        },
    };
    // Made before the loop, where the last source first asks for its path.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo"))).constData(), 0600), 0);
    for (const auto& source : sources) {
        responder().answerNext(vbOK);
        paste(rich, source());
        EXPECT_EQ(rich->toPlainText(), QStringLiteral("Kept")) << "nothing shown that would be dropped at the save";
    }
    // Nothing was cleared between the pastes, so the list shows one message for each of the five
    // sources, the same each time, and no other.
    EXPECT_EQ(responder().messageTexts(), QStringList(5, saidNot));

    // A local picture file is read, and kept in its own bytes.
    const QByteArray png = PictureFile(30, 20, "PNG");
    QFile file(path(QStringLiteral("map.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png);
    // Closing writes out what is still buffered; the box opens the file by its name during the
    // paste.
    file.close();
    auto* local = new QMimeData;
    local->setHtml(QStringLiteral("<img src=\"%1\" width=\"60\">").arg(QUrl::fromLocalFile(file.fileName()).toString()));
    paste(rich, local);
    ASSERT_EQ(Images(rich->document()).size(), 1);
    // The file is 30 x 20 and the page asks for a width of 60 alone, so the height follows: 60 *
    // 20 / 30 = 40.
    EXPECT_DOUBLE_EQ(Images(rich->document()).first().height(), 40) << "at the width the page gave, in proportion";
    // Equal to the file byte for byte, so the picture was not decoded and written again.
    EXPECT_EQ(StoredPictures(rich->rtfText()), QList<QByteArray>{png});
    rich->setText(QStringLiteral("Kept"));
}

TEST_F(TextIntakeTest, APhotoIsKeptInTheBytesItCameInAndTheLimitCountsTheText)
{
    struct Case {
        const char* type;
        QByteArray file;
        const char* word;
    };
    const Case cases[] = {
        {"image/png", PictureFile(400, 300, "PNG"), "\\pngblip"},
        {"image/jpeg", PictureFile(640, 480, "JPEG"), "\\jpegblip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Guards the test's own premise: a byte takes two hex digits, so the RTF of such a picture
        // is over 80,000 characters long. A smaller file would not show that the limit leaves the
        // hex out.
        ASSERT_GT(c.file.size(), 40000) << "more than the limit's characters as hex";
        rich->clear();
        rich->setMaxLength(LongTextLength);
        auto* data = new QMimeData;
        // Given as the file's bytes under its type, not as a decoded image, since only then are
        // there original bytes to keep.
        data->setData(QString::fromLatin1(c.type), c.file);
        paste(rich, data);
        ASSERT_EQ(Images(rich->document()).size(), 1);

        const QString rtf = rich->rtfText();
        EXPECT_TRUE(rtf.contains(QLatin1String(c.word))) << rtf.left(200).toStdString();
        ASSERT_EQ(StoredPictures(rtf).size(), 1);
        EXPECT_TRUE(StoredPictures(rtf).first() == c.file) << "stored as it came, not written again";

        RichTextBox reopened;
        reopened.setRtfText(rtf);
        const QList<QTextImageFormat> images = Images(reopened.document());
        ASSERT_EQ(images.size(), 1);
        // The expected size is read from the file itself, so the same check serves both formats.
        EXPECT_EQ(DocumentPicture(reopened.document(), images.first().name()).size(), QImage::fromData(c.file).size());
        EXPECT_DOUBLE_EQ(images.first().width(), QImage::fromData(c.file).width()) << "shown at its own size";
        EXPECT_EQ(reopened.rtfText(), rtf) << "saved again the same";
    }

    // The limit counts what a person writes, a picture as one character,
    // typed and pasted alike.
    rich->setMaxLength(5);
    rich->moveCursor(QTextCursor::End);
    type(rich, QStringLiteral("abcdef"));
    // The picture left from the last round counts as 1 and leaves room for 4 of the 6 letters.
    EXPECT_EQ(rich->toPlainText(), QStringLiteral("\uFFFCabcd"));
    auto* more = new QMimeData;
    // The box is full now, so even the one character a picture counts as is too much, and the
    // message is the one for length, not the one for pictures.
    more->setData(QStringLiteral("image/png"), cases[0].file);
    responder().answerNext(vbOK);
    paste(rich, more);
    EXPECT_EQ(Images(rich->document()).size(), 1);
    EXPECT_EQ(responder().messageTexts().last(),
              QStringLiteral("This is too long to paste: the box holds at most 5 characters."));
}

TEST_F(TextIntakeTest, APictureTooBigToKeepIsRefusedInItsOwnSizeBeforeItIsRead)
{
    // A PNG whose header says 20,000 x 20,000 pixels, and 33 MB of a file.
    const QByteArray huge = QByteArray::fromHex(
        "89504e470d0a1a0a0000000d4948445200004e2000004e2008020000006c12d16e0000000b49444154789c636000030000070001b2"
        "86acf40000000049454e44ae426082");
    // A small valid picture followed by 33 MB of zeros: its pixels are well within bounds, so the
    // size in bytes alone must cause the refusal.
    QByteArray heavy = PictureFile(2, 2, "PNG");
    heavy.append(QByteArray(33 * 1024 * 1024, '\0'));
    const std::pair<QByteArray, QString> cases[] = {
        {huge, QStringLiteral("20,000 x 20,000 pixels")},
        {heavy, QStringLiteral("33.0 MB")},
    };
    rich->setMaxLength(LongTextLength);
    rich->setText(QStringLiteral("Kept"));
    // Each case breaks one of the two bounds: 20,000 x 20,000 is 400 million pixels against 64
    // million, and 33 MB stands against 32 MB.
    for (const auto& [bytes, size] : cases) {
        auto* data = new QMimeData;
        data->setData(QStringLiteral("image/png"), bytes);
        responder().answerNext(vbOK);
        paste(rich, data);
        EXPECT_EQ(rich->toPlainText(), QStringLiteral("Kept"));
        // The messages of both rounds pile up, so the last one belongs to this paste.
        EXPECT_EQ(responder().messageTexts().last(),
                  QStringLiteral("This cannot be pasted: the picture is %1, too big to keep (a picture is kept up to "
                                 "32 MB and 64 million pixels).")
                      .arg(size));
    }
}

TEST_F(TextIntakeTest, APictureTheBoxCannotShowIsSavedAsItCame)
{
    // As Windows writers store them: a metafile, a device-independent bitmap
    // in binary data, a bitmap.
    const QString pictures[] = {
        QStringLiteral("{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720\r\n0100090000}"),
        QStringLiteral("{\\pict\\dibitmap0\\picw2\\pich2\r\n41007b7d5c0d0a42}"),
        QStringLiteral("{\\pict\\wbitmap0\\picw2\\pich2\\wbmbitspixel1\r\nff00}"),
    };
    for (const QString& picture : pictures) {
        SCOPED_TRACE(picture.toStdString());
        RichTextBox box;
        // Text before the picture and a paragraph end after it, so the reader must find the exact
        // end of the picture's group to go on correctly.
        box.setRtfText(QStringLiteral("{\\rtf1\\ansi Map ") + picture + QStringLiteral("\\par}"));
        const QList<QTextImageFormat> images = Images(box.document());
        ASSERT_EQ(images.size(), 1) << "shown as a frame of its size";
        // Typing behind the picture makes this an edited text: the picture has to outlast a change
        // and not only an unchanged reopening.
        box.moveCursor(QTextCursor::End);
        type(&box, QStringLiteral(" here"));
        // The expected text is the source with a line end put before its closing brace, so
        // "0100090000}" is looked for as "0100090000", a line end and "}". The control words must
        // come back in the same order.
        const QString saved = box.rtfText();
        // Written as it was read, its data in lines of hex.
        EXPECT_TRUE(saved.contains(QString(picture).replace(QLatin1Char('}'), QLatin1String("\r\n}")))) << saved.toStdString();
        EXPECT_TRUE(box.toPlainText().endsWith(QLatin1String(" here")));
    }
    // Its frame has the picture's size: the metafile's goal, 1 x 0.5 inch.
    RichTextBox box;
    box.setRtfText(QStringLiteral("{\\rtf1 ") + pictures[0] + QLatin1Char('}'));
    // 1440 twips are one inch, 96 pixels, and 720 twips are 48.
    EXPECT_DOUBLE_EQ(Images(box.document()).first().width(), 96);
    EXPECT_DOUBLE_EQ(Images(box.document()).first().height(), 48);

    // Binary data is kept as its bytes.
    box.setRtfText(QStringLiteral("{\\rtf1 {\\pict\\dibitmap0\\picw2\\pich2\\bin7 A{}\\\r\nB}}"));
    // \bin7 announces seven raw bytes: A, {, }, a backslash, CR, LF and B. A reader that took the
    // braces or the backslash for RTF would end the group too early, so they must be counted off
    // and not parsed.
    EXPECT_EQ(StoredPictures(box.rtfText()), QList<QByteArray>{QByteArray("A{}\\\r\nB")});
}

TEST_F(TextIntakeTest, PastedRtfThatIsNoRtfAndAListItemAtTheEndAreCountedAsTheyArePasted)
{
    // Data under "text/rtf" that is not RTF: the copy's text is taken, or the
    // data as plain text without its NUL characters.
    rich->setMaxLength(LongTextLength);
    auto* withText = new QMimeData;
    // The length is given because the data holds a NUL: 7 + 1 + 6 = 14. Without it the array would
    // end after "not rtf".
    withText->setData(QStringLiteral("text/rtf"), QByteArray("not rtf\0at all", 14));
    withText->setText(QStringLiteral("the text"));
    paste(rich, withText);
    EXPECT_EQ(rich->toPlainText(), QStringLiteral("the text"));

    rich->clear();
    auto* alone = new QMimeData;
    alone->setData(QStringLiteral("text/rtf"), QByteArray("not rtf\0at all", 14));
    paste(rich, alone);
    // The two halves join without a blank: the NUL is left out, not replaced.
    EXPECT_EQ(rich->toPlainText(), QStringLiteral("not rtfat all"));

    // A bulleted item at the end of the pasted text brings its own paragraph
    // end: a paste that would go one over the limit is refused.
    const QByteArray item = "{\\rtf1\\ansi{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}abc\\par}";
    // "xy" and "abc" make 5, and the item's own paragraph end makes 6. So at 5 the paste looks as
    // if it fits when only the letters are counted, and 6 is the least that can hold it all.
    for (const int limit : {5, 6}) {
        SCOPED_TRACE(limit);
        rich->setText(QStringLiteral("xy"));
        rich->setMaxLength(limit);
        rich->moveCursor(QTextCursor::End);
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/rtf"), item);
        // Drops the connection of the round before, whose counter no longer exists; a signal sent
        // to it would write through a dead reference.
        rich->disconnect(SIGNAL(insertRefused()));
        int refusals = 0;
        QObject::connect(rich, &RichTextBox::insertRefused, rich, [&refusals] { ++refusals; });
        paste(rich, data);
        // characterCount() includes the paragraph end that even an empty document has, hence the 1
        // taken off.
        EXPECT_LE(rich->document()->characterCount() - 1, limit) << rich->toPlainText().toStdString();
        // Ties the signal to the outcome: an unchanged text must have been refused exactly once, a
        // changed one not at all.
        EXPECT_EQ(refusals, rich->toPlainText() == QStringLiteral("xy") ? 1 : 0);
    }
}

// What a person sees of a document laid out at a width: each paragraph's
// text, where it stands and the height of its letters as laid out.
QStringList Looks(const QTextDocument* document)
{
    // Works on a copy, because setting the width would lay out the box's own document anew. With
    // the same width for each copy, two documents can be compared whatever the size of their
    // boxes.
    const std::unique_ptr<QTextDocument> laid(document->clone());
    laid->setTextWidth(500);
    QStringList looks;
    for (QTextBlock b = laid->begin(); b.isValid(); b = b.next()) {
        const QRectF at = laid->documentLayout()->blockBoundingRect(b);
        // The ascent of the first line stands for the size of the letters. A block without lines
        // has none to ask, so it counts as 0.
        const double size = b.layout()->lineCount() > 0 ? b.layout()->lineAt(0).ascent() : 0;
        looks << QStringLiteral("%1%2 @%3 %4px")
                     .arg(b.textList() ? QStringLiteral("* ") : QString(), b.text())
                     .arg(qRound(at.top()))
                     .arg(qRound(size));
    }
    return looks;
}

TEST_F(TextIntakeTest, PastedHtmlIsShownAsItIsSaved)
{
    rich->setMaxLength(LongTextLength);
    auto* data = new QMimeData;
    // Holds what HTML and RTF express differently: headings, a table with empty cells, and list
    // items with and without a paragraph inside.
    data->setHtml(QStringLiteral(
        "<h1>Week one</h1><p>Ran <b>5 km</b>.</p><h2>Meals</h2>"
        "<table border=\"1\"><tr><td>Mon</td><td>Oats</td><td>Eggs</td></tr>"
        "<tr><td>Tue</td><td></td><td>Rice <i>bowl</i></td></tr><tr><td>Wed</td><td>Fish</td><td></td></tr></table>"
        "<ul><li><p>Stretch</p></li><li>Sleep</li></ul><p>End</p>"));
    paste(rich, data);
    const QStringList shown = Looks(rich->document());
    // The table must already be lines with tabs when pasted, not just after a save. The empty cell
    // of "Tue" keeps its tab, which gives two in a row, and both list items must still be in a
    // list.
    EXPECT_TRUE(shown.join(QLatin1Char('\n')).contains(QStringLiteral("Tue\t\tRice bowl @")) && shown.filter(QStringLiteral("* ")).size() == 2)
        << shown.join(QLatin1Char('\n')).toStdString();

    RichTextBox reopened;
    reopened.setRtfText(rich->rtfText());
    // Equal in text, position and letter height for each paragraph, so the person sees after
    // reopening what was seen at the paste.
    EXPECT_EQ(Looks(reopened.document()), shown) << shown.join(QLatin1Char('\n')).toStdString();
    // Finds the first paragraph that begins with the given text and reads the number at its end: a
    // line ending in "@12 22px" gives "22px" and then 22. If none is found the result is 0.
    const auto pixels = [&shown](const QString& start) {
        const QStringList found = shown.filter(QRegularExpression(QLatin1Char('^') + start));
        return found.isEmpty() ? 0 : found.first().section(QLatin1Char(' '), -1).chopped(2).toInt();
    };
    // Being equal before and after is not enough, as both could have lost the heading's size; it
    // must stand at least 6 pixels taller than the body text.
    EXPECT_GT(pixels(QStringLiteral("Week one")), pixels(QStringLiteral("Ran")) + 5)
        << "the heading is large: " << shown.join(QLatin1Char('\n')).toStdString();
}

} // namespace
