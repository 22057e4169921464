/*
 * Appends time-stamped lines to one log file a day below the application-data folder, and supplies
 * the path helpers this needs. A log call waits for a named mutex, builds and creates the folder,
 * then opens, extends and closes the file, so no file handle stays open between lines. The memory
 * release at the end reports its own failure through the same log.
 */
#include "foundation/QtxSystem.h"

#include "foundation/Handles.h"
#include "foundation/StrUtl.h"

#include <shlobj.h>

namespace BRV::Utilities {
namespace {

constexpr char kMakerFolder[] = "Brenvaldt";
// The mutex has a name so that separate processes take turns at the file too, not just the threads
// of one.
constexpr char kLogMutexName[] = "QtxLogRightMutexName";
constexpr DWORD kLogMutexTimeout = 1000;

// Blank means empty or made up of ordinary and full-width spaces. The search runs on wide text,
// where a full-width space is a single unit.
bool IsBlank(const std::string& text)
{
    return StrUtl::ToWide(text).find_first_not_of(L" \u3000") == std::wstring::npos;
}

bool AppendLine(const char* folder, std::string_view text)
{
    const auto directory = QTX_GetAppDataFolder(CSIDL_LOCAL_APPDATA, folder);
    if (!directory)
        return false;

    // One reading of the clock gives both the file name and the stamp, so a line written around
    // midnight lands in the file of its own date.
    SYSTEMTIME now;
    GetLocalTime(&now);
    const auto path = QTX_JoinPath(*directory, StrUtl::Format("%04d%02d%02d.log", now.wYear, now.wMonth, now.wDay));
    // Share mode 0 keeps others out while the file is open. A writer that went ahead without the
    // mutex can therefore fail here and lose its line.
    const UniqueHandle file(NullIfInvalid(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)));
    // An existing file opens at position 0, so without this move the new line would overwrite the
    // oldest ones.
    if (!file || !SetFilePointerEx(file.get(), {}, nullptr, FILE_END))
        return false;

    auto line = StrUtl::Format("%04d%02d%02d %02d:%02d:%02d.%03d ", now.wYear, now.wMonth, now.wDay, now.wHour,
                               now.wMinute, now.wSecond, now.wMilliseconds);
    line.append(text).append("\r\n");
    DWORD written = 0;
    return WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace

bool QTX_WriteLog(const char* folder, std::string_view text) noexcept
{
    // A writer that cannot have the mutex goes ahead anyway: a lost line is better than a stalled host.
    const UniqueHandle mutex(CreateMutexA(nullptr, FALSE, kLogMutexName));
    const DWORD wait = mutex ? WaitForSingleObject(mutex.get(), kLogMutexTimeout) : WAIT_FAILED;
    // An abandoned mutex is owned just like one obtained normally and must be released; after a
    // timeout it is not owned. Being declared after `mutex`, this runs before the handle closes.
    const ScopeExit release([&] {
        if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED)
            ReleaseMutex(mutex.get());
    });
    try {
        return AppendLine(folder, text);
    } catch (...) {
        return false;
    }
}

// Null is replaced because AppendLine makes a std::string from the pointer, which must not be
// null.
void QTX_WriteLogText(const char* folder, std::string_view text) noexcept
{
    QTX_WriteLog(folder ? folder : "", text);
}

std::optional<std::string> QTX_GetAppDataFolder(int shellFolder, const std::string& subFolder)
{
    char root[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, shellFolder, nullptr, SHGFP_TYPE_CURRENT, root)))
        return std::nullopt;

    std::string folder = QTX_JoinPath(root, kMakerFolder);
    if (!IsBlank(subFolder))
        folder = QTX_JoinPath(folder, subFolder);
    if (!QTX_CreateDirectoryTree(folder))
        return std::nullopt;
    return folder;
}

// Climbs to the nearest directory that exists, then creates the missing levels on the way back,
// outermost first. For C:\A\B with neither folder present, C:\A is made before C:\A\B.
bool QTX_CreateDirectoryTree(const std::string& path)
{
    if (QTX_DirectoryExists(path))
        return true;
    // A drive that does not exist is its own parent.
    const std::string parent = QTX_SplitPath(path).directory;
    return !parent.empty() && parent != path && QTX_CreateDirectoryTree(parent) &&
           CreateDirectoryA(path.c_str(), nullptr);
}

bool QTX_DirectoryExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // The failure value has all bits set, the directory bit included, so it must be ruled out
    // first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Searches backwards for the last separator. A backslash is dropped, a colon stays with the
// directory: C:\A\b.txt gives C:\A and b.txt, while C:b.txt gives C: and b.txt. Without either,
// the directory is empty.
SplitPath QTX_SplitPath(const std::string& path)
{
    const char* const begin = path.c_str();
    for (const char* at = begin + path.size(); at != begin;) {
        at = CharPrevA(begin, at);
        if (*at == '\\')
            return {{begin, at}, at + 1};
        if (*at == ':')
            return {{begin, at + 1}, at + 1};
    }
    return {{}, path};
}

std::string QTX_JoinPath(const std::string& directory, const std::string& name)
{
    const char* const begin = directory.c_str();
    // For an empty directory CharPrevA stays at the start, so this reads the terminator and not a
    // byte before the text.
    const bool endsWithSeparator = *CharPrevA(begin, begin + directory.size()) == '\\';
    return directory + (endsWithSeparator ? "" : "\\") + name;
}

bool QTX_FreeMem(void* address) noexcept
{
    if (!address)
        return false;
    // MEM_RELEASE requires a size of 0 and the base address that VirtualAlloc returned.
    if (VirtualFree(address, 0, MEM_RELEASE))
        return true;
    QTX_WriteLog("TOOLS\\QTX", "VirtualFree function fails in QTX_FreeMem !");
    return false;
}

}  // namespace BRV::Utilities
