// The pick-list editor: adds, renames, re-measures and deletes the items of
// one named list of the table `lists` (program database, shared by every
// user). The caller names the list in DialogText.
#pragma once

#include "platform/forms/Form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace qv {

class frmLists : public Form {
    Q_OBJECT
public:
    frmLists();

    QGroupBox* GroupBox3 = nullptr;   // "List"
    QComboBox* cboList = nullptr;
    QGroupBox* GroupBox1 = nullptr;   // "Enter Items"
    QLabel* lblName = nullptr;
    QLineEdit* txtitem = nullptr;
    QLabel* lblMeasure = nullptr;
    QLineEdit* txtMeasure = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdClear = nullptr;
    QGroupBox* GroupBox2 = nullptr;   // "List Items"
    QListWidget* lstitems = nullptr;  // "item<tab>measure", sorted
    QPushButton* cmdDelete = nullptr;
    QLabel* lblItems = nullptr;

    // The list being edited.
    const QString& listName() const { return listName_; }

protected:
    void Load() override;

private:
    void LoadList();
    void lstitems_Click();
    void txtitem_Change();
    void cmdAdd_Click();
    void cmdClear_Click();
    void cmdDelete_Click();
    void addEntry(const QString& item, const QString& measure, const QVariant& key);
    void removeEntry(QListWidgetItem* entry);

    QString listName_;
};

// Sets DialogText to the list's name, shows the editor modal and empties
// DialogText when it has closed.
void EditPickList(const QString& listName);

} // namespace qv
