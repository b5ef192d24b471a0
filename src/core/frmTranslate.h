// The translation editor: lists every English text of `translations` beside
// its translation in one language and writes that language's column back.
#pragma once

#include "platform/forms/Form.h"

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
    // True when the translations were saved.
    bool cmdSave_Click();
};

} // namespace qv
