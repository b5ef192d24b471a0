/*
 * Carries out the three keyring requests as QtKeychain jobs. Each public call builds the job of
 * its kind and hands it to one shared starter, which sets the key, connects the outcome and starts
 * it. The outcome comes back as a single result struct through the caller's callback, and nothing
 * is kept here between calls.
 */
#include "platform/SecretStore.h"

#include <qt6keychain/keychain.h>

namespace qv {

namespace {

QString ReasonOf(const QKeychain::Job* job)
{
    // The backend's own words come first; the fixed texts stand in when it gave none.
    if (!job->errorString().isEmpty()) return job->errorString();
    switch (job->error()) {
    case QKeychain::NoBackendAvailable: return QStringLiteral("no keyring service is available");
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied: return QStringLiteral("the keyring refused access");
    default: return QStringLiteral("the keyring failed");
    }
}

// Starts `job` and hands its outcome to `done` in `context`.
void Run(QKeychain::Job* job, const QString& key, QObject* context, SecretDone done)
{
    // The job deletes itself after it has finished, so nothing here holds or frees it.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);   // never a plain file
    job->setKey(key);
    // With `context` as the receiver, Qt drops the connection when that object dies, and the
    // callback goes with it.
    QObject::connect(job, &QKeychain::Job::finished, context, [done = std::move(done)](QKeychain::Job* j) {
        SecretResult result;
        const bool deleting = qobject_cast<QKeychain::DeletePasswordJob*>(j) != nullptr;
        if (j->error() == QKeychain::NoError) {
            result.ok = true;
            if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(j)) {
                result.found = true;
                result.secret = read->textData();
            }
        } else if (j->error() == QKeychain::EntryNotFound
                   && (deleting || qobject_cast<QKeychain::ReadPasswordJob*>(j))) {
            // A missing entry is a success with `found` left false for a read or a delete; for a
            // write the same code counts as a failure.
            result.ok = true;
        } else {
            result.error = ReasonOf(j);
        }
        if (done) done(result);
    });
    // QtKeychain starts the job from the event loop: `done` never runs
    // inside the call.
    job->start();
}

} // namespace

void ReadSecret(const QString& service, const QString& key, QObject* context, SecretDone done)
{
    Run(new QKeychain::ReadPasswordJob(service), key, context, std::move(done));
}

void WriteSecret(const QString& service, const QString& key, const QString& secret, QObject* context,
                 SecretDone done)
{
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setTextData(secret);
    Run(job, key, context, std::move(done));
}

void DeleteSecret(const QString& service, const QString& key, QObject* context, SecretDone done)
{
    Run(new QKeychain::DeletePasswordJob(service), key, context, std::move(done));
}

} // namespace qv
