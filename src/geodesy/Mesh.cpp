/*
 * Translates between positions and eight-digit cell codes by splitting each axis into a
 * first-level cell, an eighth of it and a tenth of that. A position passes through Axis::At into
 * Digits and out as a code; a code is split again to find its corner or its neighbour. Latitude is
 * scaled by 1.5 and longitude shifted by 100, so that both axes share one arithmetic.
 */
#include "geodesy/Mesh.h"

#include <cmath>

namespace BRV::Map {
namespace {

// One axis of a code: a first-level cell is divided in 8, and each of those in 10.
struct Axis {
    std::int64_t first;
    std::int64_t second;
    std::int64_t third;
    double fraction = 0;

    static Axis At(double firstLevelCells)
    {
        // Only a damaged table leads this far out.
        if (!(std::abs(firstLevelCells) < 1e9))
            return {0, 0, 0};
        // Rounding down, not towards 0, keeps the remainder from 0 to 1 for negative values too:
        // -0.25 gives cell -1 and remainder 0.75.
        const double first = std::floor(firstLevelCells);
        const double eighths = (firstLevelCells - first) * 8;
        const double second = std::floor(eighths);
        const double tenths = (eighths - second) * 10;
        const double third = std::floor(tenths);
        return {std::llround(first), std::llround(second), std::llround(third), tenths - third};
    }

    // Carries like a counter: 5, 7, 9 is followed by 6, 0, 0.
    Axis Next() const
    {
        if (third != 9)
            return {first, second, third + 1};
        return second != 7 ? Axis{first, second + 1, 0} : Axis{first + 1, 0, 0};
    }

    double Start() const { return (third / 10.0 + second) * 0.125 + first; }
};

struct Digits {
    Axis north;
    Axis east;

    // Longitude 139.76 and latitude 35.69 give 39, 6, 0 and 53, 4, 2, hence the code 53394620.
    static Digits At(Position position) { return {Axis::At(position.lat * 1.5), Axis::At(position.lon - 100)}; }

    static Digits Of(std::int32_t code)
    {
        return {{code / 1'000'000, code / 1000 % 10, code / 10 % 10},
                {code / 10'000 % 100, code / 100 % 10, code % 10}};
    }

    std::int32_t ToCode() const
    {
        // Summed in 64 bits, where even 1e9 cells times 1'000'000 fits; the cast then wraps.
        return static_cast<std::int32_t>(north.first * 1'000'000 + east.first * 10'000 + north.second * 1000 +
                                         east.second * 100 + north.third * 10 + east.third);
    }
};

}  // namespace

std::int32_t QTX_GetMeshCode(Position position)
{
    return Digits::At(position).ToCode();
}

std::optional<MeshCell> QTX_GetMeshCell(Position position)
{
    // Negated so that NaN is turned away as well.
    if (!(position.lon >= 100 && position.lat >= 0))
        return std::nullopt;
    const Digits digits = Digits::At(position);
    const std::int32_t west = digits.ToCode();
    const std::int32_t east = Digits{digits.north, digits.east.Next()}.ToCode();
    return MeshCell{{west, east, QTX_GetNorthMeshCode(west), QTX_GetNorthMeshCode(east)},
                    digits.east.fraction,
                    digits.north.fraction};
}

std::int32_t QTX_GetNorthMeshCode(std::int32_t code)
{
    const Digits digits = Digits::Of(code);
    return Digits{digits.north.Next(), digits.east}.ToCode();
}

Position GetMeshCorner(std::int32_t code)
{
    const Digits digits = Digits::Of(code);
    // For 53394620 this gives longitude 139.75 and latitude 53.525 / 1.5, about 35.683.
    return {digits.east.Start() + 100, digits.north.Start() / 1.5};
}

}  // namespace BRV::Map
