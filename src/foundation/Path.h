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

    // As the system reads a narrow path: in its own code page, which need not be that of the library's texts.
    static std::wstring ToWide(const std::string& path);

    // Whether the name, joined to a folder, names an entry of that folder and nothing else. A wildcard does not, nor
    // does what the system would rewrite: "..", "a/b", a trailing dot, a device such as "NUL".
    static bool IsBareName(const std::wstring& name);
};

// A path in the temporary folder that names no existing file.
std::string MakeTempFilePath();

}  // namespace BRV::Utilities
