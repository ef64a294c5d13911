#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/tenant/stand_in_connection.h"
#include "tenant/artifact_client.h"
#include "tenant/integration_package_client.h"

namespace tarnwick::testkit {
namespace {

const char* const kPackages = R"({"d":{"results":[{"Id":"P1"},{"Id":"P2"}]}})";

TEST(TenantConnectionReuse, SequentialReadsOnOneThreadUseOneConnection) {
    StandInTenant tenant;
    IntegrationPackageClient client(connect(tenant));
    tenant.reply("GET", "/api/v1/IntegrationPackages", ScriptedReply{200, kPackages});
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(client.get_integration_packages_list().size(), 2u);
    }
    EXPECT_EQ(tenant.requests().size(), 101u);
    EXPECT_EQ(tenant.connection_count(), 1u);  // the token request's connection, reused
}

TEST(TenantConnectionReuse, AConcurrentThreadResumesTheTlsSession) {
    StandInTenant tenant;
    auto oauth = connect(tenant);
    IntegrationPackageClient client(oauth);
    tenant.reply("GET", "/api/v1/IntegrationPackages", ScriptedReply{200, kPackages});
    tenant.reply("GET", "/api/v1/Slow",
                 ScriptedReply{200, "{}", "application/json", {}, std::chrono::milliseconds(300)});

    // The first thread holds its connection with a slow read while the second one reads.
    std::thread slow([&] { oauth->api_request("/api/v1/Slow"); });
    while (tenant.requests_to("/api/v1/Slow").empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::thread second([&] {
        for (int i = 0; i < 20; ++i) {
            client.get_integration_packages_list();
        }
    });
    second.join();
    slow.join();

    EXPECT_EQ(tenant.connection_count(), 2u);
    EXPECT_EQ(tenant.resumed_connection_count(), 1u);
    auto reads = tenant.requests_to("/api/v1/IntegrationPackages");
    ASSERT_EQ(reads.size(), 20u);
    for (const auto& read : reads) {
        EXPECT_TRUE(read.tls_session_resumed);
        EXPECT_EQ(read.client_port, reads.front().client_port);
    }
}

// Meant to run under ThreadSanitizer as well: readers on several threads while another thread
// keeps fetching CSRF tokens and writing through the same client.
TEST(TenantConcurrency, ReadersFetchesAndWritesShareOneClient) {
    StandInTenant tenant;
    auto oauth = connect(tenant);
    IntegrationPackageClient packages(oauth);
    ArtifactClient artifacts(oauth);
    tenant.reply("GET", "/api/v1/IntegrationPackages", ScriptedReply{200, kPackages});
    std::atomic<int> fetches{0};
    tenant.reply("GET", "/", [&](const RecordedRequest&) {
        return ScriptedReply{200, "", "", {{"x-csrf-token", "t" + std::to_string(++fetches)}}};
    });
    tenant.reply("DELETE", "/api/v1/W", ScriptedReply{200, "{}"});

    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 15; ++i) {
                if (packages.get_integration_packages_list().size() != 2u) {
                    ++failures;
                }
            }
        });
    }
    threads.emplace_back([&] {
        for (int i = 0; i < 10; ++i) {
            artifacts._fetch_csrf_token();
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < 10; ++i) {
            oauth->send_with_shared_headers("DELETE", tenant.url("/api/v1/W"));
        }
    });
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(tenant.requests_to("/api/v1/IntegrationPackages").size(), 45u);
    for (const auto& read : tenant.requests_to("/api/v1/IntegrationPackages")) {
        EXPECT_FALSE(read.header("X-CSRF-TOKEN"));
    }
    for (const auto& write : tenant.requests_to("/api/v1/W")) {
        EXPECT_NE(write.header("X-CSRF-TOKEN"), "Fetch");
    }
    EXPECT_EQ(oauth->headers().value("X-CSRF-TOKEN"), "t10");
}

}  // namespace
}  // namespace tarnwick::testkit
