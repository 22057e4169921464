// The 22 standard shapes of marker icons.
#pragma once

#include "model/Styles.h"

namespace BRV::Map {

// Fills (0, 0, width, height) with the style's key colour and draws its shape, with halo and shade, on that. An index
// that names no shape leaves just the fill.
void DrawShape(HDC hdc, int width, int height, const IconStyle& style);

}  // namespace BRV::Map
