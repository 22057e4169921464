// One synchronous HTTP or HTTPS GET through WinINet and the configured proxy. Nothing is shared between requests.
#pragma once

#include "foundation/Win32.h"

#include <string>
#include <vector>

namespace BRV::Utilities {

struct RequestOptions {
    std::wstring headers;
    std::vector<std::wstring> acceptTypes;
};

struct WebResult {
    bool ok = false;  // status 200, and no less of a body than was announced
    int status = -1;  // -1 without a usable answer
};

struct WebResponse {
    std::string content;
    int maxAge = -1;          // seconds, from Cache-Control; -1 when absent
    SYSTEMTIME expires = {};  // UTC, from Expires; all zero when absent
    bool hasLength = false;   // without an announced length, a body that was cut short can read as a whole one
};

// An address as the log shows it: without the user name and password, and cut before the query, where keys travel.
std::wstring WithoutSecrets(const std::wstring& url);

class WebClient {
public:
    WebClient(std::wstring agent, DWORD receiveTimeout) : agent(std::move(agent)), receiveTimeout(receiveTimeout) {}

    // Logs every failure and never throws. `response` is written only on success.
    WebResult Get(const std::wstring& url, const RequestOptions& options, WebResponse& response) const;

private:
    WebResult Execute(const std::wstring& url, const RequestOptions& options, WebResponse& response) const;

    std::wstring agent;
    DWORD receiveTimeout;
};

}  // namespace BRV::Utilities
