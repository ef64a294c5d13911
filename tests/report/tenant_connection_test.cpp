/*
 * Tests how the report builds a TenantConnection. It can come from four environment variables read
 * through an injected lookup, or from a system registered in a settings folder, whose secret is
 * kept in a credential store. Mistakes the user can fix raise ConfigurationError, which the tests
 * read through configuration_error. A registered system without a secret and a failing credential
 * store raise a plain Error instead. Both paths fill the CA bundle path only when a bundle is
 * named or found.
 */
#include <gtest/gtest.h>

#include <map>

#include "report/tenant_connection.h"
#include "storage/system_config_manager.h"
#include "storage_test_support.h"
#include "support/storage/in_memory_credential_store.h"

namespace tarnwick::report {
namespace {

using Variables = std::map<std::string, std::string>;

// The map is moved into the lambda, so the lookup outlives its argument. A name absent from the
// map reads as nullopt.
EnvironmentLookup lookup(Variables variables) {
    return [variables = std::move(variables)](const std::string& name) {
        auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

// All four required variables are set. Tests copy this map, then remove, empty or add entries.
const Variables complete = {{"TARNWICK_BASE_URL", "https://tenant.example"},
                            {"TARNWICK_TOKEN_URL", "https://auth.example/oauth/token"},
                            {"TARNWICK_CLIENT_ID", "client"},
                            {"TARNWICK_CLIENT_SECRET", "env-secret"}};

// Returns the ConfigurationError message, and any other exception passes on to the test. If
// nothing is thrown, it records a failure and returns an empty string, which then fails the
// caller's find check.
std::string configuration_error(const std::function<void()>& action) {
    try {
        action();
    } catch (const ConfigurationError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no configuration error";
    return "";
}

TEST(ReportTenantConnection, TakesTheFourVariablesAsTheyStandWithTheSystemsRoots) {
    const TenantConnection connection = connection_from_environment(lookup(complete));
    EXPECT_EQ(connection.settings.BASE_URL, "https://tenant.example");
    EXPECT_EQ(connection.settings.TOKEN_URL, "https://auth.example/oauth/token");
    EXPECT_EQ(connection.settings.CLIENT_ID, "client");
    // EXPECT_TRUE on == prints no operand values when it fails, so the secret never reaches the
    // test output.
    EXPECT_TRUE(connection.settings.CLIENT_SECRET == "env-secret");
    // Without TARNWICK_CA_BUNDLE the bundle path stays empty, and an environment connection names
    // no system.
    EXPECT_FALSE(connection.options.ca_bundle_path);
    EXPECT_FALSE(connection.system);
}

TEST(ReportTenantConnection, NamesEveryMissingOrEmptyVariable) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"TARNWICK_CLIENT_SECRET"}, "es fehlt: TARNWICK_CLIENT_SECRET"},
        {{"TARNWICK_BASE_URL", "TARNWICK_CLIENT_ID"},
         "es fehlt: TARNWICK_BASE_URL, TARNWICK_CLIENT_ID"},
    };
    // Each case runs twice, once with the names removed and once with them set empty. Both must
    // give the same message, listing every missing name at once.
    for (const auto& [dropped, reason] : cases) {
        Variables missing = complete;
        Variables emptied = complete;
        for (const std::string& name : dropped) {
            missing.erase(name);
            emptied[name] = "";
        }
        EXPECT_NE(
            configuration_error([&] { connection_from_environment(lookup(missing)); }).find(reason),
            std::string::npos);
        EXPECT_NE(
            configuration_error([&] { connection_from_environment(lookup(emptied)); }).find(reason),
            std::string::npos);
    }
}

TEST(ReportTenantConnection, TrustsTheBundleThatTheEnvironmentNamesAndRefusesAMissingOne) {
    testkit::TempFolder folder;
    const auto bundle = folder.path() / "roots.pem";
    testkit::write_bytes(bundle, "-----BEGIN CERTIFICATE-----\n");
    Variables variables = complete;
    // The named file exists, so its path is taken exactly as given.
    variables["TARNWICK_CA_BUNDLE"] = bundle.string();
    EXPECT_EQ(connection_from_environment(lookup(variables)).options.ca_bundle_path,
              bundle.string());

    // An empty value counts as unset, not as a missing file.
    variables["TARNWICK_CA_BUNDLE"] = "";
    EXPECT_FALSE(connection_from_environment(lookup(variables)).options.ca_bundle_path);

    // A path with no file behind it is a configuration error.
    variables["TARNWICK_CA_BUNDLE"] = (folder.path() / "missing.pem").string();
    EXPECT_NE(configuration_error([&] {
                  connection_from_environment(lookup(variables));
              }).find("TARNWICK_CA_BUNDLE nennt keine Datei"),
              std::string::npos);
}

// Registers two systems in a settings folder inside a temporary home. DEV keeps its secret. No
// secret stays registered, but its secret is removed from the store afterwards.
struct Registry {
    Registry() {
        SystemConfigManager manager(settings, store);
        manager.add_system(
            SystemConfig("DEV", "dev-client", "dev-secret", "https://auth/token", "https://dev"));
        manager.add_system(SystemConfig("No secret", "c", "", "https://auth/token", "https://x"));
        store->remove_secret("No secret");
    }

    testkit::TempFolder home;
    // Declared after home, so home is built first and its path is ready here.
    std::filesystem::path settings = home.path() / ".tarnwick";
    // The manager and connection_from_registry are handed this same store, so both see the same
    // secrets and failures.
    std::shared_ptr<InMemoryCredentialStore> store = std::make_shared<InMemoryCredentialStore>();
};

TEST(ReportTenantConnection, TakesARegisteredSystemWithItsSecretAndTheFoldersBundle) {
    Registry registry;
    TenantConnection connection =
        connection_from_registry(registry.settings, registry.store, "DEV");
    EXPECT_EQ(connection.system, "DEV");
    EXPECT_EQ(connection.settings.BASE_URL, "https://dev");
    EXPECT_EQ(connection.settings.TOKEN_URL, "https://auth/token");
    EXPECT_EQ(connection.settings.CLIENT_ID, "dev-client");
    EXPECT_TRUE(connection.settings.CLIENT_SECRET == "dev-secret");
    // No ca_bundle.pem exists in the settings folder yet. The second call below finds it once it
    // is written.
    EXPECT_FALSE(connection.options.ca_bundle_path);

    testkit::write_bytes(registry.settings / "ca_bundle.pem", "-----BEGIN CERTIFICATE-----\n");
    connection = connection_from_registry(registry.settings, registry.store, "DEV");
    EXPECT_EQ(connection.options.ca_bundle_path, (registry.settings / "ca_bundle.pem").string());
}

TEST(ReportTenantConnection, RefusesAnUnknownSystemOrAMissingSettingsFolderWithoutCreatingIt) {
    Registry registry;
    EXPECT_NE(configuration_error([&] {
                  connection_from_registry(registry.settings, registry.store, "PROD");
              }).find("Das System \"PROD\" ist nicht registriert"),
              std::string::npos);

    // A settings folder that does not exist is refused, and the lookup must not create it.
    const auto absent = registry.home.path() / "elsewhere" / ".tarnwick";
    EXPECT_NE(configuration_error([&] {
                  connection_from_registry(absent, registry.store, "DEV");
              }).find("Keine registrierten Systeme"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(absent));
}

TEST(ReportTenantConnection, ASystemWithoutSecretIsAFailureNotAUsageError) {
    Registry registry;
    // ConfigurationError is caught before Error, so a ConfigurationError is flagged as the wrong
    // kind instead of passing as an Error.
    try {
        connection_from_registry(registry.settings, registry.store, "No secret");
        ADD_FAILURE() << "no failure";
    } catch (const ConfigurationError&) {
        ADD_FAILURE() << "reported as a usage error";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("kein Client-Secret"), std::string::npos);
    }
}

TEST(ReportTenantConnection, StorageFailureLinesGoToStandardErrorNotIntoTheReport) {
    Registry registry;
    // From here on, store calls fail with this message.
    registry.store->set_failure("Schlüsselbund gesperrt");
    ::testing::internal::CaptureStderr();
    // The lines printed as output must stay empty, while the storage message shows up only in the
    // captured standard error.
    const auto printed = testkit::printed_lines([&] {
        EXPECT_THROW(connection_from_registry(registry.settings, registry.store, "DEV"), Error);
    });
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(printed.empty());
    EXPECT_NE(errors.find("Schlüsselbund gesperrt"), std::string::npos);
}

}  // namespace
}  // namespace tarnwick::report
