// Between the host's records and the model. Nothing here converts a datum; the map does that.
#pragma once

#include "Lumaro.h"
#include "model/Layer.h"
#include "tiles/MapStyle.h"

#include <cstring>

namespace BRV::Map {

// The host may have filled the whole array, with no terminator.
template <size_t size> std::string ReadText(const char (&field)[size])
{
    return {field, strnlen(field, size - 1)};
}

// Cut to fit, and always terminated.
template <size_t size> void WriteText(char (&field)[size], const std::string& text)
{
    field[text.copy(field, size - 1)] = '\0';
}

IconStyle ToStyle(const LMR_IconStyle& record);
LabelStyle ToStyle(const LMR_LabelStyle& record);
LineStyle ToStyle(const LMR_LineStyle& record);
FillStyle ToStyle(const LMR_FillStyle& record);

void ToRecord(const IconStyle& style, LMR_IconStyle& record);
void ToRecord(const LabelStyle& style, LMR_LabelStyle& record);
void ToRecord(const LineStyle& style, LMR_LineStyle& record);
void ToRecord(const FillStyle& style, LMR_FillStyle& record);

// A point out of range throws. Without `withPoints` the point list is not looked at.
Marker ToMarker(const LMR_MarkerInfo& record, const std::string& layerId);
Polyline ToPolyline(const LMR_PolylineInfo& record, const std::string& layerId, bool withPoints);
Polygon ToPolygon(const LMR_PolygonInfo& record, const std::string& layerId, bool withPoints);

// These zero the record first. A figure's record gets a new point list, which the host frees.
void ToMarkerRecord(const Marker& marker, LMR_MarkerInfo& record);
void ToPolylineRecord(const Polyline& polyline, LMR_PolylineInfo& record);
void ToPolygonRecord(const Polygon& polygon, LMR_PolygonInfo& record);

void ToLayerRecord(const LayerInfo& layer, LMR_LayerInfo& record);
void ToMapStyleRecord(const SharedStyle& style, LMR_MapStyleInfo& record);

// The point list of a polyline's or a polygon's record.
class PointList {
public:
    explicit PointList(auto& record) : first(record.points), count(record.pointCount) {}

    // Walks the list the first time only.
    void Append(double lon, double lat);
    void Clear();

private:
    LMR_PointNode*& first;
    int32_t& count;
    LMR_PointNode** end = &first;
};

}  // namespace BRV::Map
