// Objects with a string id, and vectors of pointers to them that are kept in id order. Ids ignore letter case.
#pragma once

#include "foundation/StrUtl.h"

#include <algorithm>
#include <compare>
#include <string>
#include <vector>

namespace BRV::Utilities {

// An id as it sorts: keys compare as their ids do under IdLess, but far more cheaply, so an id that is looked up or
// stored is made into a key once.
class SortKey {
public:
    explicit SortKey(const std::string& id) : bytes(StrUtl::MakeSortKey(id)) {}

    friend bool operator==(const SortKey&, const SortKey&) = default;
    friend std::strong_ordering operator<=>(const SortKey&, const SortKey&) = default;

private:
    std::string bytes;
};

class IdentifiedData {
public:
    explicit IdentifiedData(std::string id) : id(std::move(id)), key(this->id) {}

    const std::string& GetId() const { return id; }
    const SortKey& GetSortKey() const { return key; }

private:
    std::string id;
    SortKey key;
};

struct IdLess {
    bool operator()(const std::string& a, const std::string& b) const { return StrUtl::CompareNoCase(a, b) < 0; }
};

// The index of the element with that key, or the complement (~) of the index at which it would be inserted.
template <class Pointer> int FindIndexById(const std::vector<Pointer>& items, const SortKey& key)
{
    const auto keyOf = [](const Pointer& item) -> const SortKey& { return item->GetSortKey(); };
    const auto at = std::ranges::lower_bound(items, key, {}, keyOf);
    const int index = static_cast<int>(at - items.begin());
    return at != items.end() && keyOf(*at) == key ? index : ~index;
}

template <class Pointer> int FindIndexById(const std::vector<Pointer>& items, const std::string& id)
{
    return FindIndexById(items, SortKey(id));
}

// False, with nothing changed, when the id is taken.
template <class Pointer> bool InsertById(std::vector<Pointer>& items, Pointer item)
{
    // Items that come in order need no search.
    const bool isLast = items.empty() || items.back()->GetSortKey() < item->GetSortKey();
    const int index = isLast ? ~static_cast<int>(items.size()) : FindIndexById(items, item->GetSortKey());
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

template <class Pointer, class Id> void EraseById(std::vector<Pointer>& items, const Id& id)
{
    if (const int index = FindIndexById(items, id); index >= 0)
        items.erase(items.begin() + index);
}

}  // namespace BRV::Utilities
