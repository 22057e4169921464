// Whole-file reading and writing, and folder creation and removal. Contents travel as std::string. Nothing here logs.
#pragma once

#include "foundation/Clock.h"
#include "foundation/Handles.h"

#include <optional>
#include <string>
#include <string_view>

namespace BRV::Utilities {

// What changes when a file is rewritten or replaced.
struct FileStamp {
    LONGLONG size;
    LONGLONG writeTime;
    // These tell another file that has taken the name, even with the same size and write time.
    LONGLONG creationTime;
    LONGLONG changeTime;

    // Nothing for a file that is not there. It does not open the file.
    static std::optional<FileStamp> Of(const std::wstring& path);

    bool operator==(const FileStamp&) const = default;
};

class File {
public:
    // Opens an existing file for reading, shared with other readers. Throws std::runtime_error when it cannot.
    explicit File(const std::string& path);

    // The whole contents; nothing for an empty file, a short read or a file too large for one read.
    std::optional<std::string> Read();

    Ticks GetLastWriteTime() const;

    // Open and Read in one; never throws.
    static std::optional<std::string> LoadFile(const std::string& path);

    // Writes in place, so a failure leaves a broken file. For new files only.
    static bool SaveFile(std::string_view data, const std::string& path);

    // Writes beside the target and moves the result into place when it is whole. After a failure the target is as it
    // was, and none is created.
    static bool SaveAtomically(std::string_view data, const std::string& path);

    // The path of a new temporary file with the data, or an empty string.
    static std::string SaveTempFile(std::string_view data);

    // Creates the last folder of the path only. True also when it exists already.
    static bool CreateDirectory(const std::string& path);

    // Deletes a file. True also when it is gone already; otherwise GetLastError tells why not.
    static bool Delete(const std::string& path);

    // Removes a folder with all that is in it. True also when it is gone already. A link is removed without being
    // entered.
    static bool DeleteDirectory(const std::string& path);

    // What is thrown and logged for a file that cannot be opened or created.
    static std::string MakeOpenErrorText(const std::string& path);

private:
    UniqueHandle handle;
};

// Deletes a file at the end of a scope.
class FileDeleter : Noncopyable {
public:
    explicit FileDeleter(std::string path) : path(std::move(path)) {}
    ~FileDeleter();

    const std::string& GetPath() const { return path; }

private:
    std::string path;
};

}  // namespace BRV::Utilities
