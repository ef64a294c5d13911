#pragma once

#include <filesystem>

namespace tarnwick {

// The settings folder ".tarnwick" in the user's home folder as Qt reports it.
std::filesystem::path default_settings_directory();

}  // namespace tarnwick
