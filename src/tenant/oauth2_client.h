#pragma once

#include <mutex>
#include <string>
#include <variant>

#include "records/json.h"
#include "tenant/connection_settings.h"
#include "tenant/header_set.h"
#include "tenant/http_session.h"

namespace tarnwick {

// A read's result: the parsed JSON reply, or the body as text or bytes (as the flags asked).
using ApiResult = std::variant<Json, std::string>;

// The connection to one tenant: its HTTP session, the OAuth access token (fetched once by the
// constructor) and the shared header set that writes send. One client is used by several
// threads at once; its session is safe for that, and the header set is guarded so that a write
// sees it as the last completed CSRF fetch left it and two fetches never interleave.
class OAuth2Client {
public:
    // Obtains the token; throws tarnwick::Error when that fails, and no client exists then. The
    // client secret is dropped once the token is in.
    explicit OAuth2Client(const ConnectionSettings& settings, HttpSessionOptions options = {});

    OAuth2Client(const OAuth2Client&) = delete;
    OAuth2Client& operator=(const OAuth2Client&) = delete;

    // GET `base_url` + endpoint (or endpoint alone when is_full_url) with a header set of its
    // own: Accept application/json or text/plain, the bearer token, never a CSRF token. A full
    // URL on another origin than `base_url` is requested by its path and query from the
    // tenant's own origin: the token goes nowhere else.
    // Returns the body as bytes when is_binary, else parsed JSON when is_json, else text.
    // Throws tarnwick::Error on transport failures, statuses from 300 to 599 and bodies that
    // are not JSON where JSON is wanted.
    ApiResult api_request(const std::string& endpoint, bool is_full_url = false,
                          bool is_json = true, bool is_binary = false);

    // GET `base_url` with the shared header set and X-CSRF-TOKEN "Fetch", then store the reply's
    // x-csrf-token (or no value) in the shared header set, whatever the status. A transport
    // failure or a token holding CR, LF or NUL throws, and leaves "Fetch" in the set.
    void fetch_csrf_token();

    // Sends a request with an empty body and the shared header set, as the last completed
    // CSRF fetch left it; returns the reply whatever its status.
    HttpResponse send_with_shared_headers(const std::string& method, const std::string& url);
    // The same with a body of that content type.
    HttpResponse send_with_shared_headers(const std::string& method, const std::string& url,
                                          std::string body, const std::string& content_type);

    // A copy of the shared header set as it stands.
    HeaderSet headers() const;

    const std::string& base_url() const { return base_url_; }
    const std::string& token_url() const { return token_url_; }
    const std::string& client_id() const { return client_id_; }
    // Empty once the constructor has obtained the token.
    const std::string& client_secret() const { return client_secret_; }

private:
    std::string _get_access_token();

    const std::string base_url_;
    const std::string token_url_;
    const std::string client_id_;
    std::string client_secret_;
    HttpSession session_;
    const std::string token_;
    mutable std::mutex headers_mutex_;
    HeaderSet headers_;
    std::mutex csrf_fetch_mutex_;
};

}  // namespace tarnwick
