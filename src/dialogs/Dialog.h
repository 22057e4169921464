// A modal dialog from the library's resources. It edits a working copy; whoever runs it takes that copy over on OK.
#pragma once

#include "foundation/Namespaces.h"
#include "foundation/Noncopyable.h"
#include "foundation/Win32.h"

#include <functional>
#include <map>

namespace BRV::Utilities {

// Moves a window to the middle of its owner, but keeps it inside the screen's work area.
void CenterWindow(HWND owner, HWND window);

}  // namespace BRV::Utilities

namespace BRV::Map {

class Dialog : Noncopyable {
public:
    // True when the user confirmed. The owner may be null.
    bool Run(HWND ownerWindow);

protected:
    explicit Dialog(int resourceId) : resourceId(resourceId) {}
    virtual ~Dialog() = default;

    virtual void OnInitDialog() = 0;
    virtual void OnDrawItem(const DRAWITEMSTRUCT& item) = 0;
    virtual void OnMeasureItem(MEASUREITEMSTRUCT&) {}
    virtual void OnNotify(const NMHDR&) {}
    virtual void OnOk() {}

    // Runs after OnInitDialog, after each command and before OK, to enable and redraw what depends on the working copy.
    virtual void Refresh() = 0;

    // The handler gets the notification code, and says whether that was one for it.
    void OnCommand(int id, std::function<bool(int code)> handler) { commands[id] = std::move(handler); }

    HWND Control(int id) const { return GetDlgItem(dialog, id); }
    void Enable(int id, bool on) const { EnableWindow(Control(id), on); }
    void Redraw(int id) const;

    // No exception may pass through the system's window procedures. The dialog stays usable.
    static void Contain(const std::function<void()>& action) noexcept;

    HWND dialog = nullptr;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void RunCommand(int id, int code);

    const int resourceId;
    HWND owner = nullptr;
    bool confirmed = false;
    std::map<int, std::function<bool(int)>> commands;
};

}  // namespace BRV::Map
