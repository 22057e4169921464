// Chooses the round distance that the scale bar shows.
#pragma once

#include "geodesy/Coordinates.h"

#include <functional>

namespace BRV::Map {

struct Scale {
    const wchar_t* label;
    int length;  // the most pixels whose length on the ground does not exceed the label's
};

// The largest step whose bar, measured along the centre's row, fits into `maxLength` pixels beside its label.
std::optional<Scale> CalcScale(const PixelPoint& centre, int maxLength,
                               const std::function<int(const wchar_t*)>& measureLabel);

}  // namespace BRV::Map
