#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnwick {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    // Sent as given; libcurl's own Accept, Content-Type and Expect defaults are suppressed.
    HeaderList headers;
    std::string body;
};

struct HttpResponse {
    long status = 0;
    // Headers of the final reply, in the order received.
    HeaderList headers;
    std::string body;

    // First header of that name, matched without regard to case.
    std::optional<std::string> header(std::string_view name) const;
};

struct HttpSessionOptions {
    // Trusted roots for the server certificate; none means the system's roots. Only tests and
    // the demo tenant set it.
    std::optional<std::string> ca_bundle_path;
    // Time to set up TCP and TLS.
    std::chrono::milliseconds connect_timeout{std::chrono::seconds(30)};
    // A transfer that moves no byte for this long (also while waiting for the reply) fails.
    std::chrono::seconds stall_timeout{120};
};

// An HTTPS session that several threads use at once. Cookies, resolved names and TLS sessions
// are shared by all its requests; connections are kept per libcurl handle, and each request
// borrows an idle handle (or makes one), so a thread's sequential requests reuse a connection
// and concurrent requests never share one. Server certificates are always verified; plain
// http:// is accepted only for loopback hosts. Redirects are not followed.
class HttpSession {
public:
    explicit HttpSession(HttpSessionOptions options = {});
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    // Sends one request and returns the reply whatever its status. Throws tarnwick::Error for
    // an invalid or refused URL and for transport failures (connection, TLS, time limits).
    HttpResponse send(const HttpRequest& request);

private:
    class Core;
    std::unique_ptr<Core> core_;
};

}  // namespace tarnwick
