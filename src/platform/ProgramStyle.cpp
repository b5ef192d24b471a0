#include "platform/ProgramStyle.h"

#include "platform/Colors.h"
#include "platform/OneLineBox.h"
#include "platform/StyleRules.h"
#include "platform/TextFit.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QTransform>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>
#include <QStyleOptionTab>
#include <QStyleOptionToolButton>
#include <QStyleOptionViewItem>
#include <QHash>
#include <QImage>
#include <algorithm>
#include <functional>

namespace qv {

namespace {

// Whether the painter draws on a desktop scaled by a fraction.
bool FractionalScale(const QPainter* painter)
{
    return painter && painter->isActive() && style::FractionalScale(painter->deviceTransform());
}

// A frame's one-pixel outline drawn one screen pixel wide, inside its edge.
void DrawThinFrame(QPainter* painter, const QRect& rect, const QColor& colour)
{
    painter->save();
    QPen pen(colour, 0);   // one device pixel whatever the scale
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->drawRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
    painter->restore();
}

// A control whose ground the style paints itself, from roles of its own
// choice (a header's sections, a tab, a raised button's face, a drop-down
// list's or spin box's face), as opposed to one that stands on the ground of
// the window or panel that holds it (a label, a check box, a flat button).
bool PaintsOwnGround(const QWidget* w)
{
    if (!w) return false;
    if (const auto* b = qobject_cast<const QPushButton*>(w)) return !b->isFlat();
    if (const auto* t = qobject_cast<const QToolButton*>(w)) return !t->autoRaise();
    return qobject_cast<const QHeaderView*>(w) || qobject_cast<const QTabBar*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w);
}

// The palette a control that paints its own ground draws with.
QPalette DesktopGroundPalette(const QPalette& shown, const QWidget* w)
{
    return style::DesktopGroundPalette(shown, w->palette(), QApplication::palette(w),
                                       qobject_cast<const QHeaderView*>(w) != nullptr);
}

// A list or grid, not a header.
bool IsView(const QWidget* w) { return qobject_cast<const QAbstractItemView*>(w) && !qobject_cast<const QHeaderView*>(w); }

// Calls `draw` with a copy of `option`, as its own kind `Option`, whose
// palette `recolour` gives for the option's; false, with nothing drawn, when
// `option` is not of that kind. (Options are copied by their own kind:
// QStyleOption has no virtual destructor.)
template <class Option, class Recolour, class Draw>
bool DrawnRecoloured(const QStyleOption* option, Recolour recolour, Draw draw)
{
    const auto* typed = qstyleoption_cast<const Option*>(option);
    if (!typed) return false;
    Option copy(*typed);
    copy.palette = recolour(typed->palette);
    draw(&copy);
    return true;
}

// Drawn with the palette DesktopGroundPalette gives.
template <class Option, class Draw>
bool DrawnOnDesktopGround(const QStyleOption* option, const QWidget* widget, Draw draw)
{
    return DrawnRecoloured<Option>(option, [widget](const QPalette& shown) { return DesktopGroundPalette(shown, widget); },
                                   draw);
}

// A view's entry drawn with the palette of a window in front.
template <class Draw>
bool DrawnInFront(const QStyleOption* option, const QWidget* view, Draw draw)
{
    return DrawnRecoloured<QStyleOptionViewItem>(
        option, [view](const QPalette& shown) { return style::FrontWindowPalette(shown, view->palette()); }, draw);
}

// The ground a check box's box stands on: a list's or grid's entry (its
// selection when selected), else the window's.
QColor IndicatorGround(const QStyleOption* option, const QWidget* widget)
{
    if (!IsView(widget)) return option->palette.color(QPalette::Window);
    return option->palette.color((option->state & QStyle::State_Selected) ? QPalette::Highlight : QPalette::Base);
}

// Whether the box `draw` paints on `ground` shows an edge that stands 3:1
// apart from it; measured once per look.
bool EdgeStandsOut(const QStyleOption* option, const QColor& ground,
                   const std::function<void(QPainter*, const QStyleOption*)>& draw)
{
    static QHash<QString, bool> seen;
    const QSize size = option->rect.size();
    const QString key = QStringLiteral("%1|%2|%3x%4|%5|%6|%7")
                            .arg(QApplication::style()->name())
                            .arg(ground.rgba())
                            .arg(size.width())
                            .arg(size.height())
                            .arg(int(option->state & ~(QStyle::State_On | QStyle::State_NoChange | QStyle::State_Off)))
                            .arg(option->palette.color(QPalette::Window).rgba())
                            .arg(option->palette.color(QPalette::Base).rgba());
    if (auto it = seen.constFind(key); it != seen.constEnd()) return *it;
    QImage image(size + QSize(4, 4), QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    {
        QPainter p(&image);
        // The unticked look decides for both: a tick alone is no box.
        QStyleOption copy = *option;
        copy.rect = QRect(QPoint(2, 2), size);
        copy.state = (copy.state & ~(QStyle::State_On | QStyle::State_NoChange)) | QStyle::State_Off;
        draw(&p, &copy);
    }
    // Along the box's middle lines, from outside in: what differs most from
    // the ground within the box's outer third is its edge.
    double best = 1.0;
    const int midX = image.width() / 2, midY = image.height() / 2;
    for (int i = 0; i < 2 + std::min(size.width(), size.height()) / 3; ++i)
        for (const QPoint at : {QPoint(i, midY), QPoint(image.width() - 1 - i, midY), QPoint(midX, i),
                                QPoint(midX, image.height() - 1 - i)})
            best = std::max(best, Contrast(image.pixelColor(at), ground));
    return seen[key] = best >= 3.0;
}

// The frame that shows where the keyboard's focus is, drawn inside the
// control's face in an ink that stands out from that face (4.5:1), so that
// the focused control differs from the same control without the focus on
// every desktop and from the window's first showing: a style may show the
// focus only after a key, by a tint, by an outline in its highlight beside a
// ground of that same colour, or as it marks the default button.
void DrawFocusFrame(QPainter* painter, const QRect& inside, const QPalette& palette, const QColor& face)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(ReadableOn(palette.color(QPalette::Highlight), face, 4.5), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(inside).adjusted(1, 1, -1, -1));
    painter->restore();
}

} // namespace

const QStyle* ProgramStyle::design() const
{
    if (!design_) design_.reset(QStyleFactory::create(QStringLiteral("Fusion")));
    return design_ ? design_.get() : baseStyle();
}

bool ProgramStyle::underOtherDesktopStyle() const { return baseStyle()->name() != design()->name(); }

void ProgramStyle::polish(QWidget* widget)
{
    // A one-line box keeps the text margins the program gives it: a desktop
    // style's own margins (Adwaita's are wider than a short box's text)
    // leave the box's text too little room.
    auto* box = qobject_cast<QLineEdit*>(widget);
    const QMargins margins = box ? box->textMargins() : QMargins();
    QProxyStyle::polish(widget);
    if (box && box->textMargins() != margins) box->setTextMargins(margins);
}

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                     const QWidget* widget) const
{
    if (control == CC_ComboBox && option && (option->state & State_HasFocus) && !framingFocus_) {
        // A drop-down list with the focus: as drawn, then the focus frame.
        framingFocus_ = true;
        drawComplexControl(control, option, painter, widget);
        framingFocus_ = false;
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        const QPalette face = PaintsOwnGround(widget) ? DesktopGroundPalette(option->palette, widget) : option->palette;
        // Over the list's own outline, clear of its entry's text.
        DrawFocusFrame(painter, option->rect, face, face.color(combo && combo->editable ? QPalette::Base : QPalette::Button));
        return;
    }
    if (control == CC_GroupBox && option) {
        // A frame's title stands on the ground of the window or panel that
        // holds it: written in that ground's text colour.
        QStyleOptionGroupBox onGround;
        if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
            onGround = *box;
            onGround.palette = style::GroundInkPalette(box->palette);
            if (!box->textColor.isValid() || box->textColor == box->palette.color(QPalette::ButtonText)
                || box->textColor == box->palette.color(QPalette::Text))
                onGround.textColor = box->palette.color(QPalette::WindowText);
            QProxyStyle::drawComplexControl(control, &onGround, painter, widget);
            return;
        }
    }
    if (control == CC_ToolButton && !drawingTool_) {
        const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        if (tool) {
            // A tool button's caption is ended with "…" within the button's
            // face: a style may lay it out as wide as its text, past the
            // button's edges, and write it there through its own drawing,
            // where it would be cut.
            QStyleOptionToolButton fitted(*tool);
            if (!tool->text.isEmpty() && tool->toolButtonStyle != Qt::ToolButtonIconOnly) {
                const QRect room = ToolButtonCaptionRoom(this, *tool, widget);
                fitted.text = FittedText(tool->font, QRect(room.left(), 0, room.width(), 1 << 20),
                                         Qt::AlignCenter | Qt::TextShowMnemonic, tool->text);
            }
            drawingTool_ = true;
            drawComplexControl(control, &fitted, painter, widget);
            drawingTool_ = false;
            // The button the keyboard has brought the focus to shows it with a
            // frame in the highlight colour, seen on the button's face (3:1):
            // a style may show it only by a tint of the picture, which a
            // person working by keyboard does not see.
            if ((tool->state & State_HasFocus) && (tool->state & State_KeyboardFocusChange)
                && underOtherDesktopStyle()) {
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing, true);
                // The face as it was drawn: in the desktop's colours where the
                // button only inherited its window's.
                const QPalette drawn = PaintsOwnGround(widget) ? DesktopGroundPalette(tool->palette, widget) : tool->palette;
                painter->setPen(QPen(ReadableOn(drawn.color(QPalette::Highlight), drawn.color(QPalette::Button), 3.0), 2));
                painter->setBrush(Qt::NoBrush);
                painter->drawRoundedRect(QRectF(tool->rect).adjusted(3, 3, -3, -3), 2, 2);
                painter->restore();
            }
            return;
        }
    }
    if (PaintsOwnGround(widget) && option) {
        const auto draw = [&](const QStyleOptionComplex* own) {
            QProxyStyle::drawComplexControl(control, own, painter, widget);
        };
        if (DrawnOnDesktopGround<QStyleOptionComboBox>(option, widget, draw)
            || DrawnOnDesktopGround<QStyleOptionToolButton>(option, widget, draw)
            || DrawnOnDesktopGround<QStyleOptionSpinBox>(option, widget, draw))
            return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    if (IsView(widget) && !inFront_) {
        // A list's or grid's entries, in the colours of a window in front.
        const auto draw = [&](const QStyleOption* front) {
            inFront_ = true;
            drawPrimitive(element, front, painter, widget);
            inFront_ = false;
        };
        if (DrawnInFront(option, widget, draw)) return;
    }
    // The plain frame of a scroll area (a text box, a list, a grid) or panel,
    // in the base style's outline shade.
    if (element == PE_Frame && option && FractionalScale(painter) && qobject_cast<const QFrame*>(widget) &&
        !widget->inherits("QComboBoxPrivateContainer")) {
        DrawThinFrame(painter, option->rect, option->palette.window().color().darker(140).lighter(108));
        return;
    }
    if (element == PE_FrameTabBarBase || element == PE_PanelButtonCommand || element == PE_PanelButtonTool
        || element == PE_FrameButtonBevel)
        if (PaintsOwnGround(widget) && option) {
            const auto draw = [&](const QStyleOption* own) {
                QProxyStyle::drawPrimitive(element, own, painter, widget);
            };
            if (DrawnOnDesktopGround<QStyleOptionTabBarBase>(option, widget, draw)
                || DrawnOnDesktopGround<QStyleOptionButton>(option, widget, draw))
                return;
        }
    if (element == PE_IndicatorCheckBox && option) {
        // A check box's box is seen ticked and unticked: where the desktop's
        // style draws its edge in (nearly) the ground's colour (a
        // high-contrast scheme, a dark theme), an edge that stands out is
        // drawn over it.
        const auto draw = [&](QPainter* p, const QStyleOption* o) { QProxyStyle::drawPrimitive(element, o, p, widget); };
        draw(painter, option);
        const QColor ground = IndicatorGround(option, widget);
        if (!EdgeStandsOut(option, ground, draw)) {
            painter->save();
            painter->setPen(QPen(ReadableOn(ground.darker(160), ground, 4.5), 0));
            painter->setBrush(Qt::NoBrush);
            painter->setRenderHint(QPainter::Antialiasing, false);
            painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
            painter->restore();
        }
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    if (element == CE_PushButton && option && (option->state & State_HasFocus) && !framingFocus_) {
        // A push button with the focus (the window's default among them,
        // which a style marks as it marks the focus): as drawn, then the
        // focus frame inside its edge, seen against its face.
        framingFocus_ = true;
        drawControl(element, option, painter, widget);
        framingFocus_ = false;
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const QPalette face = PaintsOwnGround(widget) ? DesktopGroundPalette(option->palette, widget) : option->palette;
        const bool flat = button && (button->features & QStyleOptionButton::Flat);
        DrawFocusFrame(painter, option->rect.adjusted(3, 3, -3, -3), face,
                       face.color(flat ? QPalette::Window : QPalette::Button));
        return;
    }
    if (IsView(widget) && !inFront_) {
        // A list's or grid's entries, in the colours of a window in front.
        const auto draw = [&](const QStyleOption* front) {
            inFront_ = true;
            drawControl(element, front, painter, widget);
            inFront_ = false;
        };
        if (DrawnInFront(option, widget, draw)) return;
    }
    if (PaintsOwnGround(widget) && option && !settled_) {
        // Headers, tabs and buttons paint their own grounds: ground and ink
        // from the desktop (the header's empty room past its sections too).
        // The parts the base style draws of it (a section's face, its
        // label) come back here with the palette settled.
        const auto draw = [&](const QStyleOption* own) {
            settled_ = true;
            drawControl(element, own, painter, widget);
            settled_ = false;
        };
        if (DrawnOnDesktopGround<QStyleOptionHeaderV2>(option, widget, draw)
            || DrawnOnDesktopGround<QStyleOptionHeader>(option, widget, draw)
            || DrawnOnDesktopGround<QStyleOptionTab>(option, widget, draw)
            || DrawnOnDesktopGround<QStyleOptionButton>(option, widget, draw)
            || DrawnOnDesktopGround<QStyleOptionComboBox>(option, widget, draw)
            || DrawnOnDesktopGround<QStyleOptionToolButton>(option, widget, draw)
            || (element == CE_HeaderEmptyArea && DrawnOnDesktopGround<QStyleOption>(option, widget, draw)))
            return;
    }
    if (element == CE_PushButton && underOtherDesktopStyle()) {
        // A button's face, then its caption in the room SE_PushButtonContents
        // gives it here (a style may lay its caption out by its own, narrower
        // room), then the focus frame.
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            drawControl(CE_PushButtonBevel, button, painter, widget);
            QStyleOptionButton caption(*button);
            caption.rect = subElementRect(SE_PushButtonContents, button, widget);
            drawControl(CE_PushButtonLabel, &caption, painter, widget);
            if (button->state & State_HasFocus) {
                QStyleOptionFocusRect focus;
                focus.QStyleOption::operator=(*button);
                focus.rect = subElementRect(SE_PushButtonFocusRect, button, widget);
                drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
            }
            return;
        }
    }
    if (element == CE_ComboBoxLabel && underOtherDesktopStyle()) {
        // A drop-down list's entry is written in the field its list gives it
        // (SC_ComboBoxEditField), the room the design counts on, not in a
        // narrower room of the desktop style's own.
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (combo && !combo->editable) {
            QRect field = subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget);
            painter->save();
            painter->setClipRect(field);
            if (!combo->currentIcon.isNull()) {
                const QIcon::Mode mode = combo->state & State_Enabled ? QIcon::Normal : QIcon::Disabled;
                QRect iconRect = alignedRect(combo->direction, Qt::AlignLeft | Qt::AlignVCenter,
                                             QSize(combo->iconSize.width() + 4, field.height()), field);
                drawItemPixmap(painter, iconRect, Qt::AlignCenter, combo->currentIcon.pixmap(combo->iconSize, mode));
                field.adjust(combo->direction == Qt::RightToLeft ? 0 : combo->iconSize.width() + 4, 0,
                             combo->direction == Qt::RightToLeft ? -combo->iconSize.width() - 4 : 0, 0);
            }
            if (!combo->currentText.isEmpty())
                drawItemText(painter, field.adjusted(1, 0, -1, 0),
                             visualAlignment(combo->direction, Qt::AlignLeft | Qt::AlignVCenter), combo->palette,
                             combo->state & State_Enabled, combo->currentText, QPalette::ButtonText);
            painter->restore();
            return;
        }
    }
    if (element == CE_TabBarTabShape && option && qobject_cast<const QTabBar*>(widget)) {
        // A tab a style draws see-through stands on the desktop's window
        // colour, the ground its caption's ink is chosen for, not on the
        // designed ground of the window behind the tab bar.
        painter->fillRect(option->rect, option->palette.window());
    }
    if (element == CE_ShapedFrame && FractionalScale(painter)) {
        // A box of one plain line (a picture's frame).
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (frame && frame->frameShape == QFrame::Box && frame->lineWidth == 1 &&
            !(frame->state & (State_Sunken | State_Raised))) {
            DrawThinFrame(painter, frame->rect, frame->palette.windowText().color());
            return;
        }
    }
    if (element == CE_PushButtonLabel) {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (button && button->icon.isNull() && !button->text.isEmpty() &&
            button->fontMetrics.horizontalAdvance(button->text) > button->rect.width()) {
            drawItemText(painter, button->rect, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                         button->palette, button->state & State_Enabled, button->text, QPalette::ButtonText);
            return;
        }
    }
    if ((element == CE_CheckBoxLabel || element == CE_RadioButtonLabel) && option) {
        // The caption of a check box or option button stands on the window's
        // ground: it is written in the window's text colour, which the
        // program sets with any ground of its own, whatever role the
        // platform's style would take.
        QStyleOption onGround(*option);
        onGround.palette = style::GroundInkPalette(option->palette);
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            QStyleOptionButton caption(*button);
            caption.palette = onGround.palette;
            QProxyStyle::drawControl(element, &caption, painter, widget);
        } else {
            QProxyStyle::drawControl(element, &onGround, painter, widget);
        }
        return;
    }
    if (element == CE_HeaderEmptyArea && option) {
        // A header's room past its last section takes the header's shade:
        // in the window's own colour it reads as a column that was chosen.
        QStyleOption blank(*option);
        blank.palette.setBrush(QPalette::Window, option->palette.button());
        QProxyStyle::drawControl(element, &blank, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ProgramStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                               const QString& text, QPalette::ColorRole textRole) const
{
    QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, FittedText(painter->font(), rect, flags, text),
                              textRole);
}

int ProgramStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int own = QProxyStyle::pixelMetric(metric, option, widget);
    // A tab's caption takes no more height than the design's tabs give it:
    // a taller tab bar leaves its pages less room than their controls need.
    if (metric == PM_TabBarTabVSpace) return std::min(own, design()->pixelMetric(metric, option, widget));
    return own;
}

QRect ProgramStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    const QRect own = QProxyStyle::subElementRect(element, option, widget);
    // A button's caption has at least the room inside the button that the
    // design gives it: a wider frame of the style's own stays outside it.
    if (element == SE_PushButtonContents && option)
        return own.united(design()->subElementRect(element, option, widget)) & option->rect;
    // A tab widget's page has at least the design's room: where the style's
    // own frame and bar leave it less, the bar, the pane and the page stand
    // where the design puts them.
    if ((element == SE_TabWidgetTabBar || element == SE_TabWidgetTabPane || element == SE_TabWidgetTabContents
         || element == SE_TabWidgetLeftCorner || element == SE_TabWidgetRightCorner)
        && option) {
        const QRect ownPage = QProxyStyle::subElementRect(SE_TabWidgetTabContents, option, widget);
        const QRect designedPage = design()->subElementRect(SE_TabWidgetTabContents, option, widget);
        if (designedPage.width() > ownPage.width() || designedPage.height() > ownPage.height())
            return design()->subElementRect(element, option, widget);
    }
    return own;
}

QRect ProgramStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                  const QWidget* widget) const
{
    const QRect own = QProxyStyle::subControlRect(control, option, sub, widget);
    // A drop-down list's field (its entry, or its box when it is editable)
    // keeps at least the room the design gives it beside the arrow. A box
    // starts at the design's left edge; an entry, that this style writes
    // itself, there too, yet at least two pixels inside the style's own
    // field, clear of the focus frame the style may draw round that field.
    if (control == CC_ComboBox && sub == SC_ComboBoxEditField && option) {
        const QRect designed = design()->subControlRect(control, option, sub, widget);
        QRect field = own.united(designed) & option->rect;
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        const bool written = combo && !combo->editable && underOtherDesktopStyle();
        field.setLeft(written ? std::max(own.left() + 2, designed.left()) : designed.left());
        return field;
    }
    return own;
}

QSize ProgramStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                    const QWidget* widget) const
{
    QSize own = QProxyStyle::sizeFromContents(type, option, contents, widget);
    // A tab is no taller (across its bar) than the design's tab for the
    // same caption.
    if (type == CT_TabBarTab && option) {
        const QSize designed = design()->sizeFromContents(type, option, contents, widget);
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        const bool vertical = tab && (tab->shape == QTabBar::RoundedWest || tab->shape == QTabBar::RoundedEast
                                      || tab->shape == QTabBar::TriangularWest || tab->shape == QTabBar::TriangularEast);
        if (vertical) own.setWidth(std::min(own.width(), std::max(designed.width(), contents.width())));
        else own.setHeight(std::min(own.height(), std::max(designed.height(), contents.height())));
    }
    return own;
}

namespace {

// A desktop's selection pair (the highlight and the text on it) whose text
// reads below 4.5:1 on its ground (white on a mid blue) is given the ink
// that reads on that ground, as every ground the program sets is: selected
// rows, chosen texts and the bands the windows draw in the highlight.
void KeepSelectionReadable()
{
    QPalette p = QApplication::palette();
    bool changed = false;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor ground = p.color(group, QPalette::Highlight);
        if (Contrast(p.color(group, QPalette::HighlightedText), ground) >= 4.5) continue;
        p.setColor(group, QPalette::HighlightedText, InkOn(ground));
        changed = true;
    }
    if (changed) QApplication::setPalette(p);
}

class SelectionInk : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && !busy_) {
            busy_ = true;
            KeepSelectionReadable();
            busy_ = false;
        }
        return false;
    }

private:
    bool busy_ = false;
};

void InstallSelectionInk()
{
    static QPointer<SelectionInk> ink;
    if (ink || !qApp) return;
    ink = new SelectionInk(qApp);
    qApp->installEventFilter(ink);
    KeepSelectionReadable();
}

} // namespace

void InstallProgramStyle()
{
    InstallTextFitting();
    InstallSelectionInk();
    InstallOneLineBoxes();   // the program's boxes hold one line, from the first on
    if (dynamic_cast<ProgramStyle*>(QApplication::style())) return;
    QApplication::setStyle(new ProgramStyle);
}

} // namespace qv
