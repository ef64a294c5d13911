/*
 * Stores, reads and deletes named secrets in the desktop keychain by running QtKeychain jobs as
 * blocking calls. Each public method builds a job for the service name and passes it to run. run
 * uses wait_for to start the job and spin a local event loop until the job's finished signal or a
 * single-shot timer fires. A job that runs past the time limit is released to free itself.
 * Otherwise the job goes back to the caller, which checks its error code and turns any failure
 * into Error through fail_with.
 */
#include "storage/keychain_credential_store.h"

#include <qt6keychain/keychain.h>
#include <QEventLoop>
#include <QTimer>

#include "core/error.h"
#include "core/qt_wipe.h"
#include "core/translated.h"

namespace tarnwick {

namespace {

// The message carries QtKeychain's error text. Being [[noreturn]] lets read_secret's switch end
// without a return after the default case.
[[noreturn]] void fail_with(const QKeychain::Job& job) {
    throw Error(
        filled(QCoreApplication::translate("Storage", "Schlüsselbund: %1"), job.errorString()));
}

}  // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service,
                                                 std::chrono::milliseconds time_limit)
    : service_(std::move(service)), time_limit_(time_limit) {}

bool KeychainCredentialStore::wait_for(QKeychain::Job& job) const {
    // Keeps the job alive after it finishes, so the caller can read its error and data. The
    // unique_ptr stays its only owner.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    bool ended = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // The timer can only quit the loop, which leaves ended false; that is how a timeout is told
    // apart from an answer.
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Connected before start(), so a job that finishes inside start() still sets ended.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&ended, &loop] {
        ended = true;
        loop.quit();
    });
    timer.start(time_limit_);
    job.start();
    // If the job already finished during start(), the quit() it sent came before exec(), which
    // does not end a loop started afterwards. Entering the loop would then wait out the whole time
    // limit.
    if (!ended) {
        // No clicks or keys while we wait: a handler that changed the registry here would
        // change it under the operation that is waiting.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return ended;
}

template <typename JobType>
std::unique_ptr<JobType> KeychainCredentialStore::run(std::unique_ptr<JobType> job) const {
    if (!wait_for(*job)) {
        // The job may still be running and emit signals later. Deleting it now would pull it out
        // from under the keychain backend, so it is handed over to free itself once it ends.
        job.release()->setAutoDelete(true);
        throw Error(filled(QCoreApplication::translate(
                               "Storage", "Schlüsselbund: keine Antwort innerhalb von %1 ms"),
                           time_limit_.count()));
    }
    return job;
}

std::optional<std::string> KeychainCredentialStore::read_secret(const std::string& name) {
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(service_);
    job->setKey(QString::fromStdString(name));
    job = run(std::move(job));
    switch (job->error()) {
        case QKeychain::NoError:
            // The job's own buffer, wiped as it is taken: no copy stays behind in the heap.
            return take_secret(job->binaryData());
        // A missing entry is a normal answer here, not an error.
        case QKeychain::EntryNotFound:
            return std::nullopt;
        default:
            fail_with(*job);
    }
}

void KeychainCredentialStore::write_secret(const std::string& name, const std::string& secret) {
    auto job = std::make_unique<QKeychain::WritePasswordJob>(service_);
    job->setKey(QString::fromStdString(name));
    const QString text = QString::fromStdString(secret);
    job->setTextData(text);
    wipe_shared(text);
    job = run(std::move(job));
    if (job->error() != QKeychain::NoError) {
        fail_with(*job);
    }
}

void KeychainCredentialStore::remove_secret(const std::string& name) {
    auto job = std::make_unique<QKeychain::DeletePasswordJob>(service_);
    job->setKey(QString::fromStdString(name));
    job = run(std::move(job));
    // Deleting a name that has no entry counts as success, so a remove can be repeated.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
        fail_with(*job);
    }
}

}  // namespace tarnwick
