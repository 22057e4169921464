/*
 * Keeps a view's centre, zoom, style and datum consistent while several threads use them. Changes
 * are made under viewLock, which nested calls take again, so it has to be recursive.
 * SetCenterPoint sets centre and zoom together, and ApplyZoom and ApplyStyle build on it. Changes
 * mark the view dirty and withdraw work requested for the former state. ChangeView reports a new
 * zoom only after it has released its lock.
 */
#include "view/MapView.h"

#include "view/modes/DefaultMode.h"
#include "view/modes/ToolModes.h"

namespace BRV::Map {
namespace {

constexpr double kMaxCentreLatitude = 80;

[[noreturn]] void ThrowInvalidStyle()
{
    throw std::invalid_argument(Log::MakeErrorText("BRV::Map::MapView::SetMapStyle", "mapStyle is invalid."));
}

ZoomPoint ToCentre(const LonLat& point, Datum datum, int zoom)
{
    // The limit applies after the conversion to ITRF, whatever datum the point came in. A latitude
    // of 85 becomes 80.
    const Position position = ToItrf(datum, {point.lon, point.lat});
    const LonLat itrf(position.lon, position.lat);
    return ZoomPoint::FromLonLat(itrf.lon, std::clamp(itrf.lat, -kMaxCentreLatitude, kMaxCentreLatitude), zoom);
}

}  // namespace

MapView::MapView(const std::string& id, MapContent& content, const TileServices& services, const std::string& cacheName,
                 Datum datum, std::unique_ptr<ViewListener> host)
    : IdentifiedData(id), content(content), services(services), host(std::move(host)), datum(datum),
      mode(DefaultMode::Create(*this))
{
    constexpr char kMethod[] = "BRV::Map::MapView::MapView";
    if (datum != Datum::Tokyo && datum != Datum::Itrf)
        throw std::invalid_argument(Log::MakeErrorText(kMethod, "datum is not defined."));

    const std::vector<SharedStyle> styles = services.styles.GetStyles();
    const SharedStyle firstStyle = styles.empty() ? nullptr : services.styles.GetStyle(styles.front()->styleId);
    if (!firstStyle)
        ThrowInvalidStyle();
    // The centre comes first, because ApplyStyle may have to convert it to a zoom that the style
    // allows.
    SetCenter(GetHome());
    ApplyStyle(firstStyle);

    const SharedStyle offlineStyle = services.styles.GetOfflineStyle();
    const auto keepList = offlineStyle ? offlineStyle->GetOfflineSourceLevels() : std::vector<SourceLevel>();
    cache = services.caches.GetCache(cacheName, keepList, services.listener);
    // The view itself holds the cache only weakly; this reference keeps it through the rest of the
    // constructor.
    const std::shared_ptr<Cache> tiles = cache.lock();
    if (!tiles)
        throw std::runtime_error(Log::MakeErrorText(kMethod, "CacheManager::GetCache failed."));
    for (const SourceLevel& source : keepList)
        PrefetchLevel(source);

    if (!renderThread.Start())
        throw std::runtime_error(Log::MakeErrorText(kMethod, "Thread::Start failed."));
    // Last, so that a failure above leaves nothing to undo.
    tiles->AddMapId(id);
}

MapView::~MapView() = default;

HWND MapView::CreateChildWindow(HWND parent, std::weak_ptr<void> owner)
{
    if (!parent)
        return Fail<HWND>("BRV::Map::MapView::CreateChildWindow", "MapView::CreateChildWindow parent is null.");

    childWindow = std::make_unique<ChildWindow>(*this, parent, std::move(owner));
    // Set only after creation, so messages handled during it still find the former value. After a
    // failure it is null, and neither buffers nor tooltip are made.
    window = childWindow->GetHandle();
    if (window) {
        ResizeBuffers();
        toolTip = std::make_unique<ToolTip>(window);
    }
    return window;
}

bool MapView::CanDestroyOnThisThread() const
{
    // No owner: the window is gone, perhaps with its thread and so without a message.
    const DWORD owner = GetWindowThreadProcessId(window, nullptr);
    // Only the thread that created a window can destroy it.
    return owner == 0 || owner == GetCurrentThreadId();
}

void MapView::Destroy()
{
    {
        // The render thread stops first, so that it no longer works with the buffers and icons
        // released below.
        const EntryCounter cancel(waitingRenders);
        renderThread.Stop();
    }
    if (childWindow)
        childWindow->Destroy();
    window = nullptr;

    services.downloader.Withdraw(GetId());
    if (const auto tiles = cache.lock())
        tiles->RemoveMapId(GetId());

    // A call further up the stack may keep the view alive until after the host has shut GDI+ down.
    const Lock mapLock(content.mutex);
    // The order is map, view, overlay. Code that holds more than one of these locks must keep to
    // it, or two threads could block each other.
    const Lock guard(viewLock);
    const Lock paintGuard(overlayLock);
    iconManager = {};
    labelFonts.Clear();
    markerPainter = {};
    baseBuffer = {};
    overlayBuffer = {};
}

LonLat MapView::GetCenter() const
{
    return GetState().centre;
}

void MapView::SetCenter(const LonLat& point)
{
    const Lock guard(viewLock);
    SetCenterPoint(ToCentre(point, datum, zoom));
    // Needed here because SetCenterPoint drops pending work only when the zoom changes, not for a
    // mere move.
    DropPendingWork();
}

void MapView::SetZoom(int newZoom)
{
    ChangeView([&] { ApplyZoom(newZoom); });
}

SharedStyle MapView::GetMapStyle() const
{
    const Lock guard(viewLock);
    return style;
}

void MapView::SetMapStyle(int styleId)
{
    // Fetched before the lock is taken, since this may wait for metadata.
    const SharedStyle newStyle = services.styles.GetStyle(styleId);
    bool leftOffline = false;
    ChangeView([&] {
        if (newStyle)
            ApplyStyle(newStyle);
        // Done even for an unknown style, which is why the exception comes last. `offline` is
        // cleared only if ResetFailCount gives true, and a redraw follows only if it was set
        // before.
        leftOffline = services.downloader.ResetFailCount() && offline.exchange(false);
        dirty |= leftOffline;
    });
    if (leftOffline)
        Render();
    if (!newStyle)
        ThrowInvalidStyle();
}

ViewState MapView::GetState() const
{
    const Lock guard(viewLock);
    const Datum current = datum;
    // The centre is stored in one system and converted to the view's datum on reading. The lock
    // makes all the values belong to the same moment.
    const auto [lon, lat] = FromItrf({centre.wgs.lon, centre.wgs.lat}, current);
    return {current, style, zoom, {lon, lat}, smartLabel};
}

bool MapView::RestoreState(const ViewState& state)
{
    // The one step that can fail comes first.
    const ZoomPoint newCentre = ToCentre(state.centre, state.datum, state.zoom);

    const Lock guard(viewLock);
    const int oldZoom = zoom;
    datum = state.datum;
    // Style and zoom are taken over without ApplyZoom's range check, so they must already fit each
    // other, as in a result of GetState.
    style = state.style;
    SetCenterPoint(newCentre);
    DropPendingWork();
    SetSmartLabel(state.smartLabel);
    // No notification is sent from here; the result tells the caller whether the zoom changed.
    return zoom != oldZoom;
}

void MapView::SetOperationMode(OperationMode newMode)
{
    // Storing a new mode does not cut short a message in progress, since ChildWindow holds its own
    // reference to the former mode.
    switch (newMode) {
    case OperationMode::Default:
        return mode.store(DefaultMode::Create(*this));
    case OperationMode::SelectRectangle:
        return mode.store(std::make_shared<SelectRectangleMode>(*this));
    case OperationMode::SelectCircle:
        return mode.store(std::make_shared<SelectCircleMode>(*this));
    case OperationMode::ZoomIn:
        return mode.store(std::make_shared<ZoomInMode>(*this));
    case OperationMode::ZoomOut:
        return mode.store(std::make_shared<ZoomOutMode>(*this));
    }
    throw std::invalid_argument(Log::MakeErrorText("BRV::Map::MapView::SetOperationMode", "operationMode is invalid."));
}

void MapView::SetSmartLabel(Flag on)
{
    const Lock guard(viewLock);
    // The exchange gives the former value, so setting the same value again causes no redraw.
    if (smartLabel.exchange(on) != on)
        dirty = labelsStale = true;
}

void MapView::SetOffline(bool isOffline, int resetCount)
{
    const auto isNews = [&] {
        // Going offline counts only if the downloader has not been reset since the message was
        // posted: a message with count 4 is ignored once the count is 5. Coming back online has no
        // such condition.
        return isOffline != offline && (!isOffline || resetCount == services.downloader.GetResetCount());
    };
    if (!isNews())
        return;

    SharedStyle newStyle = isOffline ? services.styles.GetOfflineStyle() : nullptr;
    if (newStyle)
        newStyle = services.styles.GetStyle(newStyle->styleId);
    ChangeView([&] {
        // That may have waited for metadata, and another thread may have chosen a style meanwhile.
        if (!isNews())
            return;
        offline = isOffline;
        dirty = true;
        // On the way back online newStyle is null, and the current style stays.
        if (newStyle)
            ApplyStyle(newStyle);
    });
    Render();
}

void MapView::MarkDirty(bool affectsMarkers)
{
    const Lock guard(viewLock);
    dirty = true;
    // Labels need placing again only while smart labels are on. The |= keeps a mark that was set
    // earlier.
    labelsStale |= affectsMarkers && smartLabel;
}

void MapView::ChangeView(const std::function<void()>& change)
{
    Lock guard(viewLock);
    const int oldZoom = zoom;
    change();
    const int newZoom = zoom;
    // Released before the notification, so that this lock is not held while listeners run. If
    // `change` throws, no notification is sent.
    guard.Release();

    if (newZoom != oldZoom)
        NotifyZoomChanged(newZoom);
}

void MapView::SetCenterPoint(const ZoomPoint& point)
{
    centre = point;
    dirty = true;
    // The exchange both stores the new zoom and shows whether it differs.
    if (zoom.exchange(point.pixel.zoom) != point.pixel.zoom) {
        MarkDirty();
        DropPendingWork();
    }
}

void MapView::ApplyZoom(int newZoom)
{
    if (newZoom < style->minZoom || newZoom > style->maxZoom)
        throw std::invalid_argument(Log::MakeErrorText("BRV::Map::MapView::SetZoom", "zoom is invalid."));
    // AtZoom keeps the place and changes only the scale. An unchanged zoom does nothing, not even
    // mark the view dirty.
    if (newZoom != zoom)
        SetCenterPoint(centre.AtZoom(newZoom));
}

void MapView::ApplyStyle(const SharedStyle& newStyle)
{
    if (std::exchange(style, newStyle) != newStyle)
        DropPendingWork();
    // Clamping first means that the range check in ApplyZoom passes: zoom 18 becomes 16 in a style
    // that ends at 16.
    ApplyZoom(std::clamp<int>(zoom, style->minZoom, style->maxZoom));
    dirty = true;
    renderThread.CancelRequest();
}

// What was asked for belongs to a view that is no longer wanted.
void MapView::DropPendingWork()
{
    services.downloader.Withdraw(GetId());
    // Cleared along with the withdrawal, or tiles no longer on their way would still be listed as
    // requested.
    requestedTiles.clear();
    renderThread.CancelRequest();
}

}  // namespace BRV::Map
