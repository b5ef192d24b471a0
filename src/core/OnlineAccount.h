// The online account (Quorvane Online): the one store of its user name and
// password for every window that keeps or reads it. The user name is
// qv.ini's [Online] UserName; the password is kept in the desktop keyring
// (service "Quorvane", key "Online/" + user name), never in qv.ini.
#pragma once

#include <QObject>

class QLineEdit;
#include <QString>
#include <functional>

namespace qv {

inline constexpr const char* OnlineKeyringService = "Quorvane";

// The stored user name ("" when none).
QString OnlineUserName();
// The keyring key of a user name's password.
QString OnlinePasswordKey(const QString& userName);

// Reads the password kept for `userName`. `done` runs later in `context`
// with the password ("" when none is kept) and, when the keyring could not
// be read, the reason in words (else "").
void ReadOnlinePassword(const QString& userName, QObject* context,
                        std::function<void(const QString& password, const QString& error)> done);

// Fills a window's two account boxes from the stored account: the user name
// at once (nothing changes when none is kept), the password when the keyring
// answers, unless the person has typed one meanwhile. A keyring that cannot
// be read leaves the box empty and a warning in the log.
void FillOnlineAccountBoxes(QLineEdit* userName, QLineEdit* password);

// Stores the account: the user name into qv.ini (removing any password an
// older program wrote there) at once, the password into the keyring (an
// empty one removes the kept one). `done` runs later in `context` with ""
// when the password is kept, else the reason in words.
void StoreOnlineAccount(const QString& userName, const QString& password, QObject* context,
                        std::function<void(const QString& error)> done);

} // namespace qv
