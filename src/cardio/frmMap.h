// " Exercise Route Image": one picture, typically a map of the route, for the
// cardio entry open in the cardio window (its `daily_exercise.map`).
#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace qv {

// Puts a picture file into the program folder's images/ and returns its bare
// name there (core/Pictures.h, PlacePicture: a file already in images/ is
// used as it is; another is copied under its own name when that name is free
// or holds the same bytes, else under the first free name "map_2.png", never
// over another picture). Throws Failure when it is no picture or cannot be
// copied.
QString PlaceRoutePicture(const QString& source);

class frmMap : public Form {
    Q_OBJECT
public:
    frmMap();

    QLabel* Label1_8 = nullptr;
    QLineEdit* txtImage = nullptr;
    QPushButton* command1 = nullptr;       // "Load Image"
    QPushButton* cmdDeletePicture = nullptr;
    QScrollArea* WebBrowser1 = nullptr;    // the picture view
    QLabel* picture = nullptr;

    // True while a picture is shown.
    bool showsPicture() const;

protected:
    void Load() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void command1_Click();
    void cmdDeletePicture_Click();
    void show(const QString& name);
    void blank();
};

// Shows the route picture window modal for the entry CurrentCardioKey.
void ShowRouteMap();

} // namespace qv
