#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/error.h"
#include "storage/credential_store.h"
#include "tenant/connection_settings.h"
#include "tenant/http_session.h"

namespace tarnwick::report {

// Where the report connects to, and how.
struct TenantConnection {
    ConnectionSettings settings;
    HttpSessionOptions options;
    // The registered system's name, when the connection comes from the registry.
    std::optional<std::string> system;
};

// A tenant selection that cannot work as given (a missing variable, an unknown system): a
// usage error, not a connection failure.
class ConfigurationError : public Error {
public:
    using Error::Error;
};

// Looks up one environment variable; none when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
EnvironmentLookup process_environment();

// TARNWICK_BASE_URL, TARNWICK_TOKEN_URL, TARNWICK_CLIENT_ID and TARNWICK_CLIENT_SECRET (an empty
// value counts as missing), and the optional TARNWICK_CA_BUNDLE. Throws ConfigurationError
// naming the missing variables, or when TARNWICK_CA_BUNDLE names no file.
TenantConnection connection_from_environment(const EnvironmentLookup& environment);

// The registered system of that name, its secret from the credential store, and the settings
// folder's ca_bundle.pem when it holds one. Does not create the settings folder; writes only
// what loading the registry writes (the secrets of an older systems file move into the
// credential store). Storage's failure lines go to standard error: standard output holds the
// report. Throws ConfigurationError when there is no settings folder or no such system, and
// Error when the systems file cannot be read or the system's secret cannot be had.
TenantConnection connection_from_registry(const std::filesystem::path& settings_directory,
                                          std::shared_ptr<CredentialStore> credential_store,
                                          const std::string& system_name);

}  // namespace tarnwick::report
