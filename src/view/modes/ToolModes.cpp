/*
 * Carries out the tools on top of the shared gestures. In a RubberMode each drag step stores the
 * pointer and asks for a repaint, DrawOverlay draws the figure from the press point to it, and the
 * release forgets the pointer and calls Apply. A click takes the same way, since the base class
 * turns it into the end of a drag.
 */
#include "view/modes/ToolModes.h"

#include "resource.h"
#include "view/HitGeometry.h"

namespace BRV::Map {
namespace {

// How often a length can be doubled and still fit.
int CountDoublings(int length, int room)
{
    int count = 0;
    // A length of 0 counts as 1, or the loop would never end. A length of 100 in a room of 640
    // gives 200 and 400 but not 800, so 2.
    for (int doubled = 2 * std::max(length, 1); doubled <= room; doubled *= 2)
        ++count;
    return count;
}

void DrawRubberBand(HDC dc, const Rect& band)
{
    Rectangle(dc, band.left, band.top, band.right, band.bottom);
}

void DrawRubberCircle(HDC dc, Point middle, Point onRim)
{
    // The press point is the centre, and the distance to the pointer is the radius.
    const Rect bounds = Rect(middle, middle).Inflated(GetWholeDistance(middle, onRim));
    Ellipse(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    DrawLine(dc, middle, onRim);
}

// The middle of the band becomes the centre. The view holds the zoom to the style's range.
void ZoomAt(MapView& view, const Rect& band, int levels)
{
    view.Navigate([&](const Viewport& viewport, const MapStyle&) -> MapView::Destination {
        return {viewport.ToWorldClamped(band.Middle()), viewport.GetCentre().zoom + levels};
    });
}

}  // namespace

void RubberMode::DrawOverlay(HDC dc) const
{
    if (!current || *current == leftDownPoint)
        return;
    // Black changes nothing under an exclusive-or; it is the white gaps between the dots that show.
    const GdiObjectHolder<HPEN> pen(CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
    const DCState state(dc);
    SelectObject(dc, pen.get());
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SetROP2(dc, R2_XORPEN);
    DrawRubber(dc, *current);
}

void RubberMode::DrawRubber(HDC dc, Point pointer) const
{
    DrawRubberBand(dc, {leftDownPoint, pointer});
}

void RubberMode::OnLeftDrag(Point point)
{
    current = point;
    view.Repaint();
}

void RubberMode::OnLeftDragEnd(Point point)
{
    // Forgotten before Apply, so that a repaint that it causes shows no figure.
    current.reset();
    Apply(point);
}

SelectRectangleMode::SelectRectangleMode(MapView& view)
    : RubberMode(view, OperationMode::SelectRectangle, LoadOwnCursor(IDC_SELECT_RECTANGLE))
{
}

void SelectRectangleMode::Apply(Point release)
{
    Lock mapLock(view.GetContent().mutex);
    // Shift counts as it is at the release, not at the press.
    view.SelectInRect({leftDownPoint, release}, IsKeyDown(VK_SHIFT));
    view.NotifySelectionChanged(mapLock);
}

SelectCircleMode::SelectCircleMode(MapView& view)
    : RubberMode(view, OperationMode::SelectCircle, LoadOwnCursor(IDC_SELECT_CIRCLE))
{
}

void SelectCircleMode::DrawRubber(HDC dc, Point pointer) const
{
    DrawRubberCircle(dc, leftDownPoint, pointer);
}

void SelectCircleMode::Apply(Point release)
{
    Lock mapLock(view.GetContent().mutex);
    view.SelectInCircle(leftDownPoint, GetWholeDistance(leftDownPoint, release), IsKeyDown(VK_SHIFT));
    view.NotifySelectionChanged(mapLock);
}

ZoomInMode::ZoomInMode(MapView& view) : RubberMode(view, OperationMode::ZoomIn, LoadOwnCursor(IDC_ZOOM_IN)) {}

void ZoomInMode::Apply(Point release)
{
    const Rect band(leftDownPoint, release);
    const Rect client = Rect::ClientOf(view.GetWindow());
    // Without this case, a click in a window of 640 by 480 would zoom in by 8 levels at once.
    const bool isClick = band.Width() < 2 && band.Height() < 2;
    // The tighter direction decides, so that the whole band stays visible. A band wider or higher
    // than half the window gives 0 and only moves the centre.
    const int fitting =
        std::min(CountDoublings(band.Width(), client.Width()), CountDoublings(band.Height(), client.Height()));
    ZoomAt(view, band, isClick ? 1 : fitting);
}

ZoomOutMode::ZoomOutMode(MapView& view) : MapViewMode(view, OperationMode::ZoomOut, LoadOwnCursor(IDC_ZOOM_OUT)) {}

void ZoomOutMode::OnLeftDragEnd(Point point)
{
    ZoomAt(view, {leftDownPoint, point}, -1);
}

}  // namespace BRV::Map
