#pragma once

#include <map>
#include <optional>
#include <string>

#include "storage/credential_store.h"

namespace tarnwick {

// A store held in memory, for tests; it can be made to fail like a store that is not running.
class InMemoryCredentialStore final : public CredentialStore {
public:
    std::optional<std::string> read_secret(const std::string& name) override;
    void write_secret(const std::string& name, const std::string& secret) override;
    void remove_secret(const std::string& name) override;

    // From now on every call fails with this text; none makes the store work again.
    void set_failure(std::optional<std::string> failure) { failure_ = std::move(failure); }
    bool has_entry(const std::string& name) const { return entries_.count(name) != 0; }
    std::size_t entry_count() const { return entries_.size(); }
    // How many calls reached the store, failed ones included.
    int call_count() const { return call_count_; }

private:
    void count_call_and_check();

    std::map<std::string, std::string> entries_;
    std::optional<std::string> failure_;
    int call_count_ = 0;
};

}  // namespace tarnwick
