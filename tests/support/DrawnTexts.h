// The texts a widget draws, as it draws them: the widget and its children
// are rendered onto a device that keeps each piece of text handed to the
// paint engine (after eliding, with its font, its pen and where it stands),
// so a test sees "Fish & …" where a person would.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointer>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <QTextItem>
#include <QTransform>
#include <QWidget>

namespace qv::test {

struct DrawnText {
    QString text;
    QRectF rect;   // where it stands in the widget, from its font's metrics
    QColor ink;    // the pen it is written with
    QFont font;
    QPointer<QWidget> painter;   // the widget that drew it
};

namespace detail {

class TextRecordingEngine final : public QPaintEngine {
public:
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyTransform) transform_ = state.transform();
    }
    // Shapes and pictures are not kept (the base's forms of each lead here).
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QFontMetricsF fm(item.font());
        const QRectF local(p.x(), p.y() - fm.ascent(), fm.horizontalAdvance(item.text()), fm.height());
        // A text outside what its widget shows (scrolled out of a view) or
        // outside the painter's clip is not seen.
        const QRectF device = transform_.mapRect(local);
        if (!systemClip().isEmpty() && !systemClip().intersects(device.toAlignedRect())) return;
        if (painter() && painter()->hasClipping() && !painter()->clipBoundingRect().intersects(local)) return;
        texts.append({item.text(), device, painter() ? painter()->pen().color() : QColor(), item.font(), painting});
    }
    Type type() const override { return QPaintEngine::User; }

    QList<DrawnText> texts;
    QPointer<QWidget> painting;   // the widget whose paint event runs

private:
    QTransform transform_;
};

class TextRecordingDevice final : public QPaintDevice {
public:
    explicit TextRecordingDevice(const QSize& size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable TextRecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        case PdmWidthMM: return size_.width() * 254 / 960;
        case PdmHeightMM: return size_.height() * 254 / 960;
        }
        return 0;
    }

private:
    QSize size_;
};

} // namespace detail

namespace detail {

// Notes the widget each paint event goes to, while a widget renders.
class PaintWatcher final : public QObject {
public:
    explicit PaintWatcher(TextRecordingEngine& engine) : engine_(engine) { qApp->installEventFilter(this); }
    ~PaintWatcher() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto* w = qobject_cast<QWidget*>(watched)) engine_.painting = w;
        return false;
    }

private:
    TextRecordingEngine& engine_;
};

} // namespace detail

// Every text `widget` and its children draw, in the order drawn.
inline QList<DrawnText> DrawnTexts(QWidget* widget)
{
    detail::TextRecordingDevice device(widget->size());
    const detail::PaintWatcher watcher(device.engine);
    widget->render(&device);
    return device.engine.texts;
}

// The texts alone.
inline QStringList DrawnStrings(QWidget* widget)
{
    QStringList out;
    for (const DrawnText& t : DrawnTexts(widget)) out << t.text;
    return out;
}

} // namespace qv::test
