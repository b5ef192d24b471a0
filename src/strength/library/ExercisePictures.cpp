/*
 * Shows up to four exercise pictures in slots, with a movable frame on the selected slot and a
 * full-size preview beside them. A mouse press reaches clickSlot through the event filter, Space
 * or Enter through the slot's callback. clickSlot then moves the frame, updates selected_, loads
 * the preview and emits slotClicked. names_ holds the file names behind the slots, and preview
 * reads the picture again from there. fill and clear reset the same state without the signal.
 */
#include "strength/library/ExercisePictures.h"

#include "core/Paths.h"
#include "platform/Twips.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <functional>

namespace qv {

namespace {

// A picture slot: a Tab stop, its focus drawn inside its frame; Space or
// Enter selects it, as a click does.
class PictureSlot : public QLabel {
public:
    PictureSlot(QWidget* parent, std::function<void()> select) : QLabel(parent), select_(std::move(select))
    {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Enter on the number pad carries KeypadModifier, so that one is masked out; with Ctrl,
        // Alt or Shift held the key goes to QLabel.
        const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
            // A held key selects once; its repeats are still accepted, so they do not travel on to
            // the parent.
            if (!e->isAutoRepeat()) select_();
            e->accept();
            return;
        }
        QLabel::keyPressEvent(e);
    }
    void paintEvent(QPaintEvent* e) override
    {
        QLabel::paintEvent(e);
        if (!hasFocus()) return;
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(3, 3, -3, -3);
        option.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }

private:
    std::function<void()> select_;
};

} // namespace

ExercisePictures::ExercisePictures(QWidget* box, const Layout& layout) : QObject(box), layout_(layout)
{
    previewArea = new QScrollArea(box);
    previewArea->setObjectName(QStringLiteral("previewArea"));
    // The label keeps the size it is given, so a picture larger than the area can be scrolled.
    previewArea->setWidgetResizable(false);
    previewArea->setBackgroundRole(QPalette::Base);
    PlaceTwips(previewArea, layout.previewLeft, layout.previewTop, layout.previewWidth, layout.previewHeight);
    // Created without a parent because setWidget makes the scroll area its owner.
    WebBrowser1 = new QLabel;
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setBackgroundRole(QPalette::Base);
    previewArea->setWidget(WebBrowser1);

    for (int n = 0; n < 4; ++n) {
        auto* slot = new PictureSlot(box, [this, n] { clickSlot(n); });
        slot->setObjectName(QStringLiteral("image1_%1").arg(n));
        slot->setFrameShape(QFrame::Box);
        slot->setScaledContents(true);
        PlaceTwips(slot, layout.slotLeft, layout.slotTops[n], layout.slotWidth, layout.slotHeight);
        slot->installEventFilter(this);
        image1[n] = slot;
    }

    Shape1 = new QFrame(box);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 3px solid #0000ff; background: transparent; }"));
    // The frame lies on top of the slots, so without this it would catch the clicks meant for the
    // slot beneath.
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Shape1->raise();
    placeFrame(0, 45);
    blankPreview();
}

bool ExercisePictures::slotHasPicture(int n) const
{
    return !image1[n]->pixmap().isNull();
}

bool ExercisePictures::previewShowsPicture() const { return !WebBrowser1->pixmap().isNull(); }

void ExercisePictures::placeFrame(int n, int offsetTwips)
{
    // The frame is 90 twips larger than the slot each way. An offset of 45 centres it; an offset
    // of 30 leaves 30 twips before the slot and 60 after it.
    PlaceTwips(Shape1, layout_.slotLeft - offsetTwips, layout_.slotTops[n] - offsetTwips, layout_.slotWidth + 90,
               layout_.slotHeight + 90);
}

void ExercisePictures::blankPreview()
{
    WebBrowser1->clear();
    // The scroll area does not resize the label, so the old picture's size would otherwise stay
    // and keep its scroll range.
    WebBrowser1->resize(0, 0);
}

void ExercisePictures::preview(int n)
{
    // Blanking comes first, so an empty name or an unreadable file leaves no earlier picture
    // standing.
    blankPreview();
    if (names_[n].isEmpty()) return;
    const QImage picture = ReadPicture(PictureFilePath(names_[n]));
    if (picture.isNull()) return;
    WebBrowser1->setPixmap(QPixmap::fromImage(picture));
    WebBrowser1->resize(picture.size());
}

void ExercisePictures::setSlot(int n, const QString& name, const QString& file)
{
    // The name is kept even when the picture cannot be read, so slotName still returns it while
    // slotHasPicture is false. The preview is not refreshed here.
    names_[n] = name;
    const QImage picture = ReadPicture(file);
    if (picture.isNull())
        image1[n]->clear();
    else
        image1[n]->setPixmap(QPixmap::fromImage(picture));
}

void ExercisePictures::emptySlot(int n)
{
    names_[n].clear();
    image1[n]->clear();
}

void ExercisePictures::fill(const std::array<QString, 4>& names)
{
    placeFrame(0, 30);
    selected_ = 0;
    for (int n = 0; n < 4; ++n) {
        // Emptied before it is filled, so an empty name leaves nothing of the previous exercise in
        // the slot.
        emptySlot(n);
        if (!names[n].isEmpty()) setSlot(n, names[n], PictureFilePath(names[n]));
    }
    preview(0);
}

void ExercisePictures::clear()
{
    placeFrame(0, 45);
    selected_ = 0;
    for (int n = 0; n < 4; ++n) emptySlot(n);
    blankPreview();
}

void ExercisePictures::clickSlot(int n)
{
    if (n < 0 || n > 3) return;
    placeFrame(n, 45);
    selected_ = n;
    preview(n);
    // Sent last, so a directly connected handler already finds the new selection and preview in
    // place.
    emit slotClicked(n);
}

bool ExercisePictures::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int n = 0; n < 4; ++n) {
            if (watched == image1[n]) {
                clickSlot(n);
                // The press is consumed here and does not reach the label; any mouse button counts
                // as a click.
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qv
