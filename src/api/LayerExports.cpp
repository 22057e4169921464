// Layers and the selection.
#include "api/Frame.h"
#include "api/Records.h"

namespace {

// `work` is a member of Map that takes the layer's id and then `more`.
int WithLayer(const char* name, HMAP handle, const char* layerId, auto work, auto... more)
{
    // The pointer check runs before `work`, so a null layer id never reaches the member. The
    // member's own result becomes the export's result, and an empty `more`, as in LMR_ClearObject,
    // means it gets only the layer id.
    return WithMap(name, handle, 0, [&](Map& map) {
        RequirePointers(layerId);
        return std::invoke(work, map, layerId, more...);
    });
}

// A null list, or a count of zero or less, gives an empty vector. A null entry among the first
// `count` stops the whole call before the map is touched, because the callers pass on only the
// finished copy.
std::vector<std::string> CopyIds(const char* const* ids, int count)
{
    std::vector<std::string> copies;
    // With `ids` null and `count` 3 the loop ends at once, so the null list is never indexed.
    for (int i = 0; ids && i < count; ++i) {
        RequirePointers(ids[i]);
        copies.emplace_back(ids[i]);
    }
    return copies;
}

// `Kind` and `Record` are both deduced from `convert`: passing ToMarkerRecord makes them Marker
// and LMR_MarkerInfo, so the exports name no template arguments.
template <class Kind, class Record>
int FindSelected(const char* name, HMAP handle, Record* records, int capacity, void convert(const Kind&, Record&))
{
    // The failure value is -1 because 0 is a proper answer when nothing is selected.
    return WithMap(name, handle, -1,
                   [&](Map& map) { return FillArray(map.FindSelected<Kind>(), records, capacity, convert); });
}

}  // namespace

int LMR_AddLayer(HMAP handle, const char* layerId, const char* name, int zOrder, uint32_t visible, uint32_t selectable,
                 uint32_t showLabel)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        RequirePointers(layerId, name);
        return map.AddLayer({layerId, name, zOrder, visible, selectable, showLabel});
    });
}

int LMR_RemoveLayer(HMAP handle, const char* layerId)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        RequirePointers(layerId);
        map.RemoveLayer(layerId);
        return 1;
    });
}

int LMR_SetLayerZOrder(HMAP handle, const char* layerId, int zOrder)
{
    return WithLayer(__func__, handle, layerId, &Map::SetLayerZOrder, zOrder);
}

int LMR_SetLayerVisible(HMAP handle, const char* layerId, uint32_t on)
{
    return WithLayer(__func__, handle, layerId, &Map::SetLayerVisible, on);
}

int LMR_SetLayerSelectable(HMAP handle, const char* layerId, uint32_t on)
{
    return WithLayer(__func__, handle, layerId, &Map::SetLayerSelectable, on);
}

int LMR_SetLayerShowLabel(HMAP handle, const char* layerId, uint32_t on)
{
    return WithLayer(__func__, handle, layerId, &Map::SetLayerShowLabel, on);
}

int LMR_ClearObject(HMAP handle, const char* layerId)
{
    return WithLayer(__func__, handle, layerId, &Map::ClearLayer);
}

int LMR_ShowLayerDialog(HMAP handle, HWND owner)
{
    return WithMap(__func__, handle, 0, [&](Map& map) { return map.ShowLayerDialog(owner); });
}

int LMR_GetLayerCount(HMAP handle)
{
    // -1 keeps a failure apart from a map without layers, whose count is 0.
    return WithMap(__func__, handle, -1, [](Map& map) { return map.GetLayers().size(); });
}

int LMR_GetLayerInfo(HMAP handle, LMR_LayerInfo* layers, int capacity)
{
    return WithMap(__func__, handle, -1, [&](Map& map) {
        const int count = FillArray(map.GetLayers(), layers, capacity, ToLayerRecord);
        // A negative result from FillArray becomes a refusal with its own message here, whereas
        // FindSelected hands it back as it is.
        Require(count >= 0, {"layerInfo is small."});
        return count;
    });
}

int LMR_RemoveObjects(HMAP handle, const char* const* ids, int count)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        // Null removes every object and ignores `count`. A list that is not null with a count of 0
        // takes the first branch with an empty vector, so it does not remove everything.
        if (ids)
            map.RemoveObjects(CopyIds(ids, count));
        else
            map.RemoveAllObjects();
        return 1;
    });
}

int LMR_SelectObjects(HMAP handle, const char* const* ids, int count)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        // A null `ids` reaches Map as an empty list here, since there is no separate branch for it
        // as in LMR_RemoveObjects.
        map.SelectObjects(CopyIds(ids, count));
        return 1;
    });
}

int LMR_DeselectObjects(HMAP handle, const char* const* ids, int count)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        map.DeselectObjects(CopyIds(ids, count));
        return 1;
    });
}

int LMR_FindSelectedMarkers(HMAP handle, LMR_MarkerInfo* markers, int capacity)
{
    return FindSelected(__func__, handle, markers, capacity, ToMarkerRecord);
}

int LMR_FindSelectedPolylines(HMAP handle, LMR_PolylineInfo* polylines, int capacity)
{
    return FindSelected(__func__, handle, polylines, capacity, ToPolylineRecord);
}

int LMR_FindSelectedPolygons(HMAP handle, LMR_PolygonInfo* polygons, int capacity)
{
    return FindSelected(__func__, handle, polygons, capacity, ToPolygonRecord);
}
