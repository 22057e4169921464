#include "support/MapHost.h"

#include <sstream>

namespace Support {
namespace {

LRESULT CALLBACK ParentProc(HWND parent, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* const self = reinterpret_cast<MapWindow*>(GetWindowLongPtrA(parent, GWLP_USERDATA));
    if (message == MapWindow::kNotify && self && self->onNotify)
        self->onNotify(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
    return DefWindowProcA(parent, message, wParam, lParam);
}

}  // namespace

void Configure(const HttpServer& server, const std::vector<TestStyle>& styles, const std::string& ini)
{
    std::ostringstream text;
    text << "FileFormatVersion|2\n";
    for (const TestStyle& s : styles)
        text << "MapUrl|" << s.id << "|0|" << server.Url("/") << s.id << "/{z}/{x}/{y}.png||\n";
    for (const TestStyle& s : styles) {
        text << "MapStyle|0|" << s.id << "|Style " << s.id << "|-1|" << s.minZoom << '|' << s.maxZoom << "|1|"
             << (s.offlineLevel >= 0) << '|' << s.printable << '|' << s.attribution << '\n';
        for (int zoom = s.minZoom; zoom <= s.maxZoom; ++zoom) {
            text << "|Zoom|" << zoom << '|' << (zoom <= s.lastZoomWithSource ? s.id : -1) << '|' << s.opacity << '|'
                 << (zoom == s.offlineLevel) << "|\n";
        }
    }
    WriteUtf16(PathOf("MapStyle.txt"), Wide(Tabbed(text.str())));

    std::string waits;
    for (const std::string wait : {"WaitNoItem=5", "WaitLowDownload=0", "WaitOnlineCheck=20", "WaitEtcDownload=0"}) {
        if (ini.find(wait.substr(0, wait.find('='))) == ini.npos)
            waits += wait + "\n";
    }
    Write(PathOf("Lumaro.ini"), "[Proxy]\nType=0\n[Download]\n" + waits + ini);
}

MapWindow::MapWindow(const char* id, SIZE size, uint32_t datum, const std::string& cacheFolder)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ParentProc;
    windowClass.lpszClassName = "TestHost";
    RegisterClassA(&windowClass);
    parent = CreateWindowA("TestHost", id, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 30, size.cx, size.cy, nullptr,
                           nullptr, nullptr, nullptr);
    SetWindowLongPtrA(parent, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    map = LMR_CreateMap(id, PathOf(cacheFolder).c_str(), datum, parent, kNotify);
    if (map) {
        window = LMR_GetHwnd(map);
        ShowWindow(window, SW_SHOW);
    }
}

MapWindow::~MapWindow()
{
    onNotify = nullptr;
    Release();
    DestroyWindow(parent);
}

void MapWindow::Release()
{
    if (map)
        LMR_ReleaseMap(map);
    map = nullptr;
}

Picture MapWindow::Draw() const
{
    LMR_DrawMap(map);
    return Look();
}

std::pair<double, double> MapWindow::PositionAt(POINT pixel) const
{
    // The middle of the pixel, so that no rounding moves it to a neighbour.
    double lon[2] = {}, lat[2] = {};
    for (int i = 0; i < 2; ++i)
        LMR_ConvertToLonLat(map, pixel.x + i, pixel.y + i, 0, &lon[i], &lat[i]);
    return {(lon[0] + lon[1]) / 2, (lat[0] + lat[1]) / 2};
}

LMR_MarkerInfo MakeMarker(const std::string& id, std::pair<double, double> position, const std::string& text,
                          COLORREF colour)
{
    LMR_MarkerInfo marker = {};
    SetText(marker.markerId, id);
    std::tie(marker.lon, marker.lat) = position;
    marker.iconStyle = {LMR_ICON_SHAPE, 12, colour, 0xFEFEFE, 0, 0, 8, "", 0, ""};
    SetText(marker.text, text);
    if (!text.empty()) {
        marker.labelStyle = {LMR_LABEL_RECTANGLE,       9, 0, RGB(255, 255, 0), 0, 0, 0, 0, "MS UI Gothic",
                             LMR_POSITION_MIDDLE_RIGHT, 0, 0};
    }
    return marker;
}

int AddPolyline(HMAP map, const char* layerId, const std::string& id, const std::vector<double>& lonLat,
                LMR_LineStyle style)
{
    LMR_PolylineInfo record = {0, "", nullptr, 0, style};
    SetText(record.polylineId, id);
    LMR_AddPolylinePoints(&record, lonLat.data(), lonLat.size());
    const int result = LMR_AddPolyline(map, layerId, &record);
    LMR_ClearPolylinePoint(&record);
    return result;
}

int AddPolygon(HMAP map, const char* layerId, const std::string& id, const std::vector<double>& lonLat,
               LMR_FillStyle fill, LMR_LineStyle border)
{
    LMR_PolygonInfo record = {0, "", nullptr, 0, border, fill};
    SetText(record.polygonId, id);
    LMR_AddPolygonPoints(&record, lonLat.data(), lonLat.size());
    const int result = LMR_AddPolygon(map, layerId, &record);
    LMR_ClearPolygonPoint(&record);
    return result;
}

}  // namespace Support
