#pragma once

#include <filesystem>
#include <optional>

namespace tarnwick {

// The settings folder ".tarnwick" in the user's home folder as Qt reports it.
std::filesystem::path default_settings_directory();

// A file of PEM certificates in the settings folder; when it is there, connections trust the
// roots in it instead of the system's (a company proxy's CA, the demo tenant's).
inline constexpr const char* ca_bundle_file_name = "ca_bundle.pem";

// The settings folder's CA bundle, when it holds one as a regular file.
std::optional<std::filesystem::path> trusted_ca_bundle(
    const std::filesystem::path& settings_directory);

}  // namespace tarnwick
