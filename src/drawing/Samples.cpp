/*
 * Draws previews of icon, label, line and area styles on the background colour of a device
 * context. Icons and labels are composed in a bitmap and copied over when complete, while lines
 * and polygons go straight to the context through ObjectDrawer.
 */
#include "drawing/Samples.h"

#include "drawing/IconBuilder.h"
#include "drawing/ObjectDrawer.h"

namespace BRV::Map {
namespace {

// draw(dc, bounds) works on a bitmap of the rectangle's size, which reaches `hdc` only when it gives true.
bool DrawOffScreen(HDC hdc, const Rect& rect, auto draw)
{
    const Rect bounds(0, 0, rect.Width(), rect.Height());
    const DCState state(hdc);
    const GdiObjectHolder<HBITMAP> bitmap(CreateCompatibleBitmap(hdc, bounds.right, bounds.bottom));
    // Declared after the bitmap, so the memory context goes first and the bitmap is no longer
    // selected when it is deleted.
    const DC memory(hdc);
    SelectObject(memory.Get(), bitmap.get());
    SetBkColor(memory.Get(), GetBkColor(hdc));
    // The steps run in this order and stop at the first failure, so `hdc` is not painted unless
    // the drawing succeeded.
    return bitmap && FillSolid(memory.Get(), bounds, GetBkColor(hdc)) && draw(memory.Get(), bounds) &&
           BitBlt(hdc, rect.left, rect.top, bounds.right, bounds.bottom, memory.Get(), 0, 0, SRCCOPY);
}

}  // namespace

bool DrawSampleIcon(HDC hdc, const Rect& rect, const IconStyle& style)
{
    return DrawOffScreen(hdc, rect, [&](HDC memory, const Rect& bounds) {
        // No icon, or a type beyond the known ones, gives a plain background and counts as drawn.
        if (style.type == IconType::None || style.type > IconType::Image)
            return true;
        const auto icon = IconBuilder::CreateIconBitmap(memory, style);
        BITMAP info;
        if (!icon || !GetObjectA(icon.get(), sizeof info, &info))
            return false;

        const DC source(memory);
        SelectObject(source.Get(), icon.get());
        // A larger icon gets a negative origin: 48 pixels in a rectangle of 32 start at -8 and
        // lose 8 on each side. Pixels of the key colour are left out.
        TransparentBlt(memory, (bounds.right - info.bmWidth) / 2, (bounds.bottom - info.bmHeight) / 2, info.bmWidth,
                       info.bmHeight, source.Get(), 0, 0, info.bmWidth, info.bmHeight, style.keyColour);
        return true;
    });
}

bool DrawSampleLabel(HDC hdc, const Rect& rect, const LabelStyle& style, const std::string& text)
{
    // Outside the callback, so that the fonts outlive the memory context in which they are
    // selected.
    LabelFonts fonts;
    return DrawOffScreen(hdc, rect, [&](HDC memory, const Rect& bounds) {
        // The empty icon rectangle places the label around the point (0, 0), and the move below
        // brings that point to the middle. DrawLabel does not read the offsets, so it can take the
        // style as it is.
        const Rect label = ObjectDrawer::CalcLabelRect(memory, fonts, style.WithOffsetX(0).WithOffsetY(0), text, {});
        ObjectDrawer::DrawLabel(memory, fonts, style, text, label.Moved(bounds.Middle()));
        return true;
    });
}

bool DrawSamplePolyline(HDC hdc, const Rect& rect, const RECT& figure, const LineStyle& style)
{
    if (!FillSolid(hdc, rect, GetBkColor(hdc)))
        return false;
    // Only the left and right of `figure` count. The line runs at half the height of `rect`.
    const Point points[] = {{figure.left, rect.Middle().y}, {figure.right, rect.Middle().y}};
    Gdiplus::Graphics graphics(hdc);
    return ObjectDrawer::DrawPolyline(graphics, style, points, rect);
}

bool DrawSamplePolygon(HDC hdc, const Rect& rect, const RECT& figure, const LineStyle& border, const FillStyle& fill)
{
    if (!FillSolid(hdc, rect, GetBkColor(hdc)))
        return false;
    // Four corners are enough, as DrawPolygon adds the closing side.
    const Point points[] = {{figure.left, figure.top},
                            {figure.right, figure.top},
                            {figure.right, figure.bottom},
                            {figure.left, figure.bottom}};
    Gdiplus::Graphics graphics(hdc);
    return ObjectDrawer::DrawPolygon(graphics, border, fill, points, rect);
}

}  // namespace BRV::Map
