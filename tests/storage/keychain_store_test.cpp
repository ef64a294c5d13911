/*
 * Runs the systems registry against a real keychain credential store. One manager adds a system
 * with a secret, and a second manager on the same folder, with its own store object, reads it
 * back. Removing the system must then delete the keychain entry. Every step must print nothing,
 * and no file the storage writes may contain the secret.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QtGlobal>

#include "storage/keychain_credential_store.h"
#include "storage/system_config_manager.h"
#include "storage_test_support.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;

// Runs against the Secret Service of the private D-Bus session that test.sh starts.
TEST(StorageKeychain, SecretIsStoredReadBackByANewManagerAndRemoved) {
    // Without a session bus address no keychain can be reached, so the test is skipped rather than
    // failed.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        GTEST_SKIP() << "needs a D-Bus session with an unlocked Secret Service (see test.sh)";
    }
    const auto service = QStringLiteral("Tarnwick-Test");
    // The process id makes name and secret unique for each run, so an entry left over from another
    // run cannot make the read-back pass.
    const std::string name =
        "Pr\xC3\xBC"
        "fung " +
        std::to_string(::getpid());
    const std::string secret = "keyring-secret-" + std::to_string(::getpid());
    testkit::TempFolder home;
    const auto settings = home.path() / ".tarnwick";

    const auto added = testkit::printed_lines([&] {
        // The manager lives only inside the lambda, so the reopened one below can get the secret
        // only from the keychain.
        SystemConfigManager manager(settings,
                                    std::make_shared<KeychainCredentialStore>(service, 5s));
        manager.add_system(SystemConfig(name, "client", secret, "https://auth.example/oauth/token",
                                        "https://tenant.example"));
    });
    EXPECT_TRUE(added.empty());
    EXPECT_TRUE(testkit::storage_files_containing(settings, secret).empty());

    auto store = std::make_shared<KeychainCredentialStore>(service, 5s);
    std::unique_ptr<SystemConfigManager> reopened;
    EXPECT_TRUE(testkit::printed_lines([&] {
                    reopened = std::make_unique<SystemConfigManager>(settings, store);
                }).empty());
    ASSERT_EQ(reopened->systems().size(), 1u);
    // Compared as a bool so that a failed check does not print the secret.
    EXPECT_TRUE(reopened->client_secret(reopened->systems()[0]).text() == secret)
        << "secret not read back";

    EXPECT_TRUE(testkit::printed_lines([&] { reopened->remove_system(name); }).empty());
    // Checked through the store directly, not through the manager that removed it.
    EXPECT_FALSE(store->read_secret(name).has_value());
}

}  // namespace
}  // namespace tarnwick
