/*
 * Runs a modal dialog and routes its window messages to the object behind it. Run passes `this` to
 * the system, WM_INITDIALOG stores it in the window's user data, and DialogProc finds it there for
 * later messages. Dispatch turns messages into virtual calls, while RunCommand looks up the
 * handlers registered with OnCommand. Refresh follows initialisation and each command that its
 * handler accepts, which keeps the controls in step with the working copy.
 */
#include "dialogs/Dialog.h"

#include "foundation/CommonControls.h"
#include "foundation/Geometry.h"
#include "foundation/Log.h"
#include "foundation/Module.h"

namespace BRV::Utilities {

void CenterWindow(HWND owner, HWND window)
{
    Rect own, outer, work;
    // A null owner fails here, and the window stays where it is.
    if (!GetWindowRect(window, &own) || !GetWindowRect(owner, &outer) ||
        !SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        return;
    // An owner from 100 to 500 and a window 200 wide give x = 200. The right limit is applied
    // last, so it wins when the window is wider than the work area.
    const int x =
        std::min(std::max(work.left, outer.left + (outer.Width() - own.Width()) / 2), work.right - own.Width());
    const int y =
        std::min(std::max(work.top, outer.top + (outer.Height() - own.Height()) / 2), work.bottom - own.Height());
    MoveWindow(window, x, y, own.Width(), own.Height(), FALSE);
}

}  // namespace BRV::Utilities

namespace BRV::Map {

bool Dialog::Run(HWND ownerWindow)
{
    owner = ownerWindow;
    const CommonControlsScope controls;
    // Its result can be IDOK also when WM_QUIT has ended the dialog.
    DialogBoxParamA(g_moduleHandle, MAKEINTRESOURCEA(resourceId), owner, DialogProc, reinterpret_cast<LPARAM>(this));
    return confirmed;
}

void Dialog::Redraw(int id) const
{
    // InvalidateRect with a null window would repaint every window on the screen.
    if (const HWND control = Control(id))
        InvalidateRect(control, nullptr, TRUE);
}

void Dialog::Contain(const std::function<void()>& action) noexcept
{
    try {
        action();
    } catch (const std::exception& error) {
        Log::WriteCaught("BRV::Map::Dialog::DialogProc", error);
    }
}

INT_PTR CALLBACK Dialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(window, GWLP_USERDATA, lParam);
        reinterpret_cast<Dialog*>(lParam)->dialog = window;
    }
    auto* const self = reinterpret_cast<Dialog*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages such as WM_SETFONT arrive before WM_INITDIALOG, with no object yet, and go
    // unhandled. The value stays true if Dispatch throws.
    bool handled = self != nullptr;
    if (self)
        Contain([&] { handled = self->Dispatch(message, wParam, lParam); });
    return handled;
}

bool Dialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        Refresh();
        CenterWindow(owner, dialog);
        return true;
    case WM_COMMAND:
        RunCommand(LOWORD(wParam), HIWORD(wParam));
        return true;
    case WM_DRAWITEM:
        OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return true;
    case WM_MEASUREITEM:
        OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return true;
    case WM_NOTIFY:
        OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
        return false;
    default:
        return false;
    }
}

void Dialog::RunCommand(int id, int code)
{
    if (id == IDOK) {
        // Refresh brings the OK button up to date, and the button's state then decides whether the
        // dialog may close.
        Refresh();
        if (IsWindowEnabled(Control(IDOK))) {
            OnOk();
            // Set after OnOk, so that an exception there leaves the dialog open and unconfirmed.
            confirmed = true;
            EndDialog(dialog, IDOK);
        }
    } else if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
    } else if (const auto command = commands.find(id); command != commands.end() && command->second(code)) {
        // A handler that returns false, for a notification code it does not want, causes no
        // refresh.
        Refresh();
    }
}

}  // namespace BRV::Map
