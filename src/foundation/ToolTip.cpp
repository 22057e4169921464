#include "foundation/ToolTip.h"

#include "foundation/CommonControls.h"
#include "foundation/Geometry.h"
#include "foundation/Module.h"

#include <commctrl.h>

namespace BRV::Utilities {
namespace {

TOOLINFOA MakeTool(HWND owner)
{
    TOOLINFOA tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = owner;
    return tool;
}

}  // namespace

ToolTip::ToolTip(HWND owner) : owner(owner)
{
    const CommonControlsScope controls;
    Unique<HWND, DestroyWindow> window(
        CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, g_moduleHandle, nullptr));
    if (!window)
        throw std::runtime_error("ToolTip::ToolTip CreateWindowEx failed.");
    if (!SetWindowPos(window.get(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE))
        throw std::runtime_error("ToolTip::ToolTip SetWindowPos failed.");
    tooltip = window.release();
}

ToolTip::~ToolTip()
{
    // The system destroys a popup together with the top-level window that owns it.
    if (IsWindow(tooltip))
        DestroyWindow(tooltip);
}

void ToolTip::SetText(std::string text)
{
    RemoveText();
    TOOLINFOA tool = MakeTool(owner);
    tool.rect = Rect::ClientOf(owner);
    tool.lpszText = text.data();
    SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void ToolTip::RemoveText()
{
    TOOLINFOA tool = MakeTool(owner);
    SendMessageA(tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace BRV::Utilities
