#include "view/AttributionLayout.h"

#include "tiles/LinkMarkup.h"

#include <ranges>

namespace BRV::Map {
namespace {

int GetLineWidth(LONGLONG total, int availableWidth, const TextMetrics& metrics)
{
    if (availableWidth < 1 || total < 1)
        return 0;
    const int slack = metrics.fontPixels / 2;
    const int margins = 2 * metrics.margin.x;
    LONGLONG lines = (total + availableWidth - 1) / availableWidth;
    if (total / lines + margins + slack > availableWidth)
        ++lines;
    return static_cast<int>(std::min<LONGLONG>(total / lines + slack, availableWidth - margins));
}

// The length of the longest prefix that fits and cuts no surrogate pair. The search grows from the front, so a text of
// any length is measured only a little beyond the end of the line.
size_t FindLongestPrefix(std::wstring_view text, auto fits)
{
    const auto whole = [&](size_t length) {
        return length < text.size() && IS_LOW_SURROGATE(text[length]) && IS_HIGH_SURROGATE(text[length - 1])
                   ? length - 1
                   : length;
    };
    const auto prefixFits = [&](size_t length) { return fits(text.substr(0, whole(length))); };

    size_t limit = 64;
    while (limit < text.size() && prefixFits(limit))
        limit *= 2;
    if (limit >= text.size() && prefixFits(text.size()))
        return text.size();

    const auto lengths = std::views::iota(size_t{1}, std::min(limit, text.size()));
    const size_t longest = std::ranges::partition_point(lengths, prefixFits) - lengths.begin();
    return longest == 0 ? 0 : whole(longest);
}

}  // namespace

std::vector<AttributionLink> LayoutAttribution(const std::wstring& text, int availableWidth, const TextMetrics& metrics)
{
    const std::vector<AttributionSegment> segments = ParseAttribution(text);
    LONGLONG total = 0;
    for (const AttributionSegment& segment : segments)
        total += metrics.measure(segment.text, !segment.url.empty()).cx;
    const int lineWidth = GetLineWidth(total, availableWidth, metrics);
    if (lineWidth < 1)
        return {};

    std::vector<AttributionLink> pieces;
    Point at;
    for (const AttributionSegment& segment : segments) {
        const auto measure = [&](std::wstring_view part) { return metrics.measure(part, !segment.url.empty()); };
        for (std::wstring_view rest = segment.text; !rest.empty();) {
            const size_t fitting =
                FindLongestPrefix(rest, [&](auto part) { return at.x + measure(part).cx <= lineWidth; });
            const bool endsLine = fitting < rest.size();
            // When nothing fits, the rest moves to a new line; when it is on one already, it overhangs.
            const std::wstring_view part = fitting > 0 ? rest.substr(0, fitting) : rest;
            const SIZE size = measure(part);
            if (fitting > 0 || at.x == 0) {
                pieces.push_back({std::wstring(part), segment.url, Rect(at.x, at.y, size.cx, size.cy)});
                rest.remove_prefix(part.size());
            }
            at = endsLine ? Point(0, at.y + size.cy + metrics.margin.y) : at + Point(size.cx, 0);
        }
    }
    return pieces;
}

}  // namespace BRV::Map
