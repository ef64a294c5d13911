#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/wipe.h"
#include "storage/credential_store.h"
#include "storage/system_config.h"

namespace tarnwick {

// The registered systems: their list in the systems file of the settings folder, their secrets in
// the credential store. No operation raises; failures print one line on standard output and the
// list in memory carries on. Only the interface thread uses it.
//
// Secrets are not kept in memory once the credential store holds them: the list's systems carry
// none, and each call of client_secret reads the store again. Only a secret that the store has
// not taken yet (a system just added, a secret of an older systems file) is held until a save
// stores it. A secret that cannot be read (no Secret Service, a locked keyring) is the empty
// text for that call, and one line reports the failure; saves never overwrite a stored entry
// with a secret they do not know. The systems file never holds a secret: an older file that
// still carries secrets is rewritten without them as soon as it is loaded and the store has
// taken them. A systems file that could not be read, or an older one whose secrets the store
// could not take, is set aside as a copy (0600) before the next save replaces it; a copy of the
// latter kind goes once its secrets are stored.
class SystemConfigManager {
public:
    static inline const std::string default_config_file = "gui_systems.json";

    // Creates the settings folder (0700) when it is missing (not the folders above it) and loads
    // the systems file in it. Throws Error when the folder cannot be created.
    SystemConfigManager(const std::filesystem::path& settings_directory,
                        std::shared_ptr<CredentialStore> credential_store,
                        const std::string& config_file = default_config_file);
    ~SystemConfigManager();
    SystemConfigManager(const SystemConfigManager&) = delete;
    SystemConfigManager& operator=(const SystemConfigManager&) = delete;

    const std::filesystem::path& config_file() const { return config_file_; }
    // In the order of the systems file, newly added systems at the end.
    const std::vector<SystemPtr>& systems() const { return systems_; }

    // Replaces the list with the systems file's content when the whole file could be read; moves
    // the secrets of an older file into the credential store and out of the file.
    void load_systems();
    // Stores every secret and rewrites the systems file from the list.
    void save_systems();
    // Appends the system (a name may occur more than once) and saves.
    void add_system(SystemConfig system);
    // Removes every system of exactly this name and its stored secret, then saves.
    void remove_system(const std::string& name);
    // The first system of exactly this name, or none.
    SystemPtr get_system(const std::string& name) const;
    // The system's client secret: the one not stored yet, else the credential store's entry of
    // its name, read afresh (systems of one name share it). While the store fails, the empty
    // text, and one line reports it.
    SecretText client_secret(const SystemPtr& system);
    // Whether the credential store has not taken the system's secret yet (it refused the last
    // save): the secret is held for this run only and is tried again at the next save.
    bool secret_unsaved(const SystemPtr& system) const { return unsaved_secrets_.contains(system); }
    // Why the credential store refused the secrets at the last save, or none.
    const std::optional<std::string>& secret_store_failure() const { return store_failure_; }
    // Whether the last load found a systems file that it could not read.
    bool systems_file_unreadable() const { return file_unreadable_; }

private:
    // Stores the secrets, unless the store already failed in this operation, and rewrites the
    // file; prints a line for each failure.
    void _save(std::optional<std::string> store_failure);
    // Stores the secrets not stored yet, in list order, and then forgets them; stops at the
    // first failure and gives its text.
    std::optional<std::string> _write_secrets();
    // Takes the secret out of the record into the unsaved secrets, and shares the record.
    SystemPtr _keep(SystemConfig system);
    void _forget_unsaved_secrets();
    void _write_systems_file(bool store_failed);
    // Removes each copy of an older systems file whose every plain-text secret is now in the
    // credential store (or belongs to a system removed since); copies it cannot read stay.
    void _remove_secret_copies();

    std::shared_ptr<CredentialStore> credential_store_;
    std::filesystem::path config_file_;
    std::vector<SystemPtr> systems_;
    // Secrets that the credential store has not taken yet, wiped once it has.
    std::map<SystemPtr, std::string> unsaved_secrets_;
    // The file on disk could not be read: it is set aside before it is replaced.
    bool file_unreadable_ = false;
    // The file on disk still carries secrets that are in no credential store entry yet.
    bool file_holds_secrets_ = false;
    std::optional<std::string> store_failure_;
};

}  // namespace tarnwick
