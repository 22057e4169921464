// Layers in stacking order, the top one first; each one's zOrder is its index. Ids compare exactly unless it says
// otherwise. A map's manager is used under the map's mutex.
#pragma once

#include "model/Layer.h"

namespace BRV::Map {

class LayerManager : Noncopyable {
public:
    // Without an object manager the layers are mere copies, as in the layer dialog.
    explicit LayerManager(ObjectManager* objectManager) : objectManager(objectManager) {}

    const std::vector<std::unique_ptr<Layer>>& GetLayers() const { return layers; }
    std::vector<LayerInfo> CopyLayers() const;

    Layer* GetLayer(const std::string& id) const;
    Layer* GetLayerIgnoringCase(const std::string& id) const;

    // False for an empty id, an id that is taken or a place that does not exist. An id that differs from another only
    // in case throws.
    bool AddLayer(const LayerInfo& info);

    // Attaches a detached layer. False for an id that is taken, in any case, or a place that does not exist.
    bool Add(std::unique_ptr<Layer> layer);

    bool SetZOrder(const std::string& id, int zOrder);
    void RemoveLayer(const std::string& id);

    // Takes over the other's layers with their objects in place of its own. It cannot fail.
    void Adopt(LayerManager& other);

private:
    void Insert(std::unique_ptr<Layer> layer);
    void Renumber();

    ObjectManager* const objectManager;
    std::vector<std::unique_ptr<Layer>> layers;
};

}  // namespace BRV::Map
