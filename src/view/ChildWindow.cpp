/*
 * Connects a Win32 child window to a map view. The constructor passes the object through
 * CreateWindowExA, StaticWndProc stores it in the window's user data at WM_NCCREATE, and later
 * messages find it there and go on to WndProc. Detach cuts that link on both sides; the
 * destructor, WM_DESTROY and WM_NCDESTROY all use it. The window class must be registered before a
 * window is created.
 */
#include "view/ChildWindow.h"

#include "foundation/Module.h"
#include "view/MapView.h"
#include "view/modes/MapViewMode.h"

namespace BRV::Map {
namespace {

constexpr char kClassName[] = "Lumaro_Child";

// Whether a call that registers or unregisters the class left it as wanted.
bool CheckClassCall(bool succeeded, DWORD harmlessError, const char* method, const char* format)
{
    // Read first, because any further API call may overwrite the code. After a success it may be
    // stale, so it is then not looked at.
    const DWORD error = GetLastError();
    if (succeeded || error == harmlessError)
        return true;
    Log::Write(method, LogLevel::Info, StrUtl::Format(format, error));
    return false;
}

}  // namespace

ChildWindow::ChildWindow(MapView& view, HWND parent, std::weak_ptr<void> owner) : view(view), owner(std::move(owner))
{
    if (!parent)
        throw std::invalid_argument("ChildWindow::ChildWindow argument is null.");

    const Rect area = Rect::ClientOf(parent);
    // `this` travels as the creation parameter. StaticWndProc sets hwnd from it during this call,
    // so the returned handle is only tested.
    if (!CreateWindowExA(0, kClassName, kClassName, WS_CHILD, 0, 0, area.Width(), area.Height(), parent, nullptr,
                         g_moduleHandle, this)) {
        const int error = GetLastError();
        Log::Write("BRV::Map::ChildWindow::ChildWindow", LogLevel::Info,
                   StrUtl::Format("ChildWindow::ChildWindow CreateWindow "
                                  "failed(error=%d,hwnd=%p,left=%ld,top=%ld,right=%ld,bottom=%ld).",
                                  error, static_cast<void*>(hwnd), area.left, area.top, area.right, area.bottom));
    }
}

ChildWindow::~ChildWindow()
{
    // The window itself is left alone. Messages that still reach it find no object and get the
    // default handling.
    Detach();
}

bool ChildWindow::RegistClass()
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    // Without CS_DBLCLKS the window would get no double-click messages.
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = StaticWndProc;
    windowClass.hInstance = g_moduleHandle;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // Windows expects the colour index plus one here, so that index 0 differs from no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    return CheckClassCall(RegisterClassExA(&windowClass), ERROR_CLASS_ALREADY_EXISTS,
                          "BRV::Map::ChildWindow::RegistClass",
                          "ChildWindow::ChildWindow RegistClass failed(error=%d).");
}

bool ChildWindow::UnregistClass()
{
    // Windows refuses this while a window of the class still exists; that is logged and gives
    // false.
    return CheckClassCall(UnregisterClassA(kClassName, g_moduleHandle), ERROR_CLASS_DOES_NOT_EXIST,
                          "BRV::Map::ChildWindow::UnregistClass",
                          "ChildWindow::ChildWindow UnregisterClass failed(error=%d).");
}

void ChildWindow::Destroy()
{
    // Works only on the thread that created the window. WM_DESTROY is sent before the call
    // returns, so Detach can run inside it.
    if (hwnd)
        DestroyWindow(hwnd);
}

void ChildWindow::Detach()
{
    if (hwnd)
        SetWindowLongPtrA(std::exchange(hwnd, nullptr), GWLP_USERDATA, 0);
}

LRESULT CALLBACK ChildWindow::StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null before WM_NCCREATE and again after Detach; such messages go straight to DefWindowProc.
    auto* self = reinterpret_cast<ChildWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self && message == WM_NCCREATE) {
        self = static_cast<ChildWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        if (self)
            self->hwnd = window;
    }

    // The reference lasts to the end of the if statement, so the owner outlives WndProc. When the
    // owner has expired, or the process is ending, even WM_DESTROY gets only the default handling.
    if (const std::shared_ptr<void> keepAlive = self && !IsProcessEnding() ? self->owner.lock() : nullptr) {
        try {
            if (self->WndProc(message, wParam, lParam))
                return 0;
        } catch (const std::exception& error) {
            // An exception must not travel through the system code that called this procedure. For
            // WM_NCCREATE the 0 stops the creation; for WM_CREATE it lets it go on.
            Log::WriteCaught("BRV::Map::ChildWindow::WndProc", error);
            return 0;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool ChildWindow::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // This runs inside CreateWindowExA, before MapView::CreateChildWindow has stored the
        // handle.
        view.SetCenter(MapView::GetHome());
        view.SetZoom(MapView::kHomeZoom);
        return true;
    case WM_DESTROY:
        // First: once the view has no window, another thread may release the map and this object with it.
        Detach();
        view.OnDestroy();
        return false;
    case WM_NCDESTROY:  // the only one of the two when creation fails
        Detach();
        return false;
    case WM_SIZE:
        view.OnSize();
        return true;
    case WM_PAINT:
        Paint();
        return true;
    case WM_ERASEBKGND:  // painting covers everything, so erasing would only flicker
        return true;
    case WM_TILE_STORED:
        view.RequestRender();
        return true;
    case WM_OFFLINE_STATE:
        view.SetOffline(static_cast<DWORD>(wParam) != 0, static_cast<int>(lParam));
        return true;
    case WM_RENDER_DONE:
        view.Repaint();
        return true;
    default:
        // The temporary keeps this mode alive even if the host changes the mode from a notification.
        return view.GetMode()->OnMessage(message, wParam, lParam);
    }
}

void ChildWindow::Paint()
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(hwnd, &paint);
    // EndPaint must follow even if OnPaint throws.
    const ScopeExit end([&] { EndPaint(hwnd, &paint); });
    view.OnPaint(dc);
}

}  // namespace BRV::Map
