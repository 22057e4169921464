// The objects of one map, by id and by layer, and the selection. Ids ignore case and are unique across the kinds. Every
// list is in id order, which is the order of drawing, hit testing and saving. It is used under the map's mutex.
#pragma once

#include "foundation/Noncopyable.h"
#include "model/Objects.h"

#include <set>
#include <tuple>
#include <utility>

namespace BRV::Map {

// The objects of one layer. Its lists are read through the manager's FindLayer, which brings them up to date.
class LayerObject : public IdentifiedData {
public:
    using IdentifiedData::IdentifiedData;

    template <class Kind> const std::vector<Kind*>& List() const { return std::get<std::vector<Kind*>>(lists); }

    // Markers, then polylines, then polygons.
    void ForEach(auto visit) const
    {
        std::apply(
            [&](const auto&... list) { (std::ranges::for_each(list, [&](auto* object) { visit(*object); }), ...); },
            lists);
    }

private:
    friend class ObjectManager;

    void Clear()
    {
        lists = {};
        stale = false;
    }

    std::tuple<std::vector<Marker*>, std::vector<Polyline*>, std::vector<Polygon*>> lists;
    // The lists lack an object that came out of order, or hold one that has gone: they are made again from the
    // manager's list before they are read. Inserting into the middle of a long list, or erasing from it, moved half of
    // it for each object.
    bool stale = false;
};

class ObjectManager : Noncopyable {
    // Orders pointers to objects, and finds them by an id's key.
    struct ById {
        using is_transparent = void;

        static const SortKey& KeyOf(const SortKey& key) { return key; }
        static const SortKey& KeyOf(const auto& pointer) { return pointer->GetSortKey(); }
        bool operator()(const auto& a, const auto& b) const { return KeyOf(a) < KeyOf(b); }
    };

public:
    using Selection = std::set<Object*, ById>;

    // False when the layer is known already.
    bool AddLayer(const std::string& layerId);
    // Takes the layer's objects with it.
    void RemoveLayer(const std::string& layerId);
    // The layer's lists are in order when this returns.
    LayerObject* FindLayer(const std::string& layerId) const;

    // False when the id is taken or the object's layer is unknown; the object then stays the caller's.
    bool AddObject(std::unique_ptr<Object>&& object);
    bool RemoveObject(const std::string& id);
    void RemoveObject(Object& object);
    bool ClearLayerObjects(const std::string& layerId);
    void ClearObjects();

    // Takes over the other's layers and objects in place of its own, with nothing selected. The snapshot stays.
    void Adopt(ObjectManager& other);

    size_t GetCount() const { return allObjects.size(); }
    Object* FindObject(const std::string& id) const { return FindObject(SortKey(id)); }
    Object* FindObject(const SortKey& key) const;

    template <class Kind> Kind* Find(const auto& id) const { return const_cast<Kind*>(As<Kind>(FindObject(id))); }
    template <class Kind> std::vector<Kind*> GetAll() const { return Filter<Kind>(allObjects); }
    template <class Kind> std::vector<Kind*> GetSelected() const { return Filter<Kind>(selection); }

    const Selection& GetSelection() const { return selection; }
    void SetSelected(Object& object, bool selected);
    // Of one layer, or of all for an empty id.
    void ClearSelection(const std::string& layerId = {});

    // The snapshot is the selection as the host last knew it.
    void SaveSelectionSnapshot() { changedSinceSnapshot.clear(); }
    bool IsSelectionChanged() const { return !changedSinceSnapshot.empty(); }

private:
    template <class Kind> static std::vector<Kind*> Filter(const auto& objects)
    {
        std::vector<Kind*> found;
        for (const auto& object : objects) {
            if (object->GetObjectType() == Kind::kType)
                found.push_back(static_cast<Kind*>(&*object));
        }
        return found;
    }

    LayerObject* FindLayerAsItIs(const std::string& layerId) const;
    void MarkStale(LayerObject& layer);
    // Makes the stale lists again, in one walk over all the objects.
    void Refresh() const;
    void Erase(Object& object);
    void ToggleSelected(Object& object);

    std::set<std::unique_ptr<Object>, ById> allObjects;
    std::vector<std::unique_ptr<LayerObject>> layerObjects;
    mutable bool anyStale = false;  // some layer is stale
    Selection selection;
    // The ids, with case heeded, that are in the selection or in the snapshot but not in both.
    std::set<std::string> changedSinceSnapshot;
};

}  // namespace BRV::Map
