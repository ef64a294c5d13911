#pragma once

#include <QLockFile>
#include <QString>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tarnwick {

// The lock that keeps changes to one system's tenant apart across processes: a QLockFile
// "locks/change_{key}.lock" in the settings folder, {key} standing for the system's name and
// base URL. Held while a clean-up, a package clean-up or a restore runs; a lock left by a
// process that has died is taken over.
class ChangeLock {
public:
    ChangeLock(const std::filesystem::path& settings_directory, const std::string& system_name,
               const std::string& base_url);

    // Takes the lock; false when another holder has it (or it cannot be made).
    bool try_lock();
    void unlock();
    bool is_locked() const { return lock_->isLocked(); }

    // Whether someone holds the lock now: this object, another in this process or another
    // process. Takes and gives back the lock to find out when nobody seems to.
    bool held_by_anyone();
    // "process {pid} on {host}" of the holder, when it can be read.
    std::optional<QString> holder() const;

private:
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace tarnwick
