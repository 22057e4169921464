/*
 * Creates a bitmap and keeps it selected in its own memory context, ready for drawing.
 */
#include "foundation/DibSection.h"

namespace BRV::Utilities {

DibSection::DibSection(int width, int height) : bounds(0, 0, width, height), dc(CreateCompatibleDC(nullptr))
{
    BITMAPINFO info = {};
    // The negative height puts the top row first; 32-bit pixels leave no padding between rows.
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !dc)
        throw std::runtime_error("DibSection::DibSection failed.");
    pixels = static_cast<Pixel*>(bits);
    SelectObject(dc.get(), bitmap.get());
}

}  // namespace BRV::Utilities
