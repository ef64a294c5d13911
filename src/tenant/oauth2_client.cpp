#include "tenant/oauth2_client.h"

#include "core/error.h"
#include "tenant/odata_error.h"
#include "tenant/text_decoding.h"
#include "tenant/url_encoding.h"

namespace tarnwick {
namespace {

constexpr const char* kCsrfHeader = "X-CSRF-TOKEN";

// Redirects are not followed (a redirected request could leave https or carry the token
// elsewhere), so a 3xx reply fails like an error status instead of passing as a result.
void require_success(const HttpResponse& response, const std::string& url) {
    if (response.status >= 300 && response.status < 400) {
        throw Error("Der Tenant leitet " + url + " um (HTTP-Status " +
                    std::to_string(response.status) + " nach " +
                    response.header("Location").value_or("?") +
                    "); Umleitungen werden nicht verfolgt");
    }
    if (response.status >= 400 && response.status <= 599) {
        std::string text = "HTTP-Status " + std::to_string(response.status) + " für " + url;
        if (auto message = find_odata_error_message(response.body)) {
            text += ": " + *message;
        }
        throw Error(text);
    }
}

}  // namespace

OAuth2Client::OAuth2Client(const ConnectionSettings& settings, HttpSessionOptions options)
    : base_url_(settings.BASE_URL),
      token_url_(settings.TOKEN_URL),
      client_id_(settings.CLIENT_ID),
      client_secret_(settings.CLIENT_SECRET),
      session_(std::move(options)),
      token_(_get_access_token()),
      headers_(HeaderSet::Entries{{"Accept", "application/json"},
                                  {"Authorization", "Bearer " + token_}}) {}

std::string OAuth2Client::_get_access_token() {
    HttpRequest request{
        "POST",
        token_url_,
        {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "application/json"}},
        "grant_type=client_credentials&client_id=" + percent_encode(client_id_) +
            "&client_secret=" + percent_encode(client_secret_)};
    HttpResponse response;
    try {
        response = session_.send(request);
    } catch (const Error& error) {
        throw Error(std::string("Token-Anfrage fehlgeschlagen: ") + error.what());
    }
    if (response.status >= 300 && response.status <= 599) {
        throw Error("Token-Anfrage an " + token_url_ + " abgelehnt: HTTP-Status " +
                    std::to_string(response.status));
    }
    // The body holds the token: no part of it goes into a message.
    Json reply = Json::parse(response.body, nullptr, false);
    if (reply.is_discarded()) {
        throw Error("Die Antwort des Token-Endpunkts " + token_url_ + " ist kein gültiges JSON");
    }
    auto token = reply.is_object() ? reply.find("access_token") : reply.end();
    if (!reply.is_object() || token == reply.end()) {
        throw Error("Die Antwort des Token-Endpunkts " + token_url_ + " enthält kein access_token");
    }
    if (!token->is_string()) {
        throw Error("Das access_token in der Antwort von " + token_url_ + " ist kein Text");
    }
    return token->get<std::string>();
}

ApiResult OAuth2Client::api_request(const std::string& endpoint, bool is_full_url, bool is_json,
                                    bool is_binary) {
    std::string url = is_full_url ? endpoint : base_url_ + endpoint;
    HttpRequest request{"GET",
                        url,
                        {{"Accept", is_json ? "application/json" : "text/plain"},
                         {"Authorization", "Bearer " + token_}},
                        {}};
    HttpResponse response = session_.send(request);
    require_success(response, url);
    if (is_binary) {
        return std::move(response.body);
    }
    if (is_json) {
        Json reply = Json::parse(response.body, nullptr, false);
        if (reply.is_discarded()) {
            throw Error("Die Antwort von " + url + " ist kein gültiges JSON");
        }
        return reply;
    }
    return decode_text(response.body, response.header("Content-Type").value_or(""));
}

void OAuth2Client::fetch_csrf_token() {
    std::lock_guard fetch_lock(csrf_fetch_mutex_);
    HeaderSet fetching = headers();
    fetching.set(kCsrfHeader, "Fetch");
    HttpResponse response;
    try {
        response = session_.send(HttpRequest{"GET", base_url_, fetching.sendable(), {}});
    } catch (...) {
        std::lock_guard lock(headers_mutex_);
        headers_.set(kCsrfHeader, "Fetch");
        throw;
    }
    std::lock_guard lock(headers_mutex_);
    headers_.set(kCsrfHeader, response.header("x-csrf-token"));
}

HttpResponse OAuth2Client::send_with_shared_headers(const std::string& method,
                                                    const std::string& url) {
    return session_.send(HttpRequest{method, url, headers().sendable(), {}});
}

HeaderSet OAuth2Client::headers() const {
    std::lock_guard lock(headers_mutex_);
    return headers_;
}

}  // namespace tarnwick
