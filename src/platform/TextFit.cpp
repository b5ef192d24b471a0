/*
 * Finds texts that controls have too little room for and makes them readable. An event filter on
 * the application shows the whole text as a tool tip, paints an idle one-line box with an ellipsis
 * and widens a combo box's list as it opens. Behind the tool tips, ShownCaptions describes a
 * widget's texts with their font and room, and Fits compares that room with NeededSize. FittedText
 * serves code that draws text itself: it returns the text shortened to a rectangle. The filter
 * works only once InstallTextFitting has run with an application object in place.
 */
#include "platform/TextFit.h"

#include "platform/CaptionText.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QToolTip>
#include <cmath>

namespace qv {

namespace {

const QChar Ellipsis(0x2026);

// Fills a style option from the button's state, so that the style reports the same contents
// rectangle it would use to draw this button. The features matter because a style may give flat or
// default buttons other margins.
ShownCaption ButtonCaption(const QAbstractButton* b, QStyle::SubElement element, const QString& what)
{
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    o.icon = b->icon();
    o.iconSize = b->iconSize();
    if (const auto* p = qobject_cast<const QPushButton*>(b)) {
        if (p->isFlat()) o.features |= QStyleOptionButton::Flat;
        if (p->isDefault()) o.features |= QStyleOptionButton::DefaultButton;
        if (p->autoDefault()) o.features |= QStyleOptionButton::AutoDefaultButton;
    }
    ShownCaption c;
    c.what = what;
    c.text = b->text();
    c.font = b->font();
    c.room = b->style()->subElementRect(element, &o, b);
    // A push button's contents rectangle holds picture and caption together, so the picture's
    // width and a gap of 4 pixels come off the caption's room.
    if (element == QStyle::SE_PushButtonContents && !b->icon().isNull()) c.room.adjust(b->iconSize().width() + 4, 0, 0, 0);
    c.mnemonic = true;
    return c;
}

// The width an item view's entry needs beside its text: the focus frame's
// margins and, when it has one, its icon.
int ItemPadding(const QAbstractItemView* view, const QModelIndex& index)
{
    const QStyle* s = view->style();
    // One pixel more than the focus margin stands at each side of the text: a margin of 2 gives 2
    // * (2 + 1) = 6 pixels.
    int pad = 2 * (s->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    if (!index.data(Qt::DecorationRole).isNull()) pad += view->iconSize().width() + 4;
    if (index.flags() & Qt::ItemIsUserCheckable) pad += s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view) + 4;
    return pad;
}

// The font the model gives this entry, else the view's; measuring a bold entry in the view's font
// would find it narrower than it is drawn.
QFont ItemFont(const QAbstractItemView* view, const QModelIndex& index)
{
    const QVariant f = index.data(Qt::FontRole);
    return f.canConvert<QFont>() && !f.isNull() ? f.value<QFont>() : view->font();
}

int HeaderMargin(const QHeaderView* h) { return h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h); }

QFont HeaderFont(const QHeaderView* h, int section)
{
    const QVariant f = h->model() ? h->model()->headerData(section, h->orientation(), Qt::FontRole) : QVariant();
    return f.canConvert<QFont>() && !f.isNull() ? f.value<QFont>() : h->font();
}

// A one-line box's frame as QLineEdit draws it, and the line its text stands
// on (the box's contents less its text margins and QLineEdit's own two
// pixels at either side).
QStyleOptionFrame BoxFrame(const QLineEdit* box)
{
    QStyleOptionFrame frame;
    frame.initFrom(box);
    // initFrom sets the rectangle to the whole widget; the panel is drawn in the contents
    // rectangle, so it is replaced here.
    frame.rect = box->contentsRect();
    frame.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    if (box->isReadOnly()) frame.state |= QStyle::State_ReadOnly;
    frame.features = QStyleOptionFrame::None;
    return frame;
}

QRect BoxContents(const QLineEdit* box, const QStyleOptionFrame& frame)
{
    // Text margins set on the box lie inside the style's contents rectangle, so they are taken off
    // before the line is measured.
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box).marginsRemoved(box->textMargins());
}

QRect BoxLine(const QRect& contents) { return contents.adjusted(2, 0, -2, 0); }

// A box's text that its line is too narrow for, else an empty text. A spin
// box's own editor is left to the spin box.
QString CutBoxText(const QLineEdit* box)
{
    if (qobject_cast<const QAbstractSpinBox*>(box->parentWidget())) return {};
    // displayText is what the box shows, with a password already masked, so the width measured is
    // the one on the screen and the plain password never gets into the painting.
    const QString text = box->displayText();
    if (text.isEmpty()) return {};
    const int room = BoxLine(BoxContents(box, BoxFrame(box))).width();
    return box->fontMetrics().horizontalAdvance(text) > room ? text : QString();
}

// A box the person is not working in (no focus, no selection) whose text is
// wider than its line draws it ended with "…", not cut at its edge; in the
// box, with the focus, the whole text is edited as Qt shows it.
bool PaintCutBox(QLineEdit* box)
{
    // False leaves the paint event to QLineEdit. After true its own painting does not run, so
    // everything below has to draw the whole box: panel, then text.
    if (box->hasFocus() || box->hasSelectedText() || CutBoxText(box).isEmpty()) return false;
    const QStyleOptionFrame frame = BoxFrame(box);
    const QRect contents = BoxContents(box, frame);
    const QRect line = BoxLine(contents);
    QPainter p(box);
    box->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &p, box);
    // Clipping starts only after the panel is drawn; set earlier, it would cut off the frame,
    // which lies outside the contents.
    p.setClipRect(contents);
    const QPalette::ColorGroup group = !box->isEnabled()       ? QPalette::Disabled
                                     : box->isActiveWindow()   ? QPalette::Active
                                                               : QPalette::Inactive;
    p.setPen(box->palette().color(group, QPalette::Text));
    // Left and right are swapped for a right-to-left layout here, because the painter is given the
    // resulting side directly. The vertical part is masked off, as the text is centred in height
    // below.
    const Qt::Alignment across =
        QStyle::visualAlignment(box->layoutDirection(), box->alignment()) & Qt::AlignHorizontal_Mask;
    p.drawText(line, int(across | Qt::AlignVCenter | Qt::TextSingleLine),
               box->fontMetrics().elidedText(box->displayText(), Qt::ElideRight, line.width()));
    return true;
}

// The whole text of what is under the pointer when the control shows it cut,
// else an empty text.
QString CutTextAt(QWidget* w, const QPoint& pos)
{
    // Only a box in Normal echo mode gives its text; a password box gets no tool tip.
    if (auto* box = qobject_cast<QLineEdit*>(w)) return box->echoMode() == QLineEdit::Normal ? CutBoxText(box) : QString();
    // A view's mouse and help events arrive at its viewport, so the view is looked up as the
    // parent. The position is then already in viewport coordinates, as indexAt and logicalIndexAt
    // expect.
    if (auto* view = qobject_cast<QAbstractItemView*>(w->parentWidget()); view && view->viewport() == w) {
        // QHeaderView is an item view too, so it must be handled before the general case below,
        // which works on model indexes.
        if (auto* header = qobject_cast<QHeaderView*>(view)) {
            const int section = header->logicalIndexAt(pos);
            if (section < 0 || !header->model()) return {};
            const QString text = header->model()->headerData(section, header->orientation()).toString();
            // Each row of a vertical header has the header's full width; in a horizontal one the
            // section's size is the width.
            const int room = header->orientation() == Qt::Horizontal ? header->sectionSize(section) : header->width();
            // size() takes the widest line of a title with line breaks. With a widest line of 60
            // and a margin of 4, the title needs 68 pixels and is cut in a section of 65.
            const int needed = QFontMetrics(HeaderFont(header, section)).size(0, text).width() + 2 * HeaderMargin(header);
            return needed > room ? text : QString();
        }
        const QModelIndex index = view->indexAt(pos);
        // An entry with a tool tip of its own returns an empty text, which lets the event go on to
        // the view.
        if (!index.isValid() || !index.data(Qt::ToolTipRole).toString().isEmpty()) return {};
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty()) return {};
        const int needed = QFontMetrics(ItemFont(view, index)).horizontalAdvance(text) + ItemPadding(view, index);
        return needed > view->visualRect(index).width() ? text : QString();
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox o;
        o.initFrom(combo);
        o.editable = combo->isEditable();
        const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, combo);
        const QString text = combo->currentText();
        return QFontMetrics(combo->font()).horizontalAdvance(text) > room.width() ? text : QString();
    }
    if (auto* bar = qobject_cast<QTabBar*>(w)) {
        const int tab = bar->tabAt(pos);
        // ShownCaptions leaves out hidden, untitled and scrolled-away tabs, so its positions are
        // not tab numbers. A caption is matched to the tab under the pointer by its room, which
        // lies inside that tab's rectangle.
        for (const ShownCaption& c : ShownCaptions(bar))
            if (tab >= 0 && c.room.intersects(bar->tabRect(tab)) && !Fits(c)) return CaptionPlainText(c.text);
        return {};
    }
    const QVector<ShownCaption> captions = ShownCaptions(w);
    // A widget of a kind ShownCaptions does not know gives no caption and ends here.
    if (captions.size() != 1 || Fits(captions.front())) return {};
    const ShownCaption& c = captions.front();
    if (c.rich) {
        // The tool tip gets the words without their markup, as the document reads them.
        QTextDocument doc;
        doc.setHtml(c.text);
        return doc.toPlainText();
    }
    // Without mnemonics an "&" is an ordinary character, so such a text is passed on unchanged.
    return c.mnemonic ? CaptionPlainText(c.text) : c.text;
}

// Widens a combo box's list, as it opens, to its longest entry.
void WidenComboList(QWidget* container, QComboBox* combo)
{
    QAbstractItemView* view = combo->view();
    if (!view || !view->model()) return;
    // The size hint covers the entries only; the frame, the container's margins, 8 spare pixels
    // and a scroll bar, when there are more entries than can be shown, are added to it.
    int needed = view->sizeHintForColumn(combo->modelColumn());
    if (needed <= 0) return;
    needed += 2 * view->frameWidth() + container->contentsMargins().left() + container->contentsMargins().right() + 8;
    if (combo->count() > combo->maxVisibleItems()) needed += view->verticalScrollBar()->sizeHint().width();
    // The list is only ever widened, so one that is already wide enough keeps its place and size.
    if (needed <= container->width()) return;
    QRect g = container->geometry();
    g.setWidth(needed);
    if (const QScreen* screen = combo->screen()) {
        const QRect avail = screen->availableGeometry();
        // The width is limited first, so that moving the list can bring both edges onto the
        // screen. On a screen from 0 to 1919, a list 300 wide at 1800 ends at 2099; its right edge
        // moves to 1919 and its left to 1620.
        if (g.width() > avail.width()) g.setWidth(avail.width());
        if (g.right() > avail.right()) g.moveRight(avail.right());
        if (g.left() < avail.left()) g.moveLeft(avail.left());
    }
    container->setGeometry(g);
}

// One instance filters the events of the whole application, so widgets created later are covered
// without registering. It keeps no state between events.
class TextFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees every kind of object, not only widgets; the isWidgetType test is what
        // makes the static_cast valid.
        if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // A tool tip set on the widget goes before the cut text, and Qt shows it in the usual
            // way.
            if (!w->toolTip().isEmpty()) return false;
            auto* help = static_cast<QHelpEvent*>(event);
            const QString whole = CutTextAt(w, help->pos());
            if (whole.isEmpty()) return false;
            QToolTip::showText(help->globalPos(), whole, w);
            return true;
        }
        // Painting from the filter works because it runs while the widget's paint event is being
        // delivered, the time when a QPainter may be opened on it.
        if (event->type() == QEvent::Paint)
            if (auto* box = qobject_cast<QLineEdit*>(watched)) return PaintCutBox(box);
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // A combo box's list opens in a container that is a window of its own with the combo
            // box as parent. QComboBox places it before showing it, so its width can be compared
            // now.
            if (w->isWindow())
                if (auto* combo = qobject_cast<QComboBox*>(w->parentWidget())) WidenComboList(w, combo);
        }
        return false;
    }
};

} // namespace

// Describes the texts a widget shows, each with its font, its room in the widget's coordinates and
// the way it breaks. An unknown widget or one without text gives an empty list; tab bars and
// headers can give several entries.
QVector<ShownCaption> ShownCaptions(const QWidget* w)
{
    QVector<ShownCaption> out;
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull()) return out;
        ShownCaption c;
        c.what = QStringLiteral("label");
        c.text = l->text();
        c.font = l->font();
        const int m = l->margin();
        c.room = l->contentsRect().adjusted(m, m, -m, -m);
        int indent = l->indent();
        // QLabel's negative indent means "automatic": a label with a frame then indents by half
        // the width of an "x", one without a frame not at all. An "x" of 8 pixels takes 4 from the
        // room.
        if (indent < 0 && l->frameWidth() > 0) indent = QFontMetrics(l->font()).horizontalAdvance(u'x') / 2;
        if (indent > 0) c.room.adjust((l->alignment() & Qt::AlignRight) ? 0 : indent, 0,
                                      (l->alignment() & Qt::AlignRight) ? -indent : 0, 0);
        c.wraps = l->wordWrap();
        // AutoText leaves the choice to Qt's own guess, so the same function is asked here;
        // otherwise tags would be measured as visible text.
        c.rich = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        // QLabel reads "&" as a shortcut mark only when it has a buddy; without one the "&" is
        // drawn and takes width.
        c.mnemonic = l->buddy() != nullptr;
        out.push_back(c);
    } else if (const auto* p = qobject_cast<const QPushButton*>(w)) {
        if (p->text().isEmpty()) return out;
        ShownCaption c = ButtonCaption(p, QStyle::SE_PushButtonContents, QStringLiteral("button"));
        c.wraps = true;  // the program style breaks a wide caption at its blanks
        out.push_back(c);
    } else if (const auto* t = qobject_cast<const QToolButton*>(w)) {
        // A tool button's caption in the room the button draws it in: its
        // face less the frame, below (or beside) its picture.
        if (t->text().isEmpty() || t->toolButtonStyle() == Qt::ToolButtonIconOnly || t->arrowType() != Qt::NoArrow)
            return out;
        QStyleOptionToolButton o;
        o.initFrom(t);
        o.text = t->text();
        o.icon = t->icon();
        o.iconSize = t->iconSize();
        o.toolButtonStyle = t->toolButtonStyle();
        o.subControls = QStyle::SC_ToolButton;
        ShownCaption c;
        c.what = QStringLiteral("tool button");
        c.text = t->text();
        c.font = t->font();
        c.room = ToolButtonCaptionRoom(t->style(), o, t);
        c.mnemonic = true;
        out.push_back(c);
    } else if (const auto* b = qobject_cast<const QCheckBox*>(w)) {
        if (!b->text().isEmpty()) out.push_back(ButtonCaption(b, QStyle::SE_CheckBoxContents, QStringLiteral("check box")));
    } else if (const auto* r = qobject_cast<const QRadioButton*>(w)) {
        if (!r->text().isEmpty())
            out.push_back(ButtonCaption(r, QStyle::SE_RadioButtonContents, QStringLiteral("option button")));
    } else if (const auto* bar = qobject_cast<const QTabBar*>(w)) {
        // The style's value is the space for both sides of a tab together: 24 leaves 12 at the
        // left and 12 at the right.
        const int h = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar) / 2;
        for (int i = 0; i < bar->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            // A tab scrolled wholly out of the bar is skipped, since its caption is not on show.
            if (!bar->isTabVisible(i) || bar->tabText(i).isEmpty() || !bar->rect().intersects(tab)) continue;
            ShownCaption c;
            c.what = QStringLiteral("tab");
            c.text = bar->tabText(i);
            c.font = bar->font();
            c.room = tab.adjusted(h, 0, -h, 0);
            if (!bar->tabIcon(i).isNull()) c.room.adjust(bar->iconSize().width() + 4, 0, 0, 0);
            c.mnemonic = true;
            out.push_back(c);
        }
    } else if (const auto* box = qobject_cast<const QLineEdit*>(w)) {
        // A one-line box's text on its line (a spin box's editor is the spin
        // box's), read from its start.
        if (qobject_cast<const QAbstractSpinBox*>(box->parentWidget()) || box->echoMode() != QLineEdit::Normal
            || box->displayText().isEmpty())
            return out;
        ShownCaption c;
        c.what = QStringLiteral("box");
        c.text = box->displayText();
        c.font = box->font();
        c.room = BoxLine(BoxContents(box, BoxFrame(box)));
        out.push_back(c);
    } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        // A drop-down list's chosen entry in the field beside its button (an
        // editable list's text is its box's).
        if (combo->isEditable() || combo->currentText().isEmpty()) return out;
        QStyleOptionComboBox o;
        o.initFrom(combo);
        o.currentText = combo->currentText();
        ShownCaption c;
        c.what = QStringLiteral("list");
        c.text = combo->currentText();
        c.font = combo->font();
        c.room = combo->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, combo).adjusted(1, 0, -1, 0);
        out.push_back(c);
    } else if (const auto* header = qobject_cast<const QHeaderView*>(w)) {
        if (header->orientation() != Qt::Horizontal || !header->model() || header->isHidden()) return out;
        const int m = HeaderMargin(header);
        for (int s = 0; s < header->count(); ++s) {
            // Hidden or zero-width columns are left out; their titles would otherwise count as
            // cut.
            if (header->isSectionHidden(s) || header->sectionSize(s) <= 0) continue;
            const QString text = header->model()->headerData(s, Qt::Horizontal).toString();
            if (text.isEmpty()) continue;
            ShownCaption c;
            c.what = QStringLiteral("column header");
            c.text = text;
            c.font = HeaderFont(header, s);
            // The margin comes off both sides, and half of it off the top and the bottom. With a
            // margin of 4, a section 100 wide at 200 gives a room from 204 with a width of 92.
            c.room = QRect(header->sectionPosition(s) + m, m / 2, header->sectionSize(s) - 2 * m, header->height() - m);
            const QVariant align = header->model()->headerData(s, Qt::Horizontal, Qt::TextAlignmentRole);
            // The wrap flag travels in the same number as the alignment. A value from the model
            // replaces the header's default entirely, so a model that gives only an alignment
            // turns wrapping off for that column.
            c.wraps = (align.isValid() ? align.toInt() : int(header->defaultAlignment())) & Qt::TextWordWrap;
            out.push_back(c);
        }
    }
    return out;
}

// The button's face less its frame and the picture's share. A face of 60 by 50 with a frame of 2
// and a picture 24 high above the caption leaves a room starting at 29 and 19 pixels high.
QRect ToolButtonCaptionRoom(const QStyle* style, const QStyleOptionToolButton& option, const QWidget* widget)
{
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, widget);
    QRect room = style->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, widget)
                     .adjusted(frame, frame, -frame, -frame);
    // A missing picture reserves nothing. setTop and setLeft move one edge only, so the room
    // shrinks and its opposite edge stays.
    if (!option.icon.isNull()) {
        if (option.toolButtonStyle == Qt::ToolButtonTextUnderIcon) room.setTop(room.top() + option.iconSize.height() + 3);
        else if (option.toolButtonStyle == Qt::ToolButtonTextBesideIcon) room.setLeft(room.left() + option.iconSize.width() + 4);
    }
    return room;
}

QSize NeededSize(const ShownCaption& c)
{
    if (c.rich) {
        QTextDocument doc;
        // QTextDocument puts a margin around its contents by default, which would make each rich
        // text seem larger than it is.
        doc.setDocumentMargin(0);
        doc.setDefaultFont(c.font);
        doc.setHtml(c.text);
        if (c.wraps) doc.setTextWidth(c.room.width());
        // Sizes are rounded up, so that a text 80.2 pixels wide asks for 81 and is not reported as
        // fitting in 80.
        return QSize(int(std::ceil(c.wraps ? doc.size().width() : doc.idealWidth())), int(std::ceil(doc.size().height())));
    }
    const int flags = (c.mnemonic ? Qt::TextShowMnemonic : 0) | (c.wraps ? Qt::TextWordWrap : 0);
    const QFontMetrics fm(c.font);
    // A wrapping text is laid out at the room's width, so lack of space shows mainly in its
    // height. Any other text gets a practically endless width and shows its full length; line
    // breaks in it still start new lines.
    return fm.boundingRect(QRect(0, 0, c.wraps ? qMax(1, c.room.width()) : 1 << 20, 1 << 20), flags, c.text).size();
}

bool Fits(const ShownCaption& c)
{
    const QSize need = NeededSize(c);
    return need.width() <= c.room.width() && need.height() <= c.room.height();
}

// Returns the text unchanged when it fits, so ordinary captions keep their form. Otherwise it is
// broken into lines here, cut to the number the height allows, and each line is shortened to the
// width.
QString FittedText(const QFont& font, const QRect& rect, int flags, const QString& text)
{
    if (text.isEmpty() || rect.width() <= 0 || rect.height() <= 0) return text;
    const QFontMetrics fm(font);
    const bool mnemonic = flags & Qt::TextShowMnemonic;
    const bool wraps = flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere);
    // Only flags that affect the size or the line breaks are used for measuring; alignment moves a
    // text without changing its size.
    const int measure = flags & (Qt::TextShowMnemonic | Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextExpandTabs);
    const QRect need = fm.boundingRect(QRect(0, 0, rect.width(), 1 << 20), measure, text);
    if (need.width() <= rect.width() && need.height() <= rect.height()) return text;

    // Shortcut marks come out before the cutting, since they take no width when drawn and a cut
    // could fall between a mark and its letter.
    const QString plain = mnemonic ? CaptionPlainText(text) : text;
    // The first line needs the font's height, each further one the line spacing: a height of 40
    // with 16 and 18 gives 24 / 18 = 1, plus 1, so 2 lines. At least one line is kept even when
    // the room is too low for it.
    const int maxLines = qMax(1, (rect.height() - fm.height()) / qMax(1, fm.lineSpacing()) + 1);
    // The lines as they would be drawn: broken at new lines and, when the
    // text wraps, at the room's width.
    QStringList lines;
    for (const QString& paragraph : plain.split(u'\n')) {
        if (!wraps) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode((flags & Qt::TextWrapAnywhere) ? QTextOption::WrapAnywhere : QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // A line has no extent until its width is set; only then do textStart and textLength
            // tell which part of the paragraph it took.
            line.setLineWidth(rect.width());
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        if (paragraph.isEmpty()) lines << QString();
    }
    const bool moreLines = lines.size() > maxLines;
    if (moreLines) lines = lines.mid(0, maxLines);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // The last line kept must end in an ellipsis even if it fits, to show that more follows;
        // elidedText would leave a fitting line alone. Lines "one", "two", "three" with room for
        // two become "one" and "two…".
        if (i == lines.size() - 1 && moreLines) {
            while (!line.isEmpty() && fm.horizontalAdvance(line + Ellipsis) > rect.width()) line.chop(1);
            line = line.trimmed() + Ellipsis;
        } else {
            line = fm.elidedText(line, Qt::ElideRight, rect.width());
        }
        lines[i] = line;
    }
    const QString fitted = lines.join(u'\n');
    // The lines are plain text by now, but the caller draws with mnemonics on, so they go through
    // CaptionText first.
    return mnemonic ? CaptionText(fitted) : fitted;
}

void InstallTextFitting()
{
    // The fitter belongs to the application and is deleted with it. QPointer then turns null, so a
    // later application object gets a new fitter, while a second call under the same one does
    // nothing and no filter runs twice.
    static QPointer<TextFitter> fitter;
    if (fitter || !qApp) return;
    fitter = new TextFitter(qApp);
    qApp->installEventFilter(fitter);
}

} // namespace qv
