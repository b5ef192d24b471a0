// Passwords (the program password and each user's password) are stored as
// salted slow hashes, never in clear, and compared exactly in constant time.
#pragma once

#include <QString>

namespace qv {

// The stored form of a password (a salted PBKDF2-SHA256 hash with its
// parameters); the empty text for an empty password.
QString HashPassword(const QString& password);
// True when `typed` is the password whose stored form is `stored`. A stored
// value that is not a hash (a file from an older version) is compared as text.
bool VerifyPassword(const QString& typed, const QString& stored);
// True when `stored` is a hash made by HashPassword.
bool IsPasswordHash(const QString& stored);

// Shows the password prompt for the stored password `stored` (PasswordToCheck).
// Returns true when the person typed it; false (DialogCancelled set) on Cancel.
bool AskPassword(const QString& stored);

} // namespace qv
