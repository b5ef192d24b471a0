/*
 * Keeps the online account in two places, the user name in the settings and the password in the
 * keyring under a key built from that name. Reading therefore starts with the name, and the
 * password follows in a callback once the keyring answers.
 */
#include "core/OnlineAccount.h"

#include "core/Settings.h"
#include "platform/SecretStore.h"

#include <QLineEdit>

namespace qv {

namespace {
QString Service() { return QString::fromLatin1(OnlineKeyringService); }
} // namespace

QString OnlineUserName() { return ReadSetting(Setting::OnlineUserName); }

QString OnlinePasswordKey(const QString& userName) { return QStringLiteral("Online/") + userName; }

void ReadOnlinePassword(const QString& userName, QObject* context,
                        std::function<void(const QString&, const QString&)> done)
{
    // The callback is moved into the lambda because the answer comes after this function has
    // returned.
    ReadSecret(Service(), OnlinePasswordKey(userName), context, [done = std::move(done)](const SecretResult& r) {
        if (done) done(r.ok ? r.secret : QString(), r.error);
    });
}

void FillOnlineAccountBoxes(QLineEdit* userName, QLineEdit* password)
{
    const QString user = OnlineUserName();
    if (user.isEmpty()) return;
    userName->setText(user);
    // The box is the callback's context: a window closed before the keyring
    // answers gets no call.
    ReadOnlinePassword(user, password, [password](const QString& kept, const QString& error) {
        if (!error.isEmpty()) qWarning("The online account's password could not be read: %s", qPrintable(error));
        // The box is looked at when the answer arrives, not when the question is asked, so text
        // typed in between stays.
        if (!kept.isEmpty() && password->text().isEmpty()) password->setText(kept);
    });
}

void StoreOnlineAccount(const QString& userName, const QString& password, QObject* context,
                        std::function<void(const QString&)> done)
{
    // The name is written before the keyring is asked, so it stays stored even when the password
    // cannot be kept.
    WriteSetting(Setting::OnlineUserName, userName);
    RemoveSetting(Setting::OnlinePassword);
    auto report = [done = std::move(done)](const SecretResult& r) {
        if (done) done(r.ok ? QString() : r.error);
    };
    if (password.isEmpty())
        DeleteSecret(Service(), OnlinePasswordKey(userName), context, std::move(report));
    else
        WriteSecret(Service(), OnlinePasswordKey(userName), password, context, std::move(report));
}

} // namespace qv
