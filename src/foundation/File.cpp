#include "foundation/File.h"

#include "foundation/FileFinder.h"
#include "foundation/Path.h"
#include "foundation/QtxSystem.h"
#include "foundation/Random.h"
#include "foundation/StrUtl.h"

#include <winternl.h>

#include <stdexcept>

// Declared only in the driver kit.
extern "C" NTSTATUS NTAPI NtQueryFullAttributesFile(OBJECT_ATTRIBUTES*, FILE_NETWORK_OPEN_INFORMATION*);

namespace BRV::Utilities {
namespace {

// What Windows says of a path that is not there, also when a folder above it is gone.
bool IsGone(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool DeleteTree(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return IsGone(GetLastError());
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        FileFinder finder(path, L"*", FileFinder::kFiles | FileFinder::kDirectories | FileFinder::kNoDescent);
        while (const auto entry = finder.Next()) {
            if (entry->IsDirectory())
                DeleteTree(entry->path);
            else
                DeleteFileW(entry->path.c_str());
        }
    }
    // Somebody else may have removed it meanwhile.
    return RemoveDirectoryW(path.c_str()) || IsGone(GetLastError());
}

}  // namespace

std::optional<FileStamp> FileStamp::Of(const std::wstring& path)
{
    // GetFileAttributesEx makes this call too, but leaves out the change time.
    UNICODE_STRING name;
    if (!RtlDosPathNameToNtPathName_U(path.c_str(), &name, nullptr, nullptr))
        return std::nullopt;
    const ScopeExit free([&] { RtlFreeUnicodeString(&name); });
    OBJECT_ATTRIBUTES object = {};
    InitializeObjectAttributes(&object, &name, OBJ_CASE_INSENSITIVE, nullptr, nullptr);
    FILE_NETWORK_OPEN_INFORMATION info;
    if (!NT_SUCCESS(NtQueryFullAttributesFile(&object, &info)))
        return std::nullopt;
    return FileStamp{info.EndOfFile.QuadPart, info.LastWriteTime.QuadPart, info.CreationTime.QuadPart,
                     info.ChangeTime.QuadPart};
}

File::File(const std::string& path)
    : handle(NullIfInvalid(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr)))
{
    if (!handle)
        throw std::runtime_error(MakeOpenErrorText(path));
}

std::optional<std::string> File::Read()
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle.get(), &size) || size.QuadPart == 0 || size.QuadPart > MAXLONG)
        return std::nullopt;

    std::string data(size.LowPart, '\0');
    DWORD read = 0;
    if (!ReadFile(handle.get(), data.data(), size.LowPart, &read, nullptr) || read != size.LowPart)
        return std::nullopt;
    return data;
}

Ticks File::GetLastWriteTime() const
{
    FILETIME time = {};
    GetFileTime(handle.get(), nullptr, nullptr, &time);
    return ToTicks(time);
}

std::optional<std::string> File::LoadFile(const std::string& path)
{
    try {
        return File(path).Read();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool File::SaveFile(std::string_view data, const std::string& path)
{
    // What Read would refuse is not written.
    if (data.size() > MAXLONG)
        return false;
    const UniqueHandle file(NullIfInvalid(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)));
    if (!file)
        return false;

    DWORD written = 0;
    return data.empty() || (WriteFile(file.get(), data.data(), static_cast<DWORD>(data.size()), &written, nullptr) &&
                            written == data.size() && FlushFileBuffers(file.get()));
}

bool File::SaveAtomically(std::string_view data, const std::string& path)
{
    // The draft has a short name of its own: a suffix could take a long path beyond MAX_PATH.
    constexpr size_t kDraftNameLength = 8;
    const std::string folder = path.substr(0, path.size() - Path::GetFileName(path).size());
    const FileDeleter draft(folder + RandomString().Next(kDraftNameLength) + ".tmp");
    if (!SaveFile(data, draft.GetPath()))
        return false;

    // A virus scanner or an indexer may hold either file for a moment.
    constexpr int kAttempts = 5;
    constexpr DWORD kPauseMilliseconds = 20;
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExA(draft.GetPath().c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        if (attempt == kAttempts || (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED))
            return false;
        Sleep(kPauseMilliseconds);
    }
}

std::string File::SaveTempFile(std::string_view data)
{
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string path = MakeTempFilePath();
        if (SaveFile(data, path))
            return path;
        DeleteFileA(path.c_str());
    }
    return {};
}

bool File::CreateDirectory(const std::string& path)
{
    // The retries absorb another thread or process creating or deleting the same folder.
    constexpr int kAttempts = 10;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (QTX_DirectoryExists(path) || CreateDirectoryA(path.c_str(), nullptr))
            return true;
    }
    return false;
}

bool File::Delete(const std::string& path)
{
    return DeleteFileA(path.c_str()) || IsGone(GetLastError());
}

bool File::DeleteDirectory(const std::string& path)
{
    // An empty path, as from a failed Path::Combine, would enumerate the current directory.
    return !path.empty() && DeleteTree(Path::ToWide(path));
}

std::string File::MakeOpenErrorText(const std::string& path)
{
    return StrUtl::Format("Create File Failed(%s).", path.c_str());
}

FileDeleter::~FileDeleter()
{
    if (!path.empty())
        DeleteFileA(path.c_str());
}

}  // namespace BRV::Utilities
