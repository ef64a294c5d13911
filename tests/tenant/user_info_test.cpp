// A URL may carry a user name and password ("https://user:pw@host/"); no failure text keeps
// them, whichever path made it.
#include <gtest/gtest.h>

#include "core/url_user_info.h"
#include "support/tenant/stand_in_connection.h"

namespace tarnwick::testkit {
namespace {

constexpr const char* kPassword = "pw-Geheim";

TEST(UserInfo, EveryUrlInATextLosesItsUserInfo) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"HTTP-Status 404 für https://u:pw-Geheim@h.example/api/v1/x: nicht da",
         "HTTP-Status 404 für https://h.example/api/v1/x: nicht da"},
        {"von http://u:pw@127.0.0.1:8080?x=1 und https://a@b.example#f",
         "von http://127.0.0.1:8080?x=1 und https://b.example#f"},
        {"Verbindung zu https://u:pw@h.example fehlgeschlagen: user@mail.example",
         "Verbindung zu https://h.example fehlgeschlagen: user@mail.example"},
        // Quoted, a refused URL loses everything up to its last "@", spaces and all.
        {"Ungültige URL: \"https://u:pw Geheim@h.example/x\"",
         "Ungültige URL: \"https://h.example/x\""},
        {"https://u:p@w@h.example/", "https://h.example/"},
        {"keine URL: a@b, mailto:x@y", "keine URL: a@b, mailto:x@y"},
        {"https://h.example/path@x", "https://h.example/path@x"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(without_user_info_in_text(text), shown) << text;
        EXPECT_EQ(Error(text).what(), shown) << text;
    }
}

// Each failure of the token request and of the reads, with the user info in the URL.
TEST(UserInfo, NoFailureOfTheClientNamesThePassword) {
    StandInTenant tenant;
    const std::string authority = "user:" + std::string(kPassword) + "@";
    const auto with_user = [&authority](const std::string& url) {
        return url.substr(0, 8) + authority + url.substr(8);
    };
    const std::string base = with_user(tenant.base_url());
    const HttpSessionOptions options = stand_in_options(tenant);
    const auto settings = [&](const std::string& token_url) {
        return ConnectionSettings{base, token_url, "client-1", "throwaway-secret"};
    };
    tenant.reply("POST", "/token-401", ScriptedReply{401, "{}"});
    tenant.reply("POST", "/token-text", ScriptedReply{200, "kein JSON", "text/plain"});
    tenant.reply("GET", "/api/v1/Missing", ScriptedReply{404, "{}"});
    tenant.reply("GET", "/api/v1/Moved",
                 ScriptedReply{302, "", "text/plain", {{"Location", with_user(tenant.url("/x"))}}});
    tenant.reply("GET", "/api/v1/Text", ScriptedReply{200, "kein JSON", "text/plain"});
    tenant.reply("GET", "/api/v1/Large",
                 ScriptedReply{200, std::string(2000, 'x'), "application/octet-stream"});

    std::vector<std::pair<std::string, std::string>> failures = {
        {"token, no connection",
         error_text([&] { OAuth2Client(settings(with_user("https://127.0.0.1:1/t")), options); })},
        {"token, refused",
         error_text([&] { OAuth2Client(settings(with_user(tenant.url("/token-401"))), options); })},
        {"token, no JSON", error_text([&] {
             OAuth2Client(settings(with_user(tenant.url("/token-text"))), options);
         })},
        {"token, invalid URL", error_text([&] {
             OAuth2Client(settings("https://user:pw-Geheim x@127.0.0.1:1/t"), options);
         })},
    };
    HttpSessionOptions small = options;
    small.max_body_size = 1000;
    OAuth2Client client(settings(with_user(tenant.serve_token())), small);
    failures.emplace_back("status", error_text([&] { client.api_request("/api/v1/Missing"); }));
    failures.emplace_back("full URL", error_text([&] {
                              client.api_request(with_user(tenant.url("/api/v1/Missing")), true);
                          }));
    failures.emplace_back("redirect", error_text([&] { client.api_request("/api/v1/Moved"); }));
    failures.emplace_back("no JSON", error_text([&] { client.api_request("/api/v1/Text"); }));
    failures.emplace_back(
        "too large", error_text([&] { client.api_request("/api/v1/Large", false, false, true); }));
    tenant.stop();
    failures.emplace_back("no connection", error_text([&] { client.fetch_csrf_token(); }));

    for (const auto& [path, text] : failures) {
        EXPECT_NE(text, "(no failure)") << path;
        EXPECT_EQ(text.find("pw-Geheim"), std::string::npos) << path << ": " << text;
        EXPECT_EQ(text.find("user:"), std::string::npos) << path << ": " << text;
    }
}

}  // namespace
}  // namespace tarnwick::testkit
