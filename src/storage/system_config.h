#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace tarnwick {

// One registered tenant connection, with its values exactly as the user entered them.
struct SystemConfig {
    SystemConfig(std::string name, std::string client_id, std::string client_secret,
                 std::string token_url, std::string base_url);

    // The object written to the systems file: name, client_id, token_url, base_url, never the
    // secret.
    nlohmann::ordered_json to_dict() const;

    // A system from one object of the systems file; the secret is the object's `client_secret`
    // (older files carry it) or empty. Throws Error when a required member is missing or is
    // not text.
    static SystemConfig from_dict(const nlohmann::ordered_json& data);

    std::string name;
    std::string client_id;
    std::string client_secret;
    std::string token_url;
    std::string base_url;
};

// Systems are shared read-only and told apart by identity: two systems may bear one name.
using SystemPtr = std::shared_ptr<const SystemConfig>;

}  // namespace tarnwick
