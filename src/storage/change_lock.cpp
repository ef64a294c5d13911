/*
 * Keeps changes to one system apart across processes with a QLockFile whose path is taken from a
 * hash of the system's name and its base URL, as without_user_info returns it. The constructor
 * only prepares the lock object. try_lock, unlock and held_by_anyone act on it without waiting,
 * and holder reads the process id and host stored in the lock file.
 */
#include "storage/change_lock.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include "core/url_user_info.h"
#include "storage/files.h"

namespace tarnwick {

namespace {

std::filesystem::path lock_path(const std::filesystem::path& settings_directory,
                                const std::string& system_name, const std::string& base_url) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::fromStdString(system_name));
    // The newline keeps the two parts apart: name "ab" with URL "c" and name "a" with URL "bc"
    // hash differently.
    hash.addData(QByteArrayView("\n"));
    hash.addData(QByteArray::fromStdString(without_user_info(base_url)));
    // Only the first 32 hex digits, 128 bits of the digest, go into the file name.
    const std::string key = hash.result().toHex().left(32).toStdString();
    return settings_directory / "locks" / ("change_" + key + ".lock");
}

}  // namespace

ChangeLock::ChangeLock(const std::filesystem::path& settings_directory,
                       const std::string& system_name, const std::string& base_url) {
    const std::filesystem::path path = lock_path(settings_directory, system_name, base_url);
    try {
        create_private_directory(path.parent_path(), true);
    } catch (const std::exception&) {
        // try_lock then fails, which stops the change.
    }
    lock_ = std::make_unique<QLockFile>(QString::fromStdString(path.string()));
    // Only a holder that has died gives the lock up: a change may run for a long time.
    lock_->setStaleLockTime(0);
}

bool ChangeLock::try_lock() {
    // A lock this object already holds counts as taken, and tryLock(0) returns at once instead of
    // waiting.
    return lock_->isLocked() || lock_->tryLock(0);
}

void ChangeLock::unlock() {
    if (lock_->isLocked()) {
        lock_->unlock();
    }
}

bool ChangeLock::held_by_anyone() {
    if (lock_->isLocked()) {
        return true;
    }
    if (lock_->tryLock(0)) {
        lock_->unlock();
        return false;
    }
    // Only LockFailedError means that another holder exists; any other error reports nobody.
    return lock_->error() == QLockFile::LockFailedError;
}

std::optional<QString> ChangeLock::holder() const {
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock_->getLockInfo(&pid, &host, &application)) {
        return std::nullopt;
    }
    return QCoreApplication::translate("ChangeLock", "Prozess %1 auf %2")
        .arg(QString::number(pid), host);
}

}  // namespace tarnwick
