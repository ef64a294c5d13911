#include <gtest/gtest.h>

#include "core/error.h"
#include "support/tenant/stand_in_connection.h"
#include "tenant/artifact_client.h"

namespace tarnwick::testkit {
namespace {

TEST(TenantCsrfFetch, GetsTheBaseUrlWithTheSharedHeadersAndFetch) {
    StandInTenant tenant;
    ArtifactClient client(connect(tenant));
    tenant.reply("GET", "/", ScriptedReply{200, "<html/>", "text/html", {{"X-Csrf-Token", "t-1"}}});
    client._fetch_csrf_token();

    auto fetches = tenant.requests_to("/");
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(fetches[0].method, "GET");
    EXPECT_EQ(fetches[0].header("Accept"), "application/json");
    EXPECT_EQ(fetches[0].header("Authorization"), "Bearer stand-in-access-token");
    EXPECT_EQ(fetches[0].header("X-CSRF-TOKEN"), "Fetch");
    EXPECT_EQ(client.oauth_client->headers().value("x-csrf-token"), "t-1");
}

TEST(TenantCsrfFetch, StoresTheReplyTokenWhateverTheStatus) {
    for (int status : {200, 401, 403, 404, 500}) {
        StandInTenant tenant;
        ArtifactClient client(connect(tenant));
        tenant.reply("GET", "/",
                     ScriptedReply{status,
                                   "{}",
                                   "application/json",
                                   {{"x-csrf-token", "tok-" + std::to_string(status)}}});
        client._fetch_csrf_token();
        EXPECT_EQ(client.oauth_client->headers().value("X-CSRF-TOKEN"),
                  "tok-" + std::to_string(status));
    }
}

TEST(TenantCsrfFetch, ReplyWithoutTokenLeavesNoValueAndTheNextWriteSendsNone) {
    StandInTenant tenant;
    ArtifactClient client(connect(tenant));
    tenant.reply("GET", "/", ScriptedReply{200, "", "", {{"x-csrf-token", "first"}}});
    client._fetch_csrf_token();
    tenant.reply("GET", "/", ScriptedReply{200, "{}"});
    client._fetch_csrf_token();

    HeaderSet headers = client.oauth_client->headers();
    EXPECT_TRUE(headers.contains("X-CSRF-TOKEN"));
    EXPECT_EQ(headers.value("X-CSRF-TOKEN"), std::nullopt);
    tenant.reply("DELETE", "/api/v1/W", ScriptedReply{200, "{}"});
    client.oauth_client->send_with_shared_headers("DELETE", tenant.url("/api/v1/W"));
    auto writes = tenant.requests_to("/api/v1/W");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_FALSE(writes[0].header("X-CSRF-TOKEN"));
    EXPECT_EQ(writes[0].header("Accept"), "application/json");
    EXPECT_EQ(writes[0].header("Authorization"), "Bearer stand-in-access-token");
}

TEST(TenantCsrfFetch, TransportFailureFailsTheFetchAndLeavesFetchInTheSet) {
    StandInTenant tenant;
    ConnectionSettings settings = stand_in_settings(tenant);
    settings.BASE_URL = "http://tenant.example.com";  // refused before anything is sent
    ArtifactClient client(std::make_shared<OAuth2Client>(settings, stand_in_options(tenant)));
    EXPECT_THROW(client._fetch_csrf_token(), Error);
    EXPECT_EQ(client.oauth_client->headers().value("X-CSRF-TOKEN"), "Fetch");
}

TEST(TenantCsrfFetch, WritesDuringAFetchSendTheLastCompletedToken) {
    StandInTenant tenant;
    auto oauth = connect(tenant);
    ArtifactClient client(oauth);
    tenant.reply("GET", "/", ScriptedReply{200, "", "", {{"x-csrf-token", "old"}}});
    client._fetch_csrf_token();
    tenant.reply(
        "GET", "/",
        ScriptedReply{200, "", "", {{"x-csrf-token", "new"}}, std::chrono::milliseconds(400)});
    tenant.reply("DELETE", "/api/v1/W", ScriptedReply{200, "{}"});

    std::thread fetcher([&] { client._fetch_csrf_token(); });
    while (tenant.requests_to("/").size() < 2) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    oauth->send_with_shared_headers("DELETE", tenant.url("/api/v1/W"));
    fetcher.join();
    oauth->send_with_shared_headers("DELETE", tenant.url("/api/v1/W"));

    auto writes = tenant.requests_to("/api/v1/W");
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].header("X-CSRF-TOKEN"), "old");
    EXPECT_EQ(writes[1].header("X-CSRF-TOKEN"), "new");
}

}  // namespace
}  // namespace tarnwick::testkit
