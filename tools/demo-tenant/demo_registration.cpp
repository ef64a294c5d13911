/*
 * Writes the demo system's registration into a settings folder. The folder is created and
 * restricted to its owner, and the CA bundle is copied in atomically. A SystemConfigManager then
 * replaces any entry named kDemoSystemName. The secret is read back from the credential store to
 * confirm it was kept.
 */
#include "demo_registration.h"

#include <stdexcept>

#include "storage/files.h"
#include "storage/system_config_manager.h"

namespace tarnwick::demo {

void register_demo_system(const std::filesystem::path& settings_directory,
                          std::shared_ptr<CredentialStore> credential_store,
                          const DemoConnection& connection,
                          const std::filesystem::path& ca_bundle) {
    std::filesystem::create_directories(settings_directory);
    // Replace sets the mode to exactly owner read, write and execute, dropping any group or other
    // bits an existing folder already had.
    std::filesystem::permissions(settings_directory, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    write_file_atomically(settings_directory / "ca_bundle.pem", read_file(ca_bundle));

    SystemConfigManager systems(settings_directory, credential_store);
    // Removing first is what turns this into a replacement of an earlier "Demo" entry.
    systems.remove_system(kDemoSystemName);
    systems.add_system(SystemConfig(kDemoSystemName, connection.client_id, connection.client_secret,
                                    connection.token_url, connection.base_url));
    // The manager reports store failures on standard output only; without the secret the
    // window could not log in, so check that it arrived.
    if (credential_store->read_secret(kDemoSystemName) != connection.client_secret) {
        throw std::runtime_error(
            "the credential store did not keep the demo system's secret (is a Secret Service "
            "running and unlocked?)");
    }
}

}  // namespace tarnwick::demo
