#include "foundation/WebClient.h"

#include "foundation/Handles.h"
#include "foundation/Log.h"
#include "foundation/Proxy.h"
#include "foundation/StrUtl.h"

#include <wininet.h>

#include <cwchar>
#include <optional>

namespace BRV::Utilities {
namespace {

using InternetHandle = Unique<HINTERNET, InternetCloseHandle>;

struct UrlComponents : URL_COMPONENTSW, Noncopyable {
    wchar_t scheme[256] = {};
    wchar_t host[256] = {};
    wchar_t user[256] = {};
    wchar_t password[256] = {};
    wchar_t path[1024] = {};
    wchar_t query[1024] = {};

    UrlComponents() : URL_COMPONENTSW{}
    {
        const auto attach = [](wchar_t*& pointer, DWORD& length, auto& buffer) {
            pointer = buffer;
            length = std::size(buffer);
        };
        dwStructSize = sizeof(URL_COMPONENTSW);
        attach(lpszScheme, dwSchemeLength, scheme);
        attach(lpszHostName, dwHostNameLength, host);
        attach(lpszUserName, dwUserNameLength, user);
        attach(lpszPassword, dwPasswordLength, password);
        attach(lpszUrlPath, dwUrlPathLength, path);
        attach(lpszExtraInfo, dwExtraInfoLength, query);
    }
};

// The digits of the first "max-age = digits". By hand, since std::regex recurses once for each character.
std::optional<std::wstring> FindMaxAge(const std::wstring& header)
{
    constexpr std::wstring_view kDirective = L"max-age";
    constexpr wchar_t kSpace[] = L" \t\n\v\f\r";
    for (size_t at = header.find(kDirective); at != header.npos; at = header.find(kDirective, at + 1)) {
        const size_t equals = header.find_first_not_of(kSpace, at + kDirective.size());
        if (equals == header.npos || header[equals] != L'=')
            continue;
        const size_t begin = header.find_first_not_of(kSpace, equals + 1);
        const size_t end = header.find_first_not_of(L"0123456789", begin);
        if (begin != end)
            return header.substr(begin, end - begin);
    }
    return std::nullopt;
}

// The steps of one request. Each logs its own failure.
class Request {
public:
    Request(const std::wstring& url, DWORD receiveTimeout)
        : url(url), loggedUrl(WithoutSecrets(url)), receiveTimeout(receiveTimeout)
    {
    }

    bool CrackUrl()
    {
        return InternetCrackUrlW(url.c_str(), static_cast<DWORD>(url.size()), ICU_ESCAPE, &parts) ||
               Fail(L"Execute", L"InternetCrackUrl failed(%d, %s).");
    }

    bool CreateInternetHandle(const std::wstring& agent)
    {
        if (proxy.type == ProxyType::Named) {
            const std::wstring name = StrUtlW::Format(L"%s:%d", proxy.host.c_str(), proxy.port);
            internet.reset(InternetOpenW(agent.c_str(), INTERNET_OPEN_TYPE_PROXY, name.c_str(), L"<local>", 0));
        } else {
            const DWORD access =
                proxy.type == ProxyType::Direct ? INTERNET_OPEN_TYPE_DIRECT : INTERNET_OPEN_TYPE_PRECONFIG;
            internet.reset(InternetOpenW(agent.c_str(), access, nullptr, nullptr, 0));
        }
        if (!internet)
            return Fail(L"CreateInternetHandle", L"InternetOpen failed(%d, %s).");
        return SetReceiveTimeout(internet, L"CreateInternetHandle");
    }

    bool CreateConnectHandle(bool withCredentials)
    {
        constexpr wchar_t kMethod[] = L"CreateConnectHandle";
        request.reset();
        connection.reset(
            InternetConnectW(internet.get(), parts.host, parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
        if (!connection)
            return Fail(kMethod, L"InternetConnect failed(%d, %s).");
        // Not every WinINet hands the time-out down from the internet handle.
        if (!SetReceiveTimeout(connection, kMethod))
            return false;
        if (!withCredentials || proxy.type == ProxyType::Direct || proxy.user.empty())
            return true;

        const auto set = [&](DWORD option, std::wstring value) {
            return InternetSetOptionW(connection.get(), option, value.data(), static_cast<DWORD>(value.size() + 1));
        };
        // Also an empty password: a user name alone makes some WinINets read a password that is not there.
        if (!set(INTERNET_OPTION_PROXY_USERNAME, proxy.user))
            return Fail(kMethod, L"InternetSetOption(INTERNET_OPTION_PROXY_USERNAME) failed(%d, %s).");
        if (!set(INTERNET_OPTION_PROXY_PASSWORD, proxy.password))
            return Fail(kMethod, L"InternetSetOption(INTERNET_OPTION_PROXY_PASSWORD) failed(%d, %s).");
        return true;
    }

    bool SendRequest(const RequestOptions& options)
    {
        if (!OpenRequest(options))
            return false;
        const auto headersLength = static_cast<DWORD>(options.headers.size());
        return HttpSendRequestW(request.get(), options.headers.c_str(), headersLength, nullptr, 0) ||
               Fail(L"SendRequest", L"HttpSendRequest failed(%d, %s).");
    }

    WebResult GetWebResult()
    {
        int status = 0;
        DWORD size = sizeof status;
        if (HttpQueryInfoW(request.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
            return {status == HTTP_STATUS_OK, status};
        Fail(L"GetWebResult", L"HttpQueryInfo(HTTP_QUERY_STATUS_CODE) failed(%d, %s).");
        return {};
    }

    int GetMaxAge() const
    {
        const std::wstring header = GetHeader(HTTP_QUERY_CACHE_CONTROL);
        try {
            const auto digits = FindMaxAge(header);
            return digits ? StrUtlW::ToInt(*digits) : -1;
        } catch (const std::out_of_range& error) {
            Log::WriteExceptionW(L"BRV::Utilities::WebClient::GetMaxAge",
                                 StrUtlW::Format(L"exception is caught(%s, %s).", loggedUrl.c_str(), header.c_str()),
                                 error);
            return -1;
        }
    }

    SYSTEMTIME GetExpires() const
    {
        const std::wstring header = GetHeader(HTTP_QUERY_EXPIRES);
        SYSTEMTIME time = {};
        FILETIME unused;
        const bool isDate = !header.empty() && InternetTimeToSystemTimeW(header.c_str(), &time, 0) &&
                            SystemTimeToFileTime(&time, &unused);
        return isDate ? time : SYSTEMTIME{};
    }

    bool ReadContent(WebResponse& response)
    {
        std::string& content = response.content;
        constexpr wchar_t kFailure[] = L"InternetReadFile failed(%d, %s).";
        std::string piece(64 * 1024, '\0');
        for (DWORD read = 1; read > 0; content.append(piece, 0, read)) {
            if (!InternetReadFile(request.get(), piece.data(), static_cast<DWORD>(piece.size()), &read))
                return Fail(L"ReadContent", kFailure);
        }

        // A connection that closes early can read as a clean end.
        const std::wstring length = GetHeader(HTTP_QUERY_CONTENT_LENGTH);
        response.hasLength = !length.empty() && GetHeader(HTTP_QUERY_TRANSFER_ENCODING).empty();
        if (response.hasLength && content.size() < std::wcstoull(length.c_str(), nullptr, 10))
            return Fail(L"ReadContent", kFailure, ERROR_INTERNET_CONNECTION_ABORTED);
        return true;
    }

    bool Fail(const wchar_t* method, const wchar_t* format, DWORD code = GetLastError()) const
    {
        Log::WriteErrorW((L"BRV::Utilities::WebClient::" + std::wstring(method)).c_str(),
                         StrUtlW::Format(format, code, loggedUrl.c_str()));
        return false;
    }

private:
    static std::vector<const wchar_t*> ToAcceptTypes(const std::vector<std::wstring>& types)
    {
        std::vector<const wchar_t*> pointers;
        for (const std::wstring& type : types)
            pointers.push_back(type.c_str());
        pointers.push_back(nullptr);
        return pointers;
    }

    bool OpenRequest(const RequestOptions& options)
    {
        DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_KEEP_CONNECTION;
        if (parts.nScheme == INTERNET_SCHEME_HTTPS)
            flags |= INTERNET_FLAG_SECURE;
        const std::wstring object = std::wstring(parts.path) + parts.query;
        auto acceptTypes = ToAcceptTypes(options.acceptTypes);
        request.reset(
            HttpOpenRequestW(connection.get(), L"GET", object.c_str(), nullptr, nullptr, acceptTypes.data(), flags, 0));
        return request || Fail(L"OpenRequest", L"WinHttpOpenRequest failed(%d, %s).");
    }

    bool SetReceiveTimeout(const InternetHandle& handle, const wchar_t* method)
    {
        return InternetSetOptionW(handle.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &receiveTimeout,
                                  sizeof receiveTimeout) ||
               Fail(method, L"InternetSetOption(INTERNET_OPTION_RECEIVE_TIMEOUT) failed(%d, %s).");
    }

    // Empty when absent.
    std::wstring GetHeader(DWORD header) const
    {
        DWORD size = 0;
        HttpQueryInfoW(request.get(), header, nullptr, &size, nullptr);
        std::wstring value(size / sizeof(wchar_t), L'\0');
        if (value.empty() || !HttpQueryInfoW(request.get(), header, value.data(), &size, nullptr))
            return {};
        return value.c_str();
    }

    const std::wstring url;
    const std::wstring loggedUrl;
    DWORD receiveTimeout;
    const ProxySettingsW proxy = Proxy::GetInstance().GetProxy();
    UrlComponents parts;
    InternetHandle internet;
    InternetHandle connection;
    InternetHandle request;
};

}  // namespace

// The authority begins after the "//" that ends the scheme or opens the address, or else at the start. It ends at the
// next "/", "?" or "#"; WinINet reads on over a backslash. All of it up to its last at-sign goes: WinINet takes the
// user name and password to end at the first, other readers at the last.
std::wstring WithoutSecrets(const std::wstring& url)
{
    std::wstring shown = url.substr(0, url.find(L'?'));
    const size_t slashes = shown.find(L"//");
    const bool opened =
        slashes != shown.npos && slashes == shown.find(L'/') && (slashes == 0 || shown[slashes - 1] == L':');
    const size_t authority = opened ? slashes + 2 : 0;
    const size_t at = std::wstring_view(shown).substr(0, shown.find_first_of(L"/#", authority)).rfind(L'@');
    if (at != shown.npos && at >= authority)
        shown.erase(authority, at + 1 - authority);
    return shown;
}

WebResult WebClient::Get(const std::wstring& url, const RequestOptions& options, WebResponse& response) const
{
    try {
        return Execute(url, options, response);
    } catch (const std::exception& error) {
        Log::WriteError("BRV::Utilities::WebClient::Get", error.what());
        return {};
    }
}

WebResult WebClient::Execute(const std::wstring& url, const RequestOptions& options, WebResponse& response) const
{
    Request request(url, receiveTimeout);
    if (!request.CrackUrl() || !request.CreateInternetHandle(agent))
        return {};

    const auto attempt = [&](bool withCredentials) {
        const bool sent = request.CreateConnectHandle(withCredentials) && request.SendRequest(options);
        return sent ? request.GetWebResult() : WebResult{};
    };
    // The proxy gets the credentials only when it asks for them.
    WebResult result = attempt(false);
    if (result.status == HTTP_STATUS_PROXY_AUTH_REQ)
        result = attempt(true);

    if (!result.ok) {
        if (result.status >= 0)
            request.Fail(L"Execute", L"HttpStatus is not OK(%d, %s).", result.status);
        return result;
    }

    WebResponse received{{}, request.GetMaxAge(), request.GetExpires()};
    if (!request.ReadContent(received))
        return {};
    response = std::move(received);
    return result;
}

}  // namespace BRV::Utilities
