// Cuts lines and polygons down to what lies in an area. At a deep zoom a line is millions of pixels long, and GDI+
// would dash and widen every one of them.
#pragma once

#include "foundation/GdiPlus.h"
#include "foundation/Geometry.h"
#include "foundation/Namespaces.h"

#include <span>
#include <vector>

namespace BRV::Map {

using Run = std::vector<Gdiplus::PointF>;

// The stretches of a line inside the area. With a dash period, a stretch that enters from outside starts a whole number
// of periods from the start of the line, so its dashes lie where the whole line would have put them.
std::vector<Run> ClipPolyline(std::span<const Point> points, const Rect& area, double dashPeriod);

// A polygon that winds around each point inside the area just as the given one does.
Run ClipPolygon(std::span<const Point> points, const Rect& area);

}  // namespace BRV::Map
