/*
 * Turns passwords into self-describing text and checks typed ones against it. The stored text
 * carries its own salt and iteration count, so checking repeats the derivation with those values
 * and compares the keys. The prompt passes the stored text to its form, and takes the result back,
 * through shared variables.
 */
#include "core/Password.h"

#include "core/frmPassword.h"
#include "core/globals.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace qv {

namespace {

constexpr int Iterations = 100000;
// In bytes. Stored keys of another length fail the size comparison, so changing this makes every
// existing hash unverifiable.
constexpr int KeyLength = 32;
const QString Scheme = QStringLiteral("pbkdf2-sha256");

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              KeyLength);
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // Differences are gathered over all bytes instead of stopping at the first, so the time taken
    // does not tell where the texts part.
    for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString HashPassword(const QString& password)
{
    if (password.isEmpty()) return {};
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray key = derive(password, salt, Iterations);
    // Gives "pbkdf2-sha256$100000$salt$key". Base64 never contains "$", so splitting at it yields
    // exactly four parts.
    return Scheme + QLatin1Char('$') + QString::number(Iterations) + QLatin1Char('$')
         + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(key.toBase64());
}

bool IsPasswordHash(const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    // toInt gives 0 for text that is no number, so such a count is refused too.
    return parts.size() == 4 && parts[0] == Scheme && parts[1].toInt() > 0;
}

bool VerifyPassword(const QString& typed, const QString& stored)
{
    if (!IsPasswordHash(stored)) {
        // A password kept in clear by an older version.
        return constantTimeEquals(typed.toUtf8(), stored.toUtf8());
    }
    const QStringList parts = stored.split(QLatin1Char('$'));
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    // The count comes from the stored text, not from Iterations, so raising the constant leaves
    // older hashes valid.
    return constantTimeEquals(derive(typed, salt, parts[1].toInt()), expected);
}

bool AskPassword(const QString& stored)
{
    PasswordToCheck = stored;
    // Anything but an accepted OK counts as cancelled.
    DialogCancelled = true;
    DefaultInstance<frmPassword>()->ShowModal();
    Unload<frmPassword>();
    return !DialogCancelled;
}

} // namespace qv
