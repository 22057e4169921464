/*
 * Draws what stands over the map picture, the centre mark, logo, scale bar, attribution and
 * offline text, into the back surface of the overlay buffer. Each part that can be clicked leaves
 * its rectangle in `decorations`, in window pixels, and IsOnDecoration and GetLinkAt answer from
 * that record under the view's lock. DrawDecorations empties the record first, so DrawOfflineText
 * has to run after it or its rectangle is lost. The drawing methods take no lock themselves and
 * rely on a caller that holds the view's.
 */
#include "drawing/Lettering.h"
#include "drawing/ObjectDrawer.h"
#include "view/MapView.h"
#include "view/ScaleBar.h"

#include <ranges>

namespace BRV::Map {
namespace {

constexpr int kCenterMarkPoints = 20;
constexpr int kScaleWidth = 150;
constexpr int kLeastWidthForScale = 301;

std::wstring GetAttributionText(const MapStyle& style, const Viewport& viewport)
{
    // The corners are the centre moved by half the window each way. In a window of 800 by 600 that
    // is (-400, -300) for the north-west and (400, 300) for the south-east. They are WGS
    // coordinates, whatever the view's datum is.
    const Point half = viewport.GetClient().Middle();
    const auto corner = [&](int side) {
        const WgsPoint point = ZoomPoint::FromPixel(viewport.MoveCentre(side * half.x, side * half.y)).wgs;
        return LonLat(point.lon, point.lat);
    };
    const std::wstring text = style.GetLevel(viewport.GetCentre().zoom).GetAttribution(corner(-1), corner(1));
    return text + (text.empty() || style.attributionText.empty() ? L"" : L", ") + style.attributionText;
}

}  // namespace

bool MapView::IsOnDecoration(Point point) const
{
    const Lock guard(viewLock);
    return decorations.attributionRect.Contains(point) || decorations.logoRect.Contains(point) ||
           decorations.offlineTextRect.Contains(point);
}

std::wstring MapView::GetLinkAt(Point point) const
{
    const Lock guard(viewLock);
    if (decorations.attributionRect.Contains(point)) {
        // Where rectangles overlap, the later piece wins. A piece without an address does not end
        // the search, and a point on plain text goes on to the logo test below.
        for (const AttributionLink& link : decorations.attributionLinks | std::views::reverse) {
            if (link.rect.Contains(point) && !link.url.empty())
                return link.url;
        }
    }
    return decorations.logoRect.Contains(point) ? style->attributionLink : L"";
}

void MapView::DrawCenterMark(const Rect& client)
{
    if (!drawCenterMark)
        return;

    Gdiplus::Graphics* const graphics = overlayBuffer.back.GetGraphics();
    // Half the length of an arm, for each axis by its own resolution: at 96 dots per inch, 20
    // points are about 26 pixels, so an arm reaches 13 to each side.
    const int a = PointsToPixelsX(DC(graphics).Get(), kCenterMarkPoints) / 2;
    const int b = PointsToPixelsY(DC(graphics).Get(), kCenterMarkPoints) / 2;
    const int x = client.Middle().x;
    const int y = client.Middle().y;
    const Gdiplus::Pen pen(ToColor(kBlack), 1);
    graphics->DrawLine(&pen, x - a, y, x + a, y);
    graphics->DrawLine(&pen, x, y - b, x, y + b);
}

// Along the bottom edge, from the left: the logo, the scale bar, and the attribution in what room is left.
void MapView::DrawDecorations(const Viewport& viewport)
{
    // What is not drawn this time must not answer clicks from its old place.
    decorations = {};
    const Rect& client = viewport.GetClient();
    if (style->logo) {
        // The image is locked only while it is measured, and again while it is drawn. If the lock
        // gives nothing, the rectangle stays empty and the scale bar starts at the left edge.
        if (const auto logo = style->logo->Lock()) {
            const int height = logo->GetHeight();
            decorations.logoRect = Rect(0, client.bottom - height, logo->GetWidth(), height);
        }
    }
    const Rect& logoRect = decorations.logoRect;
    const int room = client.Width() - logoRect.Width();
    // With a logo of 120 in a window of 500, the room is 380: the scale bar gets 150 and the
    // attribution 230. In a window of 400 the room is 280, so the bar is left out and the
    // attribution gets it all.
    const bool hasScale = drawScale && room >= kLeastWidthForScale;

    DrawAttribution(viewport, hasScale ? room - kScaleWidth : room);
    if (!logoRect.IsEmpty()) {
        overlayBuffer.back.GetGraphics()->DrawImage(style->logo->Lock().Get(), 0, INT{logoRect.top}, logoRect.Width(),
                                                    logoRect.Height());
    }
    if (hasScale)
        DrawScaleBar(viewport, logoRect.Width());
}

// Lays the text out from an origin of its own, then moves the finished block to the bottom right
// corner. A return before the end leaves no rectangle and no links.
void MapView::DrawAttribution(const Viewport& viewport, int availableWidth)
{
    const std::wstring text = GetAttributionText(*style, viewport);
    if (text.empty())
        return;

    std::optional<Lettering> lettering(std::in_place, overlayBuffer.back);
    const Point margin = lettering->GetMargin();
    const auto measure = [&](std::wstring_view part, bool isLink) { return lettering->Measure(part, isLink); };
    std::vector<AttributionLink> pieces =
        LayoutAttribution(text, availableWidth, {margin, lettering->GetFontPixels(), measure});
    // The lettering and the box work on the same surface, so the lettering is let go before the
    // box is filled and made anew for the text on top of it.
    lettering.reset();
    // The maximum and back() below need at least one piece.
    if (pieces.empty())
        return;

    const Rect& client = viewport.GetClient();
    const int width =
        std::ranges::max(pieces | std::views::transform([](const auto& piece) { return piece.rect.right; }));
    // Where the origin of the layout lands. With a client area of 800 by 600, a margin of (4, 2)
    // and a block of 200 by 30, it is (596, 570), and the box runs from (592, 568) to (800, 602),
    // past the bottom edge by the margin.
    const Point corner(client.right - width - margin.x, client.bottom - pieces.back().rect.bottom);
    decorations.attributionRect = Rect(corner - margin, Point(client.right, client.bottom + margin.y));
    FillTranslucentBox(overlayBuffer.back, decorations.attributionRect);

    lettering.emplace(overlayBuffer.back);
    for (AttributionLink& piece : pieces) {
        // Also done for pieces that are not drawn, because GetLinkAt compares these rectangles
        // with window points.
        piece.rect = piece.rect.Moved(corner);
        if (piece.rect.Overlaps(client))
            lettering->Draw(piece.text, piece.rect, !piece.url.empty());
    }
    decorations.attributionLinks = std::move(pieces);
}

void MapView::DrawScaleBar(const Viewport& viewport, int left)
{
    // Declared before the lettering and so destroyed after it: the pen is selected into the
    // lettering's context and must outlive that use.
    const GdiObjectHolder<HPEN> pen(::CreatePen(PS_SOLID, 2, kBlack));
    std::optional<Lettering> lettering(std::in_place, overlayBuffer.back);
    const Point margin = lettering->GetMargin();
    // The three margins stand before the label, between label and bar, and after the bar. With a
    // margin of 4, label and bar have 138 of the 150 pixels to share.
    const auto scale = CalcScale(viewport.GetCentre(), kScaleWidth - 3 * margin.x,
                                 [&](const wchar_t* label) { return lettering->Measure(label).cx; });
    if (!scale)
        return;
    const SIZE size = lettering->Measure(scale->label);
    lettering.reset();

    const Rect label(left + margin.x, viewport.GetClient().bottom - size.cy, size.cx, size.cy);
    FillTranslucentBox(overlayBuffer.back, Rect(left, label.top, size.cx + scale->length + 3 * margin.x, size.cy));

    lettering.emplace(overlayBuffer.back);
    lettering->Draw(scale->label, label);
    const Point from(label.right + margin.x, label.top + margin.y);
    const Point to(from.x + scale->length, label.bottom - margin.y);
    // Down, across and up again, an open-topped bracket: from (60, 582) to (160, 598) it passes
    // through (60, 598) and ends at (160, 582).
    const POINT bracket[] = {from, {from.x, to.y}, to, {to.x, from.y}};
    SelectObject(lettering->GetDC(), pen.get());
    ::Polyline(lettering->GetDC(), bracket, std::size(bracket));
}

void MapView::DrawOfflineText(const Rect& client)
{
    if (!offline)
        return;

    constexpr wchar_t kText[] = L"オフライン";
    // Each Lettering here is a temporary that ends with its statement, so none is alive while the
    // box is filled.
    const Point margin = Lettering(overlayBuffer.back).GetMargin();
    const SIZE size = Lettering(overlayBuffer.back).Measure(kText);
    // In the top right corner: for a width of 800, a margin of (4, 2) and a text of 60 by 16, the
    // text starts at (736, 2) and the box covers (732, 0) to (800, 20).
    const Rect text(client.right - size.cx - margin.x, margin.y, size.cx, size.cy);
    decorations.offlineTextRect = Rect(text.TopLeft() - margin, Point(text.right, text.bottom) + margin);
    FillTranslucentBox(overlayBuffer.back, decorations.offlineTextRect);
    Lettering(overlayBuffer.back).Draw(kText, text);
}

}  // namespace BRV::Map
