// Paints markers at the speed of their pixels. GDI+ takes a hundred times as long for an icon as a copy does, but a
// surface whose pixels can be reached makes it slow with tiles and lines. So the part of the surface that the markers
// cover is copied to a canvas, painted there, and copied back.
#pragma once

#include "drawing/IconBuilder.h"
#include "drawing/LabelFonts.h"
#include "foundation/GraphicsBuffer.h"
#include "model/Objects.h"

#include <functional>
#include <span>

namespace BRV::Map {

struct PlacedMarker {
    const Marker* marker;
    const Icon* icon;  // may be null
    Rect iconRect;     // on the surface
    Rect labelRect;    // empty for a label that is not shown
};

class MarkerPainter {
public:
    // In order, each label over its own icon. False as soon as `isCancelled` says so, with only some of them painted.
    bool Paint(GraphicsBuffer& surface, std::span<const PlacedMarker> markers, LabelFonts& fonts,
               const std::function<bool()>& isCancelled);

private:
    std::unique_ptr<DibSection> canvas;  // as large as the surface
};

}  // namespace BRV::Map
