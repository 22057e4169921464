// Samples of styles in a rectangle of any device context, for the host's own lists and for the dialogs. They stand on
// the context's background colour and leave its state as it was.
#pragma once

#include "foundation/Geometry.h"
#include "model/Styles.h"

namespace BRV::Map {

// Centred; a larger icon is cut.
bool DrawSampleIcon(HDC hdc, const Rect& rect, const IconStyle& style);

// Around the middle as the style's position says, without its offsets.
bool DrawSampleLabel(HDC hdc, const Rect& rect, const LabelStyle& style, const std::string& text);

// A horizontal line, and a rectangle, whose points are the corners of `figure`.
bool DrawSamplePolyline(HDC hdc, const Rect& rect, const RECT& figure, const LineStyle& style);
bool DrawSamplePolygon(HDC hdc, const Rect& rect, const RECT& figure, const LineStyle& border, const FillStyle& fill);

}  // namespace BRV::Map
