// A map's window. It passes its messages on to the view and to the view's interaction mode.
#pragma once

#include "foundation/Namespaces.h"
#include "foundation/Noncopyable.h"
#include "foundation/Win32.h"

#include <memory>

namespace BRV::Map {

class MapView;

// The library's threads post these; they never send.
inline constexpr UINT WM_TILE_STORED = WM_APP + 1;
inline constexpr UINT WM_OFFLINE_STATE = WM_APP + 2;  // wParam: 1 offline, 0 online; lParam: see SetOffline
inline constexpr UINT WM_RENDER_DONE = WM_APP + 3;

class ChildWindow : Noncopyable {
public:
    // Creates the window, hidden and as large as the parent's client area; where that fails, the handle is null.
    // `owner` is whatever owns the view. It is kept alive through each message, since the host may release it from a
    // notification.
    ChildWindow(MapView& view, HWND parent, std::weak_ptr<void> owner);
    ~ChildWindow();

    static bool RegistClass();
    static bool UnregistClass();

    HWND GetHandle() const { return hwnd; }

    // Does nothing when the window is being destroyed already.
    void Destroy();

private:
    static LRESULT CALLBACK StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // False leaves the message to DefWindowProc.
    bool WndProc(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void Detach();

    MapView& view;
    std::weak_ptr<void> owner;
    HWND hwnd = nullptr;  // null again from the moment that the window begins to be destroyed
};

}  // namespace BRV::Map
