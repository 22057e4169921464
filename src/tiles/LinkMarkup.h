// The one piece of markup in attribution texts: <a href="address">text</a>. The texts come from the network and may be
// of any length, so they are searched by hand; std::wregex recurses once for each character. A text with a line break
// holds no links.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace BRV::Map {

struct AttributionSegment {
    std::wstring text;
    std::wstring url;  // empty for plain text

    bool operator==(const AttributionSegment&) const = default;
};

// Plain pieces and links, in order.
std::vector<AttributionSegment> ParseAttribution(std::wstring_view text);

// The address of the last link; empty when there is none.
std::wstring FindLastLinkAddress(std::wstring_view text);

std::wstring MakeLink(const std::wstring& address, const std::wstring& text);

bool HasLineBreak(std::wstring_view text);

}  // namespace BRV::Map
