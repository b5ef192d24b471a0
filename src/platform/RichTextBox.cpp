#include "platform/RichTextBox.h"

#include "platform/forms/Design.h"

#include "platform/Failure.h"
#include "platform/Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QPainter>
#include <QKeyEvent>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <memory>

namespace qv {

namespace {

// The clipboard formats under which rich text travels as RTF.
const QString kRtfMime = QStringLiteral("text/rtf");
const QString kRtfMimeAlt = QStringLiteral("application/rtf");

Qt::Alignment HorizontalAlignment(Qt::Alignment a)
{
    a &= Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter) return Qt::AlignHCenter;
    if (a & Qt::AlignJustify) return Qt::AlignJustify;
    if (a & Qt::AlignRight) return Qt::AlignRight;
    return Qt::AlignLeft;
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    // The box is a page: rich text carries the colours it was written in
    // (black by default, as printed), so it is shown on white paper with
    // black automatic text whatever the desktop's colours.
    SetBoxColor(this, Qt::white);
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::selChange);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::selChange);
}

QString RichTextBox::rtfText() const
{
    return DocumentToRtf(document());
}

void RichTextBox::setRtfText(const QString& rtf)
{
    QTextDocument* doc = document();
    doc->setUndoRedoEnabled(false);
    RtfToDocument(rtf, doc);
    doc->setUndoRedoEnabled(true);
    setTextCursor(QTextCursor(doc));
}

QString RichTextBox::text() const
{
    return toPlainText();
}

void RichTextBox::setText(const QString& text)
{
    setPlainText(text);
}

QString RichTextBox::selText() const
{
    return textCursor().selection().toPlainText();
}

void RichTextBox::setSelText(const QString& text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextCursor cursor = textCursor();
    cursor.insertText(plain);
    setTextCursor(cursor);
}

QFont RichTextBox::effectiveFont(const QTextCharFormat& format) const
{
    return format.font().resolve(document()->defaultFont());
}

template <typename T>
std::optional<T> RichTextBox::common(const std::function<T(const QTextCharFormat&)>& value) const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) return value(cursor.charFormat());
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    std::optional<T> result;
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end) continue;
            const T v = value(fragment.charFormat());
            if (!result) result = v;
            else if (!(*result == v)) return std::nullopt;
        }
    }
    // A selection of paragraph ends only: the format at the caret.
    if (!result) return value(cursor.charFormat());
    return result;
}

std::optional<QString> RichTextBox::selFontName() const
{
    return common<QString>([this](const QTextCharFormat& f) { return effectiveFont(f).family(); });
}

void RichTextBox::setSelFontName(const QString& family)
{
    QTextCharFormat f;
    f.setFontFamilies({family});
    mergeCurrentCharFormat(f);
}

std::optional<double> RichTextBox::selFontSize() const
{
    return common<double>([this](const QTextCharFormat& f) {
        const QFont font = effectiveFont(f);
        if (font.pointSizeF() <= 0 && font.pixelSize() > 0) return font.pixelSize() * 72.0 / 96.0;
        return font.pointSizeF();
    });
}

void RichTextBox::setSelFontSize(double points)
{
    if (points <= 0) return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeCurrentCharFormat(f);
}

std::optional<QColor> RichTextBox::selColor() const
{
    const QColor automatic = palette().color(QPalette::Text);
    return common<QColor>([automatic](const QTextCharFormat& f) {
        return f.foreground().style() == Qt::NoBrush ? automatic : f.foreground().color();
    });
}

void RichTextBox::setSelColor(const QColor& color)
{
    QTextCharFormat f;
    f.setForeground(color);
    mergeCurrentCharFormat(f);
}

std::optional<bool> RichTextBox::selBold() const
{
    return common<bool>([this](const QTextCharFormat& f) { return effectiveFont(f).bold(); });
}

void RichTextBox::setSelBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeCurrentCharFormat(f);
}

std::optional<bool> RichTextBox::selItalic() const
{
    return common<bool>([this](const QTextCharFormat& f) { return effectiveFont(f).italic(); });
}

void RichTextBox::setSelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeCurrentCharFormat(f);
}

std::optional<bool> RichTextBox::selUnderline() const
{
    return common<bool>([this](const QTextCharFormat& f) { return effectiveFont(f).underline(); });
}

void RichTextBox::setSelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeCurrentCharFormat(f);
}

std::optional<Qt::Alignment> RichTextBox::selAlignment() const
{
    const QTextCursor cursor = textCursor();
    const QTextBlock first = document()->findBlock(cursor.selectionStart());
    QTextBlock last = document()->findBlock(cursor.selectionEnd());
    // A selection that ends at the start of a paragraph does not touch it.
    if (cursor.hasSelection() && last != first && cursor.selectionEnd() == last.position()) last = last.previous();
    std::optional<Qt::Alignment> result;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        const Qt::Alignment a = HorizontalAlignment(block.blockFormat().alignment());
        if (!result) result = a;
        else if (*result != a) return std::nullopt;
        if (block == last) break;
    }
    return result;
}

void RichTextBox::setSelAlignment(Qt::Alignment alignment)
{
    setAlignment(HorizontalAlignment(alignment));
}

namespace {

// The area inside the margins, in the device pixels of the printer's painter
// (which starts at the printable area; the margins count from the paper's
// edges, so the unprintable offsets are taken off). Throws when the margins
// leave no room.
QRectF PrintArea(QPrinter* printer, int leftTwips, int topTwips, int rightTwips, int bottomTwips)
{
    const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
    const QRectF printable = printer->pageRect(QPrinter::DevicePixel);
    const double offsetX = printable.left() - paper.left();
    const double offsetY = printable.top() - paper.top();
    const double dpi = printer->resolution();
    const auto toDevice = [dpi](int twips) { return twips * dpi / 1440.0; };
    const QRectF target(QPointF(toDevice(leftTwips) - offsetX, toDevice(topTwips) - offsetY),
                        QPointF(paper.width() - toDevice(rightTwips) - offsetX,
                                paper.height() - toDevice(bottomTwips) - offsetY));
    if (target.width() < 1 || target.height() < 1)
        throw Failure(Failure::InvalidProcedureCall, QStringLiteral("The margins leave no room on the page."));
    return target;
}

} // namespace

int RichTextBox::printPages(QPrinter* printer, int leftTwips, int topTwips, int rightTwips, int bottomTwips) const
{
    if (!printer->isValid()) throw Failure(Failure::PrinterError, QStringLiteral("No printer is available."));
    PrintArea(printer, leftTwips, topTwips, rightTwips, bottomTwips);   // refused before the job starts
    QPainter painter;
    if (!painter.begin(printer))
        throw Failure(Failure::PrinterError, QStringLiteral("The printer could not be started."));
    const int pages = printPages(painter, printer, leftTwips, topTwips, rightTwips, bottomTwips, false);
    if (!painter.end()) throw Failure(Failure::PrinterError, QStringLiteral("The print job could not be finished."));
    return pages;
}

int RichTextBox::printPages(QPainter& painter, QPrinter* printer, int leftTwips, int topTwips, int rightTwips,
                            int bottomTwips, bool onNewPage) const
{
    const QRectF target = PrintArea(printer, leftTwips, topTwips, rightTwips, bottomTwips);

    // Lay a copy of the document out on the printer, one page per target
    // rectangle; lines that would cross a page's end move to the next page.
    const std::unique_ptr<QTextDocument> doc(document()->clone());
    doc->documentLayout()->setPaintDevice(printer);
    doc->setDocumentMargin(0);
    doc->setPageSize(target.size());
    const int pages = doc->pageCount();

    for (int page = 0; page < pages; ++page) {
        if ((page > 0 || onNewPage) && !printer->newPage())
            throw Failure(Failure::PrinterError, QStringLiteral("The printer could not start a new page."));
        const QRectF view(0, page * target.height(), target.width(), target.height());
        painter.save();
        painter.setClipRect(target);
        painter.translate(target.left(), target.top() - view.top());
        QAbstractTextDocumentLayout::PaintContext context;
        // The layout also draws lines that only touch the clip's edges: the
        // first line of the next page starts exactly at this page's end. Kept
        // a device pixel inside, each line is drawn on its own page only.
        context.clip = view.adjusted(0, 1, 0, -1);
        context.palette.setColor(QPalette::Text, Qt::black);
        doc->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return pages;
}

void RichTextBox::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::ControlModifier && !isReadOnly()) {
        // A mixed selection becomes formatted, as in a rich-text edit control.
        switch (event->key()) {
        case Qt::Key_B: setSelBold(selBold() != true); break;
        case Qt::Key_I: setSelItalic(selItalic() != true); break;
        case Qt::Key_U: setSelUnderline(selUnderline() != true); break;
        default: QTextEdit::keyPressEvent(event); return;
        }
        emit selChange();   // toolbars show the new state
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

QMimeData* RichTextBox::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) return QTextEdit::createMimeDataFromSelection();
    const QTextDocumentFragment fragment = cursor.selection();
    auto* mime = new QMimeData;
    mime->setText(fragment.toPlainText());
    mime->setHtml(fragment.toHtml());
    QTextDocument copy;
    copy.setDefaultFont(document()->defaultFont());
    QTextCursor(&copy).insertFragment(fragment);
    mime->setData(kRtfMime, DocumentToRtf(&copy).toLatin1());
    return mime;
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasFormat(kRtfMime) || source->hasFormat(kRtfMimeAlt) || QTextEdit::canInsertFromMimeData(source);
}

void RichTextBox::insertFromMimeData(const QMimeData* source)
{
    for (const QString& type : {kRtfMime, kRtfMimeAlt}) {
        if (!source->hasFormat(type) || isReadOnly()) continue;
        QTextDocument pasted;
        pasted.setDefaultFont(document()->defaultFont());
        RtfToDocument(QString::fromLatin1(source->data(type)), &pasted);
        QTextCursor cursor = textCursor();
        cursor.insertFragment(QTextDocumentFragment(&pasted));
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

} // namespace qv
