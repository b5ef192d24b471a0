// "Check for Updates": fetches the update location's version file with its
// signature, checks the signature against the key compiled into the program,
// and tells the person whether a newer version is out; on Yes it opens the
// download page in the web browser. The program never fetches, runs or
// installs program files itself: they belong to the package manager.
#pragma once

#include "platform/Transfer.h"
#include "platform/forms/Form.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace qv {

// Where the update location keeps its files (on the program's web site).
inline constexpr const char* VersionFilePath = "/update/update7.ini";
inline constexpr const char* VersionSignaturePath = "/update/update7.ini.sig";
inline constexpr const char* DownloadPagePath = "/downloads/qv7.zip";
// The largest version file read; a longer one is not verified.
inline constexpr qsizetype MaxVersionFileBytes = 64 * 1024;

// Whether `signatureBase64` (the 64-byte Ed25519 signature in Base64, blanks
// around it allowed) signs `file` under the update key. A signature of
// another length, or a file over MaxVersionFileBytes, is not verified.
bool VerifyUpdateSignature(const QByteArray& file, const QByteArray& signatureBase64);
// Tests sign with a key pair of their own: its 32-byte public half replaces
// the compiled-in key until the run-time state is reset. An empty key
// restores the compiled-in one.
void SetUpdateKeyForTest(const QByteArray& publicKey);

// The version a version file's `version` text offers, read as a leading
// decimal number ("7.7", "7.100" reads 7.1); none when the text does not
// begin with a number.
std::optional<double> OfferedVersion(const QString& text);
// The running program's version: the number at the end of its version text.
double ProgramVersionNumber();

class frmUpdate : public Form {
    Q_OBJECT
public:
    frmUpdate();
    ~frmUpdate() override;

    void cmdUpdate_Click();
    void cmdCancel_Click();
    void Label7_Click();

    QListWidget* List1 = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* Label7_1 = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdCancel = nullptr;
    Transfer* transfer = nullptr;

protected:
    void Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Stage { Idle, VersionFile, Signature };
    void replied(const TransferReply& reply);
    void checkSigned(const QByteArray& signature);
    void fail(const QString& message);
    void finishCheck();

    Stage stage_ = Stage::Idle;
    QByteArray versionFile_;
};

// Shows "Check for Updates" modal (the main window's "Check for Updates...").
void ShowUpdate();

} // namespace qv
