/*
 * Paints markers through a canvas of the surface's size, either in one batch or one by one,
 * whichever copies less. For each batch the covered area is copied from the surface, painted with
 * icons and labels, and copied back.
 */
#include "drawing/MarkerPainter.h"

#include "drawing/ObjectDrawer.h"

namespace BRV::Map {
namespace {

// The pixels that can be copied in the time that it takes to start a copy.
constexpr LONGLONG kCopyOverhead = 4096;

LONGLONG GetCopyCost(const Rect& area)
{
    // In LONGLONG, so that the product of a large area does not overflow.
    return kCopyOverhead + LONGLONG{area.Width()} * area.Height();
}

Rect GetArea(std::span<const PlacedMarker> markers, const Rect& bounds)
{
    Rect area;
    for (const PlacedMarker& placed : markers)
        area = area.Union(placed.iconRect).Union(placed.labelRect);
    return area.Intersection(bounds);
}

// A few markers that lie far apart are better copied one by one than with all that lies between them.
size_t GetBatchSize(std::span<const PlacedMarker> markers, const Rect& bounds)
{
    // Two markers of 20 by 20 in opposite corners of 1000 by 1000 pixels cost 4096 + 1000000
    // together but 2 * (4096 + 400) = 8992 apart, so they are copied singly.
    LONGLONG budget = GetCopyCost(GetArea(markers, bounds));
    for (const PlacedMarker& placed : markers) {
        if ((budget -= GetCopyCost(GetArea({&placed, 1}, bounds))) < 0)
            return markers.size();
    }
    return 1;
}

void CopyArea(HDC from, HDC to, const Rect& area)
{
    BitBlt(to, area.left, area.top, area.Width(), area.Height(), from, area.left, area.top, SRCCOPY);
}

}  // namespace

bool MarkerPainter::Paint(GraphicsBuffer& surface, std::span<const PlacedMarker> markers, LabelFonts& fonts,
                          const std::function<bool()>& isCancelled)
{
    if (markers.empty())
        return true;
    const Rect bounds = surface.GetBounds();
    if (!canvas || canvas->GetBounds() != bounds)
        canvas = std::make_unique<DibSection>(bounds.Width(), bounds.Height());

    const DC target(surface.GetGraphics());
    const DCState state(canvas->GetDC());
    const size_t batchSize = GetBatchSize(markers, bounds);
    for (size_t first = 0; first < markers.size(); first += batchSize) {
        const auto batch = markers.subspan(first, batchSize);
        const Rect area = GetArea(batch, bounds);
        // The previous batch is already back on the surface, so a marker that overlaps an earlier
        // one is painted over it.
        CopyArea(target.Get(), canvas->GetDC(), area);
        for (const auto& [marker, icon, iconRect, labelRect] : batch) {
            // Leaving here drops the batch in hand, and the surface keeps what earlier batches
            // copied back.
            if (isCancelled())
                return false;
            if (icon)
                icon->Draw(*canvas, iconRect.TopLeft());
            if (!labelRect.IsEmpty())
                ObjectDrawer::DrawLabel(canvas->GetDC(), fonts, marker->labelStyle, marker->text, labelRect);
        }
        CopyArea(canvas->GetDC(), target.Get(), area);
    }
    return true;
}

}  // namespace BRV::Map
