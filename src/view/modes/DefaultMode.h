// The mode that a map starts in: a click picks, a drag pans or hands the picked objects to the host, and a marker
// under the pointer shows its text.
#pragma once

#include "view/modes/MapViewMode.h"

namespace BRV::Map {

class DefaultMode final : public MapViewMode {
public:
    explicit DefaultMode(MapView& view) : MapViewMode(view, OperationMode::Default, LoadSystemCursor(IDC_ARROW)) {}

    static std::shared_ptr<MapViewMode> Create(MapView& view) { return std::make_shared<DefaultMode>(view); }

private:
    void OnLeftPress() override;
    void OnLeftDragBegin(Point point) override;
    void OnLeftDrag(Point point) override;
    void OnLeftClick(Click click, Point point) override;
    void OnMouseHover(Point point) override;
    bool IsButtonHeld() const override;
    HCURSOR GetCursorAt(Point point) const override;

    void Pick(const std::string& id);

    bool objectPicked = false;  // the press was on an object that is now selected
    std::string lastPickedId;   // where the next press with Ctrl goes on from
};

}  // namespace BRV::Map
