/*
 * Owns the objects in one set ordered by id key, while the layers' lists and the selection hold
 * plain pointers into it. AddObject and RemoveObject touch a list just at its end; any other
 * change marks the layer stale, and FindLayer has Refresh rebuild such lists before they are read.
 * Since pointers do not keep an object alive, each way of destroying one unselects it first.
 * Selecting also toggles an entry in the record of differences from the snapshot.
 */
#include "model/ObjectManager.h"

#include "foundation/Log.h"

namespace BRV::Map {
namespace {

// Calls action(list, pointer) with the list of the object's kind and the object as that kind.
void WithList(const char* method, auto& lists, Object& object, auto action)
{
    switch (object.GetObjectType()) {
    case ObjectType::Marker:
        return action(std::get<std::vector<Marker*>>(lists), static_cast<Marker*>(&object));
    case ObjectType::Polyline:
        return action(std::get<std::vector<Polyline*>>(lists), static_cast<Polyline*>(&object));
    case ObjectType::Polygon:
        return action(std::get<std::vector<Polygon*>>(lists), static_cast<Polygon*>(&object));
    }
    throw std::logic_error(Log::MakeErrorText(method, "ObjectType is invalid."));
}

}  // namespace

bool ObjectManager::AddLayer(const std::string& layerId)
{
    return InsertById(layerObjects, std::make_unique<LayerObject>(layerId));
}

// The objects go before their layer, because Refresh looks up the layer of each remaining object
// and uses the result unchecked.
void ObjectManager::RemoveLayer(const std::string& layerId)
{
    ClearLayerObjects(layerId);
    EraseById(layerObjects, layerId);
}

bool ObjectManager::AddObject(std::unique_ptr<Object>&& object)
{
    // Looked up without a refresh: otherwise a run of unordered additions would walk all the
    // objects each time.
    LayerObject* const layer = FindLayerAsItIs(object->GetLayerId());
    if (!layer)
        return false;
    // A file lists its objects in id order, so each belongs at the end.
    const bool isLast = allObjects.empty() || ById()(*allObjects.rbegin(), object);
    const auto next = isLast ? allObjects.end() : allObjects.lower_bound(object);
    // lower_bound gives the first object whose key is not less than the new one. If the new key is
    // not less either, the two are equal and the id is taken.
    if (next != allObjects.end() && !ById()(object, *next))
        return false;
    Object& added = **allObjects.insert(next, std::move(object));
    // A stale list is left alone, as Refresh fills it from allObjects anyway. Otherwise a list of
    // A and C takes D at its end, while B makes the layer stale.
    if (!layer->stale) {
        WithList("BRV::Map::ObjectManager::AddObject", layer->lists, added, [&](auto& list, auto* last) {
            if (list.empty() || ById()(list.back(), last))
                list.push_back(last);
            else
                MarkStale(*layer);
        });
    }
    return true;
}

bool ObjectManager::RemoveObject(const std::string& id)
{
    Object* const object = FindObject(id);
    if (object)
        RemoveObject(*object);
    return object;
}

void ObjectManager::RemoveObject(Object& object)
{
    LayerObject& layer = *FindLayerAsItIs(object.GetLayerId());
    // The list is dealt with first, since Erase destroys the object. A stale list may keep the
    // dangling pointer; Refresh clears it without following it.
    WithList("BRV::Map::ObjectManager::RemoveObject", layer.lists, object, [&](auto& list, auto* removed) {
        if (!layer.stale && !list.empty() && list.back() == removed)
            list.pop_back();
        else
            MarkStale(layer);
    });
    Erase(object);
}

LayerObject* ObjectManager::FindLayer(const std::string& layerId) const
{
    Refresh();
    return FindLayerAsItIs(layerId);
}

LayerObject* ObjectManager::FindLayerAsItIs(const std::string& layerId) const
{
    // Hosts name a layer as they made it, and an id that is the same text is the same id: that needs no sort key.
    const auto exact = std::ranges::find(layerObjects, layerId, &LayerObject::GetId);
    return exact != layerObjects.end() ? exact->get() : FindById(layerObjects, layerId);
}

void ObjectManager::MarkStale(LayerObject& layer)
{
    layer.stale = true;
    anyStale = true;
}

void ObjectManager::Refresh() const
{
    if (!std::exchange(anyStale, false))
        return;
    for (const auto& layer : layerObjects) {
        if (layer->stale)
            std::apply([](auto&... list) { (list.clear(), ...); }, layer->lists);
    }
    LayerObject* layer = nullptr;
    for (const auto& object : allObjects) {
        // Neighbours in id order often share a layer, so the last one found is tried before
        // searching again.
        if (!layer || object->GetLayerId() != layer->GetId())
            layer = FindLayerAsItIs(object->GetLayerId());
        if (layer->stale)
            WithList("BRV::Map::ObjectManager::Refresh", layer->lists, *object,
                     [](auto& list, auto* listed) { list.push_back(listed); });
    }
    // The flags stay up during the walk, which tells by them which lists to fill.
    for (const auto& layer : layerObjects)
        layer->stale = false;
}

bool ObjectManager::ClearLayerObjects(const std::string& layerId)
{
    // FindLayer refreshes the lists, so ForEach meets no pointer to an object that has gone.
    LayerObject* const layer = FindLayer(layerId);
    if (!layer)
        return false;
    layer->ForEach([&](Object& object) { Erase(object); });
    layer->Clear();
    return true;
}

void ObjectManager::ClearObjects()
{
    for (const auto& layer : layerObjects)
        layer->Clear();
    anyStale = false;
    // Must precede allObjects.clear(), because it reads and changes the selected objects.
    ClearSelection();
    allObjects.clear();
}

void ObjectManager::Adopt(ObjectManager& other)
{
    // Both selections are dropped while their objects still have their old owners. The lists'
    // pointers survive the exchange, as the objects themselves do not move.
    ClearSelection();
    other.ClearSelection();
    layerObjects = std::exchange(other.layerObjects, {});
    allObjects = std::exchange(other.allObjects, {});
    anyStale = std::exchange(other.anyStale, false);
}

void ObjectManager::Erase(Object& object)
{
    SetSelected(object, false);
    if (const auto at = allObjects.find(object.GetSortKey()); at != allObjects.end())
        allObjects.erase(at);
}

Object* ObjectManager::FindObject(const SortKey& key) const
{
    const auto at = allObjects.find(key);
    return at == allObjects.end() ? nullptr : at->get();
}

void ObjectManager::SetSelected(Object& object, bool selected)
{
    // Needed because ToggleSelected flips whatever state it finds.
    if (object.selected == selected)
        return;
    if (selected)
        selection.insert(&object);
    else
        selection.erase(&object);
    ToggleSelected(object);
}

void ObjectManager::ClearSelection(const std::string& layerId)
{
    // Flipping the flag inside the predicate does not disturb the set, which is ordered by id key
    // alone.
    std::erase_if(selection, [&](Object* object) {
        if (layerId.empty() || StrUtl::EqualNoCase(object->GetLayerId(), layerId))
            ToggleSelected(*object);
        return !object->selected;
    });
}

void ObjectManager::ToggleSelected(Object& object)
{
    // An id toggled twice cancels out: selecting A after a snapshot enters it, unselecting A
    // removes it, and the selection counts as unchanged again. Ids rather than pointers let this
    // work even if A was replaced by a new object in between.
    if (!changedSinceSnapshot.erase(object.GetId()))
        changedSinceSnapshot.insert(object.GetId());
    object.selected = !object.selected;
}

}  // namespace BRV::Map
