// Markers, polylines and polygons. Those that a map holds are in the datum Itrf and are used under the map's mutex.
// Each keeps its projection beside its position, so that drawing and hit testing need no trigonometry.
#pragma once

#include "foundation/Geometry.h"
#include "foundation/IdentifiedData.h"
#include "geodesy/DatumConversion.h"
#include "model/Styles.h"

#include <memory>

namespace BRV::Map {

class ObjectText;
class RecordWriter;

enum class ObjectType { Marker, Polyline, Polygon };

// How the records of a file are to be read.
struct RecordContext {
    int version;
    std::string layerIdOverride;  // when not empty, it replaces the layer that a record names
    Datum datum;
};

class Object : public IdentifiedData {
public:
    Object(std::string id, std::string layerId) : IdentifiedData(std::move(id)), layerId(std::move(layerId)) {}
    virtual ~Object() = default;

    virtual ObjectType GetObjectType() const = 0;

    // Throws std::invalid_argument, with the object unchanged, for a position that is not on the globe.
    virtual void ConvertDatum(Datum from, Datum to) = 0;

    // Whether the readers would accept the record that ToTabbedText writes.
    virtual bool IsStorable() const = 0;
    virtual void ToTabbedText(RecordWriter& writer, Datum datum) const = 0;

    const std::string& GetLayerId() const { return layerId; }
    bool IsSelected() const { return selected; }

protected:
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    // Without these an object that is moved copies its ids and its key.
    Object(Object&&) = default;
    Object& operator=(Object&&) = default;

    bool HasStorableIds() const;

private:
    friend class ObjectManager;

    std::string layerId;
    bool selected = false;
};

// The readers give null for a record that they refuse, and throw for a field that is no number. After a success `line`
// is the record's last line.

class Marker final : public Object {
public:
    static constexpr ObjectType kType = ObjectType::Marker;

    Marker(std::string id, std::string layerId, Position position, std::string text, LabelStyle labelStyle,
           IconStyle iconStyle);

    static std::unique_ptr<Marker> FromTabbedText(const RecordContext& context, const ObjectText& file, int& line);

    ObjectType GetObjectType() const override { return kType; }
    void ConvertDatum(Datum from, Datum to) override;
    bool IsStorable() const override;
    void ToTabbedText(RecordWriter& writer, Datum datum) const override;

    Position GetPosition() const { return position; }
    void SetPosition(Position newPosition);

    // Nothing beyond the projection; such a marker is kept but never shown.
    const std::optional<WorldPoint>& GetWorldPoint() const { return world; }

    // Centres a rectangle of the icon's size on the marker's point. An odd pixel goes to the right and below.
    void SetIconRect(int width, int height) { iconRect = Rect(-(width / 2), -(height / 2), width, height); }

private:
    Position position;
    std::optional<WorldPoint> world;

public:
    // In pixels from the marker's point. The view keeps these three up to date.
    Rect iconRect;
    Rect labelRect;
    bool labelVisible = true;

    LabelStyle labelStyle;
    IconStyle iconStyle;
    std::string text;
};

// What polylines and polygons share.
class Figure : public Object {
public:
    static constexpr size_t kMinPoints = 2;

    struct Projection {
        std::vector<WorldPoint> points;
        WorldPoint northWest;
        WorldPoint southEast;
    };

    Figure(std::string id, std::string layerId, LineStyle lineStyle);

    void ConvertDatum(Datum from, Datum to) override;

    const std::vector<LonLat>& GetPoints() const { return points; }
    void SetPoints(std::vector<LonLat> newPoints);

    // Nothing when a point lies beyond the projection; such a figure is kept but never shown.
    const std::optional<Projection>& GetProjection() const { return projection; }

    // Whether its styles draw anything at all.
    virtual bool IsDrawn() const { return lineStyle.type != LineType::None; }

    LineStyle lineStyle;

private:
    std::vector<LonLat> points;
    std::optional<Projection> projection;
};

class Polyline final : public Figure {
public:
    static constexpr ObjectType kType = ObjectType::Polyline;

    using Figure::Figure;

    static std::unique_ptr<Polyline> FromTabbedText(const RecordContext& context, const ObjectText& file, int& line);

    ObjectType GetObjectType() const override { return kType; }
    bool IsStorable() const override;
    void ToTabbedText(RecordWriter& writer, Datum datum) const override;
};

// The outline closes by itself; the first point is not repeated.
class Polygon final : public Figure {
public:
    static constexpr ObjectType kType = ObjectType::Polygon;

    Polygon(std::string id, std::string layerId, LineStyle lineStyle, FillStyle fillStyle);

    static std::unique_ptr<Polygon> FromTabbedText(const RecordContext& context, const ObjectText& file, int& line);

    ObjectType GetObjectType() const override { return kType; }
    bool IsStorable() const override;
    void ToTabbedText(RecordWriter& writer, Datum datum) const override;
    bool IsDrawn() const override { return Figure::IsDrawn() || fillStyle.type != FillType::None; }

    FillStyle fillStyle;
};

// Null when the object is null or of another kind.
template <class Kind> const Kind* As(const Object* object)
{
    return object && object->GetObjectType() == Kind::kType ? static_cast<const Kind*>(object) : nullptr;
}

enum class MarkerMask : std::uint32_t { Position = 1, Text = 2, LabelStyle = 4, IconStyle = 8 };
enum class PolylineMask : std::uint32_t { Points = 1, LineStyle = 2 };
enum class PolygonMask : std::uint32_t { Points = 1, LineStyle = 2, FillStyle = 4 };

// A change to the object with the same id. Only the fields that the mask names count.
template <class Kind, class Mask> struct Masked {
    std::uint32_t mask;
    Kind object;

    bool Has(Mask bit) const { return mask & static_cast<std::uint32_t>(bit); }
};

using MaskedMarker = Masked<Marker, MarkerMask>;
using MaskedPolyline = Masked<Polyline, PolylineMask>;
using MaskedPolygon = Masked<Polygon, PolygonMask>;

}  // namespace BRV::Map
