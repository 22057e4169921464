// A selectable map style and its zoom levels. A style that the registry has handed out never changes, so views read
// it without a lock.
#pragma once

#include "foundation/Locker.h"
#include "geodesy/Coordinates.h"
#include "tiles/MapStyleText.h"
#include "tiles/Tile.h"

namespace BRV::Map {

struct BingMetaData;

// A credit, and the box in degrees for which it is due.
struct Attribution {
    std::wstring text;
    double east = 180;
    double west = -180;
    double north = 90;
    double south = -90;
};

struct MapLevel {
    int level;
    int mapUrlId;  // negative: no tiles of its own
    double opacity;
    bool offlineSource;
    std::vector<Attribution> attributions;

    bool HasSource() const { return mapUrlId >= 0; }

    // The credits whose boxes meet the view, joined with ", ".
    std::wstring GetAttribution(const LonLat& topLeft, const LonLat& bottomRight) const;
};

struct MapStyle {
    static constexpr int kMetaDataKind = 3;

    // Null when the line is no "MapStyle" record or, after a log line, a bad one. On success `line` is the last line
    // of the record.
    static std::shared_ptr<MapStyle> FromTabbedText(int version, const MapStyleText& text, int& line);

    // Throws std::runtime_error for a level that the style lacks.
    const MapLevel& GetLevel(int level) const;

    // The levels that stay cached for offline use, ascending.
    std::vector<SourceLevel> GetOfflineSourceLevels() const;

    bool NeedsMetaData() const { return metaUrlId >= 0; }

    // Takes the credits and the logo from the metadata, and so becomes an ordinary style. The logo may be null.
    void Update(const BingMetaData& metaData, std::unique_ptr<Gdiplus::Image> logoImage);

    int styleId = 0;
    std::string name;
    int kind = 0;
    int metaUrlId = -1;
    int minZoom = 0;
    int maxZoom = 0;
    int enabled = 1;
    int offline = 0;
    int printable = 0;
    std::wstring attributionText;
    std::vector<MapLevel> levels;  // ascending
    SharedImage logo;
    std::wstring attributionLink;
};

using SharedStyle = std::shared_ptr<const MapStyle>;

}  // namespace BRV::Map
