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

// What a reply is expected to hold, which sets how large its body may be (HttpSessionOptions).
enum class ReplyKind { token, json, download };

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    // Sent as given; libcurl's own Accept, Content-Type and Expect defaults are suppressed.
    HeaderList headers;
    std::string body;
    // Whether the session's overall time limit applies: for the calls that the interface waits
    // for, which a server trickling bytes must not hold for ever.
    bool time_limited = false;
    ReplyKind reply_kind = ReplyKind::json;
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
    // A PEM file whose roots alone are trusted for the server certificate, instead of the
    // system's; none means the system's roots. The file is read and checked once, when the
    // session is made (see read_trusted_roots).
    std::optional<std::string> ca_bundle_path;
    // Time to set up TCP and TLS.
    std::chrono::milliseconds connect_timeout{std::chrono::seconds(30)};
    // A transfer that moves no byte for this long (also while waiting for the reply) fails.
    std::chrono::seconds stall_timeout{120};
    // Whole time of a time-limited request, from connecting to the last byte of the reply.
    std::chrono::milliseconds overall_timeout{std::chrono::seconds(20)};
    // Largest reply body taken for each kind of reply; a larger one fails the request. Far above
    // any real flow archive, listing or token reply.
    std::size_t max_body_size = std::size_t{256} << 20;  // downloads: archives, scripts
    std::size_t max_json_body_size = std::size_t{64} << 20;
    std::size_t max_token_body_size = std::size_t{64} << 10;
    // A reply with a status from 300 up is read this far and no further: enough for the
    // tenant's message, and the status is what counts.
    std::size_t max_error_body_size = std::size_t{64} << 10;
    // Reply bytes that all requests of the session may be receiving at once. A reply reserves
    // its Content-Length (or its kind's limit when it names none) before its first byte is
    // kept, and waits while the budget is spent; so many downloads in flight take no more
    // than this together.
    std::size_t in_flight_budget = std::size_t{512} << 20;
};

// `link` when it lies on the origin (scheme, host and port) of `base_url`; otherwise its path
// and query on that origin, so that a link from a reply or a cache file never takes the bearer
// token to another host. A link that is no absolute URL is returned as it is (the session
// refuses it). Throws Error when `base_url` is no absolute URL.
std::string url_on_origin(const std::string& link, const std::string& base_url);

// An HTTPS session that several threads use at once. Cookies, resolved names and TLS sessions
// are shared by all its requests; connections are kept per libcurl handle, and each request
// borrows an idle handle (or makes one), so a thread's sequential requests reuse a connection
// and concurrent requests never share one. Server certificates are always verified; plain
// http:// is accepted only for loopback hosts. Redirects are not followed.
class HttpSession {
public:
    // Throws Error when the options' CA bundle is refused or cannot be read.
    explicit HttpSession(HttpSessionOptions options = {});
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    // Sends one request and returns the reply whatever its status. Throws tarnwick::Error for
    // an invalid or refused URL, a header holding CR, LF or NUL, a reply body over the size
    // limit and transport failures (connection, TLS, time limits).
    HttpResponse send(const HttpRequest& request);

private:
    class Core;
    std::unique_ptr<Core> core_;
};

}  // namespace tarnwick
