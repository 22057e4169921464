/*
 * Turns clicks, selection changes and drags into calls on the host. Whatever these need from the
 * map is gathered under its mutex, which is released before the host is called.
 */
#include "view/MapView.h"

namespace BRV::Map {

// Nothing beyond the world's edge.
std::optional<Position> MapView::FindPosition(Point client) const
{
    // Only the error for a point beyond the edge becomes an empty result; others pass through.
    try {
        const LonLat point = ConvertToLonLat(client);
        return Position{point.lon, point.lat};
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

void MapView::NotifyObjectEvent(Click click, Point point, const Hits& hits)
{
    // Without a window, the host has released the map from an earlier notification of this gesture.
    if (const auto position = window ? FindPosition(point) : std::nullopt)
        host->OnClick(click, *position, hits.objectId, hits.selectableObjectId);
}

void MapView::NotifySelectionChanged(Lock& mapLock)
{
    ObjectManager& objects = content.objectManager;
    // The mutex is released on this path too, so the caller has lost it either way.
    if (!objects.IsSelectionChanged())
        return mapLock.Release();

    const size_t markers = objects.GetSelected<Marker>().size();
    const size_t polylines = objects.GetSelected<Polyline>().size();
    const size_t polygons = objects.GetSelected<Polygon>().size();
    // Saved before the release, so that a later change by another thread counts as new.
    objects.SaveSelectionSnapshot();
    mapLock.Release();
    host->OnSelectionChanged(markers, polylines, polygons);
}

void MapView::NotifyObjectDrag(Point pressPoint)
{
    std::vector<std::string> ids;
    {
        const Lock mapLock(content.mutex);
        const auto& selection = content.objectManager.GetSelection();
        std::vector<const Object*> objects(selection.begin(), selection.end());
        // Groups the ids by type and keeps the selection's order within each.
        std::ranges::stable_sort(objects, {}, &Object::GetObjectType);
        std::ranges::transform(objects, std::back_inserter(ids), &Object::GetId);
    }
    host->OnObjectDrag(WindowToScreen(pressPoint), FindPosition(pressPoint), std::move(ids));
}

}  // namespace BRV::Map
