/*
 * Serves HTTP/1.1 on a loopback port chosen by the kernel. One thread accepts connections and
 * starts a thread for each, which reads one request, records it, asks the handler for a reply and
 * closes. Requests are recorded before the handler runs, under the mutex that also guards the
 * thread list. A reply is sent either with a Content-Length or, when endless, as a chunked stream
 * of zero bytes that ends at endless_cap_ or when the server stops.
 */
#include "support/tenant/plain_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace tarnwick::testkit {
namespace {

// MSG_NOSIGNAL makes a peer that has hung up return an error instead of raising SIGPIPE; partial
// sends resume from where they stopped.
bool send_all(int connection, std::string_view data) {
    while (!data.empty()) {
        const ssize_t sent = ::send(connection, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Matches the header name case-insensitively on a lowercased copy; 17 is the length of the
// searched text, and stoul skips the spaces after the colon. A missing header means no body.
std::size_t content_length(const std::string& head) {
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::size_t at = lower.find("\r\ncontent-length:");
    return at == std::string::npos ? 0 : std::stoul(head.substr(at + 17));
}

// The request head and body, or an empty method when the client went away first.
PlainRequest read_request(int connection) {
    std::string data;
    char buffer[16384];
    std::size_t head_end = std::string::npos;
    while ((head_end = data.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
        if (count <= 0) {
            return {};
        }
        data.append(buffer, static_cast<std::size_t>(count));
    }
    PlainRequest request;
    request.head = data.substr(0, head_end);
    std::string body = data.substr(head_end + 4);
    const std::size_t wanted = content_length(request.head);
    // Bytes after the blank line already count toward the body; reading stops early if the client
    // closes or the 5-second receive limit expires, keeping the short body.
    while (body.size() < wanted) {
        const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
        if (count <= 0) {
            break;
        }
        body.append(buffer, static_cast<std::size_t>(count));
    }
    request.body = std::move(body);
    const std::size_t method_end = request.head.find(' ');
    const std::size_t target_end = request.head.find(' ', method_end + 1);
    request.method = request.head.substr(0, method_end);
    request.target = request.head.substr(method_end + 1, target_end - method_end - 1);
    return request;
}

}  // namespace

PlainHttpServer::PlainHttpServer(Handler handler, std::uint64_t endless_cap)
    : handler_(std::move(handler)), endless_cap_(endless_cap) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The zeroed address leaves port zero, so bind picks a free port, which getsockname then reads
    // back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 64) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("the plain HTTP server cannot listen");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { accept_loop(); });
}

PlainHttpServer::~PlainHttpServer() {
    // The acceptor is joined first so no thread is added while the list is swapped out; stopping_
    // also ends endless streams, and each poll waits at most 50 ms.
    stopping_ = true;
    acceptor_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        connections.swap(connections_);
    }
    for (std::thread& connection : connections) {
        connection.join();
    }
    ::close(listener_);
}

std::vector<PlainRequest> PlainHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void PlainHttpServer::accept_loop() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0) {
            continue;
        }
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            continue;
        }
        timeval limit{5, 0};  // a client that stops sending does not hold the server's end
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, connection] {
            serve(connection);
            ::close(connection);
        });
    }
}

void PlainHttpServer::serve(int connection) {
    PlainRequest request = read_request(connection);
    if (request.method.empty()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    const PlainReply reply = handler_(request);
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) +
                       " Reply\r\nContent-Type: " + reply.content_type +
                       "\r\nConnection: close\r\n";
    if (!reply.endless) {
        send_all(connection, head + "Content-Length: " + std::to_string(reply.body.size()) +
                                 "\r\n\r\n" + reply.body);
        return;
    }
    if (!send_all(connection, head + "Transfer-Encoding: chunked\r\n\r\n")) {
        return;
    }
    // A chunk of 0x10000 zero bytes with its size written in hex; with a cap of 100000 the loop
    // sends two chunks (at 0 and 65536) and stops at 131072.
    const std::string chunk = "10000\r\n" + std::string(0x10000, '\0') + "\r\n";
    for (std::uint64_t sent = 0; sent < endless_cap_ && !stopping_; sent += 0x10000) {
        if (!send_all(connection, chunk)) {
            return;
        }
    }
}

}  // namespace tarnwick::testkit
