// A small host: a window with a map, a menu, and a line that shows the last notification.
#include <windows.h>

#include <objbase.h>

#include <gdiplus.h>

#include <functional>
#include <string>
#include <vector>

#include "Lumaro.h"

namespace {

// Shows how a host program uses the map library: it creates a map inside its own window, fills it
// with layers and objects, and drives it from a menu. Run creates the map before anything else
// that uses it, because the objects and the list of styles in the menu both need it. After that
// WindowProc passes control on: menu commands run a function from g_commands and redraw the map,
// and notifications become text in the status line. The map is released when the window is
// destroyed, and the library is finalized after Run returns.
constexpr UINT WM_MAP_NOTIFY = WM_APP + 1;
constexpr int kStatusHeight = 22;
constexpr char kWorkspaceFile[] = "workspace.txt";

// Null until Run has created the map; WindowProc relies on this to ignore sizes that arrive
// earlier.
HMAP g_map = nullptr;
HWND g_status = nullptr;
std::vector<std::function<void()>> g_commands;  // by menu id

// Lumaro's texts are in code page 932.
template <size_t size> void SetText(char (&field)[size], const wchar_t* text)
{
    // The length of -1 converts the terminator as well. The last byte of the field is kept out of
    // reach, so it stays zero as long as the caller zeroed the field.
    WideCharToMultiByte(932, 0, text, -1, field, size - 1, nullptr, nullptr);
}

void AddLayer(const char* id, const wchar_t* title)
{
    char name[64] = {};
    SetText(name, title);
    LMR_AddLayer(g_map, id, name, 0, TRUE, TRUE, TRUE);
}

void AddStation(const wchar_t* name, double lon, double lat)
{
    LMR_MarkerInfo marker = {};
    // The name serves as the id too, so two stations must not share one.
    SetText(marker.markerId, name);
    SetText(marker.text, name);
    marker.lon = lon;
    marker.lat = lat;
    marker.iconStyle.type = LMR_ICON_SHAPE;
    marker.iconStyle.shapeIndex = 11;
    marker.iconStyle.size = 16;
    marker.iconStyle.colour = RGB(200, 40, 40);
    marker.iconStyle.keyColour = RGB(254, 254, 254);
    marker.iconStyle.halo = TRUE;
    marker.labelStyle.type = LMR_LABEL_ROUND_RECTANGLE;
    marker.labelStyle.fontSize = 11;
    marker.labelStyle.backColour = RGB(255, 255, 255);
    marker.labelStyle.position = LMR_POSITION_MIDDLE_RIGHT;
    SetText(marker.labelStyle.fontName, L"MS UI Gothic");
    LMR_AddMarker(g_map, "stations", &marker);
}

void AddObjects()
{
    // The layers come first, as each object below names the one it belongs to.
    AddLayer("parks", L"公園");
    AddLayer("routes", L"路線");
    AddLayer("stations", L"駅");

    const double outline[] = {139.745, 35.684, 139.749, 35.694, 139.760, 35.690, 139.762, 35.683, 139.757, 35.676};
    LMR_PolygonInfo park = {0, "palace", nullptr, 0, {LMR_LINE_DASH, 2, RGB(30, 110, 50)}, {}};
    park.fillStyle = {LMR_FILL_TRANSLUCENT, RGB(80, 180, 90), 0, FALSE};
    // The array holds longitude and latitude in turn, and the count is that of the numbers: 10 for
    // these 5 corners.
    LMR_AddPolygonPoints(&park, outline, ARRAYSIZE(outline));
    LMR_AddPolygon(g_map, "parks", &park);
    // The points were attached to the record by the library, so the library also releases them
    // once the polygon has been added.
    LMR_ClearPolygonPoint(&park);

    const struct {
        const wchar_t* name;
        double lon, lat;
    } stations[] = {{L"品川", 139.7387, 35.6285}, {L"渋谷", 139.7016, 35.6580}, {L"新宿", 139.7006, 35.6896},
                    {L"池袋", 139.7109, 35.7295}, {L"上野", 139.7770, 35.7138}, {L"東京", 139.7671, 35.6812},
                    {L"新橋", 139.7583, 35.6664}};
    LMR_PolylineInfo route = {0, "loop", nullptr, 0, {LMR_LINE_SOLID, 4, RGB(40, 100, 190)}};
    for (const auto& station : stations) {
        AddStation(station.name, station.lon, station.lat);
        LMR_AddPolylinePoint(&route, station.lon, station.lat);
    }
    LMR_AddPolylinePoint(&route, stations[0].lon, stations[0].lat);
    LMR_AddPolyline(g_map, "routes", &route);
    LMR_ClearPolylinePoint(&route);
}

// Lets the user edit a style of the first marker, and gives it to all of them.
void EditMarkers(LMR_MarkerMask style)
{
    // With no buffer the call only returns the count. At least one record is kept, so that
    // markers[0] exists on an empty map.
    std::vector<LMR_MarkerInfo> markers(std::max(LMR_GetMarkers(g_map, nullptr, nullptr, nullptr, 0), 1));
    LMR_GetMarkers(g_map, nullptr, nullptr, markers.data(), markers.size());
    // The dialog works on a copy, so cancelling it leaves the map as it was.
    LMR_MarkerInfo edited = markers[0];
    if (!(style == LMR_MARKER_ICON_STYLE ? LMR_ShowIconStyleDialog(g_map, nullptr, &edited.iconStyle)
                                         : LMR_ShowLabelStyleDialog(g_map, nullptr, &edited.labelStyle)))
        return;
    for (LMR_MarkerInfo& marker : markers) {
        // The mask picks the one style to apply. Both are copied below, but the other is not meant
        // to change: editing icons leaves the labels alone.
        marker.mask = style;
        marker.iconStyle = edited.iconStyle;
        marker.labelStyle = edited.labelStyle;
    }
    LMR_SetMarkers(g_map, markers.data(), markers.size());
}

void EditRoute()
{
    LMR_PolylineInfo route = {};
    LMR_GetPolylines(g_map, "loop", nullptr, &route, 1);
    // Only the line style is written back, not the points or the text that were read along with
    // it.
    route.mask = LMR_POLYLINE_LINE_STYLE;
    if (LMR_ShowPolylineStyleDialog(g_map, nullptr, &route.lineStyle))
        LMR_SetPolylines(g_map, &route, 1);
    // Also reached when the dialog is cancelled, since reading the route has already attached
    // points to the record.
    LMR_ClearPolylinePoint(&route);
}

void EditPark()
{
    LMR_PolygonInfo park = {};
    LMR_GetPolygons(g_map, "palace", nullptr, &park, 1);
    // One dialog edits both styles, so both bits are set.
    park.mask = LMR_POLYGON_LINE_STYLE | LMR_POLYGON_FILL_STYLE;
    if (LMR_ShowPolygonStyleDialog(g_map, nullptr, &park.lineStyle, &park.fillStyle))
        LMR_SetPolygons(g_map, &park, 1);
    LMR_ClearPolygonPoint(&park);
}

void ShowStatus(const std::string& text)
{
    SetWindowTextA(g_status, (" " + text).c_str());
}

// A command's menu id is its index in g_commands, which WindowProc uses to find it. Call this
// once, after the map exists, as the style menu is read from the map.
HMENU MakeMenu()
{
    const HMENU bar = CreateMenu();
    HMENU menu = nullptr;
    // Makes the new popup the current one, so the calls to add that follow land in it. It is
    // attached to the bar while still empty and fills up afterwards.
    const auto open = [&](const char* title) {
        menu = CreatePopupMenu();
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), title);
    };
    const auto add = [&](const char* title, std::function<void()> command) {
        // The size before the push is the index that the command is about to get, so the first
        // item has id 0. Swapping the two lines would shift all ids by one.
        AppendMenuA(menu, MF_STRING, g_commands.size(), title);
        g_commands.push_back(std::move(command));
    };

    open("&File");
    add("&Save workspace", [] { ShowStatus(LMR_SaveWorkspace(g_map, kWorkspaceFile) ? "Saved." : "Not saved."); });
    add("&Load workspace", [] { ShowStatus(LMR_LoadWorkspace(g_map, kWorkspaceFile) ? "Loaded." : "Not loaded."); });
    add("&Print...", [] { LMR_Print(g_map, "Lumaro example"); });

    open("&Edit");
    add("&Layers...", [] { LMR_ShowLayerDialog(g_map, nullptr); });
    add("&Icons...", [] { EditMarkers(LMR_MARKER_ICON_STYLE); });
    add("La&bels...", [] { EditMarkers(LMR_MARKER_LABEL_STYLE); });
    add("&Route...", EditRoute);
    add("&Park...", EditPark);

    open("&Mode");
    uint32_t mode = LMR_MODE_DEFAULT;
    // The titles have to follow the order of the mode constants, because each item just takes the
    // next number after LMR_MODE_DEFAULT.
    for (const char* title : {"&Pick and pan", "Select by &rectangle", "Select by &circle", "Zoom &in", "Zoom &out"})
        add(title, [chosen = mode++] { LMR_SetOperationMode(g_map, chosen); });

    open("&Style");
    std::vector<LMR_MapStyleInfo> styles(LMR_GetMapStyleInfoCount(g_map));
    LMR_GetMapStyleInfo(g_map, styles.data(), styles.size());
    // The command keeps the id by value, as the list of styles is gone once the menu has been
    // built.
    for (const LMR_MapStyleInfo& style : styles)
        add(style.name, [id = style.styleId] { LMR_SetMapStyle(g_map, id); });
    return bar;
}

// The cast is unchecked, so the record type must be the one that belongs to the notification code,
// as paired up in Describe.
template <class Record> const Record& As(LPARAM record)
{
    return *reinterpret_cast<const Record*>(record);
}

// Copies what it needs into a string, so nothing points into the record after the notification has
// been handled.
std::string Describe(WPARAM code, LPARAM record)
{
    using std::to_string;
    switch (code) {
    case LMR_NOTIFY_LEFT_CLICK:
    case LMR_NOTIFY_RIGHT_CLICK:
    case LMR_NOTIFY_LEFT_DOUBLE_CLICK:
    case LMR_NOTIFY_RIGHT_DOUBLE_CLICK: {
        const auto& click = As<LMR_ObjectEventInfo>(record);
        return "Click " + to_string(code) + " at " + to_string(click.lon) + ", " + to_string(click.lat) + " " +
               click.objectId;
    }
    case LMR_NOTIFY_ZOOM_CHANGED:
        return "Zoom " + to_string(As<LMR_ZoomChangedInfo>(record).zoom);
    case LMR_NOTIFY_SIZE_CHANGED:
        return "Size " + to_string(As<LMR_SizeChangedInfo>(record).width) + " x " +
               to_string(As<LMR_SizeChangedInfo>(record).height);
    case LMR_NOTIFY_SELECTION_CHANGED: {
        const auto& counts = As<LMR_SelectionChangedInfo>(record);
        return "Selected: " + to_string(counts.markerCount + counts.polylineCount + counts.polygonCount);
    }
    case LMR_NOTIFY_OBJECT_DRAG:
        return "Dragging: " + to_string(As<LMR_ObjectDragInfo>(record).objectCount);
    // Any code not listed above also ends up here, and its record is not read.
    default:
        return "Closed";
    }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        // The status line is created before the map, so a map that exists means both windows can
        // be moved.
        if (g_map) {
            // A minimized window reports a height of 0, which would otherwise give the map -22.
            const int mapHeight = std::max(HIWORD(lParam) - kStatusHeight, 0);
            MoveWindow(LMR_GetHwnd(g_map), 0, 0, LOWORD(lParam), mapHeight, TRUE);
            MoveWindow(g_status, 0, mapHeight, LOWORD(lParam), kStatusHeight, TRUE);
        }
        return 0;
    case WM_COMMAND:
        // Ids past the end of the list are ignored instead of being used as an index.
        if (LOWORD(wParam) < g_commands.size()) {
            g_commands[LOWORD(wParam)]();
            // Redraws after every command, so the commands themselves need not care whether they
            // changed the picture.
            LMR_DrawMap(g_map);
        }
        return 0;
    case WM_MAP_NOTIFY:
        ShowStatus(Describe(wParam, lParam));
        return 0;
    case WM_DESTROY:
        // A parent gets this message before its children are destroyed, so the map's window still
        // exists here.
        LMR_ReleaseMap(g_map);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

// Returns false only when the map could not be created, in which case the window has never been
// shown. Otherwise it returns true after the message loop has ended.
bool Run(HINSTANCE instance)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "LumaroExample";
    RegisterClassA(&windowClass);
    const HWND window = CreateWindowA(windowClass.lpszClassName, "Lumaro", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                      CW_USEDEFAULT, CW_USEDEFAULT, 860, 600, nullptr, nullptr, instance, nullptr);
    // Has no size yet; the first WM_SIZE that arrives once the map exists puts it in place.
    g_status = CreateWindowA("Static", "", WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE, 0, 0, 0, 0, window, nullptr,
                             instance, nullptr);

    g_map = LMR_CreateMap("main", "cache", LMR_DATUM_ITRF, window, WM_MAP_NOTIFY);
    if (!g_map)
        return false;
    LMR_SetCenter(g_map, 139.745, 35.68);
    LMR_SetZoom(g_map, 12);
    LMR_SetDrawScale(g_map, TRUE);
    LMR_SetSmartLabel(g_map, TRUE);
    AddObjects();

    SetMenu(window, MakeMenu());
    // The map's window is made visible within its hidden parent, so both appear together on the
    // next line.
    ShowWindow(LMR_GetHwnd(g_map), SW_SHOW);
    ShowWindow(window, SW_SHOW);
    // GetMessage returns 0 for WM_QUIT and -1 for an error, and either one ends the loop.
    for (MSG message; GetMessageA(&message, nullptr, 0, 0) > 0;) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    // The host starts COM and GDI+ before Lumaro, and stops them after it.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);

    // Run is skipped when the library does not start, and both failures lead to the same message.
    const bool ran = LMR_Initialize() && Run(instance);
    if (!ran)
        MessageBoxA(nullptr, "Lumaro did not start. Its log is in %LOCALAPPDATA%\\Brenvaldt\\Lumaro.", "Lumaro",
                    MB_ICONERROR);
    LMR_Finalize();

    Gdiplus::GdiplusShutdown(token);
    CoUninitialize();
    return ran ? 0 : 1;
}
