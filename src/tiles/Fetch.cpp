#include "tiles/Fetch.h"

#include "foundation/Module.h"

namespace BRV::Map {

WebResult Fetch(const Settings& settings, const std::wstring& url, const wchar_t* acceptType, WebResponse& response)
{
    return WebClient(g_productNameW, settings.receiveTimeout).Get(url, {{}, {acceptType}}, response);
}

std::optional<std::string> FetchWithRetries(const Settings& settings, const std::wstring& url,
                                            const wchar_t* acceptType)
{
    for (int attempt = 0; attempt < settings.maxTryCount; ++attempt) {
        if (attempt > 0)
            Sleep(settings.waitEtcDownload);
        WebResponse response;
        if (Fetch(settings, url, acceptType, response).ok)
            return std::move(response.content);
    }
    return std::nullopt;
}

}  // namespace BRV::Map
