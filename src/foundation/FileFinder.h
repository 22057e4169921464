// Enumerates the entries below a folder. A descent visits the folders in the order of their paths, case ignored.
#pragma once

#include "foundation/Handles.h"

#include <optional>
#include <string>
#include <vector>

namespace BRV::Utilities {

struct FindResult {
    std::string path;
    WIN32_FIND_DATAA data;

    bool IsDirectory() const { return data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY; }
};

class FileFinder {
public:
    static constexpr unsigned kFiles = 0x0001;
    static constexpr unsigned kDirectories = 0x0002;
    static constexpr unsigned kNoDescent = 0x1000;

    FileFinder(std::string root, std::string pattern, unsigned flags);

    std::optional<FindResult> Next();

private:
    bool Advance(WIN32_FIND_DATAA& data);

    std::string pattern;
    unsigned flags;
    std::vector<std::string> pending;
    std::string current;
    Unique<HANDLE, FindClose> search;
};

}  // namespace BRV::Utilities
