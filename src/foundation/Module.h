// The names and module handles of the library. The handles are set at process attach and only read afterwards.
#pragma once

#include "foundation/Win32.h"

namespace BRV::Utilities {

inline constexpr char g_productName[] = "Lumaro";
inline constexpr wchar_t g_productNameW[] = L"Lumaro";

inline HINSTANCE g_dllInstance = nullptr;  // as handed to DllMain
inline HMODULE g_moduleHandle = nullptr;   // the module named Lumaro.dll

}  // namespace BRV::Utilities
