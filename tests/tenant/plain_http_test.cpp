// Plain http:// to this machine: no proxy ever sees it, and replies that never end stop at the
// limit of their kind.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "support/tenant/plain_http_server.h"
#include "support/tenant/stand_in_connection.h"

namespace tarnwick::testkit {
namespace {

// Sets an environment variable for the scope and puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

PlainReply small_tenant(const PlainRequest& request) {
    if (request.target == "/oauth/token") {
        return {200, R"({"access_token":"plain-token"})"};
    }
    return {200, R"({"d":{"results":[]}})"};
}

HttpSessionOptions quick_options() {
    HttpSessionOptions options;
    options.connect_timeout = std::chrono::seconds(2);
    options.stall_timeout = std::chrono::seconds(2);
    return options;
}

// The secret travels in the token request's body and the token in every later header: over
// plain http:// a proxy would read both.
TEST(PlainHttp, NoProxyFromTheEnvironmentSeesAPlainRequest) {
    PlainHttpServer proxy([](const PlainRequest&) { return PlainReply{502, "{}"}; });
    PlainHttpServer tenant(small_tenant);
    ScopedVariable http_proxy("http_proxy", proxy.base_url());
    ScopedVariable all_proxy("ALL_PROXY", proxy.base_url());
    ScopedVariable no_proxy("no_proxy", std::nullopt);
    ScopedVariable no_proxy_upper("NO_PROXY", std::nullopt);

    OAuth2Client client(
        {tenant.base_url(), tenant.base_url() + "/oauth/token", "client-1", "plain-secret"},
        quick_options());
    client.api_request("/api/v1/IntegrationPackages");

    EXPECT_TRUE(proxy.requests().empty()) << proxy.requests().front().head;
    ASSERT_EQ(tenant.requests().size(), 2u);
    EXPECT_NE(tenant.requests()[0].body.find("plain-secret"), std::string::npos);
}

// Each kind of reply has its own limit: a token reply or an error reply is kilobytes, a list
// megabytes, an archive the most. A reply that never ends stops there.
TEST(PlainHttp, EndlessRepliesStopAtTheLimitOfTheirKind) {
    enum class Endless { token, listing, archive, error };
    std::atomic<Endless> endless = Endless::token;
    PlainHttpServer tenant([&endless](const PlainRequest& request) {
        const Endless now = endless;
        if (request.target == "/oauth/token") {
            return now == Endless::token ? PlainReply{200, {}, "application/json", true}
                                         : PlainReply{200, R"({"access_token":"t"})"};
        }
        return PlainReply{now == Endless::error ? 500 : 200, {}, "application/json", true};
    });
    HttpSessionOptions options = quick_options();
    options.max_body_size = std::size_t{3} << 20;
    options.max_json_body_size = std::size_t{2} << 20;
    const ConnectionSettings settings{tenant.base_url(), tenant.base_url() + "/oauth/token",
                                      "client-1", "plain-secret"};

    EXPECT_NE(error_text([&] {
                  OAuth2Client(settings, options);
              }).find("ist größer als 64 KiB, die Grenze"),
              std::string::npos);

    endless = Endless::listing;
    OAuth2Client client(settings, options);
    EXPECT_NE(error_text([&] {
                  client.api_request("/api/v1/IntegrationPackages");
              }).find("ist größer als 2 MiB, die Grenze"),
              std::string::npos);
    endless = Endless::archive;
    EXPECT_NE(error_text([&] {
                  client.api_request("/api/v1/Archive/$value", false, false, true);
              }).find("ist größer als 3 MiB, die Grenze"),
              std::string::npos);
    // An error reply is read as far as its message can go, and its status is what fails.
    endless = Endless::error;
    EXPECT_EQ(error_text([&] { client.api_request("/api/v1/Broken"); }),
              "HTTP-Status 500 für " + tenant.base_url() + "/api/v1/Broken");
}

// Downloads wait for their share of the session's budget instead of all growing at once, and
// each still arrives whole.
TEST(PlainHttp, DownloadsInFlightShareTheBudget) {
    const std::string archive(std::size_t{600} << 10, 'z');
    PlainHttpServer tenant([&archive](const PlainRequest& request) {
        return request.target == "/oauth/token" ? PlainReply{200, R"({"access_token":"t"})"}
                                                : PlainReply{200, archive, "application/zip"};
    });
    HttpSessionOptions options = quick_options();
    options.in_flight_budget = std::size_t{1} << 20;  // room for one of them at a time
    OAuth2Client client(
        {tenant.base_url(), tenant.base_url() + "/oauth/token", "client-1", "plain-secret"},
        options);
    std::vector<std::thread> downloads;
    std::atomic<int> whole = 0;
    for (int i = 0; i < 4; ++i) {
        downloads.emplace_back([&] {
            const auto body = client.api_request("/api/v1/A/$value", false, false, true);
            whole += std::get<std::string>(body) == archive ? 1 : 0;
        });
    }
    for (std::thread& download : downloads) {
        download.join();
    }
    EXPECT_EQ(whole, 4);
}

}  // namespace
}  // namespace tarnwick::testkit
