/*
 * Keeps each waiting request in two places, order for the sequence and queued for the duplicate
 * test and the try count, and changes both under one lock so that they hold the same keys. Pop
 * hands an item out with a link to its requester's withdrawal counter. The item can be pushed
 * again, but Push drops it if RemoveByOwner has raised the counter since.
 */
#include "tiles/TileQueue.h"

namespace BRV::Map {

void TileQueue::Push(const DownloadItem& item)
{
    const Lock guard(lock);
    if (item.IsWithdrawn())
        return;
    Key key = {item.tile, item.force, Intern(item)};
    // An equal key that is already waiting keeps its place and its count.
    if (queued.try_emplace(key, item.tryCount).second)
        order.push_back(std::move(key));
}

std::optional<DownloadItem> TileQueue::Pop()
{
    const Lock guard(lock);
    if (order.empty())
        return std::nullopt;
    const Key key = std::move(order.front());
    order.pop_front();
    const int tryCount = queued.extract(key).mapped();
    // The count lives in the requester, which the item keeps alive.
    const std::shared_ptr<const std::atomic<int>> withdrawals(key.requester, &key.requester->withdrawals);
    return DownloadItem{key.tile,     key.requester->ownerId, key.requester->cache, key.force,
                        tryCount + 1, *withdrawals,           withdrawals};
}

void TileQueue::RemoveByOwner(const std::string& ownerId)
{
    const Lock guard(lock);
    std::erase_if(order, [&](const Key& key) {
        return StrUtl::EqualNoCase(key.requester->ownerId, ownerId) && queued.erase(key);
    });
    for (const auto& requester : requesters) {
        if (StrUtl::EqualNoCase(requester->ownerId, ownerId))
            ++requester->withdrawals;
    }
}

// Items already handed out are not withdrawn and may be pushed again.
void TileQueue::Clear()
{
    const Lock guard(lock);
    order = {};
    queued = {};
}

std::shared_ptr<TileQueue::Requester> TileQueue::Intern(const DownloadItem& item)
{
    for (const auto& requester : requesters) {
        // Neither ordered before the other means the same cache, even after it has expired.
        const bool isSameCache =
            !requester->cache.owner_before(item.cache) && !item.cache.owner_before(requester->cache);
        if (isSameCache && StrUtl::EqualNoCase(requester->ownerId, item.ownerId))
            return requester;
    }
    // A count of 1 means that no queued key or handed-out item refers to it.
    std::erase_if(requesters, [](const auto& requester) { return requester.use_count() == 1; });
    return requesters.emplace_back(std::make_shared<Requester>(item.ownerId, item.cache));
}

size_t TileQueue::KeyHash::operator()(const Key& key) const
{
    constexpr size_t kPrime = 1'000'003;
    // Keys that differ only in force share a hash and are told apart by ==.
    size_t hash = std::hash<const Requester*>()(key.requester.get());
    for (const int part : {key.tile.mapUrlId, key.tile.zoom, key.tile.y, key.tile.x})
        hash = hash * kPrime + part;
    return hash;
}

}  // namespace BRV::Map
