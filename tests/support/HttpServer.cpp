#include "support/HttpServer.h"

#include <winsock2.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace Support {
namespace {

std::optional<HttpRequest> Receive(SOCKET connection)
{
    std::string head;
    while (head.find("\r\n\r\n") == head.npos) {
        char piece[4096];
        const int size = recv(connection, piece, sizeof piece, 0);
        if (size <= 0)
            return std::nullopt;
        head.append(piece, size);
        if (head.starts_with(HttpRequest::kTlsHandshake))
            return HttpRequest{"", head};
    }
    const size_t start = head.find(' ') + 1;
    return HttpRequest{head.substr(start, head.find(' ', start) - start), head};
}

void Send(SOCKET connection, const HttpReply& reply)
{
    std::ostringstream answer;
    answer << "HTTP/1.1 " << reply.status << " Scripted\r\nConnection: close\r\n";
    for (const std::string& header : reply.headers)
        answer << header << "\r\n";
    const std::string body = reply.body.substr(0, reply.cutAfter.value_or(reply.body.size()));
    if (reply.chunked) {
        answer << "Transfer-Encoding: chunked\r\n\r\n";
        if (!body.empty())
            answer << std::hex << body.size() << "\r\n" << body << "\r\n";
        if (!reply.cutAfter)
            answer << "0\r\n\r\n";
    } else {
        answer << "Content-Length: " << reply.body.size() << "\r\n\r\n" << body;
    }
    const std::string text = answer.str();
    send(connection, text.data(), static_cast<int>(text.size()), 0);
    shutdown(connection, SD_SEND);
}

}  // namespace

HttpServer::HttpServer(Handler handler) : handler(std::move(handler))
{
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    listener = socket(AF_INET, SOCK_STREAM, 0);

    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto* const name = reinterpret_cast<sockaddr*>(&address);
    int size = sizeof address;
    if (bind(listener, name, size) != 0 || listen(listener, SOMAXCONN) != 0 || getsockname(listener, name, &size) != 0)
        throw std::runtime_error("cannot listen on loopback");
    port = ntohs(address.sin_port);
    acceptor = std::thread([this] { Accept(); });
}

HttpServer::~HttpServer()
{
    closesocket(listener);
    acceptor.join();

    std::unique_lock lock(mutex);
    stopping = true;
    changed.notify_all();
    changed.wait(lock, [&] { return openConnections == 0; });
    WSACleanup();
}

void HttpServer::SetHandler(Handler newHandler)
{
    const std::lock_guard lock(mutex);
    handler = std::move(newHandler);
}

void HttpServer::EndDelays()
{
    const std::lock_guard lock(mutex);
    hurriedRequests = requests.size();
    changed.notify_all();
}

std::string HttpServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

std::wstring HttpServer::WideUrl(const std::string& path) const
{
    const std::string url = Url(path);
    return {url.begin(), url.end()};
}

std::vector<HttpRequest> HttpServer::Requests(const std::string& prefix) const
{
    const std::lock_guard lock(mutex);
    std::vector<HttpRequest> found;
    std::ranges::copy_if(requests, std::back_inserter(found),
                         [&](const HttpRequest& request) { return request.target.starts_with(prefix); });
    return found;
}

void HttpServer::Accept()
{
    for (SOCKET connection; (connection = accept(listener, nullptr, nullptr)) != INVALID_SOCKET;) {
        const std::lock_guard lock(mutex);
        ++openConnections;
        std::thread([this, connection] {
            Serve(connection);
            closesocket(connection);
            const std::lock_guard lock(mutex);
            --openConnections;
            changed.notify_all();
        }).detach();
    }
}

void HttpServer::Serve(std::uintptr_t connection)
{
    // A client that connects and stays silent must not keep the server from stopping.
    const DWORD timeout = 5000;
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
    const auto request = Receive(connection);
    if (!request)
        return;

    std::unique_lock lock(mutex);
    const size_t number = requests.size();
    requests.push_back(*request);
    const Handler answer = handler;
    lock.unlock();
    const HttpReply reply = answer(*request);

    if (reply.delay.count() > 0) {
        lock.lock();
        changed.wait_for(lock, reply.delay, [&] { return stopping || number < hurriedRequests; });
        lock.unlock();
    }
    if (reply.status != 0)
        Send(connection, reply);
}

}  // namespace Support
