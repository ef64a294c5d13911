/*
 * These tests check connection_options_for on a settings folder. A regular file under
 * ca_bundle_file_name in the folder becomes ca_bundle_path. Without one, the option stays unset.
 * Any other kind of entry under that name makes the call throw Error. Whether the resulting
 * options trust the fixture tenant's private CA is shown by a real GET, where a 404 reply means
 * the TLS connection succeeded.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "core/error.h"
#include "support/tenant/stand_in_tenant.h"
#include "tenant/http_session.h"
#include "ui/window_services.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

class ConnectionOptions : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and the test name make a folder of its own for each test and each run.
        folder_ =
            fs::temp_directory_path() /
            ("tarnwick-ca-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Status of one GET to the stand-in, or the failure's text.
    std::string reach_tenant(const HttpSessionOptions& options) {
        // Short timeouts keep a failing connection from holding up the test.
        HttpSessionOptions limited = options;
        limited.connect_timeout = std::chrono::seconds(5);
        limited.stall_timeout = std::chrono::seconds(5);
        try {
            HttpSession session(limited);
            // /api/v1/ itself is answered with 404, so that status shows the request got through.
            return std::to_string(session.send({"GET", tenant_.url("/api/v1/"), {}, {}}).status);
        } catch (const Error& failure) {
            // The error text is returned in place of a status, so any failure differs from "404".
            return failure.what();
        }
    }

    fs::path folder_;
    testkit::StandInTenant tenant_;
};

TEST_F(ConnectionOptions, ABundleInTheSettingsFolderReplacesTheSystemRoots) {
    fs::copy_file(tenant_.ca_bundle_path(), folder_ / ca_bundle_file_name);
    const HttpSessionOptions options = connection_options_for(folder_);
    // The option holds the bundle's full path in this folder.
    EXPECT_EQ(options.ca_bundle_path, (folder_ / ca_bundle_file_name).string());
    // The stand-in's own CA is trusted, so its reply arrives.
    EXPECT_EQ(reach_tenant(options), "404");
}

TEST_F(ConnectionOptions, WithoutABundleTheSystemRootsRejectAPrivateCa) {
    const HttpSessionOptions options = connection_options_for(folder_);
    EXPECT_FALSE(options.ca_bundle_path.has_value());
    EXPECT_NE(reach_tenant(options), "404");
}

// Anything but a regular file under the bundle's name is refused, never passed over: passing
// it over would quietly bring back the system's roots.
TEST_F(ConnectionOptions, ABundleEntryThatIsNoRegularFileIsRefused) {
    const fs::path bundle = folder_ / ca_bundle_file_name;
    // A symbolic link is refused even when it points at a valid bundle, so only a regular file in
    // the folder itself is accepted.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"folder", [&] { fs::create_directory(bundle); }},
        {"dangling link", [&] { fs::create_symlink(folder_ / "missing.pem", bundle); }},
        {"link to a good bundle", [&] { fs::create_symlink(tenant_.ca_bundle_path(), bundle); }},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(bundle.c_str(), 0600), 0); }},
    };
    for (const auto& [name, make] : cases) {
        // Each case creates its entry, and the entry is removed after the check, so every case
        // starts from an empty folder.
        make();
        try {
            connection_options_for(folder_);
            // ADD_FAILURE does not stop the loop, so the remaining kinds are still tried.
            ADD_FAILURE() << name << " was accepted";
        } catch (const Error& failure) {
            // The refusal is recognised by a fragment of its message text.
            EXPECT_NE(std::string(failure.what()).find("ist keine gewöhnliche Datei"),
                      std::string::npos)
                << name << ": " << failure.what();
        }
        // fs::remove deletes the link itself rather than its target, and removes the empty folder
        // as well.
        fs::remove(bundle);
    }
}

TEST_F(ConnectionOptions, ABundleOfAnotherCaTrustsNothingExtra) {
    // Another throw-away CA's bundle: the stand-in's certificate is not issued by it.
    testkit::StandInTenant other;
    fs::copy_file(other.ca_bundle_path(), folder_ / ca_bundle_file_name);
    // The handshake fails, so no 404 reply arrives.
    EXPECT_NE(reach_tenant(connection_options_for(folder_)), "404");
}

}  // namespace
}  // namespace tarnwick
