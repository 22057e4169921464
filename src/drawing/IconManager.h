// The icons of one view, one for each distinct look, so that thousands of markers share a few. It is used under the
// map's mutex.
#pragma once

#include "drawing/IconBuilder.h"
#include "model/Objects.h"

#include <map>
#include <span>

namespace BRV::Map {

class IconManager {
public:
    // Compares only the fields that the type draws.
    static std::weak_ordering CompareStyles(const IconStyle& a, const IconStyle& b);

    // Builds the icons that these markers lack: all of them or, when it throws, none.
    void BuildIcons(std::span<Marker* const> markers);

    // Null for the type None, and for an icon that has not been built.
    const Icon* GetIcon(const IconStyle& style) const;

    // Builds an image icon again if its file has changed. True when that changed its size; where it cannot be built,
    // the old icon stays.
    bool Reload(const IconStyle& style);

    struct StyleLess {
        bool operator()(const IconStyle& a, const IconStyle& b) const { return CompareStyles(a, b) < 0; }
    };

private:
    std::map<IconStyle, Icon, StyleLess> icons;
};

}  // namespace BRV::Map
