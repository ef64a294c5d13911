/*
 * Assembles the production services for the window: settings folder, keychain credential store,
 * system clock, connection options and dialog prompts.
 */
#include "ui/window_services.h"

#include "storage/keychain_credential_store.h"
#include "storage/settings_directory.h"

namespace tarnwick {

HttpSessionOptions connection_options_for(const std::filesystem::path& settings_directory) {
    HttpSessionOptions options;
    // When no bundle is found, ca_bundle_path stays empty.
    if (const auto bundle = trusted_ca_bundle(settings_directory)) {
        options.ca_bundle_path = bundle->string();
    }
    return options;
}

WindowServices WindowServices::defaults() {
    std::filesystem::path settings = default_settings_directory();
    HttpSessionOptions options = connection_options_for(settings);
    // Read before the options are moved into the result. Only a bundle found in the settings
    // folder is announced.
    const bool own_bundle = options.ca_bundle_path.has_value();
    return {std::move(settings),
            std::make_shared<KeychainCredentialStore>(),
            std::make_shared<SystemClock>(),
            std::move(options),
            std::make_shared<DialogPrompts>(),
            own_bundle};
}

}  // namespace tarnwick
