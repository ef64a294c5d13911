#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarnwick::testkit {

// One request as a PlainHttpServer received it.
struct PlainRequest {
    std::string method;
    // As sent: a path, or a whole URL when the client took the server for a proxy.
    std::string target;
    // The request line and headers, as sent.
    std::string head;
    std::string body;
};

// What a PlainHttpServer answers to one request.
struct PlainReply {
    int status = 200;
    std::string body;
    std::string content_type = "application/json";
    // Chunked zeros without end, until the client hangs up (or the server's cap is reached):
    // a reply that never finishes.
    bool endless = false;
};

// A plain HTTP/1.1 server on 127.0.0.1 (a free port), one reply per connection. It records
// every request, so it also serves as a proxy that must see nothing: a client that uses it as
// one sends the whole URL as the target. Stops by itself when destroyed; an endless reply ends
// there too, or after `endless_cap` bytes.
class PlainHttpServer {
public:
    using Handler = std::function<PlainReply(const PlainRequest&)>;

    explicit PlainHttpServer(Handler handler, std::uint64_t endless_cap = std::uint64_t{8} << 30);
    ~PlainHttpServer();
    PlainHttpServer(const PlainHttpServer&) = delete;
    PlainHttpServer& operator=(const PlainHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:{port}", without a trailing slash.
    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<PlainRequest> requests() const;

private:
    void accept_loop();
    void serve(int connection);

    Handler handler_;
    std::uint64_t endless_cap_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::vector<PlainRequest> requests_;
};

}  // namespace tarnwick::testkit
