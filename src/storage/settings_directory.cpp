/*
 * Works out where the settings folder is and checks the CA bundle that may be kept in it.
 */
#include "storage/settings_directory.h"

#include <QCoreApplication>
#include <QDir>

#include "core/error.h"
#include "core/translated.h"

namespace tarnwick {

std::filesystem::path default_settings_directory() {
    return std::filesystem::path(QDir::homePath().toStdString()) / ".tarnwick";
}

std::optional<std::filesystem::path> trusted_ca_bundle(
    const std::filesystem::path& settings_directory) {
    std::filesystem::path bundle = settings_directory / ca_bundle_file_name;
    std::error_code failure;
    // symlink_status does not follow a link, so a link is seen as a link. With an error_code it
    // does not throw: an entry it cannot inspect reports a type other than regular, and that leads
    // to the error below.
    const auto type = std::filesystem::symlink_status(bundle, failure).type();
    if (type == std::filesystem::file_type::not_found) {
        return std::nullopt;
    }
    if (type != std::filesystem::file_type::regular) {
        // Ignoring it would quietly bring back the system's roots, which the file is there to
        // replace.
        throw Error(
            filled(QCoreApplication::translate(
                       "SettingsFolder",
                       "'%1' ist keine gewöhnliche Datei (ein symbolischer Link, ein Ordner oder "
                       "anderes). Tarnwick verwendet sie nicht und vertraut deshalb auch nicht den "
                       "Wurzelzertifikaten des Systems. Bitte legen Sie dort eine Datei ab oder "
                       "entfernen Sie den Eintrag."),
                   bundle.string()));
    }
    return bundle;
}

}  // namespace tarnwick
