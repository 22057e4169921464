// A small HTTP server on loopback whose answers a test scripts and whose requests it reads back. It can play a proxy.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Support {

struct HttpRequest {
    // A client that opens with these bytes is recorded with no target.
    static constexpr char kTlsHandshake[] = "\x16\x03";

    std::string target;  // the path and query; the whole URL when the client takes us for a proxy
    std::string head;    // the request line and the headers
    std::chrono::steady_clock::time_point time = std::chrono::steady_clock::now();

    bool Has(const std::string& text) const { return head.find(text) != head.npos; }
};

struct HttpReply {
    int status = 200;  // 0 closes the connection without an answer
    std::string body = {};
    std::vector<std::string> headers = {};
    std::chrono::milliseconds delay = {};  // ends early at EndDelays, and when the server stops
    std::optional<size_t> cutAfter = {};   // sends only so much of the announced body
    bool chunked = false;                  // in place of a Content-Length
};

class HttpServer {
public:
    // Called on the server's threads, several at a time.
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    explicit HttpServer(Handler handler);
    ~HttpServer();

    void SetHandler(Handler newHandler);
    // Lets the delayed answers to the requests so far go out now.
    void EndDelays();

    int Port() const { return port; }
    std::string Url(const std::string& path) const;
    std::wstring WideUrl(const std::string& path) const;

    // The requests so far whose target starts with `prefix`.
    std::vector<HttpRequest> Requests(const std::string& prefix = "") const;
    int Count(const std::string& prefix = "") const { return static_cast<int>(Requests(prefix).size()); }

private:
    void Accept();
    void Serve(std::uintptr_t connection);

    std::uintptr_t listener;
    int port;
    mutable std::mutex mutex;  // guards the fields below
    std::condition_variable changed;
    Handler handler;
    std::vector<HttpRequest> requests;
    size_t hurriedRequests = 0;
    int openConnections = 0;
    bool stopping = false;
    std::thread acceptor;
};

}  // namespace Support
