/*
 * Turns layers into workspace lines and back, and ties a layer to its objects in an ObjectManager.
 * FromTabbedText makes a detached layer, which LayerManager::Add attaches through
 * SetObjectManager; until then GetObjects throws. Attaching registers the id with the manager, and
 * the destructor takes it out again.
 */
#include "model/Layer.h"

#include "foundation/Log.h"
#include "model/ObjectText.h"

namespace BRV::Map {
namespace {

bool HasStorableTexts(const LayerInfo& layer)
{
    return IsStorableId(layer.id) && layer.name.size() <= kMaxNameLength;
}

}  // namespace

Layer::Layer(ObjectManager* objectManager, LayerInfo info) : LayerInfo(std::move(info)), objectManager(objectManager)
{
    constexpr char kMethod[] = "BRV::Map::Layer::Layer";
    if (id.empty() || zOrder < 0)
        throw std::invalid_argument(Log::MakeErrorText(kMethod, "argument is wrong."));
    // If this throws, the destructor doesn't run. That matters for an id already in use:
    // RemoveLayer would otherwise take out the layer that holds it.
    if (objectManager && !objectManager->AddLayer(id))
        throw std::runtime_error(Log::MakeErrorText(kMethod, "ObjectManager::AddLayer failed."));
}

Layer::~Layer()
{
    if (objectManager)
        objectManager->RemoveLayer(id);
}

std::unique_ptr<Layer> Layer::FromTabbedText(const ObjectText& file, int line)
{
    constexpr char kMethod[] = "BRV::Map::Layer::FromTabbedText";
    // The keyword and six values make 7 fields; reading starts at field 1, behind the keyword.
    if (file[line].size() < 7)
        return Fail<std::unique_ptr<Layer>>(kMethod, "Layer fields are short.");

    LayerInfo info;
    FieldReader fields(file[line], 1);
    fields.Read(info.id, info.name);
    if (!HasStorableTexts(info))
        return Fail<std::unique_ptr<Layer>>(kMethod, "Layer fields are invalid.");
    fields.Read(info.zOrder, info.visible, info.selectable, info.showLabel);
    // A negative z-order makes the constructor throw instead of giving null; LoadWorkspace catches
    // that.
    return std::make_unique<Layer>(nullptr, info);
}

void Layer::ToTabbedText(RecordWriter& writer) const
{
    writer.WriteLine(kLayerKeyword, id, name, zOrder, visible, selectable, showLabel);
}

bool Layer::IsStorable() const
{
    return HasStorableTexts(*this);
}

void Layer::SetObjectManager(ObjectManager* manager)
{
    if (manager && !manager->AddLayer(id))
        throw std::runtime_error(
            Log::MakeErrorText("BRV::Map::Layer::SetObjectManager", "ObjectManager.AddLayer failed."));
    objectManager = manager;
}

LayerObject& Layer::GetObjects(const char* method) const
{
    if (LayerObject* const objects = objectManager ? objectManager->FindLayer(id) : nullptr)
        return *objects;
    throw std::runtime_error(
        Log::MakeErrorText(StrUtl::Format("BRV::Map::Layer::%s", method).c_str(), "LayerObject is not found."));
}

}  // namespace BRV::Map
