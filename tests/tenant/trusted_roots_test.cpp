// A CA bundle decides which servers pass for the tenant: one that someone else can change is
// not used.
#include "tenant/trusted_roots.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "support/tenant/stand_in_connection.h"

namespace tarnwick::testkit {
namespace {

namespace fs = std::filesystem;

class TenantTrustedRoots : public ::testing::Test {
protected:
    TenantTrustedRoots() {
        std::string pattern = (fs::temp_directory_path() / "tarnwick-roots-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    }
    ~TenantTrustedRoots() override { fs::remove_all(folder_); }

    // A copy of the stand-in's CA with these rights.
    fs::path bundle(const std::string& name, mode_t mode) const {
        const fs::path path = folder_ / name;
        fs::copy_file(tenant.ca_bundle_path(), path);
        ::chmod(path.c_str(), mode);
        return path;
    }

    // The failure of a connection that trusts the bundle, or "(no failure)".
    std::string connect_with(const fs::path& path) {
        HttpSessionOptions options = stand_in_options(tenant);
        options.ca_bundle_path = path.string();
        return error_text([&] { OAuth2Client(stand_in_settings(tenant), options); });
    }

    StandInTenant tenant;
    fs::path folder_;
};

TEST_F(TenantTrustedRoots, BundleThatGroupOrOthersMayWriteIsRefused) {
    const struct {
        const char* name;
        mode_t mode;
        bool used;
    } cases[] = {
        {"owner-only.pem", 0600, true}, {"readable.pem", 0644, true},  {"group.pem", 0664, false},
        {"others.pem", 0646, false},    {"everyone.pem", 0666, false},
    };
    for (const auto& test : cases) {
        const std::string failure = connect_with(bundle(test.name, test.mode));
        if (test.used) {
            EXPECT_EQ(failure, "(no failure)") << test.name;
        } else {
            EXPECT_NE(failure.find("Die Zertifikatsdatei '" + (folder_ / test.name).string() +
                                   "' wird nicht verwendet: Gruppe oder andere Benutzer dürfen "
                                   "sie ändern"),
                      std::string::npos)
                << test.name << ": " << failure;
        }
    }
    EXPECT_EQ(tenant.requests_to("/oauth/token").size(), 2u) << "only the used bundles connect";
}

TEST_F(TenantTrustedRoots, LinkIsJudgedByTheFileItLeadsTo) {
    fs::create_symlink(bundle("shared.pem", 0666), folder_ / "link-to-shared.pem");
    fs::create_symlink(bundle("private.pem", 0644), folder_ / "link-to-private.pem");

    EXPECT_NE(connect_with(folder_ / "link-to-shared.pem").find("wird nicht verwendet"),
              std::string::npos);
    EXPECT_EQ(connect_with(folder_ / "link-to-private.pem"), "(no failure)");
    EXPECT_NE(connect_with(folder_ / "missing.pem").find("kann nicht gelesen werden"),
              std::string::npos);
}

TEST_F(TenantTrustedRoots, BundleOfAnotherUserIsRefusedOneOfRootInASystemFolderIsUsed) {
    // A pipeline names the distribution's bundle; it belongs to root and only root writes it.
    const fs::path system_bundle = "/etc/ssl/certs/ca-certificates.crt";
    struct stat status {};
    if (::stat(system_bundle.c_str(), &status) == 0) {
        ASSERT_EQ(status.st_uid, 0u);
        EXPECT_NO_THROW(read_trusted_roots(system_bundle.string()));
    }
    const fs::path foreign = bundle("foreign.pem", 0644);
    if (::chown(foreign.c_str(), 4711, 4711) != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    EXPECT_NE(connect_with(foreign).find("wird nicht verwendet: sie gehört weder Ihnen noch root"),
              std::string::npos);
}

}  // namespace
}  // namespace tarnwick::testkit
