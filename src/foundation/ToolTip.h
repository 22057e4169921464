// A tooltip with at most one tool, which covers its owner's client area. It lives on the owner's thread.
#pragma once

#include "foundation/Noncopyable.h"
#include "foundation/Win32.h"

#include <string>

namespace BRV::Utilities {

class ToolTip : Noncopyable {
public:
    explicit ToolTip(HWND owner);
    ~ToolTip();

    // Replaces the tool.
    void SetText(std::string text);
    void RemoveText();

private:
    HWND owner;
    HWND tooltip = nullptr;
};

}  // namespace BRV::Utilities
