// The icons of one view, one for each distinct look, so that thousands of markers share a few. It is used under the
// map's mutex.
#pragma once

#include "view/IconBuilder.h"

#include <map>

namespace BRV::Map {

class IconManager {
public:
    // Compares only the fields that the type draws.
    static std::weak_ordering CompareStyles(const IconStyle& a, const IconStyle& b);

    // Built on first use, which can throw. Null for the type None.
    const Icon* GetIcon(const IconStyle& style);

    // Reads an image icon's file again. True when its size changed; where it cannot be built, the old icon stays.
    bool Reload(const IconStyle& style);

    struct StyleLess {
        bool operator()(const IconStyle& a, const IconStyle& b) const { return CompareStyles(a, b) < 0; }
    };

private:
    std::map<IconStyle, std::unique_ptr<Icon>, StyleLess> icons;
};

}  // namespace BRV::Map
