#include "platform/XPSlider.h"
#include "platform/ColorRef.h"
#include "platform/Twips.h"
#include "support/Printers.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qv;

namespace {

constexpr qint32 Blue = ColorRefFromRgb(0, 0, 255);

class XPSliderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(400, 100);
        slider = new XPSlider(window.get());
        // As the wellness window sets its sliders.
        slider->ReadProperties({{"Min", 1}, {"Max", 10}, {"Value", 5}, {"BarMidCol", 0},
                                {"ButtonStyle", 1}, {"ArrowStyle", 0}});
        slider->setGeometry(10, 10, 300, 60);
        window->show();
        QObject::connect(slider, &XPSlider::Changed, [this] { ++changes; });
    }
    void TearDown() override
    {
        window.reset();
    }

    // The bar's inner width (B) and the knob's width (S), in twips.
    float room() const { return float(PixelsToTwipsX(slider->pic1->width()) - slider->SliderWid_Height()); }
    static void press(QWidget* w, int x, int y = 3)
    {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(x, y), w->mapToGlobal(QPointF(x, y)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    std::unique_ptr<QWidget> window;
    XPSlider* slider = nullptr;
    int changes = 0;
};

TEST_F(XPSliderTest, ValueSetterClampsAndAlwaysRaisesChanged)
{
    EXPECT_EQ(slider->Label1->text(), "5");
    slider->setValue(11);
    EXPECT_EQ(slider->Value(), 10);
    EXPECT_EQ(slider->knobLeft(), room());   // the right end
    EXPECT_EQ(slider->Label1->text(), "10");
    EXPECT_EQ(changes, 1);
    slider->setValue(10);
    EXPECT_EQ(changes, 2);
    slider->setValue(-3);
    EXPECT_EQ(slider->Value(), 1);
    EXPECT_EQ(slider->knobLeft(), 0);
    // The left arrow at Min keeps Min and still raises Changed.
    slider->picLeft->setFocus();
    press(slider->picLeft, 5);
    EXPECT_EQ(slider->Value(), 1);
    EXPECT_EQ(changes, 4);
    press(slider->picRight, 5);
    EXPECT_EQ(slider->Value(), 2);
    EXPECT_EQ(slider->Label1->text(), "2");
    // With ButtonStyle 0 the push buttons step it.
    slider->setButtonStyle(0);
    EXPECT_TRUE(slider->cmdRight->isVisibleTo(window.get()));
    EXPECT_FALSE(slider->picRight->isVisibleTo(window.get()));
    slider->cmdRight->click();
    EXPECT_EQ(slider->Value(), 3);
    EXPECT_EQ(changes, 6);
}

TEST_F(XPSliderTest, BoundsMoveTheValueWithoutChanged)
{
    slider->setMin(7);
    EXPECT_EQ(slider->Value(), 7);
    EXPECT_EQ(slider->Label1->text(), "7");
    EXPECT_EQ(slider->knobLeft(), 0);
    slider->setMin(11);   // above Max: ignored
    EXPECT_EQ(slider->Min(), 7);
    slider->setMax(7);    // equal to Min: ignored
    EXPECT_EQ(slider->Max(), 10);
    slider->setMax(8);
    slider->setValue(8);
    slider->setMax(20);
    slider->setMin(1);
    slider->setMax(4);    // below the value: the value follows
    EXPECT_EQ(slider->Value(), 4);
    EXPECT_EQ(slider->knobLeft(), room());
    EXPECT_EQ(changes, 1);   // the one setValue
    slider->setMin(4);    // equal to Max: accepted
    EXPECT_EQ(slider->Min(), 4);
    slider->setValue(9);  // with no range the knob stays
    EXPECT_EQ(slider->Value(), 4);
}

TEST_F(XPSliderTest, PressOnTheBarTakesTheValueAtThatPlace)
{
    const int barWidth = slider->pic1->width();
    const int halfKnob = TwipsToPixelsX(slider->SliderWid_Height() / 2);
    struct Case { int x; int value; };
    for (const Case c : {Case{0, 1}, Case{halfKnob - 1, 1}, Case{barWidth - 1, 10}, Case{barWidth / 2, 6}}) {
        slider->setValue(5);
        changes = 0;
        press(slider->pic1, c.x);
        EXPECT_EQ(slider->Value(), c.value) << c.x;
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(slider->Label1->text(), QString::number(c.value));
        // The knob snaps to the value's place.
        EXPECT_FLOAT_EQ(slider->knobLeft(), room() / 9 * float(c.value - 1));
    }
    // A press on the knob itself changes nothing.
    slider->setValue(3);
    changes = 0;
    press(slider->imgKnob, 2);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(slider->Value(), 3);

    // Dragging the knob with the left button moves the value along.
    slider->setValue(1);
    changes = 0;
    QMouseEvent move(QEvent::MouseMove, QPointF(barWidth, 3), slider->imgKnob->mapToGlobal(QPointF(barWidth, 3)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider->imgKnob, &move);
    EXPECT_EQ(slider->Value(), 10);
    EXPECT_EQ(changes, 1);
    QMouseEvent rightDrag(QEvent::MouseMove, QPointF(0, 3), slider->imgKnob->mapToGlobal(QPointF(0, 3)),
                          Qt::NoButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(slider->imgKnob, &rightDrag);
    EXPECT_EQ(slider->Value(), 10);   // not exactly the left button
}

TEST_F(XPSliderTest, BlendColors)
{
    struct Case { float percent; int blue; };
    for (const Case c : {Case{45, 140}, Case{62, 97}, Case{72, 71}, Case{100, 0}, Case{82, 46}, Case{150, 0},
                         Case{-5, 255}, Case{0, 255}}) {
        short r, g, b;
        XPSlider::GetRGB(r, g, b, XPSlider::BlendColors(Blue, 0, c.percent));
        EXPECT_EQ(b, c.blue) << c.percent;
        EXPECT_EQ(r, 0);
        EXPECT_EQ(g, 0);
    }
    EXPECT_EQ(XPSlider::BlendColors(ColorRefFromRgb(10, 20, 30), ColorRefFromRgb(20, 40, 60), 50),
              ColorRefFromRgb(15, 30, 45));
    short r, g, b;
    XPSlider::GetRGB(r, g, b, 0x01000000);   // no colour: black
    EXPECT_EQ(r + g + b, 0);
}

TEST_F(XPSliderTest, StoredProperties)
{
    XPSlider fresh;
    EXPECT_EQ(fresh.BarMidCol(), 0);
    fresh.ReadProperties({});
    EXPECT_EQ(fresh.BarMidCol(), 0);   // missing: the colour it has
    EXPECT_EQ(fresh.Min(), 0);
    EXPECT_EQ(fresh.Max(), 100);
    EXPECT_EQ(fresh.Value(), 50);
    EXPECT_EQ(fresh.SliderWid_Height(), 315);
    EXPECT_EQ(fresh.BarBaseCol(), Blue);
    EXPECT_TRUE(fresh.ValueVis());
    EXPECT_EQ(fresh.ArrowStyle(), 1);
    EXPECT_EQ(fresh.WriteProperties(), (QVariantMap{{"BarMidCol", 0}}));

    fresh.setBarMidCol(ColorRefFromRgb(255, 255, 255));
    EXPECT_EQ(fresh.BarMidCol(), ColorRefFromRgb(254, 255, 255));

    fresh.InitProperties();
    EXPECT_EQ(fresh.Value(), 0);
    EXPECT_EQ(fresh.SliderWid_Height(), 400);

    const QVariantMap bag = slider->WriteProperties();
    EXPECT_EQ(bag, (QVariantMap{{"Min", 1}, {"Max", 10}, {"Value", 5}, {"BarMidCol", 0},
                                {"ButtonStyle", short(1)}, {"ArrowStyle", short(0)}}));
    XPSlider copy;
    copy.ReadProperties(bag);
    EXPECT_EQ(copy.WriteProperties(), bag);
    EXPECT_EQ(copy.Label1->text(), "5");
}

TEST_F(XPSliderTest, LayoutFollowsTheLabelAndKeepsItsHeight)
{
    EXPECT_EQ(slider->height(), TwipsToPixelsY(306));
    slider->setGeometry(10, 10, 300, 75);
    EXPECT_EQ(slider->height(), TwipsToPixelsY(306));
    const QRect shown = slider->pic1->geometry();
    EXPECT_EQ(shown.left(), 40);
    EXPECT_EQ(shown.width(), 300 - 51);
    slider->setValueVis(false);
    EXPECT_FALSE(slider->Label1->isVisibleTo(window.get()));
    EXPECT_EQ(slider->pic1->x(), shown.left() - 20);
    EXPECT_EQ(slider->pic1->width(), shown.width() + 19);
    EXPECT_EQ(slider->picRight->x(), 300 - 20);
}

TEST_F(XPSliderTest, Screenshot)
{
    slider->setBarMidCol(ColorRefFromRgb(255, 255, 255));
    slider->setValue(1);   // the knob at the left end, clear of the pixels below
    const QImage img = slider->grab().toImage();
    const int h = TwipsToPixelsY(306);   // the control's designed height
    ASSERT_EQ(img.size(), QSize(300, h));
    const auto at = [&img](int x, int y) { return QColor(img.pixel(x, y)); };
    // Frame and softened corners.
    EXPECT_EQ(at(150, 0), QColor(0, 60, 116));
    EXPECT_EQ(at(150, h - 1), QColor(0, 60, 116));
    EXPECT_EQ(at(1, 0), QColor(122, 149, 168));
    EXPECT_EQ(at(1, 1), QColor(37, 87, 131));
    EXPECT_EQ(at(298, h - 2), QColor(37, 87, 131));
    // The bar: rows blend from blue toward near-white, the middle row whitest.
    const int x = slider->pic1->x() + 100;
    const int top = slider->pic1->y();
    for (int row = 0; row < 8; ++row) {
        static const float percent[8] = {45, 62, 72, 100, 82, 72, 62, 45};
        short r, g, b;
        XPSlider::GetRGB(r, g, b, XPSlider::BlendColors(Blue, ColorRefFromRgb(254, 255, 255), percent[row]));
        EXPECT_EQ(at(x, top + row), QColor(r, g, b)) << row;
    }
    // The knob at the left end: grey.
    EXPECT_EQ(at(slider->pic1->x() + 8, top + 4), QColor(192, 192, 192));
    // The far end of the bar's paint is one column in the end rows' colour.
    const int xEnd = slider->pic1->x() + slider->pic1->width() - 12;
    EXPECT_EQ(at(xEnd, top + 3), at(x, top));
}

} // namespace
