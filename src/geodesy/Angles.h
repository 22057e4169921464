// Degrees, radians, and the packed form D * 10000 + M * 100 + S.
#pragma once

#include <numbers>

namespace BRV::Utilities {

inline constexpr double kSecondsPerDegree = 3600;

constexpr double ToRadians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

constexpr double ToDegrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

// The degrees are rounded down and the minutes and seconds add to them, so -1.5 packs as -2 degrees and 30 minutes.
// Both give NaN for a value that is not finite or whose degrees do not fit an int.
double DegreesToDms(double degrees);
double DmsToDegrees(double packed);

}  // namespace BRV::Utilities
