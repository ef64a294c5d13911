// Where the bearer token, the CSRF token and the client secret may go, and where not.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/error.h"
#include "support/tenant/stand_in_connection.h"
#include "tenant/artifact_client.h"

namespace tarnwick::testkit {
namespace {

const std::string kResources =
    "/api/v1/IntegrationDesigntimeArtifacts(Id='A',Version='1.0')/Resources?$format=json";

// A listening port on 127.0.0.2 that never accepts by itself; it tells afterwards whether any
// connection reached it.
class LoopbackListener {
public:
    LoopbackListener() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(0x7F000002);
        socklen_t length = sizeof address;
        const bool listening =
            socket_ >= 0 && ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::listen(socket_, 16) == 0 &&
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        EXPECT_TRUE(listening);
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackListener() { ::close(socket_); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    std::string url(const std::string& target) const {
        return "https://127.0.0.2:" + std::to_string(port_) + target;
    }
    bool was_reached() const {
        ::fcntl(socket_, F_SETFL, O_NONBLOCK);
        const int connection = ::accept(socket_, nullptr, nullptr);
        if (connection >= 0) {
            ::close(connection);
        }
        return connection >= 0;
    }

private:
    int socket_ = -1;
    int port_ = 0;
};

TEST(TenantTokenScope, LinksToAnotherOriginAreRequestedFromTheTenantItself) {
    StandInTenant tenant;
    StandInTenant elsewhere;  // another origin on a loopback address: must see nothing
    LoopbackListener other_address;
    tenant.reply("GET", kResources, ScriptedReply{200, R"({"d":{"results":[]}})"});
    ArtifactClient client(connect(tenant));
    const std::string tenant_port = tenant.base_url().substr(tenant.base_url().rfind(':'));
    const std::string links[] = {
        elsewhere.url(kResources),
        other_address.url(kResources),
        "https://localhost" + tenant_port + kResources,  // same address, another host name
        "http://127.0.0.1" + tenant_port + kResources,   // same host and port, plain http
        elsewhere.url(kResources) + "#fragment",
        "HTTPS://127.0.0.1" + tenant_port + kResources,  // the tenant's own origin
    };
    for (const std::string& link : links) {
        tenant.clear_requests();
        EXPECT_NO_THROW(client.get_resources(link)) << link;
        const auto arrived = tenant.requests_to(kResources);
        ASSERT_EQ(arrived.size(), 1u) << link;
        EXPECT_EQ(arrived[0].header("Authorization"), "Bearer stand-in-access-token");
    }
    EXPECT_TRUE(elsewhere.requests().empty());
    EXPECT_FALSE(other_address.was_reached());
}

TEST(TenantTokenScope, TokensHoldingLineBreaksOrNulAreRefused) {
    using namespace std::string_literals;
    for (const std::string& token :
         {"tok\r\nX-Injected: 1"s, "tok\nX-Injected: 1"s, "tok\rx"s, "tok\0x"s}) {
        StandInTenant tenant;
        const std::string text = error_text(
            [&] { OAuth2Client(stand_in_settings(tenant, token), stand_in_options(tenant)); });
        EXPECT_NE(text.find("Zeilenumbruch oder ein NUL-Zeichen"), std::string::npos) << text;
        EXPECT_EQ(text.find("X-Injected"), std::string::npos) << text;
        EXPECT_EQ(tenant.requests().size(), 1u);  // the token request, nothing after it
    }
}

TEST(TenantTokenScope, ACsrfTokenHoldingACarriageReturnIsRefused) {
    StandInTenant tenant;
    ArtifactClient client(connect(tenant));
    tenant.reply("GET", "/", ScriptedReply{200, "", "", {{"x-csrf-token", "t\rX-Injected: 1"}}});
    const std::string text = error_text([&] { client._fetch_csrf_token(); });
    EXPECT_NE(text.find("CSRF-Token"), std::string::npos) << text;
    EXPECT_EQ(client.oauth_client->headers().value("X-CSRF-TOKEN"), "Fetch");

    tenant.reply("DELETE", "/api/v1/W", ScriptedReply{200, "{}"});
    client.oauth_client->send_with_shared_headers("DELETE", tenant.url("/api/v1/W"));
    const auto writes = tenant.requests_to("/api/v1/W");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_FALSE(writes[0].header("X-Injected"));
}

TEST(TenantTokenScope, TheSessionSendsNoHeaderThatWouldBreakItsLine) {
    StandInTenant tenant;
    HttpSession session(stand_in_options(tenant));
    for (const std::string& value :
         {std::string("a\r\nX-Injected: 1"), std::string("a\nb"), std::string("a\0b", 3)}) {
        const std::string text = error_text([&] {
            session.send(HttpRequest{"GET", tenant.url("/x"), {{"X-Value", value}}, {}});
        });
        EXPECT_NE(text.find("X-Value"), std::string::npos) << text;
    }
    EXPECT_TRUE(tenant.requests().empty());
}

TEST(TenantTokenScope, TheClientSecretIsDroppedOnceTheTokenIsIn) {
    StandInTenant tenant;
    auto client = connect(tenant);
    EXPECT_TRUE(client->client_secret().empty());
    EXPECT_EQ(client->client_id(), "client-1");
}

}  // namespace
}  // namespace tarnwick::testkit
