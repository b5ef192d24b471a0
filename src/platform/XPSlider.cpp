/*
 * Draws a horizontal slider and keeps its value, knob and label in step. Setting the value or
 * pressing an arrow goes from value to position: setValue clamps, placeKnob works out where the
 * knob belongs and showValue writes the label. The mouse goes the other way, through pointAt, from
 * position to value. Both directions share min_, max_, sliderWidth_ and the width of the bar,
 * reckoned in twips, while the child widgets are placed in pixels. layoutControl places the
 * children and then the knob, so it must run again whenever the width or the set of visible parts
 * changes.
 */
#include "platform/XPSlider.h"

#include "platform/ColorRef.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <cmath>
#include <functional>

namespace qv {

namespace {

constexpr int ControlHeightTwips = 306;
constexpr int RightArrowWidth = 17;   // w of the layout, whichever arrows show
constexpr qint32 Blue = ColorRefFromRgb(0, 0, 255);
constexpr qint32 White = ColorRefFromRgb(255, 255, 255);
// Stands in for plain white as the middle colour; setBarMidCol makes the exchange.
constexpr qint32 NearWhite = ColorRefFromRgb(254, 255, 255);
// Blend percentages of the bar's eight rows, top to bottom.
constexpr float RowPercent[8] = {45, 62, 72, 100, 82, 72, 62, 45};

// To the nearest whole number, halves to the even neighbour.
qint64 roundEven(double v) { return qint64(std::nearbyint(v)); }

// Goes through GetRGB, so a system colour is resolved and a number that names no colour comes out
// black.
QColor colorOf(qint32 ref)
{
    short r, g, b;
    XPSlider::GetRGB(r, g, b, ref);
    return QColor(r, g, b);
}

// The 13 x 13 arrow pictures: black block arrows (style 0) or blue double
// chevrons, on white inside a light blue-grey border.
QPixmap arrowPicture(bool left, bool chevrons)
{
    QPixmap pm(13, 13);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QColor(176, 196, 222));
    // An outline drawn with a one-pixel pen covers one pixel more than the size given, so 12
    // reaches the last of the 13 columns and rows.
    p.drawRect(0, 0, 12, 12);
    // Shapes are given for the left arrow and reflected about column 6 for the right one: 4
    // becomes 8, 7 becomes 5.
    const auto mirror = [left](int x) { return left ? x : 12 - x; };
    if (chevrons) {
        p.setPen(QPen(QColor(0, 0, 255), 1));
        for (int start : {4, 7}) {
            p.drawLine(mirror(start), 6, mirror(start + 2), 4);
            p.drawLine(mirror(start), 6, mirror(start + 2), 8);
        }
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        const QPolygon tip{QPoint(mirror(4), 6), QPoint(mirror(8), 2), QPoint(mirror(8), 10)};
        p.drawPolygon(tip);
    }
    return pm;
}

} // namespace

// The bar: paints the gradient and answers a press outside the knob.
class XPSlider::Bar : public QWidget {
public:
    explicit Bar(XPSlider* owner) : QWidget(owner), owner_(owner) { setFocusPolicy(Qt::ClickFocus); }

protected:
    void paintEvent(QPaintEvent*) override { owner_->paintBar(this); }
    void mousePressEvent(QMouseEvent* e) override
    {
        // The event counts pixels, pointAt twips. Snapping then moves the knob to the exact place
        // of the value chosen.
        owner_->pointAt(float(TwipsPerPixelX()) * float(e->position().x()), true);
    }

private:
    XPSlider* owner_;
};

// The knob: a grey raised block; dragged with the left button.
class XPSlider::Knob : public QWidget {
public:
    // A child of the bar, so that its position is already in the bar's coordinates; 8 is also the
    // height layoutControl gives the bar.
    explicit Knob(XPSlider* owner, QWidget* bar) : QWidget(bar), owner_(owner) { resize(16, 8); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(192, 192, 192));
        p.setPen(Qt::white);
        p.drawLine(0, 0, width() - 2, 0);
        p.drawLine(0, 0, 0, height() - 2);
        p.setPen(QColor(128, 128, 128));
        p.drawLine(1, height() - 1, width() - 1, height() - 1);
        p.drawLine(width() - 1, 1, width() - 1, height() - 1);
    }
    // A press on the knob only starts a drag: left to the bar, it would be
    // taken as a press beside the knob.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // An exact comparison: a drag with a second button held as well is ignored.
        if (e->buttons() != Qt::LeftButton) return;
        // The pointer's x is relative to the knob, so the knob's own left edge is added to get a
        // place on the bar. Without snapping the knob follows the pointer between two values
        // instead of jumping from one to the next.
        owner_->pointAt(owner_->knobLeft_ + float(TwipsPerPixelX()) * float(e->position().x()), false);
    }

private:
    XPSlider* owner_;
};

// A flat arrow button: a picture box that answers a press.
class XPSlider::ArrowBox : public QLabel {
public:
    ArrowBox(QWidget* parent, std::function<void()> onPress) : QLabel(parent), onPress_(std::move(onPress))
    {
        setAlignment(Qt::AlignCenter);
    }

protected:
    // Acts on the press, with whichever mouse button, whereas the push buttons step on clicked.
    void mousePressEvent(QMouseEvent*) override { onPress_(); }

private:
    std::function<void()> onPress_;
};

XPSlider::XPSlider(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(TwipsToPixelsY(ControlHeightTwips));
    setAutoFillBackground(true);

    Label1 = new QLabel(QStringLiteral("0"), this);
    Label1->setGeometry(2, 5, 21, 12);
    cmdLeft = new QPushButton(this);
    cmdRight = new QPushButton(this);
    picLeft = new ArrowBox(this, [this] { stepBy(-1); });
    picRight = new ArrowBox(this, [this] { stepBy(1); });
    cmdLeft->resize(16, 14);
    picLeft->resize(16, 14);
    cmdRight->resize(RightArrowWidth, 14);
    picRight->resize(RightArrowWidth, 14);
    for (QPushButton* b : {cmdLeft, cmdRight}) {
        // The arrows never take the focus; stepBy hands it to the bar.
        b->setFocusPolicy(Qt::NoFocus);
        b->setIconSize(QSize(13, 13));
    }
    // The bar comes before the knob, which needs it as parent.
    pic1 = new Bar(this);
    imgKnob = new Knob(this, pic1);

    connect(cmdLeft, &QPushButton::clicked, this, [this] { stepBy(-1); });
    connect(cmdRight, &QPushButton::clicked, this, [this] { stepBy(1); });

    // These three calls use the labels, buttons, bar and knob, so they come after all of them are
    // made. The range is still 0 to 0 here, so placeKnob leaves the knob where it is.
    setArrowPictures();
    layoutControl();
    showValue();
}

void XPSlider::GetRGB(short& red, short& green, short& blue, qint32 colour)
{
    const QColor c = TranslateColorRef(colour).value_or(QColor(0, 0, 0));
    red = short(c.red());
    green = short(c.green());
    blue = short(c.blue());
}

qint32 XPSlider::BlendColors(qint32 colour1, qint32 colour2, float percentage)
{
    // A NaN would pass through the clamp unchanged, since its comparisons are all false, and has
    // no whole number to convert to.
    if (std::isnan(percentage)) percentage = 0;
    percentage = std::clamp(percentage, 0.0f, 100.0f);
    short r1, g1, b1, r2, g2, b2;
    GetRGB(r1, g1, b1, colour1);
    GetRGB(r2, g2, b2, colour2);
    const auto blend = [percentage](short c1, short c2) {
        // From blue (0, 0, 255) to (254, 255, 255) at 45 percent: red 114.3 gives 114, green
        // 114.75 gives 115, blue stays 255.
        const float v = float(c1) + float(c2 - c1) / 100.0f * percentage;
        return int(roundEven(v));
    };
    return ColorRefFromRgb(blend(r1, r2), blend(g1, g2), blend(b1, b2));
}

// --- properties -----------------------------------------------------------------

void XPSlider::setValue(qint32 value)
{
    if (value < min_) value = min_;
    if (value > max_) value = max_;
    value_ = value;
    placeKnob();
    showValue();
    // Raised even when the value is the same as before, so a directly connected slot that always
    // calls setValue would recurse without end.
    emit Changed();
}

// A minimum above the maximum is ignored, so to move the range upward past its old end, set the
// maximum first. A minimum equal to the maximum is accepted. Raising the value to the new minimum
// does not raise Changed.
void XPSlider::setMin(qint32 value)
{
    if (value > max_) return;
    min_ = value;
    if (value_ < min_) value_ = min_;
    placeKnob();
    showValue();
}

// Stricter than setMin: a maximum equal to the minimum is ignored too. Lowering the value to fit
// does not raise Changed.
void XPSlider::setMax(qint32 value)
{
    if (value <= min_) return;
    max_ = value;
    if (value_ > max_) value_ = max_;
    placeKnob();
    showValue();
}

void XPSlider::setSliderWid_Height(qint32 twips)
{
    sliderWidth_ = twips;
    placeKnob();
    layoutControl();
}

void XPSlider::setBarBaseCol(qint32 colour)
{
    barBaseCol_ = colour;
    layoutControl();
}

void XPSlider::setBarMidCol(qint32 colour)
{
    // BarMidCol() therefore returns the near-white number after white was set.
    barMidCol_ = colour == White ? NearWhite : colour;
    layoutControl();
}

void XPSlider::setValueVis(bool visible)
{
    valueVis_ = visible;
    Label1->setVisible(visible);
    // Hiding the label frees 20 pixels at the left, which the arrow and the bar take up.
    layoutControl();
}

void XPSlider::setValueCol(qint32 colour)
{
    valueCol_ = colour;
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, colorOf(colour));
    Label1->setPalette(p);
    layoutControl();
}

void XPSlider::setButtonStyle(short style)
{
    buttonStyle_ = style;
    layoutControl();
}

void XPSlider::setArrowStyle(short style)
{
    arrowStyle_ = style;
    setArrowPictures();
    layoutControl();
}

void XPSlider::setArrowPictures()
{
    const bool chevrons = arrowStyle_ != 0;
    const QPixmap left = arrowPicture(true, chevrons);
    const QPixmap right = arrowPicture(false, chevrons);
    cmdLeft->setIcon(left);
    picLeft->setPixmap(left);
    cmdRight->setIcon(right);
    picRight->setPixmap(right);
}

// --- stored properties -----------------------------------------------------------

void XPSlider::InitProperties()
{
    // The fields are written directly: setMin and setMax would judge each number against the old
    // range, and setValue would raise Changed. The label, button and arrow settings are left as
    // they are.
    min_ = 0;
    max_ = 100;
    value_ = 0;
    sliderWidth_ = 400;
    barBaseCol_ = Blue;
    barMidCol_ = NearWhite;
    placeKnob();
    layoutControl();
    showValue();
}

void XPSlider::ReadProperties(const QVariantMap& bag)
{
    // Range, value and knob width go in before the setters below, because those run layoutControl,
    // which places the knob from them. The fallbacks for the value and the knob width (50 and 315)
    // are not the ones InitProperties gives (0 and 400).
    min_ = bag.value(QStringLiteral("Min"), 0).toInt();
    max_ = bag.value(QStringLiteral("Max"), 100).toInt();
    value_ = bag.value(QStringLiteral("Value"), 50).toInt();
    sliderWidth_ = bag.value(QStringLiteral("SliderWid_Height"), 315).toInt();
    setBarBaseCol(bag.value(QStringLiteral("BarBaseCol"), Blue).toInt());
    // When the bag has no middle colour, the control keeps the one it has.
    setBarMidCol(bag.value(QStringLiteral("BarMidCol"), barMidCol_).toInt());
    setValueVis(bag.value(QStringLiteral("ValueVis"), true).toBool());
    setValueCol(bag.value(QStringLiteral("ValueCol"), 0).toInt());
    setButtonStyle(short(bag.value(QStringLiteral("ButtonStyle"), 0).toInt()));
    setArrowStyle(short(bag.value(QStringLiteral("ArrowStyle"), 1).toInt()));
    placeKnob();
    showValue();
}

QVariantMap XPSlider::WriteProperties() const
{
    QVariantMap bag;
    // Leaves out a value equal to its default. Except for the middle colour, these defaults must
    // match the fallbacks in ReadProperties, or a value left out here would come back changed.
    const auto put = [&bag](const char* name, const QVariant& value, const QVariant& unwritten) {
        if (value != unwritten) bag.insert(QString::fromLatin1(name), value);
    };
    put("Min", min_, 0);
    put("Max", max_, 100);
    put("Value", value_, 50);
    put("SliderWid_Height", sliderWidth_, 315);
    put("BarBaseCol", barBaseCol_, Blue);
    // The field never holds plain white, as setBarMidCol replaces it, so the middle colour is
    // written each time.
    put("BarMidCol", barMidCol_, White);
    put("ValueVis", valueVis_, true);
    put("ValueCol", valueCol_, 0);
    put("ButtonStyle", buttonStyle_, short(0));
    put("ArrowStyle", arrowStyle_, short(1));
    return bag;
}

// --- layout and painting -----------------------------------------------------------

void XPSlider::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControl();
}

void XPSlider::layoutControl()
{
    const int W = width();
    const bool pictures = buttonStyle_ != 0;
    cmdLeft->setVisible(!pictures);
    cmdRight->setVisible(!pictures);
    picLeft->setVisible(pictures);
    picRight->setVisible(pictures);
    cmdRight->move(W - 20, 3);
    picRight->move(W - 20, 3);

    const int w = RightArrowWidth;
    int leftArrow, barLeft, barWidth;
    if (valueVis_) {
        leftArrow = 24;
        barLeft = 40;
        // With W = 200 the bar is 149 wide from 40, so it runs on under the right arrow at 180.
        // paintBar stops 12 short of its end, with its last column at 177, just before the arrow.
        barWidth = (W - 20) - (2 * w - 3);
    } else {
        leftArrow = 4;
        barLeft = 20;
        barWidth = (W - 20) - (2 * w - 22);
    }
    cmdLeft->move(leftArrow, 3);
    picLeft->move(leftArrow, 3);
    // In a very narrow control the sum goes below zero; the bar then has no width.
    pic1->setGeometry(barLeft, 6, std::max(0, barWidth), 8);
    pic1->lower();   // the arrows lie over the bar's unpainted end

    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(6);
    Label1->setFont(f);

    // The shape: the client rectangle less its four corner pixels.
    const int r = W - 1;
    // Here r is the last column itself but b is one past the last row, hence b - 1 for the bottom
    // pixels. paintEvent counts the same way.
    const int b = height();
    QRegion shape(rect());
    for (const QPoint& pt : {QPoint(0, 0), QPoint(0, b - 1), QPoint(r, 0), QPoint(r, b - 1)})
        shape -= QRegion(pt.x(), pt.y(), 1, 1);
    setMask(shape);

    // Only now does the bar have its new width, from which the knob's travel is reckoned.
    placeKnob();
    update();
    pic1->update();
}

void XPSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int r = width() - 1;
    const int b = height();
    // A one-pixel frame with softened corners.
    p.setPen(QColor(0, 60, 116));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, width() - 1, height() - 1);
    p.setPen(QColor(122, 149, 168));
    for (const QPoint& pt : {QPoint(0, 1), QPoint(1, 0), QPoint(r - 1, 0), QPoint(r, 1), QPoint(0, b - 2),
                             QPoint(1, b - 1), QPoint(r, b - 2), QPoint(r - 1, b - 1)})
        p.drawPoint(pt);
    p.setPen(QColor(37, 87, 131));
    for (const QPoint& pt : {QPoint(1, 1), QPoint(r - 1, 1), QPoint(1, b - 2), QPoint(r - 1, b - 2)}) p.drawPoint(pt);
}

void XPSlider::paintBar(QWidget* bar)
{
    QPainter p(bar);
    const int xEnd = bar->width() - 12;
    if (xEnd <= 0) return;
    QColor last;
    for (int y = 0; y < 8; ++y) {
        last = colorOf(BlendColors(barBaseCol_, barMidCol_, RowPercent[y]));
        p.fillRect(0, y, xEnd, 1, last);
    }
    // Both end columns take the colour of the bottom row, still held in last; the right one lies
    // just past the rows filled above.
    p.fillRect(0, 0, 1, 8, last);
    p.fillRect(xEnd, 0, 1, 8, last);
}

// --- the knob ------------------------------------------------------------------------

void XPSlider::moveKnob(float twips)
{
    // The unrounded position is kept because a drag adds the pointer's offset to it; only the
    // widget's place is rounded to a pixel.
    knobLeft_ = twips;
    imgKnob->move(int(roundEven(twips / float(TwipsPerPixelX()))), 0);
}

void XPSlider::placeKnob()
{
    // An empty range would divide by zero; the knob stays where it is.
    if (max_ == min_) return;
    const float room = float(PixelsToTwipsX(pic1->width()) - sliderWidth_);
    // The knob's left edge can travel the bar's width less the knob's. With 3000 twips of room, a
    // range of 1 to 10 and value 5: 3000 / 9 * 4 = 1333.3. The differences are taken in 64 bits,
    // as a wide range would overflow 32.
    moveKnob(room / float(qint64(max_) - min_) * float(qint64(value_) - min_));
}

void XPSlider::showValue() { Label1->setText(QString::number(value_)); }

void XPSlider::stepBy(int delta)
{
    // Added in 64 bits so that a step at the largest or smallest 32-bit number cannot overflow;
    // setValue then clamps to the range. A step at either end changes nothing but still raises
    // Changed.
    setValue(qint32(std::clamp<qint64>(qint64(value_) + delta, INT32_MIN, INT32_MAX)));
    pic1->setFocus();
    showValue();
}

void XPSlider::pointAt(float x, bool snap)
{
    // With no range there is no position to take.
    if (max_ == min_) return;
    const qint64 room = qint64(PixelsToTwipsX(pic1->width())) - sliderWidth_;
    // Centres the knob on x, then cuts to whole steps by integer division. With x = 1500 and a
    // width of 400: 1300 / 15 gives 86, times 16 is 1376.
    qint64 a = roundEven(double(x) - double(sliderWidth_) / 2) / 15 * 16;
    if (a < 0) a = 0;
    // Room is negative when the bar is narrower than the knob; the position is then 0.
    if (a > room) a = std::max<qint64>(0, room);
    moveKnob(float(a));
    const float q = float(room) / float(qint64(max_) - min_);
    // Continuing with a = 1376, 3000 twips of room and a range of 1 to 10: q is 333.3, a / q is
    // 4.13, plus 1 rounds to 5. Without room q is not positive, and the minimum is taken rather
    // than dividing by it.
    if (q > 0)
        value_ = qint32(std::clamp<qint64>(roundEven(double(float(a) / q) + min_), min_, max_));
    else
        value_ = min_;
    // Slots run before the label is rewritten and the knob snapped. A value they set through
    // setValue is kept, since both steps below read value_ afresh.
    emit Changed();
    if (snap) placeKnob();
    showValue();
}

XPSlider* MakeRatingSlider(QWidget* parent, const QString& objectName)
{
    auto* slider = new XPSlider(parent);
    slider->setObjectName(objectName);
    // Must come first: a new control has the range 0 to 0, in which setMin(1) would be ignored,
    // and the colours set below would be overwritten.
    slider->InitProperties();
    slider->setMin(1);
    slider->setMax(10);
    // Raises Changed before the caller has the slider, so a slot connected afterwards does not
    // hear of this first value.
    slider->setValue(5);
    slider->setBarMidCol(0);
    slider->setButtonStyle(1);
    slider->setArrowStyle(0);
    return slider;
}

} // namespace qv
