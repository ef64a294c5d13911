/*
 * Returns the canonical path, with links and ".." resolved, of the first of two icon locations
 * relative to the program folder that is an existing regular file, or an empty string.
 */
#include "ui/app_icon.h"

#include <QDir>
#include <QFileInfo>

namespace tarnwick {

QString find_app_icon(const QString& program_directory) {
    const QDir program(program_directory);
    for (const QString& candidate : {QStringLiteral("icons/app_icon.png"),
                                     QStringLiteral("../share/tarnwick/icons/app_icon.png")}) {
        const QFileInfo file(program.filePath(candidate));
        if (file.isFile()) {
            return file.canonicalFilePath();
        }
    }
    return {};
}

}  // namespace tarnwick
