#include "support/MapHost.h"

#include <algorithm>
#include <sstream>

namespace Support {
namespace {

BITMAPINFO DescribePixels(int width, int height)
{
    return {{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
}

SIZE GetSize(HWND window, bool withFrame)
{
    RECT r = {};
    withFrame ? GetWindowRect(window, &r) : GetClientRect(window, &r);
    return {r.right - r.left, r.bottom - r.top};
}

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

    const std::string waits = "WaitNoItem=5\nWaitLowDownload=0\nWaitOnlineCheck=20\nWaitEtcDownload=0\n";
    Write(PathOf("Lumaro.ini"), "[Proxy]\nType=0\n[Download]\n" + waits + ini);
}

Picture::Picture(HWND window, bool withFrame)
    : Picture(GetSize(window, withFrame).cx, GetSize(window, withFrame).cy, [&](HDC target) {
          const HDC source = withFrame ? GetWindowDC(window) : GetDC(window);
          const SIZE size = GetSize(window, withFrame);
          BitBlt(target, 0, 0, size.cx, size.cy, source, 0, 0, SRCCOPY);
          ReleaseDC(window, source);
      })
{
}

Picture::Picture(int width, int height, const std::function<void(HDC)>& draw) : width(width), height(height)
{
    const BITMAPINFO info = DescribePixels(width, height);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, width, height, WHITENESS);
    draw(dc);
    GdiFlush();
    pixels.assign(static_cast<DWORD*>(bits), static_cast<DWORD*>(bits) + width * height);
    for (DWORD& pixel : pixels)
        pixel &= 0xFFFFFF;
    DeleteDC(dc);
    DeleteObject(bitmap);
}

COLORREF Picture::At(int x, int y) const
{
    const DWORD pixel = pixels.at(y * width + x);
    return RGB(GetBValue(pixel), GetGValue(pixel), GetRValue(pixel));
}

int Picture::Count(COLORREF colour, const RECT& area) const
{
    int count = 0;
    for (int y = std::max(area.top, 0L); y < std::min<int>(area.bottom, height); ++y) {
        for (int x = std::max(area.left, 0L); x < std::min<int>(area.right, width); ++x)
            count += At(x, y) == colour;
    }
    return count;
}

void Picture::Save(const std::string& name) const
{
    const HBITMAP bitmap = CreateBitmap(width, height, 1, 32, pixels.data());
    Write(PathOf(name + ".png"), ToPng(bitmap));
    DeleteObject(bitmap);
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
