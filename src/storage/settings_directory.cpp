#include "storage/settings_directory.h"

#include <QDir>

namespace tarnwick {

std::filesystem::path default_settings_directory() {
    return std::filesystem::path(QDir::homePath().toStdString()) / ".tarnwick";
}

std::optional<std::filesystem::path> trusted_ca_bundle(
    const std::filesystem::path& settings_directory) {
    std::filesystem::path bundle = settings_directory / ca_bundle_file_name;
    std::error_code failure;
    if (std::filesystem::is_regular_file(bundle, failure)) {
        return bundle;
    }
    return std::nullopt;
}

}  // namespace tarnwick
