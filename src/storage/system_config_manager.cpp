/*
 * Keeps the in-memory list of systems and saves it as a JSON systems file, while client secrets go
 * to the credential store instead of the file. A new secret waits in unsaved_secrets_, keyed by
 * the system's pointer, until _write_secrets puts it into the store; only after that is it wiped.
 * _save runs the steps in order: secrets to the store, then the file, then the removal of old
 * copies that still hold secrets. The old file is kept aside when it could not be read, or when it
 * holds secrets the store has not taken yet. Store and file failures are printed as lines rather
 * than thrown.
 */
#include "storage/system_config_manager.h"

#include <algorithm>

#include "core/error.h"
#include "core/translated.h"
#include "storage/files.h"
#include "storage/json_text.h"

namespace tarnwick {

namespace {

std::string load_failure_line(const std::string& error) {
    return filled(QCoreApplication::translate("Storage", "Fehler beim Laden der Systeme: %1"),
                  error);
}
std::string save_failure_line(const std::string& error) {
    return filled(QCoreApplication::translate("Storage", "Fehler beim Speichern der Systeme: %1"),
                  error);
}

// secret_in_file tells whether the object had a client_secret member at all, even an empty one.
struct FileEntry {
    SystemConfig system;
    bool secret_in_file;
};

std::vector<FileEntry> parse_systems_file(const std::string& text) {
    const auto document = parse_json_text(text);
    if (!document.is_array()) {
        throw Error(
            filled(QCoreApplication::translate("Storage", "die Systemdatei enthält keine Liste")));
    }
    std::vector<FileEntry> entries;
    for (std::size_t index = 0; index < document.size(); ++index) {
        const auto& element = document[index];
        try {
            entries.push_back({SystemConfig::from_dict(element),
                               element.is_object() && element.contains("client_secret")});
        } catch (const Error& failure) {
            // Numbering starts at 1 for the user, and the first bad element rejects the whole
            // file.
            throw Error(filled(QCoreApplication::translate("Storage", "Eintrag %1: %2"), index + 1,
                               failure.what()));
        }
    }
    return entries;
}

}  // namespace

SystemConfigManager::SystemConfigManager(const std::filesystem::path& settings_directory,
                                         std::shared_ptr<CredentialStore> credential_store,
                                         const std::string& config_file)
    : credential_store_(std::move(credential_store)),
      config_file_(settings_directory / config_file) {
    // The folder is made first, so that a later save has somewhere to write.
    create_private_directory(settings_directory);
    load_systems();
}

SystemConfigManager::~SystemConfigManager() {
    _forget_unsaved_secrets();
}

void SystemConfigManager::load_systems() {
    if (!path_exists(config_file_)) {
        return;
    }
    std::vector<FileEntry> entries;
    try {
        entries = parse_systems_file(read_file(config_file_));
    } catch (const std::exception& failure) {
        // The list stays as it was. The flag makes the next save set the unreadable file aside
        // instead of overwriting it.
        file_unreadable_ = true;
        print_storage_line(load_failure_line(failure.what()));
        return;
    }

    // Secrets waiting for the old list's pointers are wiped before the list is replaced.
    _forget_unsaved_secrets();
    systems_.clear();
    bool file_holds_secrets = false;
    for (auto& entry : entries) {
        file_holds_secrets = file_holds_secrets || entry.secret_in_file;
        if (!entry.secret_in_file) {
            wipe(entry.system.client_secret);  // empty: the store has it
            systems_.push_back(std::make_shared<const SystemConfig>(std::move(entry.system)));
        } else {
            systems_.push_back(_keep(std::move(entry.system)));
        }
    }
    file_unreadable_ = false;
    file_holds_secrets_ = file_holds_secrets;
    if (!file_holds_secrets_) {
        return;
    }
    // An older file's secrets go into the store and out of the file at once. While the store
    // fails, the file stays as it is, and the next save keeps a copy of it.
    if (const auto store_failure = _write_secrets()) {
        print_storage_line(save_failure_line(*store_failure));
        return;
    }
    // The store has the secrets now, so store_failed is false and the file is rewritten in place
    // without them.
    _write_systems_file(false);
    _remove_secret_copies();
}

void SystemConfigManager::save_systems() {
    _save(std::nullopt);
}

void SystemConfigManager::add_system(SystemConfig system) {
    systems_.push_back(_keep(std::move(system)));
    save_systems();
}

void SystemConfigManager::remove_system(const std::string& name) {
    // Every system of that name is removed, along with each secret still waiting for one.
    std::erase_if(systems_, [&name](const SystemPtr& system) { return system->name == name; });
    for (auto unsaved = unsaved_secrets_.begin(); unsaved != unsaved_secrets_.end();) {
        if (unsaved->first->name == name) {
            wipe(unsaved->second);
            unsaved = unsaved_secrets_.erase(unsaved);
        } else {
            ++unsaved;
        }
    }
    std::optional<std::string> store_failure;
    try {
        credential_store_->remove_secret(name);
    } catch (const std::exception& failure) {
        store_failure = failure.what();
    }
    // When the store already failed, _save does not try it again and reports this failure.
    _save(std::move(store_failure));
}

SystemPtr SystemConfigManager::get_system(const std::string& name) const {
    const auto found =
        std::find_if(systems_.begin(), systems_.end(),
                     [&name](const SystemPtr& system) { return system->name == name; });
    return found == systems_.end() ? nullptr : *found;
}

SecretText SystemConfigManager::client_secret(const SystemPtr& system) {
    // A secret still waiting comes first, because the store may not have it yet or may hold an
    // older one.
    if (const auto unsaved = unsaved_secrets_.find(system); unsaved != unsaved_secrets_.end()) {
        // Copied so that the waiting secret stays for _write_secrets.
        std::string copy = unsaved->second;
        return SecretText(std::move(copy));
    }
    try {
        std::optional<std::string> stored = credential_store_->read_secret(system->name);
        return stored ? SecretText(std::move(*stored)) : SecretText();
    } catch (const std::exception& failure) {
        print_storage_line(load_failure_line(failure.what()));
        return SecretText();
    }
}

SystemPtr SystemConfigManager::_keep(SystemConfig system) {
    // Copied, then wiped: a moved-from short text would keep its bytes.
    std::string secret = system.client_secret;
    wipe(system.client_secret);
    auto kept = std::make_shared<const SystemConfig>(std::move(system));
    // Keyed by the pointer, so two systems of one name keep separate secrets.
    unsaved_secrets_[kept] = secret;
    wipe(secret);
    return kept;
}

void SystemConfigManager::_forget_unsaved_secrets() {
    for (auto& [system, secret] : unsaved_secrets_) {
        wipe(secret);
    }
    unsaved_secrets_.clear();
}

void SystemConfigManager::_save(std::optional<std::string> store_failure) {
    if (!store_failure) {
        store_failure = _write_secrets();
    }
    // Kept for later queries; it is cleared by the next save that succeeds with the store.
    store_failure_ = store_failure;
    if (store_failure) {
        print_storage_line(save_failure_line(*store_failure));
    }
    // The file is written even when the store failed. It never holds secrets, so a file that still
    // carries them is set aside first.
    _write_systems_file(store_failure.has_value());
    if (!store_failure) {
        _remove_secret_copies();
    }
}

void SystemConfigManager::_remove_secret_copies() {
    // Matches "<name>.bak" and "<name>.bak.<anything>" in the systems file's folder.
    const std::string copy_name = config_file_.filename().string() + ".bak";
    std::error_code failure;
    std::filesystem::directory_iterator entry(config_file_.parent_path(), failure);
    // The loop stops at the first error, including one from the entry checks below.
    for (; !failure && entry != std::filesystem::directory_iterator(); entry.increment(failure)) {
        const std::string name = entry->path().filename().string();
        if ((name != copy_name && !name.starts_with(copy_name + ".")) ||
            entry->is_symlink(failure) || !entry->is_regular_file(failure)) {
            continue;
        }
        try {
            bool holds_secrets = false;
            bool all_stored = true;
            for (const FileEntry& kept : parse_systems_file(read_file(entry->path()))) {
                if (!kept.secret_in_file) {
                    continue;
                }
                holds_secrets = true;
                // The secret of a system removed since is no longer wanted anywhere.
                if (get_system(kept.system.name) != nullptr &&
                    credential_store_->read_secret(kept.system.name) != kept.system.client_secret) {
                    all_stored = false;
                    break;
                }
            }
            // A copy goes only when it holds secrets and each one of a system still listed reads
            // back from the store unchanged. A copy without secrets is left alone.
            if (holds_secrets && all_stored) {
                std::error_code ignored;
                // A copy that cannot be removed simply stays.
                std::filesystem::remove(entry->path(), ignored);
            }
        } catch (const std::exception&) {
            // A copy that cannot be read is kept: it may be all that is left of the systems.
        }
    }
}

std::optional<std::string> SystemConfigManager::_write_secrets() {
    if (unsaved_secrets_.empty()) {
        return std::nullopt;
    }
    // In list order, so that of several systems of one name the last one's secret stays.
    for (const auto& system : systems_) {
        const auto unsaved = unsaved_secrets_.find(system);
        if (unsaved == unsaved_secrets_.end()) {
            continue;
        }
        try {
            credential_store_->write_secret(system->name, unsaved->second);
        } catch (const std::exception& failure) {
            // The first failure stops the loop. Secrets already written stay in the store and in
            // unsaved_secrets_, so the next save writes them again.
            return failure.what();
        }
    }
    // Wiped only once every write has succeeded.
    _forget_unsaved_secrets();
    return std::nullopt;
}

void SystemConfigManager::_write_systems_file(bool store_failed) {
    try {
        auto document = nlohmann::ordered_json::array();
        for (const auto& system : systems_) {
            document.push_back(system->to_dict());
        }
        const auto content = to_ascii_json_text(document);
        // With store_failed true, a file that still holds secrets is the only copy of them and
        // must not be overwritten.
        const bool keep_old_file = file_unreadable_ || (file_holds_secrets_ && store_failed);
        if (keep_old_file && path_exists(config_file_)) {
            const auto copy = keep_file_aside(config_file_);
            print_storage_line(
                filled(QCoreApplication::translate(
                           "Storage", "Die bisherige Systemdatei bleibt als '%1' erhalten."),
                       copy.string()));
        }
        file_unreadable_ = false;
        file_holds_secrets_ = false;
        // Errors from building or writing the file are caught below and only printed.
        write_file_atomically(config_file_, content);
    } catch (const std::exception& failure) {
        print_storage_line(save_failure_line(failure.what()));
    }
}

}  // namespace tarnwick
