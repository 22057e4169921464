// Measures and paints marker icons: for the map as plain pixels, and for samples and the host as GDI bitmaps.
#pragma once

#include "foundation/DC.h"
#include "foundation/DibSection.h"
#include "foundation/File.h"
#include "model/Styles.h"

#include <vector>

namespace BRV::Map {

// A painted icon. It may have no pixels at all.
struct Icon {
    static constexpr Pixel kTransparent = 0;

    // Copies the pixels that are not transparent, as far as they lie on the canvas.
    void Draw(const DibSection& canvas, Point topLeft) const;

    SIZE size = {};
    std::vector<Pixel> pixels;
    std::optional<FileStamp> source;  // of an image's file, just before it was read
};

struct IconBuilder {
    // Throws for a type that is no icon and for a size that cannot be built.
    static void CheckBuildable(const IconStyle& style);

    // At the screen's resolution. Throws where CheckBuildable does. An image file that does not load gives a red cross.
    static Icon CreateIcon(const IconStyle& style);

    // Nothing for a style that names no file, or whose file is not there.
    static std::optional<FileStamp> GetSource(const IconStyle& style);

    // Compatible with `hdc`; null where CreateIcon would throw. The background of a shape or a glyph is the key colour,
    // and what is transparent in an image takes the background colour of `hdc`.
    static GdiObjectHolder<HBITMAP> CreateIconBitmap(HDC hdc, const IconStyle& style);
};

}  // namespace BRV::Map
