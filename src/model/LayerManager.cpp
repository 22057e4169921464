/*
 * Keeps the layers in a vector in which a layer's index is its z-order. Insert places a layer by
 * its zOrder, and Renumber then makes all numbers match the positions again, so the range must be
 * checked before Insert is called. No method here locks anything.
 */
#include "model/LayerManager.h"

namespace BRV::Map {

std::vector<LayerInfo> LayerManager::CopyLayers() const
{
    std::vector<LayerInfo> copies;
    for (const auto& layer : layers)
        copies.push_back(*layer);
    return copies;
}

Layer* LayerManager::GetLayer(const std::string& id) const
{
    const auto at = std::ranges::find(layers, id, &Layer::id);
    return at == layers.end() ? nullptr : at->get();
}

Layer* LayerManager::GetLayerIgnoringCase(const std::string& id) const
{
    if (Layer* const exact = GetLayer(id))
        return exact;
    const auto at = std::ranges::find_if(layers, [&](const auto& layer) { return StrUtl::EqualNoCase(layer->id, id); });
    return at == layers.end() ? nullptr : at->get();
}

bool LayerManager::AddLayer(const LayerInfo& info)
{
    // A z-order equal to the count is allowed and appends: with 3 layers, 0 to 3 are good.
    if (info.id.empty() || info.zOrder < 0 || info.zOrder > std::ssize(layers) || GetLayer(info.id))
        return false;
    Insert(std::make_unique<Layer>(objectManager, info));
    return true;
}

bool LayerManager::Add(std::unique_ptr<Layer> layer)
{
    if (layer->zOrder > std::ssize(layers) || GetLayerIgnoringCase(layer->id))
        return false;
    layer->SetObjectManager(objectManager);
    Insert(std::move(layer));
    return true;
}

bool LayerManager::SetZOrder(const std::string& id, int zOrder)
{
    const auto at = std::ranges::find(layers, id, &Layer::id);
    // The layer is itself in the list, so the highest place is the count less one. With A, B, C,
    // moving A to 2 leaves B, C and then gives B, C, A.
    if (at == layers.end() || zOrder < 0 || zOrder >= std::ssize(layers))
        return false;
    std::unique_ptr<Layer> layer = std::move(*at);
    layers.erase(at);
    layer->zOrder = zOrder;
    Insert(std::move(layer));
    return true;
}

void LayerManager::RemoveLayer(const std::string& id)
{
    std::erase_if(layers, [&](const auto& layer) { return layer->id == id; });
    Renumber();
}

void LayerManager::Adopt(LayerManager& other)
{
    // All at once, which is much quicker than each layer taking its own objects out.
    objectManager->ClearObjects();
    // The old layers are destroyed here, and their destructors call RemoveLayer on this manager.
    // That must be over before the new objects arrive, or an old layer would take away those of a
    // new one with the same id.
    layers = std::exchange(other.layers, {});
    objectManager->Adopt(*other.objectManager);
    // The layers still point to the other manager, which their destructors and GetObjects would
    // otherwise use.
    for (const auto& layer : layers)
        layer->objectManager = objectManager;
}

void LayerManager::Insert(std::unique_ptr<Layer> layer)
{
    const int index = layer->zOrder;
    layers.insert(layers.begin() + index, std::move(layer));
    Renumber();
}

void LayerManager::Renumber()
{
    for (int index = 0; const auto& layer : layers)
        layer->zOrder = index++;
}

}  // namespace BRV::Map
