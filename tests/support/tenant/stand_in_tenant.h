#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "support/tenant/test_certificate_authority.h"

namespace httplib {
class SSLServer;
struct Request;
}  // namespace httplib

namespace tarnwick::testkit {

// What the stand-in answers to one request.
struct ScriptedReply {
    using Headers = std::vector<std::pair<std::string, std::string>>;

    ScriptedReply(int status = 200, std::string body = {},
                  std::string content_type = "application/json", Headers headers = {},
                  std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : status(status),
          body(std::move(body)),
          content_type(std::move(content_type)),
          headers(std::move(headers)),
          delay(delay) {}

    int status = 200;
    std::string body;
    std::string content_type = "application/json";
    // Further reply headers in order ("x-csrf-token", "Set-Cookie", "Location", ...).
    Headers headers;
    // Time the stand-in waits before answering (cut short when the stand-in stops).
    std::chrono::milliseconds delay{0};
    // When set, the body goes out chunked, one byte per chunk, each after this pause: a server
    // that trickles its reply.
    std::optional<std::chrono::milliseconds> byte_interval;
};

// One request as the stand-in received it.
struct RecordedRequest {
    std::string method;
    // Path with query exactly as sent, percent-encoding untouched.
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Cookies of the Cookie header, by name.
    std::map<std::string, std::string> cookies;
    // The client's port: one value per TCP connection.
    int client_port = -1;
    // Whether the TLS handshake of the connection resumed an earlier session.
    bool tls_session_resumed = false;

    // First header of that name (case-insensitive), or no value.
    std::optional<std::string> header(std::string_view name) const;
};

using ReplyHandler = std::function<ScriptedReply(const RecordedRequest&)>;
using RequestObserver = std::function<void(const RecordedRequest&, const ScriptedReply&)>;

// An HTTPS server on 127.0.0.1 (a free port) with a certificate from a throw-away CA, standing
// in for a tenant. Tests script what it answers per method and request target, and read back
// every request it received. Requests nothing is scripted for get a 404 OData error reply.
class StandInTenant {
public:
    StandInTenant();
    ~StandInTenant();
    StandInTenant(const StandInTenant&) = delete;
    StandInTenant& operator=(const StandInTenant&) = delete;

    // Cuts delayed replies short, stops serving and waits for the requests being answered.
    void stop();

    // "https://127.0.0.1:{port}", without a trailing slash.
    const std::string& base_url() const { return base_url_; }
    std::string url(std::string_view target) const { return base_url_ + std::string(target); }
    // PEM file of the CA that issued the server certificate.
    const std::string& ca_bundle_path() const { return authority_.ca_bundle_path(); }

    // Every later request with this method and exactly this target (path with query, as sent)
    // gets this reply; a later call for the same pair replaces the earlier one.
    void reply(const std::string& method, const std::string& target, ScriptedReply reply);
    void reply(const std::string& method, const std::string& target, ReplyHandler handler);
    // Answers everything that no reply() covers.
    void set_fallback(ReplyHandler handler);
    // Told of every request once its reply is ready, on the server thread that answers it.
    void set_observer(RequestObserver observer);
    // The handler set last (a tenant model's, for one), so that a test can wrap it.
    ReplyHandler fallback() const;

    // Scripts POST /oauth/token with a JSON reply holding `access_token`; returns the token URL.
    std::string serve_token(const std::string& access_token = "stand-in-access-token");

    std::vector<RecordedRequest> requests() const;
    // Requests to that target (path with query), in the order received.
    std::vector<RecordedRequest> requests_to(std::string_view target) const;
    void clear_requests();

    // Distinct client connections that sent at least one request, and how many of those
    // resumed an earlier TLS session.
    std::size_t connection_count() const;
    std::size_t resumed_connection_count() const;

private:
    ScriptedReply answer(const httplib::Request& request);
    // Returns false when the stand-in stops meanwhile.
    bool wait(std::chrono::milliseconds delay);

    TestCertificateAuthority authority_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread server_thread_;
    std::string base_url_;

    mutable std::mutex mutex_;
    std::condition_variable stopping_signal_;
    bool stopping_ = false;
    std::map<std::pair<std::string, std::string>, ReplyHandler> routes_;
    ReplyHandler fallback_;
    RequestObserver observer_;
    std::vector<RecordedRequest> requests_;
    std::set<int> client_ports_;
    std::set<int> resumed_ports_;
};

// A TCP port on 127.0.0.1 that takes connections into its backlog and never answers: neither
// a TLS handshake nor an HTTP reply ever comes.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string base_url() const { return "https://127.0.0.1:" + std::to_string(port_); }

private:
    int socket_ = -1;
    int port_ = 0;
};

}  // namespace tarnwick::testkit
