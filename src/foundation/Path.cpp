#include "foundation/Path.h"

#include "foundation/Random.h"

#include <shlwapi.h>

#include <stdexcept>

namespace BRV::Utilities {
namespace {

template <class Char, class Function>
std::basic_string<Char> CombineWith(Function combine, const std::basic_string<Char>& directory,
                                    const std::basic_string<Char>& name)
{
    std::basic_string<Char> buffer(directory.size() + name.size() + MAX_PATH, Char{});
    if (!combine(buffer.data(), directory.c_str(), name.c_str()))
        return {};
    return buffer.c_str();
}

}  // namespace

std::string Path::Combine(const std::string& directory, const std::string& name)
{
    return CombineWith(PathCombineA, directory, name);
}

std::wstring Path::CombineW(const std::wstring& directory, const std::wstring& name)
{
    return CombineWith(PathCombineW, directory, name);
}

std::string Path::RemoveFileSpec(const std::string& path)
{
    std::string buffer = path;
    return PathRemoveFileSpecA(buffer.data()) ? buffer.c_str() : "";
}

std::string Path::GetFileName(const std::string& path)
{
    return PathFindFileNameA(path.c_str());
}

std::string Path::GetModuleFile(HMODULE module)
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    return {path, length < MAX_PATH ? length : 0};
}

bool Path::Exists(const std::string& path)
{
    return PathFileExistsA(path.c_str());
}

std::wstring Path::ToWide(const std::string& path)
{
    const auto size = static_cast<int>(path.size());
    std::wstring wide(size, L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, path.data(), size, wide.data(), size));
    return wide;
}

bool Path::IsBareName(const std::wstring& name)
{
    const std::wstring probe = L"C:\\folder\\" + name;
    wchar_t resolved[MAX_PATH];
    const DWORD length = GetFullPathNameW(probe.c_str(), MAX_PATH, resolved, nullptr);
    return name.find_first_of(L"\\:*?") == name.npos && length == probe.size() && length < MAX_PATH &&
           probe == resolved;
}

std::string MakeTempFilePath()
{
    constexpr int kAttempts = 10000;
    constexpr size_t kNameLength = 9;

    char folder[MAX_PATH + 1] = {};
    GetTempPathA(sizeof folder, folder);
    RandomString random;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string path = Path::Combine(folder, random.Next(kNameLength));
        if (!Path::Exists(path))
            return path;
    }
    throw std::runtime_error("MakeTempFilePath failed.");
}

}  // namespace BRV::Utilities
