// Objects with a string id, and vectors of pointers to them that are kept in id order. Ids ignore letter case.
#pragma once

#include "foundation/StrUtl.h"

#include <algorithm>
#include <string>
#include <vector>

namespace BRV::Utilities {

class IdentifiedData {
public:
    explicit IdentifiedData(std::string id) : id(std::move(id)) {}

    const std::string& GetId() const { return id; }

private:
    std::string id;
};

struct IdLess {
    bool operator()(const std::string& a, const std::string& b) const { return StrUtl::CompareNoCase(a, b) < 0; }
};

// The index of the element with that id, or the complement (~) of the index at which it would be inserted.
template <class Pointer> int FindIndexById(const std::vector<Pointer>& items, const std::string& id)
{
    const auto getId = [](const Pointer& item) -> const std::string& { return item->GetId(); };
    const auto at = std::ranges::lower_bound(items, id, IdLess(), getId);
    const int index = static_cast<int>(at - items.begin());
    return at != items.end() && StrUtl::EqualNoCase(getId(*at), id) ? index : ~index;
}

// False, with nothing changed, when the id is taken.
template <class Pointer> bool InsertById(std::vector<Pointer>& items, Pointer item)
{
    // Items that come in order need no search.
    const bool isLast = items.empty() || IdLess()(items.back()->GetId(), item->GetId());
    const int index = isLast ? ~static_cast<int>(items.size()) : FindIndexById(items, item->GetId());
    if (index >= 0)
        return false;
    items.insert(items.begin() + ~index, std::move(item));
    return true;
}

template <class Pointer> auto* FindById(const std::vector<Pointer>& items, const std::string& id)
{
    const int index = FindIndexById(items, id);
    return index >= 0 ? &*items[index] : nullptr;
}

template <class Pointer> void EraseById(std::vector<Pointer>& items, const std::string& id)
{
    if (const int index = FindIndexById(items, id); index >= 0)
        items.erase(items.begin() + index);
}

}  // namespace BRV::Utilities
