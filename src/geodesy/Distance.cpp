/*
 * Finds the length of the shortest line between two points on an ellipsoid. The degrees are
 * rounded and checked, then turned into latitudes on an auxiliary sphere, where a loop refines the
 * longitude difference until it settles. Only then is the arc on that sphere scaled to metres.
 * Nothing is kept between calls.
 */
#include "geodesy/Distance.h"

#include "geodesy/Angles.h"
#include "geodesy/Coordinates.h"

#include <cmath>
#include <initializer_list>

namespace BRV::Utilities {
namespace {

constexpr int kMaxIterations = 100'000;
constexpr double kPrecision = 1e-12;

double Square(double value)
{
    return value * value;
}

}  // namespace

double GetDistance(const IEllipsoid& ellipsoid, double lon1, double lat1, double lon2, double lat2)
{
    // Points that differ only by rounding noise become equal here and return 0 below. Their
    // sinSigma, a divisor in the loop, would be 0 or close to it.
    for (double* degrees : {&lon1, &lat1, &lon2, &lat2})
        *degrees = std::round(*degrees * 1e12) / 1e12;
    if (!Map::IsOnGlobe(lon1, lat1) || !Map::IsOnGlobe(lon2, lat2))
        return NAN;
    if (lon1 == lon2 && lat1 == lat2)
        return 0;

    const double a = ellipsoid.GetSemiMajorAxis();
    const double b = ellipsoid.GetSemiMinorAxis();
    const double f = ellipsoid.GetFlattening();
    const double l = ToRadians(lon2 - lon1);
    // The latitude on the auxiliary sphere: for Grs80, 45 degrees becomes about 44.904.
    const double u1 = std::atan((1 - f) * std::tan(ToRadians(lat1)));
    const double u2 = std::atan((1 - f) * std::tan(ToRadians(lat2)));
    const double sinU1 = std::sin(u1), cosU1 = std::cos(u1), sinU2 = std::sin(u2), cosU2 = std::cos(u2);

    double lambda = l;
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        const double sinSigma = std::hypot(cosU2 * std::sin(lambda), cosU1 * sinU2 - sinU1 * cosU2 * std::cos(lambda));
        const double cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * std::cos(lambda);
        const double sigma = std::atan2(sinSigma, cosSigma);
        const double sinAlpha = cosU1 * cosU2 * std::sin(lambda) / sinSigma;
        const double cos2Alpha = 1 - Square(sinAlpha);
        // Between equal latitudes the middle of the line is its vertex; on the equator the formula would divide by 0.
        const double cos2SigmaM = lat1 == lat2 ? -1 : cosSigma - 2 * sinU1 * sinU2 / cos2Alpha;
        const double c = f / 16 * cos2Alpha * (4 + f * (4 - 3 * cos2Alpha));
        const double term = cosSigma * (2 * Square(cos2SigmaM) - 1);

        const double previous = lambda;
        lambda = l + (1 - c) * f * sinAlpha * (sigma + c * sinSigma * (cos2SigmaM + c * term));
        // Negated so that a NaN, for which every comparison is false, ends here and is not taken
        // for convergence by the next test.
        if (!(std::abs(lambda) <= std::numbers::pi))
            return NAN;
        // In radians: on the Earth's radius 1e-12 is about 6 micrometres.
        if (std::abs(lambda - previous) > kPrecision)
            continue;

        // On the equator cos2Alpha is 0, so bigA is 1, bigB is 0 and the result is b * sigma.
        const double uu = cos2Alpha * (a * a - b * b) / (b * b);
        const double bigA = 1 + uu / 16384 * (4096 + uu * (-768 + uu * (320 - 175 * uu)));
        const double bigB = uu / 1024 * (256 + uu * (-128 + uu * (74 - 47 * uu)));
        const double tail = bigB / 6 * cos2SigmaM * (4 * Square(sinSigma) - 3) * (4 * Square(cos2SigmaM) - 3);
        return b * bigA * (sigma - bigB * sinSigma * (cos2SigmaM + bigB / 4 * (term - tail)));
    }
    return NAN;
}

}  // namespace BRV::Utilities
