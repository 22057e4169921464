// Enumerates the entries below a folder. A descent visits the folders in the order of their paths, case ignored.
// Names stay in UTF-16, since code page 932 turns a yen sign into a backslash; one that is not a bare name is skipped.
#pragma once

#include "foundation/Handles.h"

#include <optional>
#include <string>
#include <vector>

namespace BRV::Utilities {

struct FindResult {
    std::wstring path;
    WIN32_FIND_DATAW data;

    bool IsDirectory() const { return data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY; }
};

class FileFinder {
public:
    static constexpr unsigned kFiles = 0x0001;
    static constexpr unsigned kDirectories = 0x0002;
    static constexpr unsigned kNoDescent = 0x1000;

    FileFinder(std::wstring root, std::wstring pattern, unsigned flags);

    std::optional<FindResult> Next();

private:
    bool Advance(WIN32_FIND_DATAW& data);

    std::wstring pattern;
    unsigned flags;
    std::vector<std::wstring> pending;
    std::wstring current;
    Unique<HANDLE, FindClose> search;
};

}  // namespace BRV::Utilities
