#pragma once

#include <optional>
#include <string>

namespace tarnwick {

// Where client secrets live: one entry per system name, never a file of ours.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // The secret stored under the name, or none when there is no such entry.
    // Throws Error when the store cannot be reached.
    virtual std::optional<std::string> read_secret(const std::string& name) = 0;
    // Creates or replaces the entry. Throws Error on failure.
    virtual void write_secret(const std::string& name, const std::string& secret) = 0;
    // Removes the entry; a missing entry is no failure. Throws Error on failure.
    virtual void remove_secret(const std::string& name) = 0;
};

}  // namespace tarnwick
