// "Share Recipe": sends the recipe chosen in the recipe book to the
// program's online exchange, shared with everyone ("Go") or to the person's
// own web account ("&Login", with its user name and password). The photo, when
// the recipe has one, goes first to the exchange's FTP server; then the
// recipe's fields, ingredient records and totals go as one form post, and the
// title of the page that answers tells whether the exchange kept it.
#pragma once

#include "core/AccountPost.h"
#include "platform/Transfer.h"
#include "platform/forms/Form.h"
#include "recipes/RecipeShareRows.h"

#include <QString>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv {

// The recipe book's recipe as it stands when Send to Web is pressed.
struct RecipeShareRequest {
    std::optional<qint64> key;   // the recipe chosen in the list
    QString nameText;            // the name box's text
    QString photo;               // the photo's file name in recipes/
};

// The exchange's page the share is posted to, and its photo folder.
inline constexpr const char* RecipeSharePath = "/qv/exportRecipe.php";
inline constexpr const char* RecipePhotoFolder = "/qv/uploads/recipes/";
// The largest photo sent.
inline constexpr qint64 MaxRecipePhotoBytes = 10 * 1024 * 1024;

class frmExportRecipe : public Form {
    Q_OBJECT
public:
    explicit frmExportRecipe(RecipeShareRequest request);
    ~frmExportRecipe() override;

    void optExchange_Click(int index);
    void Command1_Click();   // Go: shared with everyone
    void cmdLogin_Click();   // to the account

    QRadioButton* optExchange[2] = {};
    QPushButton* Command1 = nullptr;
    QGroupBox* Frame1 = nullptr;   // the account
    QLabel* Label1 = nullptr;
    QLineEdit* txtUsername = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblSending = nullptr;   // "Sending...", shown while the recipe is sent
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdLogin = nullptr;
    Transfer* Inet1 = nullptr;       // the photo's upload
    AccountPost* poster = nullptr;   // the share post

    // Whether a share is under way (both buttons are off meanwhile).
    bool isSharing() const { return sharing_; }

protected:
    void Load() override;

private:
    void share(bool everyone);
    // Starts the photo's upload; false when there is nothing to upload (a
    // message told why where it is something the person should know).
    bool uploadPhoto();
    void uploaded(const TransferReply& reply);
    void post();
    void replied(const AccountReply& reply);
    void endShare();

    RecipeShareRequest request_;
    bool sharing_ = false;
    bool everyone_ = true;
};

// Shows "Share Recipe" modal for the recipe book's recipe.
void ShowRecipeShare(const RecipeShareRequest& request);

} // namespace qv
