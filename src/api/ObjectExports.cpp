// Markers, polylines and polygons, their point lists, and object files.
#include "api/Frame.h"
#include "api/Records.h"

namespace {

// A null id or layer id reaches Map as an empty string, so the host may leave out either. The
// failure value is -1, because 0 is a proper count when nothing matches.
template <class Kind, class Record>
int GetObjects(const char* name, HMAP handle, const char* id, const char* layerId, Record* records, int capacity,
               void convert(const Kind&, Record&))
{
    return WithMap(name, handle, -1, [&](Map& map) {
        return FillArray(map.GetObjects<Kind>(id ? id : "", layerId ? layerId : ""), records, capacity, convert);
    });
}

// Converts all the records before calling Map once with the whole list. If a conversion throws,
// `set` is not called. Each object travels with its record's mask, because the converted object
// alone cannot tell which fields the host meant to set.
template <class Entry>
int SetObjects(const char* name, HMAP handle, const auto* records, int count, bool (Map::*set)(std::vector<Entry>),
               auto convert)
{
    return WithMap(name, handle, 0, [&](Map& map) {
        // The array is required even when `count` is 0.
        RequirePointers(records);
        std::vector<Entry> entries;
        // A negative count would turn into a huge unsigned size and make reserve throw. With -3,
        // the reserve is 0, the loop does not run and Map gets an empty list.
        entries.reserve(std::max(count, 0));
        for (int i = 0; i < count; ++i)
            entries.push_back({records[i].mask, convert(records[i])});
        return (map.*set)(std::move(entries));
    });
}

// `which` points to the Marker member to read, so the icon and label exports share this code and
// differ only in that argument.
int GetMarkerRect(const char* name, HMAP handle, const char* markerId, Rect Marker::*which, uint32_t toScreen,
                  RECT* rect)
{
    return WithMap(name, handle, 0, [&](Map& map) {
        RequirePointers(markerId, rect);
        const auto found = map.GetMarkerRect(markerId, which, toScreen);
        // When no rectangle is found the host's RECT keeps its old contents and the result is 0.
        if (found)
            *rect = *found;
        return found.has_value();
    });
}

// Works on the host's record alone, with no map involved, hence Framed and not WithMap. The
// record's list must be empty or properly ended by null beforehand, because Append follows its
// links to find the end.
int AddPoints(const char* name, auto* record, const double* lonLat, int count)
{
    return Framed(name, 0, [&] {
        RequirePointers(record, lonLat);
        // `count` is the number of doubles, not of points: 6 values make 3 points, while 5 or -2
        // is refused. This is checked before the first Append, so a refused call adds nothing.
        Require(count >= 0 && count % 2 == 0, {"size is wrong."});
        // One PointList serves the whole batch. It remembers where the last Append stopped, so the
        // existing list is walked only once.
        PointList list(*record);
        for (int i = 0; i < count; i += 2)
            list.Append(lonLat[i], lonLat[i + 1]);
        return 1;
    });
}

// Passes an array of two doubles, which AddPoints takes as one point. Each call builds a new
// PointList and walks the list again, so many points are added faster with one AddPoints call.
int AddPoint(const char* name, auto* record, double lon, double lat)
{
    const double lonLat[] = {lon, lat};
    return AddPoints(name, record, lonLat, std::size(lonLat));
}

// Append allocates the nodes with this library's `new`, so the host must free them through here
// and not with its own allocator. The record can be filled again afterwards.
int ClearPoints(const char* name, auto* record)
{
    return Framed(name, 0, [&] {
        RequirePointers(record);
        PointList(*record).Clear();
        return 1;
    });
}

}  // namespace

int LMR_AddMarker(HMAP handle, const char* layerId, const LMR_MarkerInfo* marker)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        RequirePointers(layerId, marker);
        return map.AddMarker(ToMarker(*marker, layerId));
    });
}

int LMR_AddPolyline(HMAP handle, const char* layerId, const LMR_PolylineInfo* polyline)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        RequirePointers(layerId, polyline);
        // `true` takes the points along without looking at the mask, which matters only when
        // existing objects are changed.
        return map.AddPolyline(ToPolyline(*polyline, layerId, true));
    });
}

int LMR_AddPolygon(HMAP handle, const char* layerId, const LMR_PolygonInfo* polygon)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        RequirePointers(layerId, polygon);
        return map.AddPolygon(ToPolygon(*polygon, layerId, true));
    });
}

int LMR_GetMarkers(HMAP handle, const char* markerId, const char* layerId, LMR_MarkerInfo* markers, int capacity)
{
    return GetObjects(__func__, handle, markerId, layerId, markers, capacity, ToMarkerRecord);
}

int LMR_GetPolylines(HMAP handle, const char* polylineId, const char* layerId, LMR_PolylineInfo* polylines,
                     int capacity)
{
    return GetObjects(__func__, handle, polylineId, layerId, polylines, capacity, ToPolylineRecord);
}

int LMR_GetPolygons(HMAP handle, const char* polygonId, const char* layerId, LMR_PolygonInfo* polygons, int capacity)
{
    return GetObjects(__func__, handle, polygonId, layerId, polygons, capacity, ToPolygonRecord);
}

int LMR_SetMarkers(HMAP handle, const LMR_MarkerInfo* markers, int count)
{
    // This export has no layer argument, so the converted markers carry an empty layer id.
    return SetObjects(__func__, handle, markers, count, &Map::SetMarkers,
                      [](const auto& record) { return ToMarker(record, ""); });
}

int LMR_SetPolylines(HMAP handle, const LMR_PolylineInfo* polylines, int count)
{
    // Without the points bit the record's list is not followed, and the polyline is converted with
    // no points.
    return SetObjects(__func__, handle, polylines, count, &Map::SetPolylines,
                      [](const auto& record) { return ToPolyline(record, "", record.mask & LMR_POLYLINE_POINTS); });
}

int LMR_SetPolygons(HMAP handle, const LMR_PolygonInfo* polygons, int count)
{
    return SetObjects(__func__, handle, polygons, count, &Map::SetPolygons,
                      [](const auto& record) { return ToPolygon(record, "", record.mask & LMR_POLYGON_POINTS); });
}

int LMR_GetIconRect(HMAP handle, const char* markerId, uint32_t toScreen, RECT* rect)
{
    return GetMarkerRect(__func__, handle, markerId, &Marker::iconRect, toScreen, rect);
}

int LMR_GetLabelRect(HMAP handle, const char* markerId, uint32_t toScreen, RECT* rect)
{
    return GetMarkerRect(__func__, handle, markerId, &Marker::labelRect, toScreen, rect);
}

int LMR_CalcLabelOffset(HMAP handle, const char* markerId, int dx, int dy, double* offsetX, double* offsetY)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        RequirePointers(markerId, offsetX, offsetY);
        const auto offsets = map.CalcLabelOffset(markerId, {dx, dy});
        // Both outputs are written together or not at all, so after a 0 the host's values are
        // unchanged.
        if (offsets)
            std::tie(*offsetX, *offsetY) = *offsets;
        return offsets.has_value();
    });
}

int LMR_ImportObjects(HMAP handle, const char* layerId, const char* path, uint32_t overwrite)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        RequirePointers(layerId, path);
        return map.ImportObjects(layerId, path, overwrite);
    });
}

int LMR_ExportObjects(HMAP handle, const char* layerId, const char* path, uint32_t selectedOnly)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        RequirePointers(layerId, path);
        return map.ExportObjects(layerId, path, selectedOnly);
    });
}

int LMR_AddPolylinePoint(LMR_PolylineInfo* polyline, double lon, double lat)
{
    return AddPoint(__func__, polyline, lon, lat);
}

int LMR_AddPolygonPoint(LMR_PolygonInfo* polygon, double lon, double lat)
{
    return AddPoint(__func__, polygon, lon, lat);
}

int LMR_AddPolylinePoints(LMR_PolylineInfo* polyline, const double* lonLat, int count)
{
    return AddPoints(__func__, polyline, lonLat, count);
}

int LMR_AddPolygonPoints(LMR_PolygonInfo* polygon, const double* lonLat, int count)
{
    return AddPoints(__func__, polygon, lonLat, count);
}

int LMR_ClearPolylinePoint(LMR_PolylineInfo* polyline)
{
    return ClearPoints(__func__, polyline);
}

int LMR_ClearPolygonPoint(LMR_PolygonInfo* polygon)
{
    return ClearPoints(__func__, polygon);
}
