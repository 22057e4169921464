// Turns what a view reports into the host's notification message and its records.
#pragma once

#include "Lumaro.h"
#include "view/ViewListener.h"

namespace BRV::Map {

class HostNotifier final : public ViewListener {
public:
    HostNotifier(HWND notifyWnd, UINT notifyMsg) : notifyWnd(notifyWnd), notifyMsg(notifyMsg) {}

    void OnWindowDestroyed() override;
    void OnClick(Click click, Position position, const std::string& objectId,
                 const std::string& selectableObjectId) override;
    void OnZoomChanged(int zoom) override;
    void OnSizeChanged(int width, int height) override;
    void OnSelectionChanged(size_t markerCount, size_t polylineCount, size_t polygonCount) override;
    void OnObjectDrag(Point screen, std::optional<Position> position, std::vector<std::string> ids) override;

private:
    // The record is a copy that the host may write to.
    void Send(LMR_NotifyCode code, auto record) const
    {
        SendMessageA(notifyWnd, notifyMsg, code, reinterpret_cast<LPARAM>(&record));
    }

    const HWND notifyWnd;
    const UINT notifyMsg;
};

}  // namespace BRV::Map
