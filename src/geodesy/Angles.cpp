#include "geodesy/Angles.h"

#include <climits>
#include <cmath>

namespace BRV::Utilities {
namespace {

// Splits a value into degrees, minutes and seconds by one pair of units and puts it together by the other.
double Repack(double value, double fromDegree, double fromMinute, double toDegree, double toMinute)
{
    const double degrees = std::floor(value / fromDegree);
    if (!(degrees >= INT_MIN && degrees <= INT_MAX))
        return NAN;
    const double rest = value - degrees * fromDegree;
    const double minutes = std::floor(rest / fromMinute);
    return minutes * toMinute + degrees * toDegree + (rest - minutes * fromMinute);
}

}  // namespace

double DegreesToDms(double degrees)
{
    return Repack(degrees * kSecondsPerDegree, kSecondsPerDegree, 60, 10000, 100);
}

double DmsToDegrees(double packed)
{
    return Repack(packed, 10000, 100, kSecondsPerDegree, 60) / kSecondsPerDegree;
}

}  // namespace BRV::Utilities
