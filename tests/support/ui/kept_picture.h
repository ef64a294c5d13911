#pragma once

#include <QString>
#include <QWidget>

#include <cstdlib>
#include <filesystem>

namespace tarnwick::testkit {

// Saves a picture of the widget when TARNWICK_SHOTS_DIR names a folder.
inline void keep_picture(QWidget& widget, const char* file_name) {
    const char* folder = std::getenv("TARNWICK_SHOTS_DIR");
    if (folder != nullptr && *folder != '\0') {
        std::filesystem::create_directories(folder);
        widget.grab().save(QString::fromUtf8(folder) + QLatin1Char('/') +
                           QString::fromLatin1(file_name));
    }
}

}  // namespace tarnwick::testkit
