// The quick-pick launcher " What do you want to do today?": six large buttons
// that open the logging windows, as the main window's navigation bar does.
// The calendar window shows it modal.
#pragma once

#include "platform/forms/Form.h"

#include <array>

class QPushButton;

namespace qv {

class frmQuickPick : public Form {
    Q_OBJECT
public:
    explicit frmQuickPick(QWidget* parent = nullptr);

    // Buttons by the navigation bar's index of the same destination; the
    // indices 0 and 6 have no button.
    std::array<QPushButton*, 8> PushButton1{};

    // A click on button `index`: the launcher closes first, then the
    // destination opens.
    void choose(int index);

protected:
    void Load() override;
};

} // namespace qv
