// "Import USDA Foods Database": chooses a release file of the USDA nutrient
// database and imports it into the food library (UsdaImport), with a line of
// progress per food. The window closes itself when the import is complete.
#pragma once

#include "platform/forms/Form.h"

class QListWidget;
class QPushButton;

namespace qv {

class frmImportUSDA : public Form {
    Q_OBJECT
public:
    frmImportUSDA();

    QPushButton* command1 = nullptr;
    QListWidget* List1 = nullptr;

    // The whole import: file, questions, the import, the end message.
    void command1_Click();
    // Puts a progress line at the top; past 40 lines the line at index
    // (count - 20) goes, so the newest 21 and the first 19 stay.
    void AddProgressLine(const QString& line);

    bool importing() const { return importing_; }

protected:
    void Load() override;
    void QueryUnload(bool& cancel, UnloadMode mode) override;

private:
    QString fileName_;   // the release file chosen last
    bool importing_ = false;
};

// File menu, "Import USDA Database...": shows the window modal.
void ShowUsdaImport();

} // namespace qv
