/*
 * Carries out the host's operations on the layers, the selection and the styles of one map.
 * Operations on layers and the selection hold content.mutex while they work through the layer and
 * object managers, and those that alter the picture of a layer mark the view dirty. Datum and mode
 * are checked for range and passed to the view. Dialogs work on copies without the lock, and their
 * results are written back only after the user has confirmed and the map has not been released.
 */
#include "map/Map.h"

#include "dialogs/IconStyleDialog.h"
#include "dialogs/LabelStyleDialog.h"
#include "dialogs/LayerDialog.h"
#include "dialogs/LineStyleDialogs.h"

namespace BRV::Map {
namespace {

// The caller holds the mutex. Ids that name no object are skipped, and an empty list does nothing.
void SetSelectedById(ObjectManager& objects, const std::vector<std::string>& ids, bool selected)
{
    for (const std::string& id : ids) {
        if (Object* const object = objects.FindObject(id))
            objects.SetSelected(*object, selected);
    }
}

}  // namespace

// The members are built in the order of their declaration, so content must stay declared before
// view, which receives it here.
Map::Map(const std::string& id, const TileServices& services, const std::string& cacheName, Datum datum,
         std::unique_ptr<ViewListener> host)
    : IdentifiedData(id), view(id, content, services, cacheName, datum, std::move(host))
{
}

void Map::SetDatum(Datum datum)
{
    // An enum can carry a number beyond its last name, so this is checked before the view sees it.
    if (datum > Datum::Itrf2)
        throw std::invalid_argument(Log::MakeErrorText("BRV::Map::Map::SetDatum", "argument is invalid."));
    view.SetDatum(datum);
}

void Map::SetOperationMode(OperationMode mode)
{
    if (mode > OperationMode::ZoomOut)
        throw std::invalid_argument(Log::MakeErrorText("BRV::Map::Map::SetOperationMode", "operationMode is invalid."));
    view.SetOperationMode(mode);
}

std::vector<LayerInfo> Map::GetLayers()
{
    const Lock guard(content.mutex);
    return content.layerManager.CopyLayers();
}

bool Map::AddLayer(const LayerInfo& info)
{
    const Lock guard(content.mutex);
    return content.layerManager.AddLayer(info);
}

void Map::RemoveLayer(const std::string& layerId)
{
    const Lock guard(content.mutex);
    content.layerManager.RemoveLayer(layerId);
    view.MarkDirty();
}

bool Map::SetLayerZOrder(const std::string& layerId, int zOrder)
{
    const Lock guard(content.mutex);
    // The view is marked whatever SetZOrder returns.
    view.MarkDirty();
    return content.layerManager.SetZOrder(layerId, zOrder);
}

bool Map::SetLayerVisible(const std::string& layerId, Flag on)
{
    return ChangeLayer(layerId, [&](Layer& layer) {
        layer.visible = on;
        view.MarkDirty();
    });
}

bool Map::SetLayerSelectable(const std::string& layerId, Flag on)
{
    return ChangeLayer(layerId, [&](Layer& layer) {
        layer.selectable = on;
        // This happens for either value of the flag, so making a layer selectable clears its
        // selection too.
        content.objectManager.ClearSelection(layerId);
    });
}

bool Map::SetLayerShowLabel(const std::string& layerId, Flag on)
{
    return ChangeLayer(layerId, [&](Layer& layer) {
        layer.showLabel = on;
        view.MarkDirty();
    });
}

bool Map::ClearLayer(const std::string& layerId)
{
    return ChangeLayer(layerId, [&](Layer& layer) {
        // Asked before the objects are cleared, since afterwards there would be no markers left to
        // find.
        view.MarkDirty(!layer.GetMarkers().empty());
        content.objectManager.ClearLayerObjects(layerId);
    });
}

// Runs the change under the lock, and gives false without running it when the layer is unknown.
// The change must not keep the reference, because the layer may be removed once the lock is gone.
bool Map::ChangeLayer(const std::string& layerId, const std::function<void(Layer&)>& change)
{
    const Lock guard(content.mutex);
    Layer* const layer = content.layerManager.GetLayer(layerId);
    if (layer)
        change(*layer);
    return layer != nullptr;
}

void Map::SelectObjects(const std::vector<std::string>& ids)
{
    const Lock guard(content.mutex);
    for (const auto& layer : content.layerManager.GetLayers()) {
        // Only the selection of everything respects the selectable flag; objects named by id are
        // passed on without looking at their layer.
        if (ids.empty() && layer->selectable)
            layer->ForEachObject([&](Object& object) { content.objectManager.SetSelected(object, true); });
    }
    SetSelectedById(content.objectManager, ids, true);
    // Taken last and under the same lock, so that the snapshot follows all the changes above.
    content.objectManager.SaveSelectionSnapshot();
}

void Map::DeselectObjects(const std::vector<std::string>& ids)
{
    const Lock guard(content.mutex);
    if (ids.empty())
        content.objectManager.ClearSelection();
    SetSelectedById(content.objectManager, ids, false);
    content.objectManager.SaveSelectionSnapshot();
}

// No lock is held meanwhile: the view keeps rendering, and the host's handlers may do anything to the map.
bool Map::RunDialog(auto& dialog, HWND owner)
{
    // The flag is read after the dialog has closed, because the host may release the map while it
    // is open. A confirmed result is then dropped.
    return dialog.Run(owner ? owner : view.GetWindow()) && !released;
}

// The caller's style is written only on success, so after a cancel it still holds its old values.
template <class Editor> bool Map::EditStyle(HWND owner, auto& style)
{
    Editor dialog(style);
    if (!RunDialog(dialog, owner))
        return false;
    style = dialog.GetStyle();
    return true;
}

bool Map::ShowLayerDialog(HWND owner)
{
    // GetLayers locks only while it copies, so the mutex is free again before the dialog opens.
    LayerDialog dialog(GetLayers());
    if (!RunDialog(dialog, owner))
        return false;

    const Lock guard(content.mutex);
    int zOrder = 0;
    for (const LayerInfo& edited : dialog.GetLayers()) {
        // Layers removed meanwhile are skipped without leaving a gap: of A, B and C with B gone, A
        // gets 0 and C gets 1. The lookup ignores case, so the layer's own id is used from here
        // on.
        if (Layer* const layer = content.layerManager.GetLayerIgnoringCase(edited.id)) {
            layer->visible = edited.visible;
            layer->selectable = edited.selectable;
            layer->showLabel = edited.showLabel;
            // Counted afresh, since the host may have removed layers meanwhile.
            content.layerManager.SetZOrder(layer->id, zOrder++);
        }
    }
    view.MarkDirty();
    return true;
}

bool Map::ShowIconStyleDialog(HWND owner, IconStyle& style)
{
    return EditStyle<IconStyleDialog>(owner, style);
}

bool Map::ShowLabelStyleDialog(HWND owner, LabelStyle& style)
{
    return EditStyle<LabelStyleDialog>(owner, style);
}

bool Map::ShowPolylineStyleDialog(HWND owner, LineStyle& style)
{
    return EditStyle<PolylineStyleDialog>(owner, style);
}

bool Map::ShowPolygonStyleDialog(HWND owner, LineStyle& border, FillStyle& fill)
{
    // Border and fill come from one dialog, which EditStyle with its single style cannot serve;
    // both are written or neither.
    PolygonStyleDialog dialog(border, fill);
    if (!RunDialog(dialog, owner))
        return false;
    border = dialog.GetBorder();
    fill = dialog.GetFill();
    return true;
}

}  // namespace BRV::Map
