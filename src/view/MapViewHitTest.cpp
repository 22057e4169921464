/*
 * Finds the objects at a point of the window, and selects those that lie in an area. ForEachHit
 * walks the hits from the top down, and the three hit tests differ only in what their visitor
 * keeps and when it ends the walk. The two area selections hand SelectInArea a test for a single
 * point. Selecting tells the host nothing; that is left to NotifySelectionChanged.
 */
#include "view/HitGeometry.h"
#include "view/MapView.h"

#include <ranges>

namespace BRV::Map {
namespace {

constexpr size_t kFetchAhead = 16;  // objects

// What a hit test reads first of an object.
const void* FirstRead(const Marker& marker)
{
    // Only the address is taken. Reading the marker here would cause the very wait that the
    // prefetch is meant to avoid.
    return &marker.iconRect;
}

const void* FirstRead(const Figure& figure)
{
    return &figure.GetProjection();
}

}  // namespace

// From the top down: higher layers first, and in a layer markers, polylines and polygons, each from the last id to the
// first. It ends when `visit` gives true.
void MapView::ForEachHit(Point point, const std::function<bool(const Layer&, const Object&)>& visit)
{
    // The probe tests labels too, so their visibility has to be settled first.
    UpdateLabelVisibility();
    const HitProbe probe(point, GetViewport(), GetDeviceCaps(DC(GetWindow()).Get(), LOGPIXELSX));
    for (const auto& layer : content.layerManager.GetLayers()) {
        const auto search = [&](const auto& objects, auto isHit) {
            // `i` is already lowered inside the body, so an empty list is never entered. With 20
            // objects the first one judged is 19, and 3 is fetched; below 16 nothing is left to
            // fetch.
            for (size_t i = objects.size(); i-- > 0;) {
                // The objects lie apart on the heap, so the one a few steps on is fetched while this one is judged.
                if (i >= kFetchAhead)
                    __builtin_prefetch(FirstRead(*objects[i - kFetchAhead]));
                if (isHit(*objects[i]) && visit(*layer, *objects[i]))
                    return true;
            }
            return false;
        };
        if (layer->visible &&
            (search(layer->GetMarkers(), [&](const Marker& m) { return probe.IsOnMarker(m, layer->showLabel); }) ||
             search(layer->GetPolylines(), [&](const Polyline& line) { return probe.IsOnPolyline(line); }) ||
             search(layer->GetPolygons(), [&](const Polygon& area) { return probe.IsOnPolygon(area); })))
            return;
    }
}

std::string MapView::HitTest(Point point, bool includeUnselectable)
{
    std::string id;
    ForEachHit(point, [&](const Layer& layer, const Object& object) {
        if (includeUnselectable || layer.selectable)
            id = object.GetId();
        // An object of an unselectable layer leaves the id empty, so the walk goes on to what lies
        // beneath it.
        return !id.empty();
    });
    return id;
}

MapView::Hits MapView::HitTestClick(Point point)
{
    Hits hits;
    ForEachHit(point, [&](const Layer& layer, const Object& object) {
        // With A of an unselectable layer above B of a selectable one, the answers are A and B. If
        // the topmost object is selectable, both are the same and the walk ends at once.
        if (hits.objectId.empty())
            hits.objectId = object.GetId();
        if (layer.selectable)
            hits.selectableObjectId = object.GetId();
        return !hits.selectableObjectId.empty();
    });
    return hits;
}

std::string MapView::HitTestNext(Point point, const std::string& lastId)
{
    const Object* const last = content.objectManager.FindObject(lastId);
    std::string id;
    ForEachHit(point, [&](const Layer& layer, const Object& object) {
        // With hits A, B and C from the top, all selectable, and B as the last: A is noted, B
        // clears it, and C is the answer. After C nothing follows, so the id stays empty. If the
        // last one is not hit, A stands. The walk can't end early, as the last one may still come.
        if (&object == last)
            id.clear();
        else if (layer.selectable && id.empty())
            id = object.GetId();
        return false;
    });
    return id;
}

void MapView::SelectInRect(const Rect& rect, bool keep)
{
    SelectInArea([&](Point point) { return rect.Contains(point); }, keep);
}

void MapView::SelectInCircle(Point middle, int radius, bool keep)
{
    // The distance is a whole number of pixels, and a point at exactly the radius counts as
    // inside.
    SelectInArea([&](Point point) { return GetWholeDistance(middle, point) <= radius; }, keep);
}

void MapView::SelectInArea(const std::function<bool(Point)>& contains, bool keep)
{
    const Viewport viewport = GetViewport();
    const auto judge = [&](Object& object, std::span<const WorldPoint> points) {
        // Judging the vertices is enough: a rectangle and a circle are convex, so the straight
        // lines between points inside them stay inside.
        const bool isInside = std::ranges::all_of(points, [&](WorldPoint p) { return contains(viewport.ToClient(p)); });
        // With `keep`, an object outside is not touched; without it, it is deselected.
        if (isInside || !keep)
            content.objectManager.SetSelected(object, isInside);
    };
    // What lies beyond the projection stays as it is.
    const auto judgeFigure = [&](Figure* figure) {
        if (const auto& projection = figure->GetProjection())
            judge(*figure, projection->points);
    };

    for (const auto& layer : content.layerManager.GetLayers()) {
        if (!layer->visible || !layer->selectable)
            continue;
        for (Marker* marker : layer->GetMarkers()) {
            // A marker counts by its position alone, not by its icon or label.
            if (const auto& world = marker->GetWorldPoint())
                judge(*marker, {&*world, 1});
        }
        std::ranges::for_each(layer->GetPolylines(), judgeFigure);
        std::ranges::for_each(layer->GetPolygons(), judgeFigure);
    }
}

}  // namespace BRV::Map
