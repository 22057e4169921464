/*
 * Measures markers and draws the map's objects. MeasureMarkers stores icon and label rectangles
 * relative to a marker's anchor, and drawing moves them to where the anchor stands in the window.
 * DrawObjects paints the layers into the base buffer and can be cancelled between objects, while
 * DrawSelection marks the selected ones on the overlay. Smart labels are settled late, by
 * UpdateLabelVisibility, just before they are needed.
 */
#include "drawing/ObjectDrawer.h"
#include "view/LabelPlacement.h"
#include "view/MapView.h"

#include <ranges>
#include <unordered_map>

namespace BRV::Map {
namespace {

// Nothing when the figure paints nothing in the window.
std::optional<std::vector<Point>> ToVisiblePoints(const Figure& figure, const Viewport& viewport, int dotsPerInch)
{
    const auto& projection = figure.GetProjection();
    if (!projection || !figure.IsDrawn())
        return std::nullopt;
    // The bounds are widened by what the line style adds, so a thick line still counts when its
    // points lie just outside the window. The points are converted only for figures that pass this
    // test.
    const Rect reach = viewport.GetBounds(*projection, ObjectDrawer::GetReach(figure.lineStyle, dotsPerInch));
    if (!reach.Overlaps(viewport.GetClient()))
        return std::nullopt;
    return viewport.ToClientPoints(*projection);
}

void DrawFigure(Gdiplus::Graphics& graphics, const Figure& figure, const Viewport& viewport, int dotsPerInch)
{
    const auto points = ToVisiblePoints(figure, viewport, dotsPerInch);
    if (!points)
        return;
    if (const Polygon* const polygon = As<Polygon>(&figure))
        ObjectDrawer::DrawPolygon(graphics, figure.lineStyle, polygon->fillStyle, *points, viewport.GetClient());
    else
        ObjectDrawer::DrawPolyline(graphics, figure.lineStyle, *points, viewport.GetClient());
}

}  // namespace

void MapView::MeasureMarkers(std::span<Marker* const> markers)
{
    if (markers.empty())
        return;
    const Lock guard(viewLock);
    // Borrowing the overlay's context costs more than measuring a label, so it is borrowed only once.
    const HDC dc = labelFonts.GetMeasuringDC(overlayBuffer.back.GetGraphics());
    // Built before the loop, so that a failure leaves the rectangles of all these markers as they
    // were.
    iconManager.BuildIcons(markers);
    for (Marker* marker : markers) {
        // The icon comes first, because the label is placed around its rectangle.
        UpdateIconRect(*marker);
        UpdateLabelRect(dc, *marker);
    }
}

void MapView::UpdateIconRect(Marker& marker) const
{
    const Icon* const icon = iconManager.GetIcon(marker.iconStyle);
    // A marker without an icon gets an empty size, and its label is then placed around that.
    const SIZE size = icon ? icon->size : SIZE{};
    marker.SetIconRect(size.cx, size.cy);
}

void MapView::UpdateLabelRect(HDC hdc, Marker& marker)
{
    marker.labelRect = ObjectDrawer::CalcLabelRect(hdc, labelFonts, marker.labelStyle, marker.text, marker.iconRect);
}

std::optional<std::pair<double, double>> MapView::CalcLabelOffset(const Marker& marker, Point dragged) const
{
    const LabelPosition position = marker.labelStyle.position;
    // Positions after this one have no offset to work out.
    if (position > LabelPosition::BottomRight)
        return std::nullopt;

    const Rect& label = marker.labelRect;
    // How far the label already stands from where its position alone would put it. If that is 6
    // pixels and the drag adds 12, the 18 pixels at 96 dots per inch give 18 * 72 / 96 = 13.5
    // points.
    const Point offset =
        label.TopLeft() - ObjectDrawer::PlaceLabel(position, marker.iconRect, label.Width(), label.Height());
    const DC dc(GetWindow());
    const auto toPoints = [&](double pixels, double more, int axis) {
        return (pixels + more) * 72 / GetDeviceCaps(dc.Get(), axis);
    };
    return std::pair(toPoints(offset.x, dragged.x, LOGPIXELSX), toPoints(offset.y, dragged.y, LOGPIXELSY));
}

Rect MapView::GetMarkerRect(const Marker& marker, const Rect& relative, bool toScreen) const
{
    // Projected afresh for the sake of the error, when the marker lies beyond the projection.
    const PixelPoint point = PixelPoint::FromWgsPoint({marker.GetPosition().lon, marker.GetPosition().lat}, 0);
    const Point anchor = GetViewport().ToClient({point.x, point.y});
    // An empty point converts to the screen position of the window's origin, which is all that has
    // to be added.
    return relative.Moved(toScreen ? anchor + WindowToScreen({}) : anchor);
}

bool MapView::DrawObjects(const Pass& pass)
{
    UpdateLabelVisibility();
    Gdiplus::Graphics& graphics = *baseBuffer.back.GetGraphics();
    const int dotsPerInch = GetDeviceCaps(DC(&graphics).Get(), LOGPIXELSX);
    const auto drawFigures = [&](const auto& figures) {
        for (const Figure* figure : figures) {
            // Asked before each figure, so a waiting foreground render is held up by one figure at
            // most. False travels up through all_of and ends the pass.
            if (IsCancelled(pass))
                return false;
            DrawFigure(graphics, *figure, pass.viewport, dotsPerInch);
        }
        return true;
    };

    // The reverse of the order in ForEachHit: the first layer is the topmost and is painted last,
    // and within a layer the markers go over the lines and the lines over the areas. What is seen
    // on top is then also what is hit first.
    return std::ranges::all_of(content.layerManager.GetLayers() | std::views::reverse, [&](const auto& layer) {
        return !layer->visible ||
               (drawFigures(layer->GetPolygons()) && drawFigures(layer->GetPolylines()) && DrawMarkers(*layer, pass));
    });
}

bool MapView::DrawMarkers(const Layer& layer, const Pass& pass)
{
    std::vector<PlacedMarker> placed;
    for (const Marker* marker : layer.GetMarkers()) {
        if (const auto anchor = pass.viewport.GetVisibleAnchor(*marker)) {
            // An empty rectangle stands for a label that is not shown, be it through the layer's
            // switch or the smart labels.
            const Rect label = layer.showLabel && marker->labelVisible ? marker->labelRect.Moved(*anchor) : Rect();
            placed.push_back({marker, iconManager.GetIcon(marker->iconStyle), marker->iconRect.Moved(*anchor), label});
        }
    }
    return markerPainter.Paint(baseBuffer.back, placed, labelFonts, [&] { return IsCancelled(pass); });
}

// It walks the selection and not the layers, so objects that are not selected cost it nothing. The order does not
// matter to an exclusive-or.
void MapView::DrawSelection(const Viewport& viewport)
{
    // Remembers the layer for each id, so that many selected objects of one layer cost a single
    // search. The keys point into the objects' own ids, which have to stay alive and unchanged
    // until the end of this method.
    std::unordered_map<std::string_view, const Layer*> layersById;
    const auto isShown = [&](const Object& object) {
        const Layer*& layer = layersById[object.GetLayerId()];
        if (!layer)
            layer = content.layerManager.GetLayerIgnoringCase(object.GetLayerId());
        return layer->visible;
    };

    const DC dc(overlayBuffer.back.GetGraphics());
    const int dotsPerInch = GetDeviceCaps(dc.Get(), LOGPIXELSX);
    UseSolidColour(dc.Get(), kHighlightColour);
    for (const Object* object : content.objectManager.GetSelection()) {
        if (const Marker* const marker = As<Marker>(object)) {
            // The window test comes first, so the layer is looked up only for markers that are in
            // view.
            if (const auto anchor = viewport.GetVisibleAnchor(*marker); anchor && isShown(*marker)) {
                const Rect icon = marker->iconRect.Moved(*anchor);
                // Combines the highlight colour with the pixels by exclusive-or, so the icon can
                // still be made out beneath it.
                PatBlt(dc.Get(), icon.left, icon.top, icon.Width(), icon.Height(), PATINVERT);
            }
            continue;
        }
        // What is not a marker is a polyline or a polygon, and both are figures.
        const auto& figure = static_cast<const Figure&>(*object);
        const auto draw = As<Polygon>(object) ? ObjectDrawer::DrawSelectedPolygon : ObjectDrawer::DrawSelectedPolyline;
        if (const auto points = ToVisiblePoints(figure, viewport, dotsPerInch); points && isShown(figure))
            draw(dc.Get(), figure.lineStyle, *points, viewport.GetClient());
    }
}

// Changes only mark the labels stale; they are settled here, once, before they are next drawn or hit-tested. The
// caller holds the map's mutex.
void MapView::UpdateLabelVisibility()
{
    // ForEachHit arrives here without this lock, but a render already holds it, so it must be
    // possible to enter it twice on one thread.
    const Lock guard(viewLock);
    if (!labelsStale)
        return;

    if (smartLabel) {
        // The placement is made for the current zoom and holds until the labels are marked stale
        // again.
        PlaceLabels(content.layerManager, zoom);
    } else {
        // Without smart labels every marker's flag is set again, which undoes what an earlier
        // placement has hidden.
        for (Marker* marker : content.objectManager.GetAll<Marker>())
            marker->labelVisible = true;
    }
    // Cleared last: if the placement throws, the labels stay stale and the next call tries again.
    labelsStale = false;
}

}  // namespace BRV::Map
