// Secrets kept in the desktop keyring (the Secret Service on the session
// bus, through QtKeychain): read, written and deleted by service and key.
// Nothing is ever kept in a plain file instead: with no keyring the call
// fails and says why.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace qv {

struct SecretResult {
    bool ok = false;      // the keyring did what was asked
    bool found = false;   // a read found the key (ok is true then too)
    QString secret;       // what a read found
    QString error;        // why it failed, in words ("" when ok or not found)
};
using SecretDone = std::function<void(const SecretResult&)>;

// Each call returns at once; `done` runs later on the caller's thread, never
// inside the call, and not at all once `context` is gone.
void ReadSecret(const QString& service, const QString& key, QObject* context, SecretDone done);
void WriteSecret(const QString& service, const QString& key, const QString& secret, QObject* context,
                 SecretDone done);
// Deleting a key that is not there succeeds.
void DeleteSecret(const QString& service, const QString& key, QObject* context, SecretDone done);

} // namespace qv
