// A host of the built DLL, for the tests and the benchmark: its configuration, its windows and its records.
#pragma once

#include "Lumaro.h"
#include "support/Host.h"
#include "support/Picture.h"
#include "support/Tiles.h"

#include <vector>

namespace Support {

// A style whose tile source has the style's id and lies at /ID/zoom/x/y.png.
struct TestStyle {
    int id = 1;
    int minZoom = 0;
    int maxZoom = 18;
    bool printable = true;
    std::string attribution = {};
    int offlineLevel = -1;  // makes it the offline style
    double opacity = 1;
    int lastZoomWithSource = 18;
};

// Writes MapStyle.txt and Lumaro.ini beside the DLL. `ini` goes on in [Download]; waits that it lacks are short.
void Configure(const HttpServer& server, const std::vector<TestStyle>& styles = {{}}, const std::string& ini = {});

// A top-level window that a map fills.
class MapWindow {
public:
    static constexpr UINT kNotify = WM_APP + 50;

    explicit MapWindow(const char* id = "map", SIZE size = {640, 480}, uint32_t datum = LMR_DATUM_ITRF,
                       const std::string& cacheFolder = "cache");
    MapWindow(const MapWindow&) = delete;
    ~MapWindow();

    void Release();
    Picture Draw() const;
    Picture Look() const { return Picture(window); }

    // The position that is drawn at that pixel.
    std::pair<double, double> PositionAt(POINT pixel) const;

    HWND parent;
    HMAP map = nullptr;
    HWND window = nullptr;
    std::function<void(int code, const void* record)> onNotify;
};

// A filled square of 16 pixels, with a label to its right if it has a text.
LMR_MarkerInfo MakeMarker(const std::string& id, std::pair<double, double> position, const std::string& text = {},
                          COLORREF colour = RGB(255, 0, 0));

// Take longitudes and latitudes in turn.
int AddPolyline(HMAP map, const char* layerId, const std::string& id, const std::vector<double>& lonLat,
                LMR_LineStyle style = {LMR_LINE_SOLID, 3, RGB(0, 0, 255)});
int AddPolygon(HMAP map, const char* layerId, const std::string& id, const std::vector<double>& lonLat,
               LMR_FillStyle fill = {LMR_FILL_SOLID, RGB(0, 160, 0), 0, 0},
               LMR_LineStyle border = {LMR_LINE_SOLID, 1, 0});

template <size_t size> void SetText(char (&field)[size], const std::string& text)
{
    field[text.copy(field, size - 1)] = '\0';
}

}  // namespace Support
