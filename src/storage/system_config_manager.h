#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "storage/credential_store.h"
#include "storage/system_config.h"

namespace tarnwick {

// The registered systems: their list in the systems file of the settings folder, their secrets in
// the credential store. No operation raises; failures print one line on standard output and the
// list in memory carries on. Only the interface thread uses it.
//
// A secret that cannot be read (no Secret Service, a locked keyring) leaves that system with the
// empty secret for this run, its stored entry is left alone by later saves, and one line reports
// the failure. The systems file never holds a secret. A systems file that could not be read, or
// an older one whose secrets the credential store could not take, is set aside as a copy (0600)
// before the next save replaces it; a copy of the latter kind goes once its secrets are stored.
class SystemConfigManager {
public:
    static inline const std::string default_config_file = "gui_systems.json";

    // Creates the settings folder (0700) when it is missing (not the folders above it) and loads
    // the systems file in it. Throws Error when the folder cannot be created.
    SystemConfigManager(const std::filesystem::path& settings_directory,
                        std::shared_ptr<CredentialStore> credential_store,
                        const std::string& config_file = default_config_file);

    const std::filesystem::path& config_file() const { return config_file_; }
    // In the order of the systems file, newly added systems at the end.
    const std::vector<SystemPtr>& systems() const { return systems_; }

    // Replaces the list with the systems file's content when the whole file could be read.
    void load_systems();
    // Stores every secret and rewrites the systems file from the list.
    void save_systems();
    // Appends the system (a name may occur more than once) and saves.
    void add_system(SystemConfig system);
    // Removes every system of exactly this name and its stored secret, then saves.
    void remove_system(const std::string& name);
    // The first system of exactly this name, or none.
    SystemPtr get_system(const std::string& name) const;
    // The system's client secret. One that could not be read earlier is asked of the credential
    // store again, so that unlocking the keyring is enough to use the system; while the store
    // still fails, the secret stays empty and one line reports it.
    std::string client_secret(const SystemPtr& system);

private:
    // Stores the secrets, unless the store already failed in this operation, and rewrites the
    // file; prints a line for each failure.
    void _save(std::optional<std::string> store_failure);
    // Stores the secrets; stops at the first failure and gives its text.
    std::optional<std::string> _write_secrets();
    void _write_systems_file(bool store_failed);
    // Removes each copy of an older systems file whose every plain-text secret is now in the
    // credential store (or belongs to a system removed since); copies it cannot read stay.
    void _remove_secret_copies();

    std::shared_ptr<CredentialStore> credential_store_;
    std::filesystem::path config_file_;
    std::vector<SystemPtr> systems_;
    // Systems whose secret could not be read: saves must not overwrite their stored entry.
    std::set<SystemPtr> secret_unknown_;
    // Secrets read later, for systems whose record was made while the store failed.
    std::map<SystemPtr, std::string> late_secrets_;
    // The file on disk could not be read: it is set aside before it is replaced.
    bool file_unreadable_ = false;
    // The file on disk still carries secrets that are in no credential store entry yet.
    bool file_holds_secrets_ = false;
};

}  // namespace tarnwick
