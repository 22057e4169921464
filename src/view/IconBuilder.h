// Measures and paints marker icons: for the map as GDI+ images, and for samples and the host as GDI bitmaps.
#pragma once

#include "foundation/DC.h"
#include "foundation/Geometry.h"
#include "model/Styles.h"

#include <vector>

namespace BRV::Map {

// A painted icon whose key colour has become transparent. It may have no pixels at all.
class Icon : Noncopyable {
public:
    Icon(SIZE size, std::vector<Gdiplus::ARGB> pixels);

    SIZE GetSize() const { return size; }
    void Draw(Gdiplus::Graphics& graphics, Point topLeft) const;

private:
    SIZE size;
    std::vector<Gdiplus::ARGB> pixels;
    std::unique_ptr<Gdiplus::Bitmap> image;  // over `pixels`
};

struct IconBuilder {
    // At the screen's resolution. Throws for a type that is no icon and for a size that cannot be built.
    static SIZE MeasureIcon(const IconStyle& style);

    // Throws where MeasureIcon does. An image file that does not load gives a red cross.
    static std::unique_ptr<Icon> CreateIcon(const IconStyle& style);

    // Compatible with `hdc`; null where CreateIcon would throw. The background of a shape or a glyph is the key colour,
    // and what is transparent in an image takes the background colour of `hdc`.
    static GdiObjectHolder<HBITMAP> CreateIconBitmap(HDC hdc, const IconStyle& style);
};

}  // namespace BRV::Map
