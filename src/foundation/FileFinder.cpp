/*
 * Walks a folder tree without recursion, one entry per call of Next. Advance steps through the
 * open search and, when that ends, opens the next folder from pending; Next queues the subfolders
 * it meets, so the whole state of the walk lives in the object.
 */
#include "foundation/FileFinder.h"

#include "foundation/Path.h"

#include <algorithm>

namespace BRV::Utilities {

FileFinder::FileFinder(std::wstring root, std::wstring pattern, unsigned flags)
    : pattern(std::move(pattern)), flags(flags), pending{std::move(root)}
{
}

std::optional<FindResult> FileFinder::Next()
{
    FindResult result;
    while (Advance(result.data)) {
        const std::wstring name = result.data.cFileName;
        if (!Path::IsBareName(name))
            continue;
        // Not by the shell's rules, which under Wine take any name that starts with two dots for the parent.
        result.path = current + L'\\' + name;

        if (result.IsDirectory() && !(flags & kNoDescent)) {
            const auto before = [](const auto& a, const auto& b) { return lstrcmpiW(a.c_str(), b.c_str()) < 0; };
            // Keeps pending sorted without regard to case: with b waiting, a\c goes in front of it
            // and is searched first.
            pending.insert(std::ranges::upper_bound(pending, result.path, before), result.path);
        }
        if (flags & (result.IsDirectory() ? kDirectories : kFiles))
            return result;
    }
    return std::nullopt;
}

bool FileFinder::Advance(WIN32_FIND_DATAW& data)
{
    if (search && FindNextFileW(search.get(), &data))
        return true;
    search.reset();
    while (!search && !pending.empty()) {
        current = std::move(pending.front());
        pending.erase(pending.begin());
        // A folder that cannot be searched or has no match leaves search null, and the loop tries
        // the next.
        search.reset(NullIfInvalid(FindFirstFileW((current + L'\\' + pattern).c_str(), &data)));
    }
    return search != nullptr;
}

}  // namespace BRV::Utilities
