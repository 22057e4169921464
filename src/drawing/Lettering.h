// The small text of a map's decorations, and the veil that it stands on.
#pragma once

#include "foundation/GraphicsBuffer.h"
#include "foundation/Namespaces.h"

#include <string_view>

namespace BRV::Map {

// It borrows the surface's DC, so GDI+ must not draw there while it lives.
class Lettering {
public:
    explicit Lettering(GraphicsBuffer& surface);

    HDC GetDC() const { return dc.Get(); }
    int GetFontPixels() const;
    Point GetMargin() const;

    SIZE Measure(std::wstring_view text, bool isLink = false) const;
    void Draw(std::wstring_view text, const Rect& rect, bool isLink = false) const;

private:
    Rect Put(std::wstring_view text, bool isLink, Rect rect, UINT format) const;

    GdiObjectHolder<HFONT> plainFont;
    GdiObjectHolder<HFONT> linkFont;
    DC dc;
};

void FillTranslucentBox(GraphicsBuffer& surface, const Rect& box);

}  // namespace BRV::Map
