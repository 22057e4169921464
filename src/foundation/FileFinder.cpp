#include "foundation/FileFinder.h"

#include "foundation/Path.h"
#include "foundation/StrUtl.h"

#include <algorithm>

namespace BRV::Utilities {

FileFinder::FileFinder(std::string root, std::string pattern, unsigned flags)
    : pattern(std::move(pattern)), flags(flags), pending{std::move(root)}
{
}

std::optional<FindResult> FileFinder::Next()
{
    FindResult result;
    while (Advance(result.data)) {
        const std::string name = result.data.cFileName;
        result.path = Path::Combine(current, name);
        if (name == "." || name == ".." || result.path.empty())
            continue;

        if (result.IsDirectory() && !(flags & kNoDescent)) {
            const auto before = [](const auto& a, const auto& b) { return StrUtl::CompareNoCase(a, b) < 0; };
            pending.insert(std::ranges::upper_bound(pending, result.path, before), result.path);
        }
        if (flags & (result.IsDirectory() ? kDirectories : kFiles))
            return result;
    }
    return std::nullopt;
}

bool FileFinder::Advance(WIN32_FIND_DATAA& data)
{
    if (search && FindNextFileA(search.get(), &data))
        return true;
    search.reset();
    while (!search && !pending.empty()) {
        current = std::move(pending.front());
        pending.erase(pending.begin());
        search.reset(NullIfInvalid(FindFirstFileA(Path::Combine(current, pattern).c_str(), &data)));
    }
    return search != nullptr;
}

}  // namespace BRV::Utilities
