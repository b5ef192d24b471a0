// The four picture slots of a strength exercise, the frame around the
// selected slot and the preview of the selected picture at its own size. The
// exercise editor and the exercise viewer each hold one set.
//
// A picture is a file in the program folder's images/; an exercise stores the
// bare file name of each slot.
#pragma once

#include "core/Pictures.h"

#include <QObject>
#include <QString>
#include <array>

class QFrame;
class QImage;
class QLabel;
class QScrollArea;
class QWidget;

namespace qv {

class ExercisePictures : public QObject {
    Q_OBJECT
public:
    // Where the controls stand inside their group box, in twips.
    struct Layout {
        int previewLeft, previewTop, previewWidth, previewHeight;
        int slotLeft;
        std::array<int, 4> slotTops;
        int slotWidth, slotHeight;
    };

    ExercisePictures(QWidget* box, const Layout& layout);

    std::array<QLabel*, 4> image1{};   // the slots, pictures stretched to them
    QFrame* Shape1 = nullptr;           // the frame around the selected slot
    QScrollArea* previewArea = nullptr;
    QLabel* WebBrowser1 = nullptr;      // the preview, at the picture's own size

    int selectedSlot() const { return selected_; }
    QString slotName(int n) const { return names_[n]; }
    std::array<QString, 4> slotNames() const { return names_; }
    bool slotHasPicture(int n) const;
    bool previewShowsPicture() const;

    // Fills the slots from stored names (frame to slot 0) and previews slot 0.
    void fill(const std::array<QString, 4>& names);
    // Empties the slots, selects slot 0 and blanks the preview.
    void clear();
    // A click on slot n: frame and selection move there and the preview shows it.
    void clickSlot(int n);
    // Names slot n and shows the picture of `file` in it (blank when it cannot
    // be read).
    void setSlot(int n, const QString& name, const QString& file);
    void emptySlot(int n);
    void blankPreview();

signals:
    void slotClicked(int n);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeFrame(int n, int offsetTwips);
    void preview(int n);

    Layout layout_;
    std::array<QString, 4> names_;
    int selected_ = 0;
};

} // namespace qv
