/*
 * Implements the tenant connection: the constructor posts the client credentials to the token URL
 * and keeps the bearer token, api_request builds its own header list for each read, and writes go
 * through one shared header set that fetch_csrf_token fills. require_success turns redirect and
 * error statuses into exceptions, adding the tenant's own OData message to the text when the body
 * carries one. The shared set is read under headers_mutex_ and copied out by headers(), so a send
 * never holds that lock while it waits on the network; csrf_fetch_mutex_ keeps whole CSRF fetches
 * apart.
 */
#include "tenant/oauth2_client.h"

#include <QCoreApplication>
#include <QString>

#include "core/error.h"
#include "core/translated.h"
#include "core/wipe.h"
#include "records/url_encoding.h"
#include "tenant/ascii_text.h"
#include "tenant/http_status_error.h"
#include "tenant/odata_error.h"
#include "tenant/text_decoding.h"

namespace tarnwick {
namespace {

constexpr const char* kCsrfHeader = "X-CSRF-TOKEN";

// Redirects are not followed (a redirected request could leave https or carry the token
// elsewhere), so a 3xx reply fails like an error status instead of passing as a result.
void require_success(const HttpResponse& response, const std::string& url) {
    // Every 3xx fails here, whatever the caller asked for; the Location value, or "?" when there
    // is none, goes into the message.
    if (response.status >= 300 && response.status < 400) {
        throw Error(
            filled(QCoreApplication::translate("OAuth2Client",
                                               "Der Tenant leitet %1 um (HTTP-Status %2 nach %3); "
                                               "Umleitungen werden nicht verfolgt"),
                   url, response.status, response.header("Location").value_or("?")));
    }
    // 400 to 599 throw HttpStatusError, which carries the status number as well as the text;
    // statuses below 300 fall through.
    if (response.status >= 400 && response.status <= 599) {
        std::string text =
            filled(QCoreApplication::translate("OAuth2Client", "HTTP-Status %1 für %2"),
                   response.status, url);
        // find_odata_error_message swallows parse failures, so a body that is not OData JSON
        // leaves only the status text; with {"error":{"message":{"value":"Not found"}}} the text
        // gets a colon and "Not found" appended.
        if (auto message = find_odata_error_message(response.body)) {
            text = filled(QCoreApplication::translate("OAuth2Client", "%1: %2"), text, *message);
        }
        throw HttpStatusError(text, response.status);
    }
}

}  // namespace

// The initializers run in declaration order, so client_secret_ and session_ are set before token_
// calls _get_access_token, and headers_ is built only after token_ holds the token; reordering the
// member declarations would break this.
OAuth2Client::OAuth2Client(const ConnectionSettings& settings, HttpSessionOptions options)
    : base_url_(settings.BASE_URL),
      token_url_(settings.TOKEN_URL),
      client_id_(settings.CLIENT_ID),
      client_secret_(settings.CLIENT_SECRET),
      session_(std::move(options)),
      token_(_get_access_token()),
      headers_(HeaderSet::Entries{{"Accept", "application/json"},
                                  {"Authorization", "Bearer " + token_}}) {}

// Client-credentials grant: posts a form body to token_url_ and returns access_token from the JSON
// reply; each failure throws Error naming the token URL and none of the reply body.
std::string OAuth2Client::_get_access_token() {
    // The secret is needed for this one request only; its encoded copy and the body too.
    WipeOnExit drop_secret(client_secret_);
    // Percent-encoding keeps any & or = in the secret inside the one client_secret field.
    std::string encoded_secret = percent_encode(client_secret_);
    WipeOnExit drop_encoded_secret(encoded_secret);
    // true in the fifth place is the same time limit that api_request sets for JSON reads.
    HttpRequest request{
        "POST",
        token_url_,
        {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "application/json"}},
        {},
        true,
        ReplyKind::token};
    WipeOnExit drop_body(request.body);
    const std::string fields =
        "grant_type=client_credentials&client_id=" + percent_encode(client_id_) + "&client_secret=";
    // Sized once, so that no growth leaves a copy of the secret behind in freed memory.
    request.body.reserve(fields.size() + encoded_secret.size());
    request.body.append(fields).append(encoded_secret);
    HttpResponse response;
    // Only tarnwick::Error is caught and rewrapped with a token-request prefix; other exception
    // types pass unchanged.
    try {
        response = session_.send(request);
    } catch (const Error& error) {
        throw Error(
            filled(QCoreApplication::translate("OAuth2Client", "Token-Anfrage fehlgeschlagen: %1"),
                   error.what()));
    }
    // A redirect is refused here like an error status; any other status goes on to parsing.
    if (response.status >= 300 && response.status <= 599) {
        throw Error(filled(QCoreApplication::translate(
                               "OAuth2Client", "Token-Anfrage an %1 abgelehnt: HTTP-Status %2"),
                           token_url_, response.status));
    }
    // The body holds the token: no part of it goes into a message.
    Json reply;
    try {
        reply = parse_json(response.body);
    } catch (const JsonSyntaxError& failure) {
        throw Error(filled(
            QCoreApplication::translate(
                "OAuth2Client", "Die Antwort des Token-Endpunkts %1 ist kein gültiges JSON (%2)"),
            token_url_, failure.what()));
    }
    // token stays end() for a non-object, so the next test reports a non-object reply and a
    // missing member with one message.
    auto token = reply.is_object() ? reply.find("access_token") : reply.end();
    if (!reply.is_object() || token == reply.end()) {
        throw Error(filled(
            QCoreApplication::translate(
                "OAuth2Client", "Die Antwort des Token-Endpunkts %1 enthält kein access_token"),
            token_url_));
    }
    if (!token->is_string()) {
        throw Error(
            filled(QCoreApplication::translate(
                       "OAuth2Client", "Das access_token in der Antwort von %1 ist kein Text"),
                   token_url_));
    }
    std::string value = token->get<std::string>();
    // CR, LF or NUL in the token would end up inside the Authorization header line, so such a
    // token is refused.
    if (holds_line_break_or_nul(value)) {
        throw Error(
            filled(QCoreApplication::translate("OAuth2Client",
                                               "Das access_token in der Antwort von %1 enthält "
                                               "einen Zeilenumbruch oder ein NUL-Zeichen "
                                               "und wird nicht verwendet"),
                   token_url_));
    }
    return value;
}

// Each call builds its own header list from token_, so reads never see the CSRF state of the
// shared set.
ApiResult OAuth2Client::api_request(const std::string& endpoint, bool is_full_url, bool is_json,
                                    bool is_binary) {
    std::string url = is_full_url ? url_on_origin(endpoint, base_url_) : base_url_ + endpoint;
    // Lists and other JSON replies are small: a server that trickles one must not hold a
    // listing for ever. Archives and scripts may take long.
    const bool time_limited = is_json && !is_binary;
    // Accept is application/json whenever is_json holds, even with is_binary; the reply kind is
    // json only for JSON that is not binary.
    HttpRequest request{"GET",
                        url,
                        {{"Accept", is_json ? "application/json" : "text/plain"},
                         {"Authorization", "Bearer " + token_}},
                        {},
                        time_limited,
                        is_json && !is_binary ? ReplyKind::json : ReplyKind::download};
    HttpResponse response = session_.send(request);
    // Statuses from 300 to 599 throw before the body is looked at.
    require_success(response, url);
    // is_binary wins over is_json: the raw bytes are moved out as the string alternative.
    if (is_binary) {
        return std::move(response.body);
    }
    if (is_json) {
        try {
            return parse_json(response.body);
        } catch (const JsonSyntaxError& failure) {
            throw Error(
                filled(QCoreApplication::translate(
                           "OAuth2Client", "Die Antwort von %1 ist kein gültiges JSON (%2)"),
                       url, failure.what()));
        } catch (const JsonLimitError& failure) {
            throw Error(filled(QCoreApplication::translate(
                                   "TenantReply",
                                   "Die Antwort von %1 ist zu umfangreich: %2. So viel liest "
                                   "Tarnwick aus einer Antwort nicht."),
                               url, failure.what()));
        }
    }
    // Text replies are decoded using the reply's Content-Type, or an empty one when the header is
    // absent.
    return decode_text(response.body, response.header("Content-Type").value_or(""));
}

// csrf_fetch_mutex_ is held over the whole request, so a second fetch waits and then stores its
// own token; headers_mutex_ is taken only around changes to the set, so sends and headers() go on
// during a fetch.
void OAuth2Client::fetch_csrf_token() {
    std::lock_guard fetch_lock(csrf_fetch_mutex_);
    // The fetch sends a copy with the header forced to Fetch; the shared set is left as it was
    // until the reply is in.
    HeaderSet fetching = headers();
    fetching.set(kCsrfHeader, "Fetch");
    HttpResponse response;
    try {
        response = session_.send(HttpRequest{"GET", base_url_, fetching.sendable(), {}, true});
    } catch (...) {
        std::lock_guard lock(headers_mutex_);
        headers_.set(kCsrfHeader, "Fetch");
        throw;
    }
    // An absent header gives no value, and that is stored as well; the reply status is not
    // checked.
    OptionalText token = response.header("x-csrf-token");
    std::lock_guard lock(headers_mutex_);
    if (token && holds_line_break_or_nul(*token)) {
        headers_.set(kCsrfHeader, "Fetch");
        throw Error(
            filled(QCoreApplication::translate("OAuth2Client",
                                               "Das CSRF-Token in der Antwort von %1 enthält einen "
                                               "Zeilenumbruch oder ein NUL-Zeichen und "
                                               "wird nicht verwendet"),
                   base_url_));
    }
    // headers_mutex_ is still held from the check, so no send can copy the set between the check
    // and this store.
    headers_.set(kCsrfHeader, std::move(token));
}

// Copies the shared set under its lock, then sends without holding it.
HttpResponse OAuth2Client::send_with_shared_headers(const std::string& method,
                                                    const std::string& url) {
    return session_.send(HttpRequest{method, url, headers().sendable(), {}});
}

HttpResponse OAuth2Client::send_with_shared_headers(const std::string& method,
                                                    const std::string& url, std::string body,
                                                    const std::string& content_type) {
    // Content-Type is added to the copy, never to the shared set.
    HeaderList sent = headers().sendable();
    sent.emplace_back("Content-Type", content_type);
    return session_.send(HttpRequest{method, url, std::move(sent), std::move(body)});
}

// Returned by value, so the caller's copy stays valid after the lock is released.
HeaderSet OAuth2Client::headers() const {
    std::lock_guard lock(headers_mutex_);
    return headers_;
}

}  // namespace tarnwick
