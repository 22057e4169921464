// GDI+, which the host starts, and the few conversions that its users share.
#pragma once

#include "foundation/Win32.h"

#include <objidl.h>

#include <gdiplus.h>

namespace BRV::Utilities {

inline Gdiplus::Color ToColor(COLORREF colour, BYTE alpha = 0xFF)
{
    return {alpha, GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

}  // namespace BRV::Utilities
