/*
 * Turns the map's events into window messages for the host. Each handler builds the public record
 * for its event as a local or a temporary and passes it on with its notification code. The records
 * die when the handler returns, so delivery has to be synchronous; posting them would leave the
 * host with a dead address.
 */
#include "api/HostNotifier.h"

#include "api/Records.h"

namespace BRV::Map {

// There is no record to point to, so this one bypasses Send and gives a zero lParam.
void HostNotifier::OnWindowDestroyed()
{
    SendMessageA(notifyWnd, notifyMsg, LMR_NOTIFY_WINDOW_DESTROYED, 0);
}

void HostNotifier::OnClick(Click click, Position position, const std::string& objectId,
                           const std::string& selectableObjectId)
{
    // By Click.
    constexpr LMR_NotifyCode kCodes[] = {LMR_NOTIFY_LEFT_CLICK, LMR_NOTIFY_RIGHT_CLICK, LMR_NOTIFY_LEFT_DOUBLE_CLICK,
                                         LMR_NOTIFY_RIGHT_DOUBLE_CLICK};
    LMR_ObjectEventInfo info = {position.lon, position.lat, {}, {}};
    WriteText(info.objectId, objectId);
    WriteText(info.selectableObjectId, selectableObjectId);
    // The click's value is the index, so kCodes must keep the order of Click: value 2 sends
    // LMR_NOTIFY_LEFT_DOUBLE_CLICK.
    Send(kCodes[static_cast<size_t>(click)], info);
}

void HostNotifier::OnZoomChanged(int zoom)
{
    Send(LMR_NOTIFY_ZOOM_CHANGED, LMR_ZoomChangedInfo{static_cast<uint32_t>(zoom)});
}

void HostNotifier::OnSizeChanged(int width, int height)
{
    Send(LMR_NOTIFY_SIZE_CHANGED, LMR_SizeChangedInfo{width, height});
}

void HostNotifier::OnSelectionChanged(size_t markerCount, size_t polylineCount, size_t polygonCount)
{
    Send(LMR_NOTIFY_SELECTION_CHANGED,
         LMR_SelectionChangedInfo{static_cast<uint32_t>(markerCount), static_cast<uint32_t>(polylineCount),
                                  static_cast<uint32_t>(polygonCount)});
}

void HostNotifier::OnObjectDrag(Point screen, std::optional<Position> position, std::vector<std::string> ids)
{
    std::vector<char*> pointers;
    // By reference, because the pointers must lead into `ids` itself; a copy would be gone after
    // each turn.
    for (std::string& id : ids)
        pointers.push_back(id.data());
    // Without a position both coordinates become 1800, which no real longitude or latitude can be.
    const auto [lon, lat] = position.value_or(Position{LMR_NO_POSITION, LMR_NO_POSITION});
    Send(LMR_NOTIFY_OBJECT_DRAG,
         LMR_ObjectDragInfo{screen.x, screen.y, lon, lat, pointers.data(), static_cast<uint32_t>(pointers.size())});
}

}  // namespace BRV::Map
