// The translation editor: lists every English text of `translations` beside
// its translation in one language and writes that language's column back.
#pragma once

#include "platform/Failure.h"
#include "platform/forms/Form.h"

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace qv {

class SpreadGrid;

class frmTranslate : public Form {
    Q_OBJECT
public:
    frmTranslate();

    QLabel* Label1 = nullptr;
    QComboBox* cboLanguage = nullptr;
    SpreadGrid* SSTrans = nullptr;
    QPushButton* cmdSave = nullptr;

protected:
    void Load() override;
    // Closing with unsaved translations asks whether to save them.
    void QueryUnload(bool& cancel, UnloadMode mode) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void cboLanguage_Click();
    // True when the translations were saved. A failure is shown, unless
    // `failed` takes it for the caller to report.
    bool cmdSave_Click(std::optional<Failure>* failed = nullptr);
};

} // namespace qv
