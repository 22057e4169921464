#include "view/modes/DefaultMode.h"

#include "resource.h"

namespace BRV::Map {

void DefaultMode::OnLeftPress()
{
    objectPicked = false;
    if (view.IsOnDecoration(leftDownPoint))
        return;

    Lock mapLock(view.GetContent().mutex);
    std::string id = IsKeyDown(VK_CONTROL) ? view.HitTestNext(leftDownPoint, lastPickedId) : "";
    if (id.empty())
        id = view.HitTest(leftDownPoint, false);
    if (!id.empty())
        Pick(id);
    view.NotifySelectionChanged(mapLock);
    view.Render();
}

// A press on what is selected already keeps the whole selection, so that a drag carries all of it.
void DefaultMode::Pick(const std::string& id)
{
    ObjectManager& objects = view.GetContent().objectManager;
    Object& object = *objects.FindObject(id);
    if (IsKeyDown(VK_SHIFT)) {
        objects.SetSelected(object, !object.IsSelected());
    } else if (!object.IsSelected()) {
        objects.ClearSelection();
        objects.SetSelected(object, true);
    }
    objectPicked = object.IsSelected();
    lastPickedId = id;
}

void DefaultMode::OnLeftDragBegin(Point point)
{
    if (std::exchange(objectPicked, false)) {
        StopTracking();
        // No release will render, and tiles that arrived while the button was down have not been drawn.
        view.RequestRender();
        view.NotifyObjectDrag(leftDownPoint);
    } else {
        leftDragging = true;
        OnLeftDrag(point);
    }
}

// From the centre at the press, so that the steps add up no rounding.
void DefaultMode::OnLeftDrag(Point point)
{
    SetCursor(LoadOwnCursor(IDC_PAN));
    view.Navigate([&](const Viewport& viewport, const MapStyle&) -> MapView::Destination {
        const int zoom = viewport.GetCentre().zoom;
        const Point moved = point - leftDownPoint;
        return {Viewport(centreAtPress.AtZoom(zoom), {}).MoveCentre(-moved.x, -moved.y), zoom};
    });
    view.Render();
}

void DefaultMode::OnLeftClick(Click click, Point point)
{
    Lock mapLock(view.GetContent().mutex);
    const MapView::Hits hits = view.HitTestClick(point);
    if (hits.objectId.empty() && !IsKeyDown(VK_SHIFT)) {
        view.GetContent().objectManager.ClearSelection();
        view.NotifySelectionChanged(mapLock);
        view.Render();
    }
    mapLock.Release();
    view.NotifyObjectEvent(click, point, hits);
}

// Over a line or a polygon, the tooltip stays as it is.
void DefaultMode::OnMouseHover(Point point)
{
    Lock mapLock(view.GetContent().mutex);
    const std::string id = view.HitTest(point, true);
    const Marker* const marker = id.empty() ? nullptr : view.GetContent().objectManager.Find<Marker>(id);
    const auto text = marker ? std::optional(marker->text) : std::nullopt;
    mapLock.Release();

    if (id.empty())
        view.HideToolTip();
    else if (text)
        view.ShowToolTip(id, *text);
}

// Either one, so it does not matter whether the buttons are swapped.
bool DefaultMode::IsButtonHeld() const
{
    return GetAsyncKeyState(VK_LBUTTON) < 0 || GetAsyncKeyState(VK_RBUTTON) < 0;
}

HCURSOR DefaultMode::GetCursorAt(Point point) const
{
    const Lock mapLock(view.GetContent().mutex);
    return view.HitTest(point, false).empty() ? MapViewMode::GetCursorAt(point) : LoadOwnCursor(IDC_OVER_OBJECT);
}

}  // namespace BRV::Map
