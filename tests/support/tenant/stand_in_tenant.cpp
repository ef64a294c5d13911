#include "support/tenant/stand_in_tenant.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace tarnwick::testkit {
namespace {

// Compares ASCII letters without regard to case. The lengths must match first, so "Cookie" never
// matches "Cookies".
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Trims only spaces, not tabs: "  a b " becomes "a b".
std::string trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// Each Cookie header is split on ';' and each piece at its first '='. For example, "a=1; b=x=y"
// gives a="1" and b="x=y". Pieces without '=' are skipped. A name seen again, in the same or a
// later Cookie header, overwrites the earlier value.
std::map<std::string, std::string> parse_cookies(const RecordedRequest& request) {
    std::map<std::string, std::string> cookies;
    for (const auto& [name, value] : request.headers) {
        if (!same_name(name, "Cookie")) {
            continue;
        }
        std::string_view rest = value;
        while (!rest.empty()) {
            std::size_t end = rest.find(';');
            std::string_view pair = rest.substr(0, end);
            std::size_t equals = pair.find('=');
            if (equals != std::string_view::npos) {
                cookies[trimmed(pair.substr(0, equals))] = trimmed(pair.substr(equals + 1));
            }
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    }
    return cookies;
}

// The initial fallback is an OData-shaped 404 whose message names the target that nothing was
// scripted for.
ScriptedReply not_found(const RecordedRequest& request) {
    nlohmann::json body = {
        {"error",
         {{"code", "Not Found"},
          {"message", {{"lang", "en"}, {"value", "Nothing scripted for " + request.target}}}}}};
    return ScriptedReply{404, body.dump()};
}

}  // namespace

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (same_name(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

// authority_ is declared before server_. The certificate and key therefore exist by the time this
// initializer builds the server.
StandInTenant::StandInTenant()
    : server_(std::make_unique<httplib::SSLServer>(authority_.server_certificate(),
                                                   authority_.server_key())),
      fallback_(not_found) {
    if (!server_->is_valid()) {
        throw std::runtime_error("stand-in tenant: TLS set-up failed");
    }
    // Sixteen worker threads answer requests at once. Each delayed or trickled reply occupies one
    // of them while it waits.
    server_->new_task_queue = [] { return new httplib::ThreadPool(16); };
    server_->set_tcp_nodelay(true);
    // Long keep-alive lets one client connection carry many requests. This is what
    // connection_count observes through the client port.
    server_->set_keep_alive_max_count(100000);
    server_->set_keep_alive_timeout(10);
    auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        ScriptedReply reply = answer(request);
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers) {
            response.headers.emplace(name, value);
        }
        if (reply.byte_interval) {
            // The body moves into a shared pointer because the provider lambda is called again and
            // again after this handler has returned.
            auto body = std::make_shared<const std::string>(std::move(reply.body));
            response.set_chunked_content_provider(
                reply.content_type, [this, body, interval = *reply.byte_interval](
                                        std::size_t offset, httplib::DataSink& sink) {
                    // offset is the number of bytes already sent. Once it reaches the body size
                    // the stream is marked done; an empty body finishes at once.
                    if (offset >= body->size()) {
                        sink.done();
                        return true;
                    }
                    // Each call sends one byte after waiting the interval. A 3-byte body with a
                    // 100 ms interval takes at least 300 ms. If stop() interrupts a wait, the
                    // provider returns false without writing, which ends the reply.
                    return wait(interval) && sink.write(body->data() + offset, 1);
                });
        } else if (!reply.body.empty() || !reply.content_type.empty()) {
            response.set_content(reply.body, reply.content_type);
        }
    };
    // Every method and every path goes to the same handler. Routes are matched in answer(), not by
    // httplib's patterns.
    server_->Get(".*", handle);
    server_->Post(".*", handle);
    server_->Put(".*", handle);
    server_->Patch(".*", handle);
    server_->Delete(".*", handle);
    int port = server_->bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        throw std::runtime_error("stand-in tenant: no free port");
    }
    base_url_ = "https://127.0.0.1:" + std::to_string(port);
    // The port is already bound. The constructor returns only after the server thread reports that
    // it is running.
    server_thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

StandInTenant::~StandInTenant() {
    stop();
}

void StandInTenant::stop() {
    {
        // stopping_ is set under the mutex so that wait() cannot miss it between testing its
        // predicate and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopping_signal_.notify_all();
    server_->stop();
    // The joinable check makes a second call harmless, for example an explicit stop() followed by
    // the destructor.
    if (server_thread_.joinable()) {
        server_thread_.join();
    }
}

void StandInTenant::reply(const std::string& method, const std::string& target,
                          ScriptedReply reply) {
    // The reply is copied into the handler, so every matching request gets its own identical copy.
    this->reply(method, target, [reply](const RecordedRequest&) { return reply; });
}

void StandInTenant::reply(const std::string& method, const std::string& target,
                          ReplyHandler handler) {
    std::lock_guard lock(mutex_);
    // Assigning to the (method, target) key makes a later call for the same pair replace the
    // earlier handler.
    routes_[{method, target}] = std::move(handler);
}

void StandInTenant::set_fallback(ReplyHandler handler) {
    std::lock_guard lock(mutex_);
    fallback_ = std::move(handler);
}

void StandInTenant::set_observer(RequestObserver observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

ReplyHandler StandInTenant::fallback() const {
    std::lock_guard lock(mutex_);
    return fallback_;
}

std::string StandInTenant::serve_token(const std::string& access_token) {
    nlohmann::json body = {
        {"access_token", access_token}, {"token_type", "bearer"}, {"expires_in", 3600}};
    // Registers a bearer token reply with a lifetime of 3600 seconds at the fixed token path.
    reply("POST", "/oauth/token", ScriptedReply{200, body.dump()});
    return url("/oauth/token");
}

ScriptedReply StandInTenant::answer(const httplib::Request& request) {
    RecordedRequest record;
    record.method = request.method;
    record.target = request.target;
    record.headers.assign(request.headers.begin(), request.headers.end());
    record.body = request.body;
    record.cookies = parse_cookies(record);
    record.client_port = request.remote_port;
    // A session counts as resumed only when the request came over TLS and OpenSSL reports that the
    // session was reused.
    record.tls_session_resumed = request.ssl != nullptr && SSL_session_reused(request.ssl) == 1;

    ReplyHandler handler;
    RequestObserver observer;
    {
        std::lock_guard lock(mutex_);
        // The request is recorded before any handler runs. Its port stays counted even after
        // clear_requests(), which empties only requests_.
        requests_.push_back(record);
        client_ports_.insert(record.client_port);
        if (record.tls_session_resumed) {
            resumed_ports_.insert(record.client_port);
        }
        auto route = routes_.find({record.method, record.target});
        // The handler and observer are copied under the lock and called after it is released. A
        // handler may therefore call back into the tenant, for example reply() or requests(),
        // without deadlocking on mutex_.
        handler = route != routes_.end() ? route->second : fallback_;
        observer = observer_;
    }
    ScriptedReply reply = handler(record);
    // The wait result is ignored, so a tenant that stops during the delay still returns the reply
    // it has.
    wait(reply.delay);
    if (observer) {
        observer(record, reply);
    }
    return reply;
}

// wait_for releases mutex_ while sleeping and wakes early once stop() sets stopping_. A zero or
// negative delay does not wait but still reports whether the tenant is stopping.
bool StandInTenant::wait(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex_);
    if (delay.count() > 0) {
        stopping_signal_.wait_for(lock, delay, [this] { return stopping_; });
    }
    return !stopping_;
}

std::vector<RecordedRequest> StandInTenant::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<RecordedRequest> StandInTenant::requests_to(std::string_view target) const {
    std::vector<RecordedRequest> matching;
    // The loop works on a copy taken under the lock, so each matching entry can be moved out of
    // it.
    for (auto& request : requests()) {
        if (request.target == target) {
            matching.push_back(std::move(request));
        }
    }
    return matching;
}

void StandInTenant::clear_requests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

std::size_t StandInTenant::connection_count() const {
    std::lock_guard lock(mutex_);
    // Ports are never removed. The count covers every connection since construction, not only
    // those since the last clear_requests().
    return client_ports_.size();
}

std::size_t StandInTenant::resumed_connection_count() const {
    std::lock_guard lock(mutex_);
    return resumed_ports_.size();
}

SilentServer::SilentServer() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address has port 0, so the kernel picks a free loopback port. getsockname then
    // reads that port back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // If socket() fails, the short-circuit skips bind, listen and getsockname. The socket is never
    // accepted from, so clients connect into the backlog and then wait forever.
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(socket_, 16) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("silent server: cannot listen");
    }
    port_ = ntohs(address.sin_port);
}

SilentServer::~SilentServer() {
    ::close(socket_);
}

}  // namespace tarnwick::testkit
