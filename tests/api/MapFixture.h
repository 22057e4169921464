// The library, started against a loopback tile server, with one map of 640 x 480 pixels.
#pragma once

#include "support/MapHost.h"
#include "support/Test.h"

#include <cmath>
#include <cstring>

// Gives a test a running library with one map window, and helpers that work in window pixels and
// compare what was drawn. Start writes the configuration and then calls Open, which first shuts
// down any earlier run, so a test may call it again for a restart. The helpers that draw or query
// go through the shared host and map, which are usable only after a successful Open. Pictures are
// compared by exact colour, so these constants have to match what is drawn.
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kSilver = RGB(192, 192, 192);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kYellow = RGB(255, 255, 0);
inline constexpr COLORREF kHighlight = RGB(0, 191, 191);

inline bool operator==(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b);
}

// The test framework finds this through the argument's type and uses it to show a rectangle in a
// failure message instead of raw bytes.
inline void PrintTo(const RECT& r, std::ostream* out)
{
    *out << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom;
}

// Right and bottom are exclusive, as in Windows: a middle of (100, 100) and a reach of 16 give 84
// to 116, which is 32 by 32 pixels.
inline RECT Around(POINT middle, int reach)
{
    return {middle.x - reach, middle.y - reach, middle.x + reach, middle.y + reach};
}

// Whether a shade reaches further right and down than what casts it, and no further left or up.
inline bool FallsToTheLowerRight(const RECT& shade, const RECT& caster)
{
    return shade.left >= caster.left && shade.top >= caster.top && shade.right > caster.right &&
           shade.bottom > caster.bottom;
}

inline void ExpectAllDifferent(const std::vector<Picture>& pictures, const char* what)
{
    for (size_t i = 0; i < pictures.size(); ++i) {
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(pictures[i] == pictures[j]) << what << ' ' << j << " and " << i;
    }
}

class MapFixture : public testing::Test {
protected:
    ~MapFixture() override { Stop(); }

    void Start(const std::vector<TestStyle>& styles = {{}}, const std::string& ini = {})
    {
        Configure(server, styles, ini);
        Open();
    }

    void Open(uint32_t datum = LMR_DATUM_ITRF)
    {
        Stop();
        ASSERT_EQ(LMR_Initialize(), 1) << TakeLog();
        map = host.emplace("map", SIZE{640, 480}, datum).map;
        ASSERT_NE(map, nullptr) << TakeLog();
    }

    void Stop()
    {
        // A set host marks a library that is running, so a second call does nothing. The window
        // has to go before the library is finalized.
        if (host) {
            host.reset();
            EXPECT_EQ(LMR_Finalize(), 1);
        }
    }

    // For tests of objects: no tiles, so a white map, at zoom 12 with the layer "L".
    void StartBlank()
    {
        server.SetHandler([](const HttpRequest&) { return HttpReply{200}; });
        Start();
        LMR_SetZoom(map, 12);
        LMR_AddLayer(map, "L", "Layer", 0, 1, 1, 1);
    }

    // Puts the window's top left corner on that world pixel.
    void LookAt(int zoom, int left, int top) const
    {
        // The 0.5 aims at the middle of the centre pixel. At zoom 1 the world is 512 pixels wide,
        // so a left of 0 gives 320.5 / 512 * 360 - 180, about 45.35 degrees. The latitude undoes
        // the Mercator projection.
        const double size = 256 << zoom, pi = std::acos(-1);
        LMR_SetZoom(map, zoom);
        LMR_SetCenter(map, (left + 320.5) / size * 360 - 180,
                      std::atan(std::sinh(pi * (1 - 2 * (top + 240.5) / size))) * 180 / pi);
    }

    bool Shows(int x, int y, COLORREF colour) const
    {
        return WaitFor([&] { return host->Look().At(x, y) == colour; });
    }

    // Draws, and waits until no tile is missing.
    Picture DrawWhole() const
    {
        LMR_DrawMap(map);
        // The twelve probes stand less than 256 pixels apart, so a tile of that size cannot lie
        // between them unseen. The tiles served must not be white at these points.
        for (const int y : {1, 240, 440}) {
            for (const int x : {1, 213, 426, 638})
                EXPECT_TRUE(WaitFor([&] { return host->Look().At(x, y) != kWhite; })) << x << ',' << y;
        }
        return host->Look();
    }

    std::vector<double> Path(const std::vector<POINT>& pixels) const
    {
        std::vector<double> lonLat;
        for (const POINT pixel : pixels) {
            const auto [lon, lat] = host->PositionAt(pixel);
            lonLat.insert(lonLat.end(), {lon, lat});
        }
        return lonLat;
    }

    int AddMarker(const std::string& id, POINT pixel, const std::string& text = {}, const char* layerId = "L") const
    {
        const LMR_MarkerInfo marker = MakeMarker(id, host->PositionAt(pixel), text);
        return LMR_AddMarker(map, layerId, &marker);
    }

    std::string HitTest(int x, int y) const
    {
        char id[64] = "";
        LMR_HitTest(map, x, y, 0, id, sizeof id);
        return id;
    }

    // The ids of the selection: markers, polylines, polygons.
    std::string Selection() const
    {
        // A space follows each id, as in "a B ". The points of lines and polygons are lists that
        // the caller frees, which the loop step does once the id has been read.
        std::string ids;
        LMR_MarkerInfo markers[16];
        LMR_PolylineInfo lines[16];
        LMR_PolygonInfo polygons[16];
        for (int i = 0, count = LMR_FindSelectedMarkers(map, markers, 16); i < count; ++i)
            ids += markers[i].markerId + " "s;
        for (int i = 0, count = LMR_FindSelectedPolylines(map, lines, 16); i < count;
             LMR_ClearPolylinePoint(&lines[i++]))
            ids += lines[i].polylineId + " "s;
        for (int i = 0, count = LMR_FindSelectedPolygons(map, polygons, 16); i < count;
             LMR_ClearPolygonPoint(&polygons[i++]))
            ids += polygons[i].polygonId + " "s;
        return ids;
    }

    std::string LayerOrder() const
    {
        std::string ids;
        LMR_LayerInfo layers[16];
        // With too small a buffer the call returns -1, so more than 16 layers would give an empty
        // string.
        for (int i = 0, count = LMR_GetLayerInfo(map, layers, 16); i < count; ++i)
            ids += layers[i].layerId;
        return ids;
    }

    // All that the map holds, to tell whether something has changed.
    std::string Workspace() const
    {
        EXPECT_EQ(LMR_SaveWorkspace(map, "state.txt"), 1) << TakeLog();
        return Read("state.txt");
    }

    HttpServer server{ServeTile};
    std::optional<MapWindow> host;
    HMAP map = nullptr;
};
