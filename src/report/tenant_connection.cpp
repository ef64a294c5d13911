/*
 * Builds the TenantConnection a report uses, either from environment variables or from a system
 * registered in the settings folder. The environment path needs four variables and takes an
 * optional CA bundle file. The registry path checks for the folder, loads the registry with
 * standard output sent to standard error, then looks up the system, its client secret and a
 * trusted CA bundle. A selection that cannot work raises ConfigurationError, while an unreadable
 * systems file or a missing secret raises plain Error.
 */
#include "report/tenant_connection.h"

#include <QCoreApplication>

#include <cstdlib>
#include <iostream>
#include <vector>

#include "core/translated.h"
#include "report/standard_output_to_errors.h"
#include "storage/settings_directory.h"
#include "storage/system_config_manager.h"

namespace tarnwick::report {
namespace {

std::optional<std::string> non_empty(const EnvironmentLookup& environment,
                                     const std::string& name) {
    auto value = environment(name);
    // A variable that is set but empty is treated the same as an unset one.
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

bool is_file(const std::filesystem::path& path) {
    std::error_code failure;
    // The error_code overload means a path that cannot be examined counts as "no file" instead of
    // throwing.
    return std::filesystem::is_regular_file(path, failure);
}

}  // namespace

EnvironmentLookup process_environment() {
    return [](const std::string& name) -> std::optional<std::string> {
        // Each call reads the live process environment.
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) {
            return std::nullopt;
        }
        return std::string(value);
    };
}

TenantConnection connection_from_environment(const EnvironmentLookup& environment) {
    const std::vector<std::string> names = {"TARNWICK_BASE_URL", "TARNWICK_TOKEN_URL",
                                            "TARNWICK_CLIENT_ID", "TARNWICK_CLIENT_SECRET"};
    std::vector<std::string> values;
    std::string missing;
    // All four names are checked before anything is thrown, so the message lists every missing
    // one. If only TOKEN_URL and CLIENT_SECRET are absent, it names "TARNWICK_TOKEN_URL,
    // TARNWICK_CLIENT_SECRET". `values` always gets four entries in the order of `names`.
    for (const std::string& name : names) {
        auto value = non_empty(environment, name);
        if (!value) {
            missing += (missing.empty() ? "" : ", ") + name;
        }
        values.push_back(value.value_or(""));
    }
    if (!missing.empty()) {
        throw ConfigurationError(
            filled(QCoreApplication::translate(
                       "Report",
                       "Kein Tenant angegeben: ohne --system braucht der Bericht die "
                       "Umgebungsvariablen TARNWICK_BASE_URL, TARNWICK_TOKEN_URL, "
                       "TARNWICK_CLIENT_ID und TARNWICK_CLIENT_SECRET; es fehlt: %1"),
                   missing));
    }
    // The indices rely on `values` following the order of `names`.
    TenantConnection connection{{values[0], values[1], values[2], values[3]}, {}, std::nullopt};
    // An empty TARNWICK_CA_BUNDLE is ignored like an unset one.
    if (auto bundle = non_empty(environment, "TARNWICK_CA_BUNDLE")) {
        if (!is_file(*bundle)) {
            throw ConfigurationError(filled(
                QCoreApplication::translate("Report", "TARNWICK_CA_BUNDLE nennt keine Datei: %1"),
                *bundle));
        }
        connection.options.ca_bundle_path = *bundle;
    }
    return connection;
}

TenantConnection connection_from_registry(const std::filesystem::path& settings_directory,
                                          std::shared_ptr<CredentialStore> credential_store,
                                          const std::string& system_name) {
    std::error_code failure;
    // Checked before the manager is built, so a missing or unreadable folder gives a
    // ConfigurationError and nothing is created; the error_code overload keeps the check from
    // throwing.
    if (!std::filesystem::is_directory(settings_directory, failure)) {
        throw ConfigurationError(
            filled(QCoreApplication::translate("Report",
                                               "Keine registrierten Systeme: der Ordner %1 fehlt"),
                   settings_directory.string()));
    }
    // The guard lasts until the function returns or throws, so it covers the manager's
    // construction, the system lookup and the secret read.
    StandardOutputToErrors storage_lines_to_errors;
    SystemConfigManager manager(settings_directory, std::move(credential_store));
    if (manager.systems_file_unreadable()) {
        throw Error(QCoreApplication::translate(
                        "TenantConnection",
                        "Die registrierten Systeme konnten nicht gelesen werden: die Datei %1 ist "
                        "nicht lesbar")
                        .arg(QString::fromStdString(manager.config_file().string()))
                        .toStdString());
    }
    const SystemPtr system = manager.get_system(system_name);
    if (!system) {
        throw ConfigurationError(
            filled(QCoreApplication::translate("Report", "Das System \"%1\" ist nicht registriert"),
                   system_name));
    }
    TenantConnection connection{{system->base_url, system->token_url, system->client_id,
                                 manager.client_secret(system).text()},
                                {},
                                system->name};
    // A system whose secret comes back empty is refused here rather than failing later when the
    // tenant is contacted.
    if (connection.settings.CLIENT_SECRET.empty()) {
        throw Error(
            filled(QCoreApplication::translate("Report",
                                               "Für das System \"%1\" ist im Schlüsselbund kein "
                                               "Client-Secret zu finden"),
                   system_name));
    }
    // Without a trusted bundle the session options keep their defaults.
    if (const auto bundle = trusted_ca_bundle(settings_directory)) {
        connection.options.ca_bundle_path = bundle->string();
    }
    return connection;
}

}  // namespace tarnwick::report
