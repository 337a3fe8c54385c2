/*
 * A small HTTP server on the loopback address, so that tests can make real requests and choose how
 * they are answered. One thread accepts connections and starts another for each, which reads the
 * request path, looks up its route and then answers, stalls or just closes. Routes, request counts
 * and the list of connection threads are shared under one mutex. Destruction wakes stalled
 * connections and waits for all threads.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace TestSupport {
namespace {

const char* ReasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// send may take only part of the data, so the loop drops what was sent and continues. MSG_NOSIGNAL
// turns a closed peer into an error result; without it the signal could end the test process.
bool SendAll(int socket, std::string_view data) {
    while (!data.empty()) {
        const ssize_t sent = ::send(socket, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Reads up to the end of the request head; returns the request path without the query, or ""
// when the client went away first.
std::string ReadRequestPath(int socket) {
    // The head may arrive in pieces, so the end marker is searched for in everything read so far.
    // The size limit ends the loop for a client that never sends the marker.
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0) return "";
        head.append(buffer, static_cast<std::size_t>(got));
    }
    // The path stands between the first two spaces: "GET /a?x=1 HTTP/1.1" gives "/a?x=1", and
    // cutting at the question mark leaves "/a".
    const auto start = head.find(' ');
    const auto end = head.find(' ', start + 1);
    if (start == std::string::npos || end == std::string::npos) return "";
    std::string path = head.substr(start + 1, end - start - 1);
    return path.substr(0, path.find('?'));
}

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

} // namespace

LocalHttpServer::LocalHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("LocalHttpServer: no socket");
    // Port 0 lets the system pick a free port; getsockname then writes the chosen one into
    // address.
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 64) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        throw std::runtime_error("LocalHttpServer: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // Started last, once the listener and port are ready, since the thread uses them at once.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    {
        // The flag is set under the mutex so that a stalling connection cannot check it, miss the
        // notification and then sleep for good.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    // The acceptor is joined first: after that nothing adds to connections_, so the loop over it
    // needs no lock.
    acceptor_.join();
    for (auto& connection : connections_) connection.join();
    ::close(listener_);
}

void LocalHttpServer::Route(const std::string& path, Response response) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(response);
}

std::string LocalHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int LocalHttpServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

// Binds to a port chosen by the system and releases it again, so tests can get a port with no
// listener. Nothing reserves it afterwards.
int LocalHttpServer::UnusedPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

bool LocalHttpServer::Accepts(int port) {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    const bool connected = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

void LocalHttpServer::AcceptLoop() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 20 ms limit makes the loop look at stopping_ regularly even when no client connects.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int socket = ::accept(listener_, nullptr, nullptr);
        if (socket < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, socket] { Serve(socket); });
    }
}

LocalHttpServer::Response LocalHttpServer::Lookup(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Counted before the route is looked up, so requests answered with 404 are included.
    ++counts_[path];
    const auto it = routes_.find(path);
    if (it != routes_.end()) return it->second;
    Response missing;
    missing.status = 404;
    missing.body = "no route";
    return missing;
}

void LocalHttpServer::Serve(int socket) {
    const std::string path = ReadRequestPath(socket);
    if (!path.empty()) {
        const Response response = Lookup(path);
        // Stalling keeps the connection open without a byte until the server is destroyed. A
        // behaviour that is neither Stall nor Answer falls through to the close below, so the
        // client gets no response.
        if (response.behaviour == Behaviour::Stall) {
            std::unique_lock lock(mutex_);
            stopped_.wait(lock, [this] { return stopping_.load(); });
        } else if (response.behaviour == Behaviour::Answer) {
            std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + ReasonOf(response.status) + "\r\n";
            // Without a declared length the client can tell the end of the body only by the
            // connection closing.
            if (response.declareLength) head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
            for (const std::string& line : response.headers) head += line + "\r\n";
            head += "Connection: close\r\n\r\n";
            if (SendAll(socket, head)) SendAll(socket, response.body);
        }
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

} // namespace TestSupport
