// What comes into the program's text boxes from outside is taken whole or
// refused whole: one limit for typing, pasting and dropping, counted before
// anything is laid out; a drop that is refused leaves its source its copy,
// and one from another program is a copy; NUL characters never come in;
// pictures in a rich-text box are kept in its RTF.
#include "platform/Interaction.h"
#include "platform/MultiLineBox.h"
#include "platform/OneLineBox.h"
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"
#include "platform/TextIntake.h"
#include "support/Keys.h"
#include "support/Pasting.h"
#include "support/PlatformTest.h"

#include <QApplication>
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
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

using namespace qv;
using qv::test::OfferOnce;
using qv::test::PlatformTest;
using qv::test::PressKey;

namespace {

class TextIntakeTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        auto* layout = new QVBoxLayout(&window);
        plain = new MultiLineBox;
        rich = new RichTextBox;
        layout->addWidget(plain);
        layout->addWidget(rich);
        window.resize(500, 400);
        window.show();
        processEvents();
    }

    QString text(QAbstractScrollArea* box) const
    {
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
        for (QChar c : typed) {
            QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
    static void paste(QAbstractScrollArea* box, QMimeData* data)
    {
        QApplication::clipboard()->setMimeData(data);   // the clipboard owns it
        QMetaObject::invokeMethod(box, "paste");
    }

    struct Dragged {
        bool enterAccepted;
        bool dropAccepted;
        Qt::DropAction told;   // what the source is told at the drop
    };
    // A drag from another program (no source in this one) over the box and
    // its drop, proposed as a move as a text editor proposes it.
    static Dragged dragFromOutside(QAbstractScrollArea* box, const QMimeData& data)
    {
        const QPoint at(10, 10);
        QWidget* viewport = box->viewport();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        drop.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(viewport, &drop);
        return {enter.isAccepted(), drop.isAccepted(), drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction};
    }

    // A one-line box and an editable list beside the two, with the one-line rule.
    void addOneLineBoxes()
    {
        InstallOneLineBoxes();
        line = new QLineEdit;
        list = new QComboBox;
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

QImage Picture(int width, int height, QColor color)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

QList<QTextImageFormat> Images(const QTextDocument* document)
{
    QList<QTextImageFormat> images;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                for (int i = 0; i < it.fragment().length(); ++i) images << it.fragment().charFormat().toImageFormat();
    return images;
}

TEST_F(TextIntakeTest, TypingAndPastingKeepOneLimitAndAPasteIsTakenWholeOrRefusedWhole)
{
    for (QAbstractScrollArea* box : std::initializer_list<QAbstractScrollArea*>{plain, rich}) {
        SCOPED_TRACE(box == plain ? "a multi-line box" : "the rich-text box");
        setLimit(box, 10);
        setText(box, QStringLiteral("Legs"));
        caretAtEnd(box);
        box->setFocus();
        type(box, QStringLiteral(" and arms"));
        EXPECT_EQ(text(box), QStringLiteral("Legs and a")) << "typing stops at the limit";
        PressKey(box, Qt::Key_Return);
        EXPECT_EQ(text(box), QStringLiteral("Legs and a")) << "a line end is a character too";

        responder().answerNext(vbOK);
        auto* tooLong = new QMimeData;
        tooLong->setText(QStringLiteral("!"));
        paste(box, tooLong);
        EXPECT_EQ(text(box), QStringLiteral("Legs and a")) << "a paste that goes over is refused whole";
        EXPECT_EQ(responder().messageTexts().value(0),
                  QStringLiteral("This is too long to paste: the box holds at most 10 characters."));
        responder().clearMessages();

        // Over a selection the paste takes the selection's room.
        setText(box, QStringLiteral("Legs day"));
        caretAtEnd(box);
        PressKey(box, Qt::Key_Left, Qt::ShiftModifier);
        PressKey(box, Qt::Key_Left, Qt::ShiftModifier);
        PressKey(box, Qt::Key_Left, Qt::ShiftModifier);
        auto* fits = new QMimeData;
        fits->setText(QStringLiteral("n") + QChar(0) + QStringLiteral("ight"));
        paste(box, fits);
        EXPECT_EQ(text(box), QStringLiteral("Legs night")) << "the NUL is dropped, the rest fits exactly";
        EXPECT_FALSE(text(box).contains(QChar(0)));

        // HTML without its text is counted from the HTML, never laid out.
        QString table = QStringLiteral("<html><head><style>td { color: red }</style></head><body><table>");
        while (table.size() < 5'000'000) table += QStringLiteral("<tr><td>Squat</td><td>5 x 5</td></tr>");
        auto* html = new QMimeData;
        html->setHtml(table);
        setText(box, QString());
        if (box == rich) responder().answerNext(vbOK);
        paste(box, html);
        EXPECT_TRUE(text(box).isEmpty());
    }
    EXPECT_EQ(responder().messageTexts().size(), 1) << "the rich-text box refused the HTML in words";
}

TEST_F(TextIntakeTest, HtmlIsCountedByTheTextItShows)
{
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
        shown.setHtml(html);
        EXPECT_LE(HtmlTextLength(html, 1000), shown.characterCount()) << c.html << ": never more than it shows";
    }
    EXPECT_LE(HtmlTextLength(QString(100000, QLatin1Char('x')), 50), 51) << "it stops counting past enough";
}

TEST_F(TextIntakeTest, ADropTheBoxWillNotTakeIsRefusedInTheDragAndTheSourceKeepsItsText)
{
    for (QAbstractScrollArea* box : std::initializer_list<QAbstractScrollArea*>{plain, rich}) {
        SCOPED_TRACE(box == plain ? "a multi-line box" : "the rich-text box");
        setLimit(box, 1000);
        setText(box, QStringLiteral("Stored"));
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
        url.setUrls({QUrl(QStringLiteral("file:///home/me/run.gpx"))});
        url.setText(QStringLiteral("file:///home/me/run.gpx "));
        for (const QMimeData* data : {&fits, &url}) {
            const Dragged taken = dragFromOutside(box, *data);
            EXPECT_TRUE(taken.enterAccepted);
            EXPECT_TRUE(taken.dropAccepted);
            EXPECT_EQ(taken.told, Qt::CopyAction) << data->text().toStdString();
            EXPECT_TRUE(text(box).contains(data->text().trimmed())) << text(box).toStdString();
        }
    }
}

// The person's ways to paste into a box: the keys, the context menu's
// Paste and a button that calls the box's paste() (the Journal's "P").
struct PasteRoute {
    const char* name;
    std::function<void(QWidget* box)> paste;
};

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
            if (std::string(route.name) == "paste() from a button" && qobject_cast<QLineEdit*>(b.box)) continue;
            SCOPED_TRACE(std::string(b.name) + ", " + route.name);
            b.clear();
            b.box->setFocus();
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
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    for (QLineEdit* box : {line, list->lineEdit()}) {
        SCOPED_TRACE(box == line ? "a one-line box" : "an editable list");
        box->setMaxLength(14);
        box->setText(QStringLiteral("Kept"));
        const QPoint end(box->width() - 2, box->height() / 2);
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
            const auto told = [](const QDropEvent& e) { return e.isAccepted() ? e.dropAction() : Qt::IgnoreAction; };
            return std::array<Qt::DropAction, 3>{told(enter), told(move), told(drop)};
        };
        const std::array<Qt::DropAction, 3> copied{Qt::CopyAction, Qt::CopyAction, Qt::CopyAction};
        EXPECT_EQ(drag(QStringLiteral(" 5 km")), copied) << "the source is told Copy all through the drag";
        EXPECT_EQ(box->text(), QStringLiteral("Kept 5 km"));
        const std::array<Qt::DropAction, 3> refused{Qt::IgnoreAction, Qt::IgnoreAction, Qt::IgnoreAction};
        EXPECT_EQ(drag(QStringLiteral(" and 6")), refused) << "refused as it enters: the source keeps its text";
        EXPECT_EQ(box->text(), QStringLiteral("Kept 5 km"));

        // A paste that the box cannot hold, a character of two units at its end.
        box->setText(QString());
        box->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("0123456789012") + emoji);
        responder().answerNext(vbOK);
        PressKey(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString()) << "refused whole, not cut to 13 characters";
        EXPECT_EQ(responder().messageTexts().value(0),
                  QStringLiteral("This is too long to paste: the box holds at most 14 characters."));
        responder().clearMessages();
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
        auto* data = new QMimeData;
        data->setImageData(Picture(8, 6, Qt::red));
        QApplication::clipboard()->setMimeData(data);
        route();
    }
    ASSERT_EQ(Images(rich->document()).size(), 2);

    const QString rtf = rich->rtfText();
    EXPECT_EQ(rtf.count(QStringLiteral("\\pict\\pngblip")), 2) << rtf.left(400).toStdString();

    RichTextBox reopened;
    reopened.setRtfText(rtf);
    const QList<QTextImageFormat> images = Images(reopened.document());
    ASSERT_EQ(images.size(), 2);
    const QImage shown = DocumentPicture(reopened.document(), images.first().name());
    EXPECT_EQ(shown.size(), QSize(8, 6));
    EXPECT_EQ(shown.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_DOUBLE_EQ(images.first().width(), 8);
    EXPECT_EQ(reopened.rtfText(), rtf) << "written again the same";

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path(QStringLiteral("pictures.pdf")));
    responder().acceptPrint(true);
    PrintThroughDoor(&printer, QStringLiteral("Print"), QStringLiteral("The text could not be printed"),
                     [&](QPainter& painter) { reopened.printPages(painter, &printer, 1440, 1440, 1440, 1440, false); });
    QFile pdf(path(QStringLiteral("pictures.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().contains("/Subtype /Image")) << "the picture is printed";
}

TEST_F(TextIntakeTest, ARealRtfDocumentsPictureIsReadAndPasted)
{
    QFile file(qv::test::TestDataDir() + QStringLiteral("/rtf/picture.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    QTextDocument read;
    EXPECT_EQ(RtfToDocument(QString::fromLatin1(bytes), &read), 0) << "the metafile copy for old readers is no loss";
    const QList<QTextImageFormat> images = Images(&read);
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(DocumentPicture(&read, images.first().name()).size(), QSize(4, 3));
    EXPECT_DOUBLE_EQ(images.first().width(), 40) << "its goal width, 600 twips";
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
    };
    for (const auto& source : sources) {
        responder().answerNext(vbOK);
        paste(rich, source());
        EXPECT_EQ(rich->toPlainText(), QStringLiteral("Kept")) << "nothing shown that would be dropped at the save";
    }
    EXPECT_EQ(responder().messageTexts(), QStringList(2, saidNot));

    // A picture counts the characters it is stored in.
    rich->setMaxLength(200);
    auto* big = new QMimeData;
    QImage noise(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) noise.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) % 256));
    big->setImageData(noise);
    responder().answerNext(vbOK);
    paste(rich, big);
    EXPECT_TRUE(Images(rich->document()).isEmpty());
    EXPECT_EQ(responder().messageTexts().last(),
              QStringLiteral("This is too long to paste: the box holds at most 200 characters."));
}

} // namespace
