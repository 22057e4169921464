#include "support/Picture.h"

#include "support/Host.h"
#include "support/Tiles.h"

#include <algorithm>

namespace Support {
namespace {

// Copies the rectangle that `measure` gives for `window` out of the DC of `source`.
Picture Capture(HWND source, HWND window, decltype(&GetClientRect) measure)
{
    RECT area = {};
    measure(window, &area);
    return Picture(area.right - area.left, area.bottom - area.top, [&](HDC target) {
        const HDC dc = GetDC(source);
        BitBlt(target, 0, 0, area.right - area.left, area.bottom - area.top, dc, area.left, area.top, SRCCOPY);
        ReleaseDC(source, dc);
    });
}

}  // namespace

Picture::Picture(HWND window) : Picture(Capture(window, window, GetClientRect)) {}

Picture Picture::OfScreen(HWND window)
{
    return Capture(nullptr, window, GetWindowRect);
}

Picture::Picture(int width, int height, const std::function<void(HDC)>& draw) : width(width), height(height)
{
    const BITMAPINFO info = {{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, width, height, WHITENESS);
    draw(dc);
    GdiFlush();
    pixels.assign(static_cast<DWORD*>(bits), static_cast<DWORD*>(bits) + width * height);
    for (DWORD& pixel : pixels)
        pixel &= 0xFFFFFF;
    DeleteDC(dc);
    DeleteObject(bitmap);
}

COLORREF Picture::At(int x, int y) const
{
    const DWORD pixel = pixels.at(y * width + x);
    return RGB(GetBValue(pixel), GetGValue(pixel), GetRValue(pixel));
}

int Picture::Count(COLORREF colour, const RECT& area) const
{
    int count = 0;
    for (int y = std::max(area.top, 0L); y < std::min<int>(area.bottom, height); ++y) {
        for (int x = std::max(area.left, 0L); x < std::min<int>(area.right, width); ++x)
            count += At(x, y) == colour;
    }
    return count;
}

RECT Picture::Bounds(COLORREF colour) const
{
    RECT bounds = {width, height, 0, 0};
    for (int i = 0; i < std::ssize(pixels); ++i) {
        if (At(i % width, i / width) == colour) {
            bounds = {std::min<LONG>(bounds.left, i % width), std::min<LONG>(bounds.top, i / width),
                      std::max<LONG>(bounds.right, i % width + 1), std::max<LONG>(bounds.bottom, i / width + 1)};
        }
    }
    return bounds.right ? bounds : RECT{};
}

Picture Picture::Crop(const RECT& area) const
{
    Picture part(area.right - area.left, area.bottom - area.top, [](HDC) {});
    for (int i = 0; i < std::ssize(part.pixels); ++i)
        part.pixels[i] = pixels.at((area.top + i / part.width) * width + area.left + i % part.width);
    return part;
}

void Picture::Save(const std::string& name) const
{
    const HBITMAP bitmap = CreateBitmap(width, height, 1, 32, pixels.data());
    Write(PathOf(name + ".png"), Encode(bitmap));
    DeleteObject(bitmap);
}

}  // namespace Support
