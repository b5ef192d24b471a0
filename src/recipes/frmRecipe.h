// "Recipes": the recipe book. The recipes listed by category, one recipe at
// a time in a form (name, category, servings, times), its nutrient totals,
// its ingredient lines (added from the food library through the add-food
// dialog), its instructions and its photo.
//
// The recipe shown is held by its key. The totals follow the ingredient
// lines: adding, rescaling or removing a line sums them again, as "Update
// Nutrient Totals" does; showing a stored recipe shows its stored totals.
// Filling the controls by code is no edit: only what the person does enables
// Save.
#pragma once

#include "platform/forms/Form.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <QList>
#include <QSet>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QWidget;

namespace qv {

class RichTextBox;
class RichTextToolbar;
class SpreadGrid;

class frmRecipe : public Form {
    Q_OBJECT
public:
    frmRecipe();

    // The recipe to show when the window opens (its recipe_id); none shows
    // the empty state.
    void setOpeningKey(std::optional<qint64> key) { openingKey_ = key; }

    QPushButton* cmdSaveRecipe = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdDeleteRecipe = nullptr;
    QPushButton* cmdPreviewRecipe = nullptr;
    QPushButton* cmdSendtoWeb = nullptr;

    QGroupBox* GroupBox1 = nullptr;   // "Recipes"
    QComboBox* cboCategory = nullptr;
    QListWidget* cboRecipe = nullptr;

    QGroupBox* GroupBox2 = nullptr;   // "Recipe Info"
    QLineEdit* txtName = nullptr;
    QLabel* lblCategory = nullptr;
    QComboBox* cboRecipeCategory = nullptr;
    QLabel* lblServes = nullptr;
    QLineEdit* txtYield = nullptr;
    QLabel* lblPrep = nullptr;
    QLineEdit* txtPrep = nullptr;
    QLabel* lblCook = nullptr;
    QLineEdit* txtCook = nullptr;
    QLabel* lblReady = nullptr;
    QLineEdit* txtReady = nullptr;

    SpreadGrid* SSGoals = nullptr;

    QGroupBox* GroupBox4 = nullptr;   // "Picture"
    QLabel* Picture1 = nullptr;
    QLineEdit* txtPhoto = nullptr;    // hidden: the photo's file name
    QPushButton* cmdPhoto = nullptr;
    QPushButton* cmdDeletePicture = nullptr;

    QTabWidget* TabControl1 = nullptr;
    QWidget* TabControlPage1 = nullptr;   // "Instructions"
    RichTextBox* txtInstruction = nullptr;
    RichTextToolbar* toolbar = nullptr;   // Font(0..9), text2, Combo3, Combo2, the swatch
    QPushButton* cmdpaste = nullptr;
    QWidget* TabControlPage2 = nullptr;   // "Quorvane Ingredients "
    QPushButton* cmdViewFood = nullptr;
    QPushButton* cmdChangeAmount = nullptr;
    QPushButton* cmdDeleteFood = nullptr;
    QPushButton* cmdNutrients = nullptr;
    SpreadGrid* SSMeals = nullptr;

    // Public procedures.
    void ClearForm();
    void FormatGrid();
    void FormatLog();
    void LoadRecipe(qint64 recipeid);
    // Writes the recipe card of what the window shows into reports/ and makes
    // it the ReportPage; false (after the message) when it cannot be written.
    bool SaveHTML();

    // The key of the recipe shown; none in the empty state.
    std::optional<qint64> shownKey() const { return shownKey_; }
    // The totals the window holds, by nutrient position (index k - 1): the
    // sums of the lines, or the stored totals of the recipe shown.
    const QList<std::optional<double>>& totals() const { return totals_; }

    // Whether the window's rules have a button on; a button whose work is not
    // built yet stays disabled whatever they say.
    bool wantsEnabled(const QPushButton* button) const { return wanted_.value(button, false); }

    // The photo box's size in pixels; a photo is fitted into it.
    static constexpr QSize PhotoView{217, 192};
    // Whether the photo box shows a picture.
    bool showsPhoto() const { return !photo_.isNull() && !photoCleared_; }

    void cmdPhoto_Click();
    void cmdDeletePicture_Click();
    void cmdSaveRecipe_Click();
    void cmdDeleteRecipe_Click();
    void cmdClear_Click();
    void cmdPreviewRecipe_Click();
    void cmdSendtoWeb_Click();
    void cmdViewFood_Click();
    void cmdChangeAmount_Click();
    void cmdDeleteFood_Click();
    void cmdNutrients_Click();

protected:
    void Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cboCategory_Click();
    void cboRecipe_Click();
    void SSMeals_Click(int col, int row);
    void setButton(QPushButton* button, bool on);
    void edited();
    // Sums the lines into the totals and shows them.
    void sumLines();
    // Shows the totals held, with the percent of each daily value.
    void showTotals();
    std::optional<QString> chosenFilterCategory() const;
    // The list entry of a key; none when it is not listed.
    QListWidgetItem* entryOf(qint64 key) const;

    // Draws the photo held into the box, fitted; an empty box without one.
    void showPhoto();

    QImage photo_;               // the photo loaded, at its own size
    bool photoCleared_ = false;  // the box emptied while the photo is kept
    std::optional<qint64> openingKey_;
    std::optional<qint64> shownKey_;
    QString storedName_;       // the shown recipe's name as stored
    QString storedCategory_;   // and its category
    QList<std::optional<double>> totals_;
    QHash<const QPushButton*, bool> wanted_;
    QSet<const QPushButton*> acting_;
    int filling_ = 0;   // above 0 while code fills the controls
};

} // namespace qv
