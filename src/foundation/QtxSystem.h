// The layer below the logger, shared with the datum library: the log file itself, the application-data folder and
// path handling that never takes the trail byte of a double-byte character for a backslash.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace BRV::Utilities {

struct SplitPath {
    std::string directory;
    std::string name;
};

// Appends one time-stamped line to the day's file in the application-data sub-folder `folder`.
bool QTX_WriteLog(const char* folder, std::string_view text) noexcept;
void QTX_WriteLogText(const char* folder, std::string_view text) noexcept;

// The shell folder, the maker's folder and `subFolder`, created when missing.
std::optional<std::string> QTX_GetAppDataFolder(int shellFolder, const std::string& subFolder);

bool QTX_CreateDirectoryTree(const std::string& path);
bool QTX_DirectoryExists(const std::string& path);
SplitPath QTX_SplitPath(const std::string& path);
std::string QTX_JoinPath(const std::string& directory, const std::string& name);

// Releases a region that VirtualAlloc reserved. Null gives false.
bool QTX_FreeMem(void* address) noexcept;

}  // namespace BRV::Utilities
