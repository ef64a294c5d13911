#pragma once

#include <filesystem>
#include <optional>

namespace tarnwick {

// The settings folder ".tarnwick" in the user's home folder as Qt reports it.
std::filesystem::path default_settings_directory();

// A file of PEM certificates in the settings folder; when it is there, connections trust the
// roots in it instead of the system's (a company proxy's CA, the demo tenant's).
inline constexpr const char* ca_bundle_file_name = "ca_bundle.pem";

// The settings folder's CA bundle, or none when there is no entry of that name. Throws Error
// when the entry is anything but a regular file (a link, even to a file, a folder, a FIFO):
// the roots it is meant to hold replace the system's, so it is never silently passed over.
std::optional<std::filesystem::path> trusted_ca_bundle(
    const std::filesystem::path& settings_directory);

}  // namespace tarnwick
