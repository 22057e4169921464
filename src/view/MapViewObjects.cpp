#include "view/LabelPlacement.h"
#include "view/MapView.h"
#include "view/ObjectDrawer.h"

#include <ranges>

namespace BRV::Map {
namespace {

// Nothing when the figure paints nothing in the window.
std::optional<std::vector<Point>> ToVisiblePoints(const Figure& figure, const Viewport& viewport, int dotsPerInch)
{
    const auto& projection = figure.GetProjection();
    if (!projection || !figure.IsDrawn())
        return std::nullopt;
    const Rect reach = viewport.GetBounds(*projection, ObjectDrawer::GetReach(figure.lineStyle, dotsPerInch));
    if (!reach.Overlaps(viewport.GetClient()))
        return std::nullopt;
    return viewport.ToClientPoints(*projection);
}

void DrawSelectedMarker(HDC hdc, const Marker& marker, const Viewport& viewport)
{
    if (const auto anchor = viewport.GetVisibleAnchor(marker)) {
        const Rect icon = marker.iconRect.Moved(*anchor);
        UseSolidColour(hdc, kHighlightColour);
        PatBlt(hdc, icon.left, icon.top, icon.Width(), icon.Height(), PATINVERT);
    }
}

void DrawSelectedFigure(HDC hdc, const Figure& figure, const Viewport& viewport)
{
    const auto points = ToVisiblePoints(figure, viewport, GetDeviceCaps(hdc, LOGPIXELSX));
    const auto draw = As<Polygon>(&figure) ? ObjectDrawer::DrawSelectedPolygon : ObjectDrawer::DrawSelectedPolyline;
    if (points)
        draw(hdc, figure.lineStyle, *points, viewport.GetClient());
}

}  // namespace

void MapView::MeasureMarkers(std::span<Marker* const> markers)
{
    if (markers.empty())
        return;
    const Lock guard(viewLock);
    const DC dc(overlayBuffer.back.GetGraphics());
    iconManager.BuildIcons(markers);
    for (Marker* marker : markers) {
        UpdateIconRect(*marker);
        UpdateLabelRect(dc.Get(), *marker);
    }
}

void MapView::UpdateIconRect(Marker& marker) const
{
    const Icon* const icon = iconManager.GetIcon(marker.iconStyle);
    const SIZE size = icon ? icon->GetSize() : SIZE{};
    marker.SetIconRect(size.cx, size.cy);
}

void MapView::UpdateLabelRect(HDC hdc, Marker& marker)
{
    marker.labelRect = ObjectDrawer::CalcLabelRect(hdc, marker.labelStyle, marker.text, marker.iconRect);
}

std::optional<std::pair<double, double>> MapView::CalcLabelOffset(const Marker& marker, Point dragged) const
{
    const LabelPosition position = marker.labelStyle.position;
    if (position > LabelPosition::BottomRight)
        return std::nullopt;

    const Rect& label = marker.labelRect;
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
    return relative.Moved(toScreen ? anchor + WindowToScreen({}) : anchor);
}

bool MapView::DrawObjects(const Pass& pass)
{
    UpdateLabelVisibility();
    const int dotsPerInch = GetDeviceCaps(DC(baseBuffer.back.GetGraphics()).Get(), LOGPIXELSX);
    const auto drawEach = [&](const auto& objects, auto draw) {
        for (const auto* object : objects) {
            if (IsCancelled(pass))
                return false;
            draw(*object);
        }
        return true;
    };
    const auto drawFigure = [&](const Figure& figure) { DrawFigure(figure, pass.viewport, dotsPerInch); };

    for (const auto& layer : content.layers.GetLayers() | std::views::reverse) {
        const auto drawMarker = [&](const Marker& marker) {
            if (const auto anchor = pass.viewport.GetVisibleAnchor(marker))
                DrawMarker(marker, *anchor, layer->showLabel);
        };
        if (layer->visible &&
            !(drawEach(layer->GetPolygons(), drawFigure) && drawEach(layer->GetPolylines(), drawFigure) &&
              drawEach(layer->GetMarkers(), drawMarker)))
            return false;
    }
    return true;
}

void MapView::DrawFigure(const Figure& figure, const Viewport& viewport, int dotsPerInch)
{
    const auto points = ToVisiblePoints(figure, viewport, dotsPerInch);
    if (!points)
        return;
    Gdiplus::Graphics& graphics = *baseBuffer.back.GetGraphics();
    if (const Polygon* const polygon = As<Polygon>(&figure))
        ObjectDrawer::DrawPolygon(graphics, figure.lineStyle, polygon->fillStyle, *points, viewport.GetClient());
    else
        ObjectDrawer::DrawPolyline(graphics, figure.lineStyle, *points, viewport.GetClient());
}

void MapView::DrawMarker(const Marker& marker, Point anchor, bool showLabel)
{
    Gdiplus::Graphics* const graphics = baseBuffer.back.GetGraphics();
    if (const Icon* const icon = iconManager.GetIcon(marker.iconStyle))
        icon->Draw(*graphics, anchor + marker.iconRect.TopLeft());
    if (showLabel && marker.labelVisible && !marker.labelRect.IsEmpty())
        ObjectDrawer::DrawLabel(DC(graphics).Get(), marker.labelStyle, marker.text, marker.labelRect.Moved(anchor));
}

// It walks the selection and not the layers, so a drag step costs the same however many objects there are. The order
// does not matter to an exclusive-or.
void MapView::DrawSelection(const Viewport& viewport)
{
    const DC dc(overlayBuffer.back.GetGraphics());
    for (const Object* object : content.objects.GetSelection()) {
        if (!content.layers.GetLayerIgnoringCase(object->GetLayerId())->visible)
            continue;
        if (const Marker* const marker = As<Marker>(object))
            DrawSelectedMarker(dc.Get(), *marker, viewport);
        else
            DrawSelectedFigure(dc.Get(), static_cast<const Figure&>(*object), viewport);
    }
}

// Changes only mark the labels stale; they are settled here, once, before they are next drawn or hit-tested. The
// caller holds the map's mutex.
void MapView::UpdateLabelVisibility()
{
    const Lock guard(viewLock);
    if (!labelsStale)
        return;

    // Lower layers first, and in a layer the later ids: that is the order of precedence. The rule works in world
    // pixels, so that panning does not change it.
    const double scale = 1 << zoom;
    const auto forEachShownMarker = [&](auto visit) {
        for (const auto& layer : content.layers.GetLayers() | std::views::reverse) {
            if (!layer->visible)
                continue;
            for (Marker* marker : layer->GetMarkers() | std::views::reverse) {
                if (const auto& world = marker->GetWorldPoint())
                    visit(*layer, *marker,
                          Point(static_cast<LONG>(world->x * scale), static_cast<LONG>(world->y * scale)));
            }
        }
    };

    if (smartLabel) {
        LabelPlacement placement;
        forEachShownMarker([&](const Layer&, const Marker& marker, Point at) {
            if (marker.iconStyle.type != IconType::None)
                placement.AddIcon(marker.iconRect.Moved(at));
        });
        forEachShownMarker([&](const Layer& layer, Marker& marker, Point at) {
            marker.labelVisible = layer.showLabel && marker.labelStyle.type != LabelType::None &&
                                  placement.TryPlace(marker.labelRect.Moved(at));
        });
    } else {
        for (Marker* marker : content.objects.GetAll<Marker>())
            marker->labelVisible = true;
    }
    labelsStale = false;
}

}  // namespace BRV::Map
