// The four tools. While the button is down they only draw a band or a circle; the release selects or zooms.
#pragma once

#include "view/modes/MapViewMode.h"

namespace BRV::Map {

// A tool that shows a figure between the press point and the pointer.
class RubberMode : public MapViewMode {
public:
    void DrawOverlay(HDC dc) const final;

protected:
    using MapViewMode::MapViewMode;

    // With a dotted exclusive-or pen selected. The default is a band.
    virtual void DrawRubber(HDC dc, Point pointer) const;
    virtual void Apply(Point release) = 0;

private:
    void OnLeftPress() final { current.reset(); }
    void OnLeftDrag(Point point) final;
    void OnLeftDragEnd(Point point) final;

    std::optional<Point> current;
};

class SelectRectangleMode final : public RubberMode {
public:
    explicit SelectRectangleMode(MapView& view);

private:
    void Apply(Point release) override;
};

class SelectCircleMode final : public RubberMode {
public:
    explicit SelectCircleMode(MapView& view);

private:
    void DrawRubber(HDC dc, Point pointer) const override;
    void Apply(Point release) override;
};

class ZoomInMode final : public RubberMode {
public:
    explicit ZoomInMode(MapView& view);

private:
    void Apply(Point release) override;
};

class ZoomOutMode final : public MapViewMode {
public:
    explicit ZoomOutMode(MapView& view);

private:
    void OnLeftDrag(Point) override {}
    void OnLeftDragEnd(Point point) override;
};

}  // namespace BRV::Map
