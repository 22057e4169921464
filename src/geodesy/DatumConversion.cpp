#include "geodesy/DatumConversion.h"

#include "geodesy/Angles.h"

#include <algorithm>
#include <cmath>

namespace BRV::Map {
namespace {

struct Shift {
    double dL;
    double dB;
};

// What an interpolation makes of a corner that the table lacks.
enum class MissingCorner { Fails, CountsAsZero };

struct DatumParameters {
    double a;   // semi-major axis in metres
    double f;   // flattening
    double e2;  // first eccentricity squared
    double dx, dy, dz;
};

const DatumParameters& QTX_GetDatumParameters(Datum datum)
{
    static constexpr DatumParameters kBessel = {6377397.155, 0.0033427731799399794, 0.006674372227347433, 0, 0, 0};
    static constexpr DatumParameters kGrs80 = {6378137.0, 0.003352810681182319, 0.006694380022900787, -146.414, 507.337,
                                               680.507};
    return datum == Datum::Tokyo ? kBessel : kGrs80;
}

Position Add(Position position, Shift shift)
{
    return {position.lon + shift.dL / kSecondsPerDegree, position.lat + shift.dB / kSecondsPerDegree};
}

std::optional<Shift> FindShift(const std::vector<ParamRecord>& records, std::int32_t code)
{
    const auto at = std::ranges::lower_bound(records, code, {}, &ParamRecord::meshCode);
    if (at == records.end() || at->meshCode != code)
        return std::nullopt;
    return Shift{at->dL, at->dB};
}

std::optional<Shift> QTX_InterpolateShift(const ParamTable& table, Position position, MissingCorner missing)
{
    const auto cell = QTX_GetMeshCell(position);
    if (!cell)
        return std::nullopt;

    std::array<Shift, 4> corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        const auto shift = FindShift(table.records, cell->codes[i]);
        if (!shift && missing == MissingCorner::Fails)
            return std::nullopt;
        corners[i] = shift.value_or(Shift{});
    }

    const auto blend = [&](double Shift::*part) {
        const auto mix = [](double from, double to, double at) { return from * (1 - at) + to * at; };
        return mix(mix(corners[0].*part, corners[1].*part, cell->fx), mix(corners[2].*part, corners[3].*part, cell->fx),
                   cell->fy);
    };
    return Shift{blend(&Shift::dL), blend(&Shift::dB)};
}

// The table is keyed by the position that is sought, so the way back is an estimate and two corrections.
std::optional<Position> InvertShift(const ParamTable& table, Position position, MissingCorner missing)
{
    const auto inverse = FindShift(table.invRecords, ToSecondLevel(QTX_GetMeshCode(position)));
    if (!inverse)
        return std::nullopt;

    Position estimate = Add(position, *inverse);
    for (int pass = 0; pass < 2; ++pass) {
        const auto shift = QTX_InterpolateShift(table, estimate, missing);
        if (!shift)
            return std::nullopt;
        estimate = Add(position, {-shift->dL, -shift->dB});
    }
    return estimate;
}

Conversion QTX_ConvertByGeocentricShift(Datum from, Position position, Datum to)
{
    const DatumParameters& s = QTX_GetDatumParameters(from);
    const DatumParameters& t = QTX_GetDatumParameters(to);
    const double phi = ToRadians(position.lat);
    const double lambda = ToRadians(position.lon);
    const auto radius = [](const DatumParameters& p, double latitude) {
        return p.a / std::sqrt(1 - p.e2 * std::pow(std::sin(latitude), 2));
    };
    const double n = radius(s, phi);

    // Heights are 0 on the Tokyo side. Going there, a second pass takes out the height that the first one arrives at.
    double height = 0;
    for (int passes = to == Datum::Tokyo ? 2 : 1; passes > 0; --passes) {
        const double x = (n + height) * std::cos(phi) * std::cos(lambda) - s.dx + t.dx;
        const double y = (n + height) * std::cos(phi) * std::sin(lambda) - s.dy + t.dy;
        const double z = (n * (1 - s.e2) + height) * std::sin(phi) - s.dz + t.dz;
        const double p = std::sqrt(x * x + y * y);
        const double theta = std::atan2(z * t.a, p * t.a * (1 - t.f));
        const double latitude = std::atan2(z + t.e2 / (1 - t.e2) * t.a * (1 - t.f) * std::pow(std::sin(theta), 3),
                                           p - t.e2 * t.a * std::pow(std::cos(theta), 3));
        height = radius(t, latitude) - p / std::cos(latitude);
        position = {ToDegrees(std::atan2(y, x)), ToDegrees(latitude)};
    }
    return {ConversionResult::ByFormula, position};
}

Conversion QTX_ConvertItrfToItrf2(const ItrfObject& object, Position position)
{
    const auto shift = QTX_InterpolateShift(object.table2, position, MissingCorner::CountsAsZero);
    return {ConversionResult::ByGrid, shift ? Add(position, *shift) : position};
}

Conversion QTX_ConvertItrf2ToItrf(const ItrfObject& object, Position position)
{
    return {ConversionResult::ByGrid,
            InvertShift(object.table2, position, MissingCorner::CountsAsZero).value_or(position)};
}

}  // namespace

std::optional<Position> QTX_NormalizeLonLat(Position position)
{
    auto& [lon, lat] = position;
    if (!std::isfinite(lon) || !std::isfinite(lat))
        return std::nullopt;

    if (std::abs(lon) > 180) {
        const double turn = std::fmod(std::abs(lon), 360);
        lon = std::copysign(1.0, lon) * (turn > 180 ? turn - 360 : turn);
    }
    if (std::abs(lat) > 90) {
        double sign = std::copysign(1.0, lat);
        double turn = std::fmod(std::abs(lat), 360);
        if (turn > 180) {
            turn -= 180;
            sign = -sign;
        }
        lat = sign * (turn > 90 ? 180 - turn : turn);
    }
    return position;
}

Conversion QTX_ConvertTokyoToItrf(const ItrfObject* object, Position position)
{
    const auto tokyo = QTX_NormalizeLonLat(position);
    if (!tokyo || !object)
        return {};
    if (const auto shift = QTX_InterpolateShift(object->table1, *tokyo, MissingCorner::Fails))
        return {ConversionResult::ByGrid, Add(*tokyo, *shift)};
    return QTX_ConvertByGeocentricShift(Datum::Tokyo, *tokyo, Datum::Itrf);
}

Conversion QTX_ConvertItrfToTokyo(const ItrfObject* object, Position position)
{
    const auto itrf = QTX_NormalizeLonLat(position);
    if (!itrf || !object)
        return {};
    if (const auto tokyo = InvertShift(object->table1, *itrf, MissingCorner::Fails))
        return {ConversionResult::ByGrid, *tokyo};
    return QTX_ConvertByGeocentricShift(Datum::Itrf, *itrf, Datum::Tokyo);
}

Conversion QTX_ConvertDatum(const ItrfObject* object, Datum from, Position position, Datum to)
{
    const auto start = QTX_NormalizeLonLat(position);
    if (!start || from > Datum::Itrf2 || to > Datum::Itrf2)
        return {};

    const bool involvesTokyo = from == Datum::Tokyo || to == Datum::Tokyo;
    if (from == to || (!object && !involvesTokyo))
        return {ConversionResult::ByFormula, *start};
    if (!object)
        return QTX_ConvertByGeocentricShift(from, *start, to);

    // Every way leads through Itrf, and is as good as its worse step.
    Conversion first = {ConversionResult::ByGrid, *start};
    if (from != Datum::Itrf)
        first = from == Datum::Tokyo ? QTX_ConvertTokyoToItrf(object, *start) : QTX_ConvertItrf2ToItrf(*object, *start);
    if (to == Datum::Itrf)
        return first;
    const Conversion second = to == Datum::Tokyo ? QTX_ConvertItrfToTokyo(object, first.position)
                                                 : QTX_ConvertItrfToItrf2(*object, first.position);
    return {std::min(first.result, second.result), second.position};
}

Position ConvertDatum(Datum from, Position position, Datum to)
{
    const Conversion conversion = QTX_ConvertDatum(g_itrfObject, from, position, to);
    if (conversion.result != ConversionResult::Failed)
        return conversion.position;

    const auto [lon, lat] = position;
    const auto isWorld = [](Datum datum) { return datum == Datum::Itrf || datum == Datum::Itrf2; };
    if (from == Datum::Tokyo && isWorld(to)) {
        return {lon - 0.000046038 * lat - 0.000083043 * lon + 0.01004,
                lat - 0.00010695 * lat + 0.000017464 * lon + 0.0046017};
    }
    if (isWorld(from) && to == Datum::Tokyo) {
        return {lon + 0.000046047 * lat + 0.000083049 * lon - 0.010041,
                lat + 0.00010696 * lat - 0.000017467 * lon - 0.004602};
    }
    return position;
}

Position ToItrf(Datum from, Position position)
{
    return from == Datum::Itrf ? position : ConvertDatum(from, position, Datum::Itrf);
}

Position FromItrf(Position position, Datum to)
{
    return to == Datum::Itrf ? position : ConvertDatum(Datum::Itrf, position, to);
}

}  // namespace BRV::Map
