// The gestures that all interaction modes share: press, click, drag, right click, wheel, reload and the cursor. A mode
// overrides the hooks that make it what it is. Everything here runs on the window's thread.
//
// A hook may notify the host, which may release the map or change the mode. The window procedure keeps both alive, and
// a view without a window ignores what is left of the gesture.
#pragma once

#include "view/MapView.h"

namespace BRV::Map {

class MapViewMode : Noncopyable {
public:
    virtual ~MapViewMode() = default;

    OperationMode GetOperationMode() const { return operationMode; }

    // False for a message that it leaves to the system.
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Draws onto the window after each paint.
    virtual void DrawOverlay(HDC) const {}

protected:
    MapViewMode(MapView& view, OperationMode operationMode, HCURSOR cursor)
        : view(view), operationMode(operationMode), cursor(cursor)
    {
    }

    virtual void OnLeftPress() {}
    virtual void OnLeftDragBegin(Point point);
    virtual void OnLeftDrag(Point point) = 0;
    virtual void OnLeftDragEnd(Point) {}
    // For a tool, a click is a drag that ends where it began.
    virtual void OnLeftClick(Click, Point point) { OnLeftDragEnd(point); }
    virtual void OnMouseHover(Point) {}
    // False ends a gesture whose release never arrived.
    virtual bool IsButtonHeld() const { return true; }
    virtual HCURSOR GetCursorAt(Point) const { return cursor; }

    // Shared cursors, which are never destroyed.
    static HCURSOR LoadOwnCursor(int resource);
    static HCURSOR LoadSystemCursor(const char* name);

    static bool IsKeyDown(int key) { return GetKeyState(key) < 0; }

    // Ends the left gesture, so that its release does nothing.
    void StopTracking();

    MapView& view;
    Point leftDownPoint;
    PixelPoint centreAtPress = {0, 0, 0};
    bool leftDragging = false;

private:
    void OnLButtonDown(Point point, bool isDoubleClick);
    void OnLButtonUp(Point point);
    void OnRButtonDown(Point point, bool isDoubleClick);
    void OnRButtonUp(Point point);
    void OnMouseMove(Point point);
    void OnMouseWheel(int delta, Point screen);
    bool OnKeyDown(WPARAM key);
    void OnSetCursor() const;
    void TakeFocus() const;

    const OperationMode operationMode;
    const HCURSOR cursor;
    bool leftDown = false;
    bool leftDoubleClick = false;
    bool rightDown = false;
    Point rightDownPoint;
    bool rightDoubleClick = false;
    Ticks lastReloadTime = 0;
};

}  // namespace BRV::Map
