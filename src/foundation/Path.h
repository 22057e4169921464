// Path joining by the shell's rules. Every failure, such as a result beyond MAX_PATH, gives an empty string.
#pragma once

#include "foundation/Win32.h"

#include <string>

namespace BRV::Utilities {

struct Path {
    static std::string Combine(const std::string& directory, const std::string& name);
    static std::wstring CombineW(const std::wstring& directory, const std::wstring& name);
    static std::string RemoveFileSpec(const std::string& path);
    static std::string GetFileName(const std::string& path);
    static std::string GetModuleFile(HMODULE module);
    static bool Exists(const std::string& path);
};

// A path in the temporary folder that names no existing file.
std::string MakeTempFilePath();

}  // namespace BRV::Utilities
