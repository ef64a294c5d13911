/*
 * Keeps secrets in a std::map and counts every call before checking the set failure, so a failing
 * call is still counted and then throws Error with the failure text; reading an unknown name
 * returns no value, and removing one does nothing.
 */
#include "support/storage/in_memory_credential_store.h"

#include "core/error.h"

namespace tarnwick {

void InMemoryCredentialStore::count_call_and_check() {
    ++call_count_;
    if (failure_) {
        throw Error(*failure_);
    }
}

std::optional<std::string> InMemoryCredentialStore::read_secret(const std::string& name) {
    count_call_and_check();
    const auto entry = entries_.find(name);
    if (entry == entries_.end()) {
        return std::nullopt;
    }
    return entry->second;
}

void InMemoryCredentialStore::write_secret(const std::string& name, const std::string& secret) {
    count_call_and_check();
    entries_[name] = secret;
}

void InMemoryCredentialStore::remove_secret(const std::string& name) {
    count_call_and_check();
    entries_.erase(name);
}

}  // namespace tarnwick
