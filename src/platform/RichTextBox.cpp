#include "platform/RichTextBox.h"

#include "platform/forms/Design.h"

#include "platform/Failure.h"
#include "platform/MultiLineBox.h"
#include "platform/Rtf.h"
#include "platform/TextIntake.h"

#include <QAbstractTextDocumentLayout>
#include <QDropEvent>
#include <QImage>
#include <QMetaMethod>
#include <QMimeData>
#include <QPainter>
#include <QKeyEvent>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <algorithm>
#include <memory>

namespace qv {

namespace {

// The clipboard formats under which rich text travels as RTF.
const QString kRtfMime = QStringLiteral("text/rtf");
const QString kRtfMimeAlt = QStringLiteral("application/rtf");
// What a paste or drop takes beside its plain text, the first of these that it offers.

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
    // Tab moves on to the next control, as in every box of the program; a box
    // that types tabs (setTabChangesFocus(false)) is still left by Shift+Tab.
    setTabChangesFocus(true);
    // The box's document reads pictures only as a PictureDocument does.
    auto* own = new PictureDocument(document()->parent());
    own->setDefaultFont(document()->defaultFont());
    setDocument(own);
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::selChange);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::selChange);
}

QString RichTextBox::rtfText() const
{
    return DocumentToRtf(document());
}

void RichTextBox::setRtfText(const QString& rtf)
{
    // The text is read into a document of its own, which nothing lays out
    // while the reader adds its pieces, and that document is handed to the
    // box: the box lays it out once, step by step as it is shown. (Read into
    // the shown document, the whole text would be laid out at once, and
    // inserted there piece by piece it would be laid out again and again.)
    QTextDocument* shown = document();
    // Owned as the box's own document is: the box deletes it when the next
    // one comes.
    auto* built = new PictureDocument(shown->parent());
    built->setDefaultFont(shown->defaultFont());
    built->setDocumentMargin(shown->documentMargin());
    built->setIndentWidth(shown->indentWidth());
    built->setDefaultTextOption(shown->defaultTextOption());
    built->setUseDesignMetrics(shown->useDesignMetrics());
    built->setUndoRedoEnabled(false);
    RtfToDocument(rtf, built);
    built->setUndoRedoEnabled(true);
    fitWrapTo(built->toPlainText(), true);
    setDocument(built);   // one change of the text
    setTextCursor(QTextCursor(built));
    // The caret stands at the start of another text: the toolbar shows its
    // format (the position alone may not have changed).
    emit selChange();
}

void RichTextBox::fitWrapTo(const QString& text, bool whole)
{
    // Lines break at blanks; a run of characters with no blank longer than
    // any word (a pasted code, a line of one letter held down) breaks
    // anywhere instead, as the line breaker would take time that grows with
    // the square of the run's length to find no blank in it.
    constexpr int LongestWord = 2000;
    int run = 0;
    bool longRun = false;
    for (const QChar c : text) {
        if (c.isSpace() || c == QChar(0x200B)) run = 0;
        else if (++run > LongestWord) {
            longRun = true;
            break;
        }
    }
    if (longRun) setWordWrapMode(QTextOption::WrapAnywhere);
    else if (whole) setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void RichTextBox::setMaxLength(int characters) { maxLength_ = std::max(0, characters); }

// The RTF a copy carries, when it carries RTF (data under an RTF format that
// is not RTF is no RTF, and the copy's other formats are read instead).
static std::optional<QString> CarriedRtf(const QMimeData* source)
{
    for (const QString& type : {kRtfMime, kRtfMimeAlt}) {
        if (!source->hasFormat(type)) continue;
        const QString rtf = QString::fromLatin1(source->data(type));
        if (IsRtf(rtf)) return rtf;
    }
    return std::nullopt;
}

// The plain text of a copy: its text, or else what it carries under an RTF
// format that is not RTF; without its NUL characters.
static std::optional<QString> CarriedText(const QMimeData* source)
{
    if (source->hasText()) return WithoutNul(source->text());
    for (const QString& type : {kRtfMime, kRtfMimeAlt})
        if (source->hasFormat(type)) return WithoutNul(QString::fromLatin1(source->data(type)));
    return std::nullopt;
}

// The clipboard formats of a picture that is kept in the bytes it came in.
static const QStringList& PictureFileTypes()
{
    static const QStringList types = {QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
                                      QStringLiteral("image/jpg")};
    return types;
}

// What a paste or a drop copies from the outside data, the first it offers:
// its rich text, else a picture in its own bytes, else a picture Qt decodes,
// else a picture of another kind (kept so that the box can say it refuses it).
static const QStringList& IntakeFormats()
{
    static const QStringList formats = QStringList{kRtfMime, kRtfMimeAlt, QStringLiteral("text/html")} + PictureFileTypes()
                                       + QStringList{QString(ImageMime), QString(AnyPictureMime)};
    return formats;
}

// Whether the copy offers a picture of any kind (one the box may not read).
static bool OffersPicture(const QMimeData* source)
{
    if (source->hasImage()) return true;
    const QStringList formats = source->formats();
    return std::any_of(formats.cbegin(), formats.cend(),
                       [](const QString& f) { return f.startsWith(QLatin1String("image/")); });
}

// How many characters `source` would insert, counted apart from the box and
// before anything is laid out. The HTML or RTF of a copy usually comes with
// its text; only data without it is counted from the HTML itself. A picture
// is one character, counted when it is read (insertFromMimeData).
static qsizetype InsertedLength(const QMimeData* source, qsizetype enough)
{
    if (source->hasText()) return WithoutNul(source->text()).size();
    if (const std::optional<QString> rtf = CarriedRtf(source)) return RtfToPlainText(*rtf).size();
    if (source->hasHtml()) return HtmlTextLength(source->html(), enough);
    if (const std::optional<QString> text = CarriedText(source)) return text->size();
    return 0;
}

// The characters `fragment` adds where `at` stands, its selection given way.
// The fragment is put into a scratch document shaped as the caret's
// paragraph (its text before and after the caret, its list): a fragment that
// begins in a list item brings a paragraph end of its own into a paragraph
// with text before the caret.
static qsizetype InsertedCount(const QTextCursor& at, const QTextDocumentFragment& fragment)
{
    const QTextDocument* document = at.document();
    const QTextBlock first = document->findBlock(at.selectionStart());
    const QTextBlock last = document->findBlock(at.selectionEnd());
    const int before = at.selectionStart() - first.position();
    const int after = last.position() + last.length() - 1 - at.selectionEnd();
    QTextDocument probe;
    QTextCursor cursor(&probe);
    if (QTextList* list = first.textList()) cursor.createList(list->format());
    cursor.insertText(QString(before + after, QLatin1Char('x')));
    cursor.setPosition(before);
    const int was = probe.characterCount();
    cursor.insertFragment(fragment);
    return probe.characterCount() - was;
}

qsizetype RichTextBox::selectedLength() const
{
    return textCursor().selectionEnd() - textCursor().selectionStart();
}

bool RichTextBox::admitsCount(const QMimeData* source, qsizetype replaced) const
{
    if (maxLength_ <= 0) return true;
    const qsizetype length = document()->characterCount() - 1;
    return Fits(length, replaced, InsertedLength(source, maxLength_), maxLength_);
}

void RichTextBox::refused()
{
    if (isSignalConnected(QMetaMethod::fromSignal(&RichTextBox::insertRefused))) emit insertRefused();
    else SayTooLong(maxLength_);
}

void RichTextBox::clear()
{
    QTextEdit::clear();
    QTextCursor cursor(document());
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setBlockCharFormat(QTextCharFormat());
    cursor.setCharFormat(QTextCharFormat());
    setTextCursor(cursor);
    setCurrentCharFormat(QTextCharFormat());
    emit cleared();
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
    return ShownFont(format, document()->defaultFont());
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
    if (event->key() == Qt::Key_Backtab && !tabChangesFocus()) {
        // QTextEdit keeps the focus on Shift+Tab where Tab types a tab.
        QWidget::focusNextPrevChild(false);
        event->accept();
        return;
    }
    if (!isReadOnly()
        && TypingOverflows(event, document()->characterCount() - 1, selectedLength(), maxLength_, !tabChangesFocus())) {
        event->accept();
        return;
    }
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
    if (CarriesNothing(source)) return false;
    // By the formats alone, as MultiLineBox::canInsertFromMimeData says.
    return source->hasText() || source->hasHtml() || source->hasFormat(kRtfMime) || source->hasFormat(kRtfMimeAlt)
           || OffersPicture(source);
}

void RichTextBox::insertFromMimeData(const QMimeData* outside)
{
    if (isReadOnly()) return;
    // Every reading below is of one copy, read from the outside data once.
    const std::unique_ptr<QMimeData> copy =
        IntakeCopy(outside, IntakeFormats());
    const QMimeData* source = copy.get();
    if (CarriesNothing(source)) return;
    const qsizetype replaced = selectedLength();
    if (!admitsCount(source, replaced)) {
        refused();
        return;
    }
    // What comes in is read into a document of its own, then checked whole
    // (its exact length, its pictures) before the box takes any of it.
    PictureDocument pasted;
    pasted.setDefaultFont(document()->defaultFont());
    PictureCheck pictures;
    if (const std::optional<QString> rtf = CarriedRtf(source)) {
        RtfToDocument(*rtf, &pasted);
    } else if (source->hasHtml()) {
        pasted.setHtml(WithoutNul(source->html()));
        KeepHtmlAsStored(&pasted);
    } else if (OffersPicture(source)) {
        // A PNG or JPEG is kept in the bytes it came in, its size known
        // before it is read; another picture the program reads is stored once
        // as a PNG; one it cannot read (an SVG drawing) is said.
        const QStringList& files = PictureFileTypes();
        const auto file = std::find_if(files.cbegin(), files.cend(), [source](const QString& t) { return source->hasFormat(t); });
        if (file != files.cend()) pictures = InsertPictureFile(&pasted, source->data(*file));
        else if (source->hasImage()) pictures = InsertPicture(&pasted, qvariant_cast<QImage>(source->imageData()));
        else pictures.fault = PictureFault::CannotBeKept;
    } else {
        // Plain text takes the format at the caret, as the box's own paste does.
        const std::optional<QString> text = CarriedText(source);
        if (!text) return;
        QMimeData clean;
        clean.setText(*text);
        fitWrapTo(clean.text(), false);
        QTextEdit::insertFromMimeData(&clean);
        return;
    }
    if (pictures.fault == PictureFault::None) pictures = KeepPicturesOf(&pasted);
    if (pictures.fault != PictureFault::None) {
        if (isSignalConnected(QMetaMethod::fromSignal(&RichTextBox::pictureRefused))) emit pictureRefused();
        else if (pictures.fault == PictureFault::TooBig) SayPictureTooBig(pictures.size);
        else SayPictureRefused();
        return;
    }
    const QTextDocumentFragment fragment(&pasted);
    if (maxLength_ > 0
        && !Fits(document()->characterCount() - 1, replaced, InsertedCount(textCursor(), fragment), maxLength_)) {
        refused();
        return;
    }
    KeepPictures(&pasted, document());
    fitWrapTo(pasted.toPlainText(), false);
    QTextCursor cursor = textCursor();
    cursor.insertFragment(fragment);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void RichTextBox::inputMethodEvent(QInputMethodEvent* event)
{
    if (!isReadOnly() && CommitOverflows(event, document()->characterCount() - 1, selectedLength(), maxLength_)) {
        QInputMethodEvent kept(event->preeditString(), event->attributes());
        QTextEdit::inputMethodEvent(&kept);
        return;
    }
    QTextEdit::inputMethodEvent(event);
}

void RichTextBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (!dropGate_.enter(event, this, selectedLength(), takes())) return;
    QTextEdit::dragEnterEvent(event);
    CopyFromOutside(event);
}

void RichTextBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (!dropGate_.move(event)) return;
    QTextEdit::dragMoveEvent(event);
    CopyFromOutside(event);
}

void RichTextBox::dropEvent(QDropEvent* event)
{
    const std::unique_ptr<QMimeData> copy =
        IntakeCopy(event->mimeData(), IntakeFormats());
    const DropGate::Drop verdict = dropGate_.drop(event, copy.get(), this, isReadOnly(), selectedLength(), takes());
    if (verdict == DropGate::Drop::TooLong) refused();
    if (verdict != DropGate::Drop::Taken) return;
    DropCarrying(event, copy.get(), [this](QDropEvent* carried) { QTextEdit::dropEvent(carried); });
    CopyFromOutside(event);
}

DropGate::Takes RichTextBox::takes() const
{
    return [this](const QMimeData* source, qsizetype replaced) { return admitsCount(source, replaced); };
}

} // namespace qv
