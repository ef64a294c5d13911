#pragma once

#include <QString>

#include <chrono>
#include <memory>

#include "storage/credential_store.h"

namespace QKeychain {
class Job;
}

namespace tarnwick {

// The desktop's credential store (the Secret Service on Linux) through QtKeychain. Entries are
// kept under one service name with the system name as key; the plain-text fallback that
// QtKeychain offers is never used. Each call waits for its answer in a local event loop on the
// calling thread, but never longer than `time_limit`: a locked keyring may otherwise wait for a
// password prompt for ever. Needs a QCoreApplication.
class KeychainCredentialStore final : public CredentialStore {
public:
    static inline const QString default_service = QStringLiteral("Tarnwick");

    explicit KeychainCredentialStore(
        QString service = default_service,
        std::chrono::milliseconds time_limit = std::chrono::seconds(10));

    std::optional<std::string> read_secret(const std::string& name) override;
    void write_secret(const std::string& name, const std::string& secret) override;
    void remove_secret(const std::string& name) override;

private:
    // Starts the job and waits until it ends or the time limit runs out; tells whether it ended.
    bool wait_for(QKeychain::Job& job) const;

    // Runs the job to its end and hands it back; throws Error when the time limit runs out. A job
    // still running then is left to delete itself once it ends.
    template <typename JobType>
    std::unique_ptr<JobType> run(std::unique_ptr<JobType> job) const;

    QString service_;
    std::chrono::milliseconds time_limit_;
};

}  // namespace tarnwick
