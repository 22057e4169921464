// The third level of the standard regional grid: cells of 45" of longitude by 30" of latitude, named by eight digits.
#pragma once

#include "foundation/Namespaces.h"

#include <array>
#include <cstdint>
#include <optional>

namespace BRV::Map {

// Degrees, unchecked.
struct Position {
    double lon;
    double lat;
};

struct MeshCell {
    std::array<std::int32_t, 4> codes;  // of the corners: south-west, south-east, north-west, north-east
    double fx;                          // the point's place in the cell, 0 to 1 eastwards
    double fy;                          // and northwards
};

// Meaningless outside the grid, but defined for every input.
std::int32_t QTX_GetMeshCode(Position position);

// Nothing west of 100 degrees east or south of the equator.
std::optional<MeshCell> QTX_GetMeshCell(Position position);

std::int32_t QTX_GetNorthMeshCode(std::int32_t code);

// The south-west corner of a cell.
Position GetMeshCorner(std::int32_t code);

}  // namespace BRV::Map
