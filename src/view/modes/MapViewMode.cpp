/*
 * Turns the messages of the map's window into gestures and hands them to the hooks of the current
 * mode. A left press sets view.tracking and records where it fell; moves then either stay within
 * the drag threshold or become a drag, and the release ends the drag, opens a link or counts as a
 * click. While view.tracking is set, the right release, the wheel and F5 do nothing. A press sets
 * the state of the left gesture afresh, so what an interrupted one leaves behind does not reach
 * the next.
 */
#include "view/modes/MapViewMode.h"

#include "foundation/Module.h"
#include "foundation/WebClient.h"

#include <shellapi.h>
#include <windowsx.h>

namespace BRV::Map {
namespace {

// The name may also be a resource number in pointer form, and a null instance means the system's
// own cursors. LR_SHARED makes the system own the handle, so nobody may destroy it.
HCURSOR LoadShared(HINSTANCE instance, const char* name)
{
    return static_cast<HCURSOR>(LoadImageA(instance, name, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

bool IsWithinDragThreshold(Point point, Point press)
{
    // The system's metric is taken as the full width of a box around the press, hence the
    // doubling. With a metric of 4, a pointer 2 pixels away is still a click (4 <= 4), and one 3
    // pixels away is a drag (6 > 4).
    return 2 * std::abs(point.x - press.x) <= GetSystemMetrics(SM_CXDRAG) &&
           2 * std::abs(point.y - press.y) <= GetSystemMetrics(SM_CYDRAG);
}

// Links come from servers, and the shell would start a program as readily as a browser. A quote could end the address
// on the browser's command line and add arguments of its own.
bool IsWebAddress(const std::wstring& url)
{
    const auto startsWith = [&](std::wstring_view scheme) {
        return _wcsnicmp(url.c_str(), scheme.data(), scheme.size()) == 0;
    };
    return (startsWith(L"http://") || startsWith(L"https://")) &&
           std::ranges::none_of(url, [](wchar_t c) { return c == L'"' || c < L' '; });
}

void OpenLink(const std::wstring& url)
{
    if (IsWebAddress(url))
        ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, L"", SW_SHOW);
    else
        Log::WriteErrorW(L"BRV::Map::MapViewMode::OnLButtonUp",
                         L"link is not a web address(" + WithoutSecrets(url) + L").");
}

}  // namespace

HCURSOR MapViewMode::LoadOwnCursor(int resource)
{
    return LoadShared(g_moduleHandle, MAKEINTRESOURCEA(resource));
}

HCURSOR MapViewMode::LoadSystemCursor(const char* name)
{
    return LoadShared(nullptr, name);
}

bool MapViewMode::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The macros keep the sign, which matters because a captured mouse reports negative positions
    // left of or above the window.
    const Point point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
    case WM_KEYDOWN:
        return OnKeyDown(wParam);
    case WM_SETCURSOR:
        OnSetCursor();
        return true;
    case WM_MOUSEMOVE:
        OnMouseMove(point);
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnLButtonDown(point, message == WM_LBUTTONDBLCLK);
        return true;
    case WM_LBUTTONUP:
        OnLButtonUp(point);
        return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        OnRButtonDown(point, message == WM_RBUTTONDBLCLK);
        return true;
    case WM_RBUTTONUP:
        OnRButtonUp(point);
        return true;
    case WM_MOUSEWHEEL:
        // Unlike the other mouse messages, this one carries screen coordinates.
        OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam), point);
        return true;
    default:
        return false;
    }
}

void MapViewMode::OnLButtonDown(Point point, bool isDoubleClick)
{
    TakeFocus();
    view.tracking = true;
    leftDown = true;
    leftDownPoint = point;
    leftDoubleClick = isDoubleClick;
    leftDragging = false;
    centreAtPress = view.GetViewport().GetCentre();
    // The hook comes after the fields above, so that it finds the new press in them, and before
    // the capture, so that it can still call off the gesture with StopTracking.
    OnLeftPress();
    // A host that pumps messages in a notification may have ended the gesture already.
    if (const HWND window = view.GetWindow(); window && view.tracking)
        SetCapture(window);
}

void MapViewMode::OnMouseMove(Point point)
{
    TakeFocus();
    if (view.tracking && (leftDown || rightDown) && IsButtonHeld()) {
        if (leftDown && leftDragging)
            OnLeftDrag(point);
        else if (leftDown && !IsWithinDragThreshold(point, leftDownPoint))
            OnLeftDragBegin(point);
        // Also within the threshold: while the button is held there is no hovering.
        return;
    }

    // The release went elsewhere, or the mode was changed in the middle of the gesture.
    if (view.tracking) {
        StopTracking();
        view.Render();
    }
    OnMouseHover(point);
}

void MapViewMode::OnLeftDragBegin(Point point)
{
    leftDragging = true;
    // The system sends no WM_SETCURSOR while the mouse is captured, so the mode's cursor is set by
    // hand.
    SetCursor(cursor);
    OnLeftDrag(point);
}

void MapViewMode::OnLButtonUp(Point point)
{
    if (!view.tracking)
        return;
    leftDown = false;
    // The gesture is over before any hook runs, so a host that is notified from one does not find
    // it still going on.
    StopTracking();

    if (std::exchange(leftDragging, false)) {
        // A release outside the threshold without a drag, when no move came in between, is neither
        // a drag nor a click.
        OnLeftDragEnd(point);
    } else if (IsWithinDragThreshold(point, leftDownPoint)) {
        if (const std::wstring url = view.GetLinkAt(leftDownPoint); !url.empty())
            OpenLink(url);
        else
            OnLeftClick(leftDoubleClick ? Click::LeftDouble : Click::Left, point);
    }
    // Also after a link: tiles that arrived while the button was down have not been drawn.
    view.Render();
}

void MapViewMode::OnRButtonDown(Point point, bool isDoubleClick)
{
    TakeFocus();
    rightDown = true;
    rightDownPoint = point;
    rightDoubleClick = isDoubleClick;
}

void MapViewMode::OnRButtonUp(Point point)
{
    if (view.tracking)
        return;
    rightDown = false;
    const Click click = std::exchange(rightDoubleClick, false) ? Click::RightDouble : Click::Right;
    if (!IsWithinDragThreshold(point, rightDownPoint))
        return;

    Lock mapLock(view.GetContent().mutex);
    const MapView::Hits hits = view.HitTestClick(point);
    // The hit test needs the content's mutex, but the host's code must not run while it is held.
    mapLock.Release();
    view.NotifyObjectEvent(click, point, hits);
}

// One message is one level, and the place under the pointer stays under it.
void MapViewMode::OnMouseWheel(int delta, Point screen)
{
    if (view.tracking)
        return;
    view.Navigate([&](const Viewport& viewport, const MapStyle& style) -> MapView::Destination {
        const PixelPoint& centre = viewport.GetCentre();
        const int zoom = centre.zoom + (delta > 0 ? 1 : -1);
        if (zoom < style.minZoom || zoom > style.maxZoom)
            return {centre, centre.zoom};
        const PixelPoint pointer = viewport.ToWorldClamped(view.ScreenToWindow(screen));
        // A level up doubles all distances from the centre, and a level down halves them. For a
        // pointer 100 pixels right of the centre, zooming in moves the centre 50 towards it, and
        // the remaining 50 become 100; zooming out moves it 100 away, and the resulting 200 become
        // 100.
        const double share = delta > 0 ? 0.5 : -1;
        return {viewport.MoveCentre((pointer.x - centre.x) * share, (pointer.y - centre.y) * share), zoom};
    });
    view.Render();
}

bool MapViewMode::OnKeyDown(WPARAM key)
{
    const Ticks now = Now();
    if (key != VK_F5 || view.tracking ||
        SecondsBetween(lastReloadTime, now) < view.GetServices().settings.reloadInterval)
        return false;
    lastReloadTime = now;
    view.Render(RenderKind::Reload);
    return true;
}

void MapViewMode::OnSetCursor() const
{
    Point screen;
    GetCursorPos(&screen);
    const Point point = view.ScreenToWindow(screen);
    SetCursor(view.GetLinkAt(point).empty() ? GetCursorAt(point) : LoadSystemCursor(IDC_HAND));
}

void MapViewMode::StopTracking()
{
    // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED before it returns.
    view.tracking = false;
    ReleaseCapture();
}

void MapViewMode::TakeFocus() const
{
    if (const HWND window = view.GetWindow())
        SetFocus(window);
}

}  // namespace BRV::Map
