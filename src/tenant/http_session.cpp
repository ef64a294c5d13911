#include "tenant/http_session.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>

#include "core/error.h"
#include "core/translated.h"
#include "tenant/ascii_text.h"
#include "tenant/trusted_roots.h"

namespace tarnwick {
namespace {

// As many as the report keeps requests in flight at most, so that none of them reconnects.
constexpr std::size_t kMaxIdleHandles = 32;

void initialise_curl_once() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw Error(filled(QCoreApplication::translate(
                "HttpSession", "Die HTTP-Bibliothek konnte nicht gestartet werden")));
        }
    });
}

bool is_loopback_host(const std::string& host) {
    if (equal_ignoring_ascii_case(host, "localhost") || host == "[::1]") {
        return true;
    }
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

std::string url_part(CURLU* url, CURLUPart part, unsigned int flags = 0) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, flags) != CURLUE_OK || value == nullptr) {
        return {};
    }
    std::string text(value);
    curl_free(value);
    return text;
}

enum class Transport { encrypted, plain };

// Refuses anything but https://, and http:// to a host other than a loopback address,
// before a connection is made.
Transport check_url(const std::string& text) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    if (!url || text.empty() ||
        curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        throw Error(
            filled(QCoreApplication::translate("HttpSession", "Ungültige URL: \"%1\""), text));
    }
    std::string scheme = url_part(url.get(), CURLUPART_SCHEME);
    std::string host = url_part(url.get(), CURLUPART_HOST);
    if (scheme == "https") {
        return Transport::encrypted;
    }
    if (scheme == "http") {
        if (is_loopback_host(host)) {
            return Transport::plain;
        }
        throw Error(
            filled(QCoreApplication::translate("HttpSession",
                                               "Unverschlüsselte Verbindung zu %1 abgelehnt: nur "
                                               "https:// ist erlaubt (http:// nur für "
                                               "lokale Adressen)"),
                   host));
    }
    throw Error(filled(QCoreApplication::translate(
                           "HttpSession", "Ungültige URL: \"%1\" (nur https:// wird unterstützt)"),
                       text));
}

using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// The parsed URL, or nullptr when the text is no absolute URL.
UrlHandle parse_url(const std::string& text) {
    UrlHandle url(curl_url(), curl_url_cleanup);
    if (!url || text.empty() ||
        curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_PATH_AS_IS) != CURLUE_OK) {
        return UrlHandle(nullptr, curl_url_cleanup);
    }
    return url;
}

struct Origin {
    std::string scheme;
    std::string host;
    std::string port;  // the scheme's default port when the URL names none

    bool operator==(const Origin&) const = default;
};

Origin origin_of(CURLU* url) {
    return {ascii_lowercase(url_part(url, CURLUPART_SCHEME)),
            ascii_lowercase(url_part(url, CURLUPART_HOST)),
            url_part(url, CURLUPART_PORT, CURLU_DEFAULT_PORT)};
}

// Reply bytes that the requests of one session may be receiving at once. A reservation waits
// until enough is free; one larger than the whole budget takes the whole budget. Only a request
// that holds nothing waits, and a request that holds its reservation never waits again, so the
// waits always end.
class ReplyBudget {
public:
    explicit ReplyBudget(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

    std::size_t reserve(std::size_t amount) {
        amount = std::min(amount, capacity_);
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [&] { return capacity_ - used_ >= amount; });
        used_ += amount;
        return amount;
    }

    void release(std::size_t amount) {
        if (amount == 0) {
            return;
        }
        {
            std::lock_guard lock(mutex_);
            used_ -= amount;
        }
        freed_.notify_all();
    }

private:
    const std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::size_t used_ = 0;
};

struct BodySink {
    std::string* body;
    CURL* handle;
    std::size_t limit;        // for a successful reply of the request's kind
    std::size_t error_limit;  // for a reply with a status from 300 up
    ReplyBudget* budget;
    bool started = false;
    bool error_reply = false;
    std::size_t reserved = 0;  // of the budget, given back when the transfer ends
    bool too_large = false;
    bool error_cut = false;  // an error reply's body was cut at error_limit

    // Called with the first bytes of the body, when status and headers are known.
    void start() {
        started = true;
        long status = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 300) {
            error_reply = true;
            limit = error_limit;
            return;
        }
        curl_off_t length = -1;
        curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        const bool length_known = length >= 0;
        if (length_known && static_cast<std::uint64_t>(length) > limit) {
            too_large = true;
            return;
        }
        reserved = budget->reserve(length_known ? static_cast<std::size_t>(length) : limit);
        // The whole reservation at once: its pages are taken only as bytes arrive, and no
        // growth ever holds an old and a new block together.
        body->reserve(length_known ? static_cast<std::size_t>(length) : reserved);
    }

    std::size_t append(const char* data, std::size_t count) {
        if (!started) {
            start();
            if (too_large) {
                return 0;
            }
        }
        if (count > limit - body->size()) {
            if (error_reply) {
                body->append(data, limit - body->size());
                error_cut = true;
            } else {
                too_large = true;
            }
            return 0;  // libcurl ends the transfer with a write error
        }
        const std::size_t needed = body->size() + count;
        if (needed > body->capacity()) {
            // Doubling, but never past the limit: a reply that runs to the limit takes no
            // more than that (and the old block while it moves).
            body->reserve(std::min(std::max(needed, body->capacity() * 2), limit));
        }
        body->append(data, count);
        return count;
    }
};

std::size_t append_body(char* data, std::size_t size, std::size_t count, void* target) {
    try {
        return static_cast<BodySink*>(target)->append(data, size * count);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

std::string size_text(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) {
        return filled(QCoreApplication::translate("HttpSession", "%1 MiB"), bytes >> 20);
    }
    if (bytes >= (std::size_t{1} << 10) && bytes % (std::size_t{1} << 10) == 0) {
        return filled(QCoreApplication::translate("HttpSession", "%1 KiB"), bytes >> 10);
    }
    return filled(QCoreApplication::translate("HttpSession", "%1 Bytes"), bytes);
}

std::string duration_text(std::chrono::milliseconds duration) {
    return duration.count() % 1000 == 0 ? std::to_string(duration.count() / 1000) + " s"
                                        : std::to_string(duration.count()) + " ms";
}

std::size_t collect_header(char* data, std::size_t size, std::size_t count, void* target) {
    auto* headers = static_cast<HeaderList*>(target);
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    if (line.starts_with("HTTP/")) {
        headers->clear();  // a new reply begins (after an interim 1xx reply)
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
            value.remove_prefix(1);
        }
        headers->emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return size * count;
}

bool has_header(const HeaderList& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (equal_ignoring_ascii_case(key, name)) {
            return true;
        }
    }
    return false;
}

struct HeaderListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHeaders = std::unique_ptr<curl_slist, HeaderListFree>;

CurlHeaders build_headers(const HttpRequest& request) {
    curl_slist* list = nullptr;
    auto add = [&list](const std::string& line) {
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (grown == nullptr) {
            curl_slist_free_all(list);
            throw Error(filled(QCoreApplication::translate(
                "HttpSession", "Kein Speicher für die Kopfzeilen der Anfrage")));
        }
        list = grown;
    };
    for (const auto& [name, value] : request.headers) {
        // A line break would end the header and start another one of the sender's choosing.
        if (holds_line_break_or_nul(name) || holds_line_break_or_nul(value)) {
            curl_slist_free_all(list);
            throw Error(filled(
                QCoreApplication::translate("HttpSession",
                                            "Die Kopfzeile \"%1\" enthält einen Zeilenumbruch "
                                            "oder ein NUL-Zeichen und wird nicht "
                                            "gesendet"),
                holds_line_break_or_nul(name) ? std::string("?") : name));
        }
        // "Name;" is libcurl's way to send a header with an empty value.
        add(value.empty() ? name + ";" : name + ": " + value);
    }
    // Without these, libcurl would add headers of its own that the caller did not ask for.
    for (const char* name : {"Accept", "Content-Type", "Expect"}) {
        if (!has_header(request.headers, name)) {
            add(std::string(name) + ":");
        }
    }
    return CurlHeaders(list);
}

}  // namespace

std::string url_on_origin(const std::string& link, const std::string& base_url) {
    const UrlHandle base = parse_url(base_url);
    if (!base) {
        throw Error(filled(
            QCoreApplication::translate("HttpSession", "Ungültige Basis-URL: \"%1\""), base_url));
    }
    const UrlHandle target = parse_url(link);
    if (!target) {
        return link;
    }
    const Origin own = origin_of(base.get());
    if (origin_of(target.get()) == own) {
        return link;
    }
    std::string url = own.scheme + "://" + url_part(base.get(), CURLUPART_HOST);
    if (const std::string port = url_part(base.get(), CURLUPART_PORT); !port.empty()) {
        url += ":" + port;
    }
    url += url_part(target.get(), CURLUPART_PATH);
    if (const std::string query = url_part(target.get(), CURLUPART_QUERY); !query.empty()) {
        url += "?" + query;
    }
    return url;
}

std::optional<std::string> HttpResponse::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (equal_ignoring_ascii_case(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

// The share handle with its locks, and the pool of idle easy handles.
class HttpSession::Core {
public:
    explicit Core(HttpSessionOptions options)
        : options_(std::move(options)),
          trusted_roots_(options_.ca_bundle_path ? read_trusted_roots(*options_.ca_bundle_path)
                                                 : std::string()) {
        initialise_curl_once();
        share_ = curl_share_init();
        if (share_ == nullptr) {
            throw Error(filled(QCoreApplication::translate(
                "HttpSession", "Die HTTP-Sitzung konnte nicht angelegt werden")));
        }
        curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &Core::lock);
        curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &Core::unlock);
        curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
        for (curl_lock_data data :
             {CURL_LOCK_DATA_COOKIE, CURL_LOCK_DATA_DNS, CURL_LOCK_DATA_SSL_SESSION}) {
            curl_share_setopt(share_, CURLSHOPT_SHARE, data);
        }
    }

    ~Core() {
        for (CURL* handle : idle_) {
            curl_easy_cleanup(handle);
        }
        curl_share_cleanup(share_);
    }

    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    HttpResponse send(const HttpRequest& request) {
        const Transport transport = check_url(request.url);
        CurlHeaders headers = build_headers(request);
        HttpResponse response;
        char error_text[CURL_ERROR_SIZE] = {};
        CURL* handle = acquire();
        const std::size_t limit = body_limit(request.reply_kind);
        BodySink sink{&response.body, handle, limit, options_.max_error_body_size, &budget_};
        CURLcode result =
            perform(handle, request, transport, headers.get(), sink, response, error_text);
        if (sink.error_cut && result == CURLE_WRITE_ERROR) {
            result = CURLE_OK;  // the error reply's beginning is all that is wanted of it
        }
        if (result != CURLE_OK) {
            std::string().swap(response.body);  // gone before its share of the budget is
        }
        budget_.release(sink.reserved);
        if (result == CURLE_OK) {
            curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
        }
        // A stall also ends in CURLE_OPERATION_TIMEDOUT; only the overall limit has taken this
        // long. libcurl's own clock may stop a hair before the limit it enforced, hence the 5 %.
        curl_off_t elapsed_us = 0;
        curl_easy_getinfo(handle, CURLINFO_TOTAL_TIME_T, &elapsed_us);
        const bool overall_limit_reached =
            request.time_limited &&
            std::chrono::microseconds(elapsed_us) * 20 >= options_.overall_timeout * 19;
        // libcurl 7.88 would leak the cookie file list on reset; NULL frees it and leaves the
        // shared cookies alone.
        curl_easy_setopt(handle, CURLOPT_COOKIEFILE, nullptr);
        curl_easy_reset(handle);  // drops the pointers into this call; keeps the connection
        release(handle);
        if (sink.too_large) {
            throw Error(filled(
                QCoreApplication::translate("HttpSession",
                                            "Die Antwort von %1 ist größer als %2, die Grenze "
                                            "für eine Antwort des Tenants"),
                request.url, size_text(limit)));
        }
        if (result == CURLE_OPERATION_TIMEDOUT && overall_limit_reached) {
            throw Error(filled(
                QCoreApplication::translate("HttpSession",
                                            "Keine vollständige Antwort von %1 innerhalb von "
                                            "%2; die Anfrage wurde abgebrochen"),
                request.url, duration_text(options_.overall_timeout)));
        }
        if (result != CURLE_OK) {
            std::string detail = error_text[0] != '\0' ? error_text : curl_easy_strerror(result);
            throw Error(filled(
                QCoreApplication::translate("HttpSession", "Verbindung zu %1 fehlgeschlagen: %2"),
                request.url, detail));
        }
        return response;
    }

private:
    CURLcode perform(CURL* handle, const HttpRequest& request, Transport transport,
                     curl_slist* headers, BodySink& sink, HttpResponse& response,
                     char* error_text) const {
        curl_easy_reset(handle);
        curl_easy_setopt(handle, CURLOPT_SHARE, share_);
        curl_easy_setopt(handle, CURLOPT_COOKIEFILE, "");  // cookie engine on, no file
        curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
        if (transport == Transport::plain) {
            // Plain http:// is allowed because nothing leaves the machine; a proxy from
            // http_proxy or ALL_PROXY would receive the secret and the token unencrypted.
            // (Through HTTPS a proxy sees only CONNECT.)
            curl_easy_setopt(handle, CURLOPT_PROXY, "");
        }
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
        if (options_.ca_bundle_path) {
            // The bundle's roots alone: libcurl's default CA file and CA folder would add the
            // system's. The bytes are those that were checked when the session was made.
            curl_blob roots{const_cast<char*>(trusted_roots_.data()), trusted_roots_.size(),
                            CURL_BLOB_NOCOPY};
            curl_easy_setopt(handle, CURLOPT_CAINFO, nullptr);
            curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr);
            if (curl_easy_setopt(handle, CURLOPT_CAINFO_BLOB, &roots) != CURLE_OK) {
                return CURLE_SSL_CACERT_BADFILE;
            }
        }
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(options_.connect_timeout.count()));
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME,
                         static_cast<long>(options_.stall_timeout.count()));
        if (request.time_limited) {
            curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS,
                             static_cast<long>(options_.overall_timeout.count()));
        }
        curl_easy_setopt(handle, CURLOPT_TCP_KEEPALIVE, 1L);
        curl_easy_setopt(handle, CURLOPT_USERAGENT, "Tarnwick");
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error_text);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &append_body);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &collect_header);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, &response.headers);
        if (request.method == "GET") {
            curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
        } else {
            if (request.method != "POST") {
                curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
            }
            if (request.method == "POST" || !request.body.empty()) {
                curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
                curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(request.body.size()));
            }
        }
        return curl_easy_perform(handle);
    }

    std::size_t body_limit(ReplyKind kind) const {
        switch (kind) {
            case ReplyKind::token:
                return options_.max_token_body_size;
            case ReplyKind::download:
                return options_.max_body_size;
            case ReplyKind::json:
                break;
        }
        return options_.max_json_body_size;
    }

    CURL* acquire() {
        {
            std::lock_guard lock(pool_mutex_);
            if (!idle_.empty()) {
                CURL* handle = idle_.back();
                idle_.pop_back();
                return handle;
            }
        }
        CURL* handle = curl_easy_init();
        if (handle == nullptr) {
            throw Error(filled(QCoreApplication::translate(
                "HttpSession", "Die HTTP-Verbindung konnte nicht angelegt werden")));
        }
        return handle;
    }

    void release(CURL* handle) {
        {
            std::lock_guard lock(pool_mutex_);
            if (idle_.size() < kMaxIdleHandles) {
                idle_.push_back(handle);
                return;
            }
        }
        curl_easy_cleanup(handle);
    }

    static void lock(CURL*, curl_lock_data data, curl_lock_access, void* core) {
        static_cast<Core*>(core)->share_locks_[static_cast<std::size_t>(data)].lock();
    }

    static void unlock(CURL*, curl_lock_data data, void* core) {
        static_cast<Core*>(core)->share_locks_[static_cast<std::size_t>(data)].unlock();
    }

    const HttpSessionOptions options_;
    // The CA bundle's certificates, when the options name one.
    const std::string trusted_roots_;
    ReplyBudget budget_{options_.in_flight_budget};
    CURLSH* share_ = nullptr;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> share_locks_;
    std::mutex pool_mutex_;
    std::vector<CURL*> idle_;
};

HttpSession::HttpSession(HttpSessionOptions options)
    : core_(std::make_unique<Core>(std::move(options))) {}

HttpSession::~HttpSession() = default;

HttpResponse HttpSession::send(const HttpRequest& request) {
    return core_->send(request);
}

}  // namespace tarnwick
