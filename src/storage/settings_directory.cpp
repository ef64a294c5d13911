#include "storage/settings_directory.h"

#include <QDir>

namespace tarnwick {

std::filesystem::path default_settings_directory() {
    return std::filesystem::path(QDir::homePath().toStdString()) / ".tarnwick";
}

}  // namespace tarnwick
