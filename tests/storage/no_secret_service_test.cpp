/*
 * Checks the systems registry when its keychain store cannot reach any session bus. Before any
 * test runs, the fixture points the bus address at a socket path that does not exist. Each test
 * then gets a fresh home folder and a keychain store. Loading must not consult the store, each
 * secret read or save must print exactly one error line without the secret, and the systems file
 * must still be written.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "storage/keychain_credential_store.h"
#include "storage/system_config_manager.h"
#include "storage_test_support.h"
#include "support/storage/in_memory_credential_store.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;

// Its own program, because the D-Bus connection a process opens first is the one it keeps.
class StorageWithoutSecretService : public ::testing::Test {
protected:
    // Overwrite flag 1 replaces any address taken from the environment. This runs once, before any
    // store in the suite connects.
    static void SetUpTestSuite() {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tarnwick-test-bus", 1);
    }

    testkit::TempFolder home;
    // Members are initialised in declaration order, so home exists before settings is built from
    // it.
    std::filesystem::path settings = home.path() / ".tarnwick";
    std::shared_ptr<CredentialStore> store =
        std::make_shared<KeychainCredentialStore>(QStringLiteral("Tarnwick-Test"), 3s);
};

TEST_F(StorageWithoutSecretService, SystemsLoadWithEmptySecretsAndOneLinePerOperation) {
    std::filesystem::create_directory(settings);
    // Neither entry has a client_secret member, so loading has nothing to hand to the store.
    testkit::write_bytes(settings / "gui_systems.json",
                         R"([{"name": "DEV", "client_id": "c", "token_url": "t", "base_url": "b"},
                          {"name": "QA", "client_id": "c", "token_url": "t", "base_url": "b"}])");

    std::unique_ptr<SystemConfigManager> manager;
    EXPECT_TRUE(testkit::printed_lines([&] {
                    manager = std::make_unique<SystemConfigManager>(settings, store);
                }).empty())
        << "loading asks the store nothing";
    ASSERT_EQ(manager->systems().size(), 2u);

    const auto read_lines = testkit::printed_lines(
        [&] { EXPECT_TRUE(manager->client_secret(manager->systems()[0]).text().empty()); });
    ASSERT_EQ(read_lines.size(), 1u);
    EXPECT_TRUE(read_lines[0].starts_with("Fehler beim Laden der Systeme: ")) << read_lines[0];

    const auto save_lines = testkit::printed_lines(
        [&] { manager->add_system(SystemConfig("PROD", "c", "secret-prod", "t", "b")); });
    ASSERT_EQ(save_lines.size(), 1u);
    EXPECT_TRUE(save_lines[0].starts_with("Fehler beim Speichern der Systeme: ")) << save_lines[0];
    EXPECT_EQ(save_lines[0].find("secret-prod"), std::string::npos);
    // A new manager with an in-memory store finds all three systems, which proves the file was
    // written despite the store failure.
    EXPECT_EQ(
        SystemConfigManager(settings, std::make_shared<InMemoryCredentialStore>()).systems().size(),
        3u);
}

}  // namespace
}  // namespace tarnwick
