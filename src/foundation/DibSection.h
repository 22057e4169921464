// A bitmap of 32 bits a pixel, top row first, that GDI draws on and whose pixels can also be reached directly.
#pragma once

#include "foundation/Geometry.h"
#include "foundation/Handles.h"

#include <cstdint>

namespace BRV::Utilities {

using Pixel = std::uint32_t;  // 0x??RRGGBB

class DibSection {
public:
    // With undefined pixels. Throws std::runtime_error when it cannot be made.
    DibSection(int width, int height);

    HDC GetDC() const { return dc.get(); }
    const Rect& GetBounds() const { return bounds; }

    // Row after row, with all that GDI has been asked to draw so far.
    Pixel* GetPixels() const
    {
        GdiFlush();
        return pixels;
    }

private:
    Rect bounds;
    Pixel* pixels = nullptr;
    GdiObjectHolder<HBITMAP> bitmap;
    Unique<HDC, DeleteDC> dc;
};

}  // namespace BRV::Utilities
