// Web requests under the library's name and with the configured time-out. They block the calling thread.
#pragma once

#include "foundation/Settings.h"
#include "foundation/WebClient.h"

#include <optional>

namespace BRV::Map {

inline constexpr wchar_t kAcceptImage[] = L"image/*";

WebResult Fetch(const Settings& settings, const std::wstring& url, const wchar_t* acceptType, WebResponse& response);

// The body from the first of MaxTryCount attempts that succeeds.
std::optional<std::string> FetchWithRetries(const Settings& settings, const std::wstring& url,
                                            const wchar_t* acceptType);

}  // namespace BRV::Map
