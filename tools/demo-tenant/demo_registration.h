#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "storage/credential_store.h"

namespace tarnwick::demo {

// How the window reaches the demo tenant.
struct DemoConnection {
    std::string base_url;
    std::string token_url;
    std::string client_id;
    std::string client_secret;
};

inline const std::string kDemoSystemName = "Demo";

// Registers the system "Demo" in the settings folder (creating the folder), replacing one of
// that name, with its secret in the credential store; and puts the CA that issued the tenant's
// certificate into the folder as "ca_bundle.pem", so that the window trusts the tenant. Throws
// std::runtime_error when the folder cannot be written or the store did not keep the secret.
void register_demo_system(const std::filesystem::path& settings_directory,
                          std::shared_ptr<CredentialStore> credential_store,
                          const DemoConnection& connection, const std::filesystem::path& ca_bundle);

}  // namespace tarnwick::demo
