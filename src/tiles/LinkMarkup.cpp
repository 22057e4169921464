#include "tiles/LinkMarkup.h"

namespace BRV::Map {
namespace {

// Neither the address nor the text between them may be empty.
constexpr std::wstring_view kOpen = L"<a href=\"";
constexpr std::wstring_view kMiddle = L"\">";
constexpr std::wstring_view kClose = L"</a>";

constexpr size_t npos = std::wstring_view::npos;

// The first `token` that leaves at least one character after `previous`, which was found at `at`.
size_t FindAfter(std::wstring_view text, std::wstring_view token, size_t at, std::wstring_view previous)
{
    return at == npos ? npos : text.find(token, at + previous.size() + 1);
}

// The last `token` that leaves at least one character before `at`.
size_t FindBefore(std::wstring_view text, std::wstring_view token, size_t at)
{
    return at == npos || at <= token.size() ? npos : text.rfind(token, at - token.size() - 1);
}

std::wstring Between(std::wstring_view text, size_t at, std::wstring_view token, size_t end)
{
    return std::wstring(text.substr(0, end).substr(at + token.size()));
}

}  // namespace

std::vector<AttributionSegment> ParseAttribution(std::wstring_view text)
{
    std::vector<AttributionSegment> segments;
    for (const bool isPlain = HasLineBreak(text); !isPlain;) {
        const size_t open = text.find(kOpen);
        const size_t middle = FindAfter(text, kMiddle, open, kOpen);
        const size_t close = FindAfter(text, kClose, middle, kMiddle);
        if (close == npos)
            break;
        if (open > 0)
            segments.push_back({std::wstring(text.substr(0, open)), {}});
        segments.push_back({Between(text, middle, kMiddle, close), Between(text, open, kOpen, middle)});
        text.remove_prefix(close + kClose.size());
    }
    if (!text.empty())
        segments.push_back({std::wstring(text), {}});
    return segments;
}

std::wstring FindLastLinkAddress(std::wstring_view text)
{
    const size_t middle = FindBefore(text, kMiddle, text.rfind(kClose));
    const size_t open = FindBefore(text, kOpen, middle);
    return open == npos || HasLineBreak(text) ? L"" : Between(text, open, kOpen, middle);
}

std::wstring MakeLink(const std::wstring& address, const std::wstring& text)
{
    return std::wstring(kOpen).append(address).append(kMiddle).append(text).append(kClose);
}

bool HasLineBreak(std::wstring_view text)
{
    return text.find_first_of(L"\n\r\u2028\u2029") != npos;
}

}  // namespace BRV::Map
