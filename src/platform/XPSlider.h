// The rating slider: a flat bar with a gradient, a knob that slides along it,
// an arrow button at each end that steps the value by one, and an optional
// label at the left end that shows the value. Every use of the Value setter,
// a press on the bar and each move of a dragged knob raise Changed.
//
// Colours are colour numbers (red in the lowest byte, green in the second,
// blue in the third, or a system colour). A new control has the creation
// values (ValueVis true, ValueCol 0, ButtonStyle 0, ArrowStyle 1, everything
// else 0); a window then calls InitProperties() for the values of a newly
// placed control, or ReadProperties() with the values it keeps.
#pragma once

#include <QVariantMap>
#include <QWidget>

class QLabel;
class QPushButton;

namespace qv {

class XPSlider : public QWidget {
    Q_OBJECT
public:
    explicit XPSlider(QWidget* parent = nullptr);

    // The red, green and blue parts of a colour number; black when it names
    // no colour.
    static void GetRGB(short& red, short& green, short& blue, qint32 colour);
    // Each part of colour1 moved toward colour2 by `percentage` (clamped to
    // 0..100), rounded to the nearest whole number, halves to even.
    static qint32 BlendColors(qint32 colour1, qint32 colour2, float percentage);

    short ArrowStyle() const { return arrowStyle_; }
    void setArrowStyle(short style);
    qint32 BarBaseCol() const { return barBaseCol_; }
    void setBarBaseCol(qint32 colour);
    qint32 BarMidCol() const { return barMidCol_; }
    void setBarMidCol(qint32 colour);
    short ButtonStyle() const { return buttonStyle_; }
    void setButtonStyle(short style);
    qint32 Min() const { return min_; }
    void setMin(qint32 value);
    qint32 Max() const { return max_; }
    void setMax(qint32 value);
    qint32 SliderWid_Height() const { return sliderWidth_; }
    void setSliderWid_Height(qint32 twips);
    qint32 Value() const { return value_; }
    void setValue(qint32 value);
    bool ValueVis() const { return valueVis_; }
    void setValueVis(bool visible);
    qint32 ValueCol() const { return valueCol_; }
    void setValueCol(qint32 colour);

    // The values of a control newly placed in a window: Min 0, Max 100,
    // Value 0, SliderWid_Height 400, blue base, near-white middle.
    void InitProperties();
    // Sets the properties from stored values; a missing one takes its default.
    void ReadProperties(const QVariantMap& bag);
    // The properties that differ from their defaults.
    QVariantMap WriteProperties() const;

    // The knob's left edge in the bar's twips.
    float knobLeft() const { return knobLeft_; }

    // Parts.
    QLabel* Label1 = nullptr;
    QPushButton* cmdLeft = nullptr;
    QPushButton* cmdRight = nullptr;
    QLabel* picLeft = nullptr;
    QLabel* picRight = nullptr;
    QWidget* pic1 = nullptr;      // the bar
    QWidget* imgKnob = nullptr;   // the knob, inside the bar

signals:
    void Changed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class Bar;
    class Knob;
    class ArrowBox;
    friend class Bar;
    friend class Knob;

    void layoutControl();
    void placeKnob();
    void moveKnob(float twips);
    void showValue();
    void setArrowPictures();
    void stepBy(int delta);
    // The click and drag arithmetic at x, in the bar's twips.
    void pointAt(float x, bool snap);
    void paintBar(QWidget* bar);

    qint32 min_ = 0;
    qint32 max_ = 0;
    qint32 value_ = 0;
    qint32 sliderWidth_ = 0;
    qint32 barBaseCol_ = 0;
    qint32 barMidCol_ = 0;
    bool valueVis_ = true;
    qint32 valueCol_ = 0;
    short buttonStyle_ = 0;
    short arrowStyle_ = 1;
    float knobLeft_ = 0;
};

// A rating's slider as the wellness window and the day panel show it: 1 to
// 10 at 5, the plain bar with the design's button.
XPSlider* MakeRatingSlider(QWidget* parent, const QString& objectName);

} // namespace qv
