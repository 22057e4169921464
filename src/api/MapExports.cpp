// Creating and releasing maps, and driving a map's view.
#include "api/Frame.h"
#include "api/HostNotifier.h"
#include "api/Records.h"
#include "view/modes/MapViewMode.h"

namespace {

// Keeps the download threads away from the maps and the caches for a scope.
class DownloadPause : Noncopyable {
public:
    // A failed Suspend is logged and does not stop the caller. The scope goes on, and Resume is
    // still called at its end.
    explicit DownloadPause(const char* name) : name(name)
    {
        if (!g_downloader->Suspend())
            Log::WriteError(name, "Downloader::Suspend failed.");
    }

    // As a destructor this runs on a return and on an exception alike, so downloading is resumed
    // however the scope is left.
    ~DownloadPause()
    {
        if (!g_downloader->Resume())
            Log::WriteError(name, "Downloader::Resume failed.");
    }

private:
    // Only the pointer is kept. The callers pass __func__, which has static storage and so
    // outlives the scope.
    const char* name;
};

// Registers the map first and then creates its window, so a failure in the second step has to take
// back the first. The host gets a null handle unless both succeed.
HMAP CreateMap(const char* name, const char* mapId, const char* cacheName, uint32_t datum, HWND parent, HWND notifyWnd,
               uint32_t notifyMsg)
{
    return Framed(name, HMAP{}, [&] {
        RequirePointers(mapId, cacheName);
        // This shared pointer keeps the map alive until the lambda ends, also across the Remove in
        // the failure branch.
        const std::shared_ptr<Map> map =
            g_mapManager->Add(mapId, cacheName, Datum{datum}, std::make_unique<HostNotifier>(notifyWnd, notifyMsg));
        Require(map != nullptr, {"MapManager::Add failed."});

        // The inner Framed turns an exception from CreateChildWindow into a null window, so both
        // ways of failing reach the Remove below. Without it, an exception would skip that line
        // and leave a map without a window in the manager.
        if (!Framed(name, HWND{}, [&] { return map->CreateChildWindow(parent); })) {
            g_mapManager->Remove(*map);
            throw Refusal{"Map::CreateChildWindow failed."};
        }
        return reinterpret_cast<HMAP>(map->GetHandle());
    });
}

// `get` may be a member function or a data member, because std::invoke calls the one and reads the
// other: GetDatum is called, drawScale is just read. The cast turns an enum into its number and a
// bool into 0 or 1.
int GetFlag(const char* name, HMAP handle, uint32_t* out, auto get)
{
    return WithMap(name, handle, 0, [&](Map& map) {
        RequirePointers(out);
        *out = static_cast<uint32_t>(std::invoke(get, map.View()));
        return 1;
    });
}

// The corners must be in order. From lon 126, lat 38 to lon 128, lat 36 passes, since neither 126
// > 128 nor 36 > 38 holds, and equal corners pass too. A box from lon 170 to lon -170 is refused
// because 170 > -170.
int FitBounds(const char* name, HMAP handle, const LMR_PointNode* northWest, const LMR_PointNode* southEast,
              bool zoomOutOnly)
{
    return WithMap(name, handle, 0, [&](Map& map) {
        RequirePointers(northWest, southEast);
        // NaN passes here and is refused as out of range.
        Require(!(northWest->lon > southEast->lon || southEast->lat > northWest->lat), kWrongArgument);
        return map.View().FitBounds({northWest->lon, northWest->lat}, {southEast->lon, southEast->lat}, zoomOutOnly);
    });
}

// A nonzero `isScreen` means that x and y are screen coordinates and must be converted. Otherwise
// they are taken as relative to the map's window already.
Point ToClient(Map& map, int x, int y, uint32_t isScreen)
{
    return isScreen ? map.View().ScreenToWindow({x, y}) : Point(x, y);
}

// The callers check both pointers first. The constant 1 lets them end with this call as their
// success result.
int Deliver(const LonLat& point, double* lon, double* lat)
{
    *lon = point.lon;
    *lat = point.lat;
    return 1;
}

}  // namespace

HMAP LMR_CreateMap(const char* mapId, const char* cacheName, uint32_t datum, HWND parent, uint32_t notifyMsg)
{
    return CreateMap(__func__, mapId, cacheName, datum, parent, parent, notifyMsg);
}

HMAP LMR_CreateMapEx(const char* mapId, const char* cacheName, uint32_t datum, HWND parent, HWND notifyWnd,
                     uint32_t notifyMsg)
{
    return CreateMap(__func__, mapId, cacheName, datum, parent, notifyWnd, notifyMsg);
}

int LMR_ReleaseMap(HMAP handle)
{
    return WithMap(__func__, handle, 0, [name = __func__](Map& map) {
        // Windows lets only the thread that created a window destroy it. The check comes before
        // anything is removed, so a refused call leaves the map as it was and the host can repeat
        // it on the right thread. It is dropped when the process is ending.
        Require(IsProcessEnding() || map.View().CanDestroyOnThisThread(), {"map's window belongs to another thread."});
        // Made after the check, so a refused call does not interrupt downloading, and held until
        // Remove is done.
        const DownloadPause pause(name);
        // A failed Remove is logged only; the host still gets 1.
        if (!g_mapManager->Remove(map))
            Log::WriteError(name, "MapManager::Remove failed.");
        return 1;
    });
}

HWND LMR_GetHwnd(HMAP handle)
{
    return WithMap(__func__, handle, HWND{}, [](Map& map) { return map.View().GetWindow(); });
}

int LMR_GetDatum(HMAP handle, uint32_t* datum)
{
    return GetFlag(__func__, handle, datum, &MapView::GetDatum);
}

int LMR_SetDatum(HMAP handle, uint32_t datum)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        map.SetDatum(Datum{datum});
        return 1;
    });
}

int LMR_GetCenter(HMAP handle, double* lon, double* lat)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        RequirePointers(lon, lat);
        return Deliver(map.View().GetCenter(), lon, lat);
    });
}

int LMR_SetCenter(HMAP handle, double lon, double lat)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        map.View().SetCenter({lon, lat});
        return 1;
    });
}

int LMR_GetZoom(HMAP handle)
{
    // -1 marks a failure, as 0 would look like a zoom level.
    return WithMap(__func__, handle, -1, [](Map& map) { return map.View().GetZoom(); });
}

int LMR_SetZoom(HMAP handle, int zoom)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        map.View().SetZoom(zoom);
        return 1;
    });
}

int LMR_GetMapStyle(HMAP handle)
{
    return WithMap(__func__, handle, -1, [](Map& map) { return map.View().GetMapStyle()->styleId; });
}

int LMR_SetMapStyle(HMAP handle, int styleId)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        map.View().SetMapStyle(styleId);
        return 1;
    });
}

int LMR_GetMapStyleInfoCount(HMAP handle)
{
    // The styles belong to the whole library and are the same for each map. The handle still goes
    // through WithMap, although the map itself is not used.
    return WithMap(__func__, handle, -1, [](Map&) { return g_mapStyleManager->GetStyles().size(); });
}

int LMR_GetMapStyleInfo(HMAP handle, LMR_MapStyleInfo* styles, int capacity)
{
    return WithMap(__func__, handle, 0, [&](Map&) {
        RequirePointers(styles);
        // Success gives 1 and not the number of styles, unlike LMR_GetLayerInfo. The host gets the
        // number from LMR_GetMapStyleInfoCount and can size its array by it.
        Require(FillArray(g_mapStyleManager->GetStyles(), styles, capacity, ToMapStyleRecord) >= 0,
                {"mapStyleInfo is small."});
        return 1;
    });
}

int LMR_GetOperationMode(HMAP handle)
{
    return WithMap(__func__, handle, -1, [](Map& map) { return map.View().GetMode()->GetOperationMode(); });
}

int LMR_SetOperationMode(HMAP handle, uint32_t mode)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        map.SetOperationMode(OperationMode{mode});
        return 1;
    });
}

int LMR_GetDrawCenterMark(HMAP handle, uint32_t* on)
{
    return GetFlag(__func__, handle, on, &MapView::drawCenterMark);
}

int LMR_SetDrawCenterMark(HMAP handle, uint32_t on)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        // Only the field is written; nothing here asks for a redraw.
        map.View().drawCenterMark = on;
        return 1;
    });
}

int LMR_GetDrawScale(HMAP handle, uint32_t* on)
{
    return GetFlag(__func__, handle, on, &MapView::drawScale);
}

int LMR_SetDrawScale(HMAP handle, uint32_t on)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        map.View().drawScale = on;
        return 1;
    });
}

int LMR_GetSmartLabel(HMAP handle, uint32_t* on)
{
    return GetFlag(__func__, handle, on, &MapView::GetSmartLabel);
}

int LMR_SetSmartLabel(HMAP handle, uint32_t on)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        map.View().SetSmartLabel(on);
        return 1;
    });
}

int LMR_DrawMap(HMAP handle)
{
    return WithMap(__func__, handle, 0, [](Map& map) { return map.View().Render(); });
}

int LMR_FitBounds(HMAP handle, const LMR_PointNode* northWest, const LMR_PointNode* southEast)
{
    return FitBounds(__func__, handle, northWest, southEast, false);
}

int LMR_FitBoundsZoomOutOnly(HMAP handle, const LMR_PointNode* northWest, const LMR_PointNode* southEast)
{
    return FitBounds(__func__, handle, northWest, southEast, true);
}

int LMR_PageScroll(HMAP handle, int direction)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        // The braces below would accept any int, so the range is checked first. This relies on
        // LMR_SCROLL_UP being the lowest of the direction values and LMR_SCROLL_RIGHT the highest,
        // with no gaps between them.
        Require(direction >= LMR_SCROLL_UP && direction <= LMR_SCROLL_RIGHT, kWrongArgument);
        return map.View().PageScroll(ScrollDirection{direction});
    });
}

int LMR_Print(HMAP handle, const char* documentName)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        RequirePointers(documentName);
        return map.View().Print(documentName);
    });
}

int LMR_PrintDC(HMAP handle, HDC hdc, const RECT* rect)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        // An HDC is a pointer type, so a null device context is refused by the same check as a
        // null rectangle.
        RequirePointers(hdc, rect);
        return map.View().PrintDC(hdc, Rect::Normalized(*rect));
    });
}

int LMR_ClearCache(HMAP handle)
{
    return WithMap(__func__, handle, 0, [name = __func__](Map& map) {
        // Declared before the return statement, so downloading resumes only after ClearCache has
        // finished and its result is known.
        const DownloadPause pause(name);
        return map.View().ClearCache();
    });
}

int LMR_LoadWorkspace(HMAP handle, const char* path)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        RequirePointers(path);
        return map.LoadWorkspace(path);
    });
}

int LMR_SaveWorkspace(HMAP handle, const char* path)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        RequirePointers(path);
        return map.SaveWorkspace(path);
    });
}

int LMR_ConvertToLonLat(HMAP handle, int x, int y, uint32_t isScreen, double* lon, double* lat)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        RequirePointers(lon, lat);
        return Deliver(map.View().ConvertToLonLat(ToClient(map, x, y, isScreen)), lon, lat);
    });
}

// A result of 0 can mean that nothing was hit, that the buffer is too small or that the call
// failed. The buffer is written only when the result is 1.
int LMR_HitTest(HMAP handle, int x, int y, uint32_t isScreen, char* idBuffer, int bufferSize)
{
    return WithMap(__func__, handle, 0, [&](Map& map) {
        RequirePointers(idBuffer);
        // A size of 0 passes here but gives 0 below, since no id fits into it.
        Require(bufferSize >= 0, kInvalidArgument);
        const std::string id = map.HitTest(ToClient(map, x, y, isScreen));
        // The buffer needs one byte more than the id for the terminator. An id of 3 characters
        // needs a size of 4: with 3, the test 3 >= 3 holds and nothing is copied.
        if (id.empty() || std::ssize(id) >= bufferSize)
            return 0;
        // The extra byte copies the terminator that c_str() guarantees.
        std::memcpy(idBuffer, id.c_str(), id.size() + 1);
        return 1;
    });
}
