// The distance between two points along an ellipsoid, for the scale bar.
#pragma once

namespace BRV::Utilities {

class IEllipsoid {
public:
    virtual ~IEllipsoid() = default;
    virtual double GetSemiMajorAxis() const = 0;
    virtual double GetSemiMinorAxis() const = 0;
    virtual double GetFlattening() const = 0;
};

class Grs80 final : public IEllipsoid {
public:
    double GetSemiMajorAxis() const override { return 6378137.0; }
    double GetSemiMinorAxis() const override { return 6356752.31414; }
    double GetFlattening() const override { return 0.003352810681182319; }
};

// Metres, by Vincenty's iteration. NaN for degrees out of range and for points that are nearly antipodal.
double GetDistance(const IEllipsoid& ellipsoid, double lon1, double lat1, double lon2, double lat2);

}  // namespace BRV::Utilities
