// The about box: the program's version and date and the release of the USDA
// food database that the food library follows. A click on the banner plays a
// short sound; closing the box stops it.
#pragma once

#include "platform/forms/Form.h"

#include <QLabel>
#include <array>

namespace qv {

inline constexpr const char* ProgramVersion = "Version 7.65";
inline constexpr const char* ProgramVersionDate = "February 6, 2014";
inline constexpr const char* UsdaRelease = "26";

class frmAboutBox : public Form {
    Q_OBJECT
public:
    explicit frmAboutBox(QWidget* parent = nullptr);

    QLabel* Picture1 = nullptr;        // the banner; a click plays the sound
    std::array<QLabel*, 4> Label1{};   // elements 2 and 3 exist
    QLabel* lblVersion = nullptr;
    QLabel* lblUSDA = nullptr;

    // The banner picture, drawn for the program.
    static QPixmap Banner();

protected:
    void Load() override;
    void Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace qv
