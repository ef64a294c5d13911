#include "tenant/oauth2_client.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "support/tenant/stand_in_connection.h"

namespace tarnwick::testkit {
namespace {

TEST(TenantTokenRequest, PostsClientCredentialsInTheBodyWithoutAuthorization) {
    StandInTenant tenant;
    ConnectionSettings settings = stand_in_settings(tenant);
    settings.CLIENT_ID = "sb-id!b12|it";
    settings.CLIENT_SECRET = "throwaway s&cret=";
    OAuth2Client client(settings, stand_in_options(tenant));

    auto token_requests = tenant.requests_to("/oauth/token");
    ASSERT_EQ(token_requests.size(), 1u);
    const RecordedRequest& request = token_requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_FALSE(request.header("Authorization"));
    EXPECT_EQ(request.body,
              "grant_type=client_credentials&client_id=sb-id%21b12%7Cit"
              "&client_secret=throwaway%20s%26cret%3D");
    EXPECT_EQ(client.headers().sendable(),
              (HeaderList{{"Accept", "application/json"},
                          {"Authorization", "Bearer stand-in-access-token"}}));
    EXPECT_FALSE(client.headers().contains("X-CSRF-TOKEN"));
}

TEST(TenantTokenRequest, FailuresFailTheConstructorWithAClearText) {
    struct Case {
        const char* what;
        ScriptedReply reply;
        const char* expected_text;
    };
    const Case cases[] = {
        {"status 401", {401, R"({"error":"unauthorized"})"}, "HTTP-Status 401"},
        {"no access_token", {200, R"({"token_type":"bearer"})"}, "enthält kein access_token"},
        {"not JSON", {200, "access_token=abc", "text/plain"}, "kein gültiges JSON"},
        {"JSON array", {200, "[]"}, "enthält kein access_token"},
        {"redirect", {302, "", "", {{"Location", "https://elsewhere/"}}}, "HTTP-Status 302"},
    };
    for (const Case& test : cases) {
        StandInTenant tenant;
        ConnectionSettings settings = stand_in_settings(tenant);
        tenant.reply("POST", "/oauth/token", test.reply);
        std::string text =
            error_text([&] { OAuth2Client client(settings, stand_in_options(tenant)); });
        EXPECT_NE(text.find(test.expected_text), std::string::npos) << test.what << ": " << text;
        EXPECT_EQ(text.find("throwaway-secret"), std::string::npos) << test.what;
    }
}

TEST(TenantTokenRequest, TokenNeverAppearsInAFailureText) {
    StandInTenant tenant;
    ConnectionSettings settings = stand_in_settings(tenant);
    tenant.reply("POST", "/oauth/token", ScriptedReply{200, R"({"access_token": "leaky-tok)"});
    std::string text = error_text([&] { OAuth2Client(settings, stand_in_options(tenant)); });
    EXPECT_NE(text.find("kein gültiges JSON"), std::string::npos) << text;
    EXPECT_EQ(text.find("leaky"), std::string::npos) << text;
}

TEST(TenantTransport, UnknownCertificateAuthorityFails) {
    StandInTenant tenant;
    StandInTenant other;  // its CA did not issue the tenant's certificate
    HttpSessionOptions options = stand_in_options(other);
    std::string text = error_text([&] { OAuth2Client(stand_in_settings(tenant), options); });
    EXPECT_NE(text.find("Verbindung zu " + tenant.url("/oauth/token") + " fehlgeschlagen"),
              std::string::npos)
        << text;
    EXPECT_TRUE(tenant.requests().empty());
}

TEST(TenantTransport, ServerThatNeverAnswersFailsWithinTheTimeLimits) {
    SilentServer silent;
    StandInTenant tenant;
    ConnectionSettings settings{silent.base_url(), silent.base_url() + "/oauth/token", "id", "s"};
    auto started = std::chrono::steady_clock::now();
    std::string text = error_text([&] { OAuth2Client(settings, stand_in_options(tenant)); });
    EXPECT_NE(text.find("fehlgeschlagen"), std::string::npos) << text;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));

    // A reply that stalls after the request went out runs into the stall limit.
    auto client = connect(tenant);
    tenant.reply("GET", "/api/v1/Slow",
                 ScriptedReply{200, "{}", "application/json", {}, std::chrono::seconds(5)});
    started = std::chrono::steady_clock::now();
    text = error_text([&] { client->api_request("/api/v1/Slow"); });
    EXPECT_NE(text.find("fehlgeschlagen"), std::string::npos) << text;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
}

TEST(TenantTransport, PlainHttpOnlyToLoopbackHosts) {
    StandInTenant tenant;
    HttpSession session(stand_in_options(tenant));
    const auto get = [&session](const std::string& url) {
        return error_text([&] { session.send(HttpRequest{"GET", url, {}, {}}); });
    };
    for (const char* url : {"http://tenant.example.com/api/v1/X", "http://127.evil.example/x",
                            "http://10.0.0.1/x", "ftp://127.0.0.1/x", "not a url"}) {
        std::string text = get(url);
        EXPECT_TRUE(text.find("abgelehnt") != std::string::npos ||
                    text.find("Ungültige URL") != std::string::npos)
            << url << ": " << text;
    }
    // Loopback over plain http is let through (and fails here only because nobody listens).
    EXPECT_NE(get("http://127.0.0.1:1/x").find("Verbindung zu http://127.0.0.1:1/x fehlgeschlagen"),
              std::string::npos);
    EXPECT_TRUE(tenant.requests().empty());
}

TEST(TenantApiRequest, JoinsBaseUrlAndEndpointWithoutChange) {
    StandInTenant tenant;
    ConnectionSettings settings = stand_in_settings(tenant);
    settings.BASE_URL = tenant.base_url() + "/";
    OAuth2Client client(settings, stand_in_options(tenant));
    tenant.set_fallback([](const RecordedRequest&) { return ScriptedReply{200, "{}"}; });

    client.api_request("/api/v1/IntegrationPackages");
    client.api_request(tenant.url("/elsewhere?$format=json"), true);
    auto requests = tenant.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].target, "//api/v1/IntegrationPackages");
    EXPECT_EQ(requests[2].target, "/elsewhere?$format=json");
}

TEST(TenantApiRequest, ReadHeadersFollowTheFlagsAndNeverCarryTheCsrfToken) {
    StandInTenant tenant;
    auto client = connect(tenant);
    tenant.reply("GET", "/", ScriptedReply{200, "", "", {{"X-CSRF-Token", "csrf-1"}}});
    client->fetch_csrf_token();
    tenant.reply("GET", "/api/v1/J", ScriptedReply{200, R"({"d":{"results":[]}})"});
    tenant.reply("GET", "/api/v1/T",
                 ScriptedReply{200,
                               "Gr\xFC\xDF"
                               "e",
                               "text/plain; charset=ISO-8859-1"});
    tenant.reply("GET", "/api/v1/B", ScriptedReply{200, std::string("{\"a\":\0}", 7)});
    tenant.clear_requests();

    EXPECT_EQ(std::get<Json>(client->api_request("/api/v1/J")),
              Json::parse(R"({"d":{"results":[]}})"));
    EXPECT_EQ(std::get<std::string>(client->api_request("/api/v1/T", false, false)), "Grüße");
    EXPECT_EQ(std::get<std::string>(client->api_request("/api/v1/B", false, true, true)),
              std::string("{\"a\":\0}", 7));
    EXPECT_EQ(std::get<std::string>(client->api_request("/api/v1/B", false, false, true)),
              std::string("{\"a\":\0}", 7));

    auto requests = tenant.requests();
    ASSERT_EQ(requests.size(), 4u);
    const char* accepts[] = {"application/json", "text/plain", "application/json", "text/plain"};
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].method, "GET");
        EXPECT_EQ(requests[i].header("Accept"), accepts[i]) << i;
        EXPECT_EQ(requests[i].header("Authorization"), "Bearer stand-in-access-token") << i;
        EXPECT_FALSE(requests[i].header("X-CSRF-TOKEN")) << i;
    }
}

TEST(TenantApiRequest, ErrorStatusesAndNonJsonFailTheRead) {
    StandInTenant tenant;
    auto client = connect(tenant);
    tenant.reply("GET", "/api/v1/Gone",
                 ScriptedReply{404, R"({"error":{"message":{"value":"Package not found"}}})"});
    tenant.reply("GET", "/api/v1/Broken", ScriptedReply{500, "<html>oops</html>", "text/html"});
    tenant.reply("GET", "/api/v1/Html", ScriptedReply{200, "<html/>", "text/html"});
    tenant.reply("GET", "/api/v1/Moved", ScriptedReply{301, "", "", {{"Location", "https://x/"}}});

    EXPECT_EQ(error_text([&] { client->api_request("/api/v1/Gone"); }),
              "HTTP-Status 404 für " + tenant.url("/api/v1/Gone") + ": Package not found");
    EXPECT_EQ(error_text([&] { client->api_request("/api/v1/Broken", false, false, true); }),
              "HTTP-Status 500 für " + tenant.url("/api/v1/Broken"));
    EXPECT_EQ(error_text([&] { client->api_request("/api/v1/Html"); }),
              "Die Antwort von " + tenant.url("/api/v1/Html") +
                  " ist kein gültiges JSON (Zeile 1, Spalte 1)");
    EXPECT_NE(error_text([&] {
                  client->api_request("/api/v1/Moved");
              }).find("Umleitungen werden nicht verfolgt"),
              std::string::npos);
}

TEST(TenantSession, CookiesSetByAReplyGoWithTheNextRequests) {
    StandInTenant tenant;
    ConnectionSettings settings = stand_in_settings(tenant);
    tenant.reply("POST", "/oauth/token",
                 ScriptedReply{200,
                               R"({"access_token":"t"})",
                               "application/json",
                               {{"Set-Cookie", "JSESSIONID=abc; Path=/; Secure; HttpOnly"}}});
    OAuth2Client client(settings, stand_in_options(tenant));
    tenant.reply(
        "GET", "/",
        ScriptedReply{
            200, "", "", {{"Set-Cookie", "__VCAP_ID__=v1; Path=/"}, {"x-csrf-token", "c"}}});
    tenant.set_fallback([](const RecordedRequest&) { return ScriptedReply{200, "{}"}; });

    client.fetch_csrf_token();
    client.api_request("/api/v1/X");
    client.send_with_shared_headers("DELETE", tenant.url("/api/v1/Y"));
    auto requests = tenant.requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[1].cookies, (std::map<std::string, std::string>{{"JSESSIONID", "abc"}}));
    std::map<std::string, std::string> both{{"JSESSIONID", "abc"}, {"__VCAP_ID__", "v1"}};
    EXPECT_EQ(requests[2].cookies, both);
    EXPECT_EQ(requests[3].cookies, both);

    // A new client starts with an empty cookie jar.
    OAuth2Client fresh(stand_in_settings(tenant), stand_in_options(tenant));
    EXPECT_TRUE(tenant.requests().back().cookies.empty());
}

}  // namespace
}  // namespace tarnwick::testkit
