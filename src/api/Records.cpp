/*
 * Converts between the host's plain records and the map's own objects, in both directions. On the
 * way in, styles, texts and linked point lists are copied into new objects, so the list nodes
 * remain the host's. On the way out, marker and figure records are zeroed before anything else is
 * written, and a figure's points become newly allocated nodes. Those nodes belong to the record
 * until PointList::Clear frees them.
 */
#include "api/Records.h"

namespace BRV::Map {
namespace {

// The list is what counts, not the record's pointCount.
std::vector<LonLat> ReadPoints(const LMR_PointNode* node)
{
    std::vector<LonLat> points;
    // A null first node gives an empty list. The last node's `next` must be null, or the loop
    // would not end.
    for (; node; node = node->next)
        points.emplace_back(node->lon, node->lat);
    return points;
}

// With memset, so that the padding is zero too.
void Zero(auto& record)
{
    std::memset(&record, 0, sizeof record);
}

void ToFigureRecord(const Figure& figure, auto& record)
{
    // Must come before the PointList, which then starts from an empty list. It also overwrites the
    // old `points` without freeing any nodes, so a record that still holds a list has to be
    // cleared before it is filled again.
    Zero(record);
    PointList list(record);
    // Each point allocates a node: a figure with 3 points leaves 3 nodes for the host to release
    // through the clear exports.
    for (const LonLat& point : figure.GetPoints())
        list.Append(point.lon, point.lat);
    ToRecord(figure.lineStyle, record.lineStyle);
}

}  // namespace

IconStyle ToStyle(const LMR_IconStyle& record)
{
    // The casts to int are needed because braces do not allow a narrowing conversion from an
    // unsigned value.
    return {.type = IconType{record.type},
            .size = static_cast<int>(record.size),
            .colour = record.colour,
            .keyColour = record.keyColour,
            .halo = record.halo,
            .shade = record.shade,
            .shapeIndex = record.shapeIndex,
            .fontName = ReadText(record.fontName),
            .glyph = record.glyph,
            .imagePath = ReadText(record.imagePath)};
}

LabelStyle ToStyle(const LMR_LabelStyle& record)
{
    return {.type = LabelType{record.type},
            .fontName = ReadText(record.fontName),
            .fontSize = static_cast<int>(record.fontSize),
            .textColour = record.textColour,
            .backColour = record.backColour,
            .bold = record.bold,
            .italic = record.italic,
            .halo = record.halo,
            .shade = record.shade,
            .position = LabelPosition{record.position},
            .offsetX = record.offsetX,
            .offsetY = record.offsetY};
}

LineStyle ToStyle(const LMR_LineStyle& record)
{
    // The values are given by position, so their order must match the members of LineStyle.
    return {LineType{record.type}, static_cast<int>(record.width), record.colour};
}

FillStyle ToStyle(const LMR_FillStyle& record)
{
    return {.type = FillType{record.type},
            .foreColour = record.foreColour,
            .useBackColour = record.useBackColour,
            .backColour = record.backColour};
}

void ToRecord(const IconStyle& style, LMR_IconStyle& record)
{
    record.type = static_cast<uint32_t>(style.type);
    record.size = style.size;
    record.colour = style.colour;
    record.keyColour = style.keyColour;
    record.halo = style.halo;
    record.shade = style.shade;
    record.shapeIndex = style.shapeIndex;
    WriteText(record.fontName, style.fontName);
    record.glyph = style.glyph;
    WriteText(record.imagePath, style.imagePath);
}

void ToRecord(const LabelStyle& style, LMR_LabelStyle& record)
{
    record.type = static_cast<uint32_t>(style.type);
    record.fontSize = style.fontSize;
    record.textColour = style.textColour;
    record.backColour = style.backColour;
    record.bold = style.bold;
    record.italic = style.italic;
    record.halo = style.halo;
    record.shade = style.shade;
    WriteText(record.fontName, style.fontName);
    record.position = static_cast<uint32_t>(style.position);
    record.offsetX = style.offsetX;
    record.offsetY = style.offsetY;
}

void ToRecord(const LineStyle& style, LMR_LineStyle& record)
{
    record = {static_cast<uint32_t>(style.type), static_cast<uint32_t>(style.width), style.colour};
}

void ToRecord(const FillStyle& style, LMR_FillStyle& record)
{
    // backColour comes before useBackColour here but after it in ToStyle, because designated
    // initialisers must follow each struct's own order of members.
    record = {.type = static_cast<uint32_t>(style.type),
              .foreColour = style.foreColour,
              .backColour = style.backColour,
              .useBackColour = style.useBackColour};
}

Marker ToMarker(const LMR_MarkerInfo& record, const std::string& layerId)
{
    return Marker(ReadText(record.markerId), layerId, {record.lon, record.lat}, ReadText(record.text),
                  ToStyle(record.labelStyle), ToStyle(record.iconStyle));
}

Polyline ToPolyline(const LMR_PolylineInfo& record, const std::string& layerId, bool withPoints)
{
    Polyline polyline(ReadText(record.polylineId), layerId, ToStyle(record.lineStyle));
    // Without points a null start is passed, so ReadPoints gives an empty list and record.points
    // is not followed.
    polyline.SetPoints(ReadPoints(withPoints ? record.points : nullptr));
    return polyline;
}

Polygon ToPolygon(const LMR_PolygonInfo& record, const std::string& layerId, bool withPoints)
{
    Polygon polygon(ReadText(record.polygonId), layerId, ToStyle(record.lineStyle), ToStyle(record.fillStyle));
    polygon.SetPoints(ReadPoints(withPoints ? record.points : nullptr));
    return polygon;
}

void ToMarkerRecord(const Marker& marker, LMR_MarkerInfo& record)
{
    // Has to come first, as it would wipe out anything written before it.
    Zero(record);
    WriteText(record.markerId, marker.GetId());
    record.lon = marker.GetPosition().lon;
    record.lat = marker.GetPosition().lat;
    WriteText(record.text, marker.text);
    ToRecord(marker.iconStyle, record.iconStyle);
    ToRecord(marker.labelStyle, record.labelStyle);
}

void ToPolylineRecord(const Polyline& polyline, LMR_PolylineInfo& record)
{
    // Zeroes the whole record, so the id can only be written after it.
    ToFigureRecord(polyline, record);
    WriteText(record.polylineId, polyline.GetId());
}

void ToPolygonRecord(const Polygon& polygon, LMR_PolygonInfo& record)
{
    ToFigureRecord(polygon, record);
    WriteText(record.polygonId, polygon.GetId());
    ToRecord(polygon.fillStyle, record.fillStyle);
}

void ToLayerRecord(const LayerInfo& layer, LMR_LayerInfo& record)
{
    WriteText(record.layerId, layer.id);
    WriteText(record.name, layer.name);
    record.zOrder = layer.zOrder;
    record.visible = layer.visible;
    record.selectable = layer.selectable;
    record.showLabel = layer.showLabel;
}

void ToMapStyleRecord(const SharedStyle& style, LMR_MapStyleInfo& record)
{
    record.kind = style->kind;
    record.styleId = style->styleId;
    WriteText(record.name, style->name);
    record.minZoom = style->minZoom;
    record.maxZoom = style->maxZoom;
    // Gives the host 0 or 1, whatever nonzero number the style holds.
    record.printable = style->printable != 0;
}

void PointList::Append(double lon, double lat)
{
    // `end` is the address of a link, not of a node, so the empty list needs no special case. For
    // a list A, B it moves from the first link to A's `next` and then to B's, which is null and
    // takes the new node. The next Append goes on from there.
    while (*end)
        end = &(*end)->next;
    *end = new LMR_PointNode{nullptr, lon, lat};
    ++count;
}

void PointList::Clear()
{
    // The exchange reads the node's `next` and moves `first` on before the old node is deleted, so
    // no freed node is read.
    while (first)
        delete std::exchange(first, first->next);
    count = 0;
    // `end` may point into a node that was just deleted, so it goes back to the first link for the
    // next Append.
    end = &first;
}

}  // namespace BRV::Map
