#pragma once

#include <QString>

namespace tarnwick {

// The window icon's file: "icons/app_icon.png" beside the program (a build folder), else
// "share/tarnwick/icons/app_icon.png" under the folder above the program's (an installation,
// wherever its prefix lies). Empty when neither exists.
QString find_app_icon(const QString& program_directory);

}  // namespace tarnwick
