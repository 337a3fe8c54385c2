#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace TestSupport {

// A small HTTP/1.1 server on 127.0.0.1 and an ephemeral port, answering scripted responses by
// path on its own threads (one per connection), for tests of the web client. Every connection
// is closed after one answer. Unknown paths answer 404.
class LocalHttpServer {
public:
    enum class Behaviour {
        // Send the scripted answer.
        Answer,
        // Read the request and never answer, until the server stops.
        Stall,
        // Read the request and close the connection without a byte.
        Close,
    };

    struct Response {
        int status = 200;
        std::string body;
        std::vector<std::string> headers;
        // Without Content-Length the body ends when the connection closes.
        bool declareLength = true;
        Behaviour behaviour = Behaviour::Answer;
    };

    static Response Answer(int status, std::string body, std::vector<std::string> headers = {}) {
        Response response;
        response.status = status;
        response.body = std::move(body);
        response.headers = std::move(headers);
        return response;
    }
    // A 200 whose body ends when the connection closes.
    static Response Undeclared(std::string body) {
        Response response = Answer(200, std::move(body));
        response.declareLength = false;
        return response;
    }
    static Response Stalled() { return With(Behaviour::Stall); }
    static Response Closed() { return With(Behaviour::Close); }

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void Route(const std::string& path, Response response);
    // "http://127.0.0.1:<port><path>"
    std::string Url(std::string_view path) const;
    int Port() const { return port_; }
    // How many requests for `path` arrived so far.
    int RequestCount(const std::string& path) const;

    // A port on 127.0.0.1 that nothing listened on a moment ago (bound once, then released).
    static int UnusedPort();
    // Whether something accepts connections on 127.0.0.1:port.
    static bool Accepts(int port);

private:
    static Response With(Behaviour behaviour) {
        Response response;
        response.behaviour = behaviour;
        return response;
    }
    void AcceptLoop();
    void Serve(int socket);
    Response Lookup(const std::string& path);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    std::map<std::string, Response> routes_;
    std::map<std::string, int> counts_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

} // namespace TestSupport
