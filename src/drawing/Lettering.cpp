/*
 * Measures and draws short texts with one of two fonts that the constructor makes for the
 * surface's resolution. Measure and Draw both go through Put, which selects the font and calls
 * DrawTextW.
 */
#include "drawing/Lettering.h"

#include "drawing/ObjectDrawer.h"

namespace BRV::Map {
namespace {

constexpr char g_defaultFontName[] = "MS UI Gothic";
constexpr int kFontPoints = 9;
constexpr int kMarginPoints = 2;
constexpr COLORREF kLinkColour = 0xFF0000;

}  // namespace

Lettering::Lettering(GraphicsBuffer& surface) : dc(surface.GetGraphics())
{
    // The DC is declared after the fonts and so is destroyed before them, when one of them may
    // still be selected in it.
    plainFont = MakeFont(dc.Get(), g_defaultFontName, kFontPoints, FW_NORMAL);
    linkFont = MakeFont(dc.Get(), g_defaultFontName, kFontPoints, FW_NORMAL, {.underline = true});
    SetBkMode(dc.Get(), TRANSPARENT);
}

int Lettering::GetFontPixels() const
{
    return PointsToPixelsY(dc.Get(), kFontPoints);
}

Point Lettering::GetMargin() const
{
    return {PointsToPixelsX(dc.Get(), kMarginPoints), PointsToPixelsY(dc.Get(), kMarginPoints)};
}

SIZE Lettering::Measure(std::wstring_view text, bool isLink) const
{
    // Without DT_WORDBREAK the text is not wrapped, so this is the size it has when it breaks only
    // where it has line breaks of its own.
    const Rect extent = Put(text, isLink, {}, DT_CALCRECT);
    return {extent.Width(), extent.Height()};
}

void Lettering::Draw(std::wstring_view text, const Rect& rect, bool isLink) const
{
    SetTextColor(dc.Get(), isLink ? kLinkColour : kBlack);
    Put(text, isLink, rect, DT_WORDBREAK);
}

Rect Lettering::Put(std::wstring_view text, bool isLink, Rect rect, UINT format) const
{
    SelectObject(dc.Get(), (isLink ? linkFont : plainFont).get());
    // A view need not end in a null, so its length is passed. DT_CALCRECT paints nothing and
    // writes the extent to `rect`.
    DrawTextW(dc.Get(), text.data(), static_cast<int>(text.size()), &rect, format | DT_NOPREFIX);
    return rect;
}

void FillTranslucentBox(GraphicsBuffer& surface, const Rect& box)
{
    constexpr BYTE kAlpha = 0xA0;
    const Gdiplus::SolidBrush veil(ToColor(kWhite, kAlpha));
    if (const Rect area = box.Intersection(surface.GetBounds()); !area.IsEmpty())
        surface.GetGraphics()->FillRectangle(&veil, INT{area.left}, INT{area.top}, area.Width(), area.Height());
}

}  // namespace BRV::Map
