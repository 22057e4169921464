// Breaks the attribution text into lines of about equal width.
#pragma once

#include "foundation/Geometry.h"
#include "foundation/Namespaces.h"

#include <functional>
#include <string>
#include <vector>

namespace BRV::Map {

// A piece of the text on one line.
struct AttributionLink {
    std::wstring text;
    std::wstring url;  // empty for plain text
    Rect rect;
};

struct TextMetrics {
    Point margin;
    int fontPixels;
    std::function<SIZE(std::wstring_view text, bool isLink)> measure;
};

// The rectangles are relative to the block's top left corner. Empty when there is no room.
std::vector<AttributionLink> LayoutAttribution(const std::wstring& text, int availableWidth,
                                               const TextMetrics& metrics);

}  // namespace BRV::Map
