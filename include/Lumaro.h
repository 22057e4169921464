/* Lumaro: a map control for 64-bit Windows programs. This header is all that a host needs, in C or C++.
 *
 * Unless a function says otherwise:
 * - It returns 1 for success and 0 for failure. The reason for a failure is in the library's log.
 * - Every pointer is required. Records, arrays and texts stay the host's; the library copies what it keeps.
 * - Texts are in code page 932. A text that does not fit its array is cut, and is always terminated.
 * - Positions are degrees in the map's datum. Sizes and offsets in styles are points. A flag is off when it is 0.
 * - "As an array" means: it returns the number of records, or -1 on failure. With a NULL array it only counts; with
 *   a capacity that is too small it writes nothing and returns -1.
 * - A change shows at the next LMR_DrawMap.
 * - Any thread may call it. The exceptions are start and stop, creating and releasing a map, and the dialogs. */
#ifndef LUMARO_H
#define LUMARO_H

#include <stddef.h>
#include <stdint.h>
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The library's version, 1041. May be called at any time. */
uint32_t LMR_GetVersion(void);

/* ---- Start and stop ---------------------------------------------------------------------------------------------- */

/* Reads Lumaro.ini, ItrfParam.dat and MapStyle.txt from the library's folder and starts the download threads. It may
 * wait for the network. Start GDI+ and initialise COM first. Call LMR_Finalize afterwards even if it fails. */
int LMR_Initialize(void);

/* Waits for the downloads in progress and writes the cache indexes. Release every map first, and shut GDI+ down only
 * afterwards. */
int LMR_Finalize(void);

enum LMR_ProxyType { LMR_PROXY_DIRECT = 0, LMR_PROXY_SYSTEM = 1, LMR_PROXY_NAMED = 2 };

typedef struct LMR_ProxyInfo {
    uint32_t type; /* LMR_ProxyType; 3 to 5 also mean the system's settings */
    char host[256];
    uint32_t port;
    char user[256]; /* sent only when the proxy asks for it */
    char password[256];
} LMR_ProxyInfo;

/* The proxy of all downloads. They work at any time; what is set before LMR_Initialize wins over the configuration. */
int LMR_GetProxy(LMR_ProxyInfo* proxy);
int LMR_SetProxy(const LMR_ProxyInfo* proxy);

/* ---- Maps -------------------------------------------------------------------------------------------------------- */

typedef struct LMR_Map* HMAP;

/* The datum in which a host gives and gets positions. */
enum LMR_Datum {
    LMR_DATUM_TOKYO = 0,
    LMR_DATUM_ITRF = 1, /* JGD2000 with the national tables */
    LMR_DATUM_ITRF2 = 2 /* JGD2011 with the national tables */
};

/* Creates a map with a hidden child window in `parent`, which the host shows and sizes; NULL on failure. The calling
 * thread owns the window and must run a message loop. `mapId` must be unique, case ignored. `cacheName` is the folder
 * of the tile cache, which maps may share; its parent must exist. `datum` is LMR_DATUM_TOKYO or LMR_DATUM_ITRF.
 * Notifications go to `parent`, or to `notifyWnd`, as the message `notifyMsg`. The host releases the map. */
HMAP LMR_CreateMap(const char* mapId, const char* cacheName, uint32_t datum, HWND parent, uint32_t notifyMsg);
HMAP LMR_CreateMapEx(const char* mapId, const char* cacheName, uint32_t datum, HWND parent, HWND notifyWnd,
                     uint32_t notifyMsg);

/* Destroys the map and its window, and waits for the downloads in progress. While the window lives, it fails on any
 * thread but the window's. The handle is refused from then on. */
int LMR_ReleaseMap(HMAP map);

/* The map's window, which belongs to the map; NULL when it has none. */
HWND LMR_GetHwnd(HMAP map);

/* Any LMR_Datum. Changing it moves nothing on the map. */
int LMR_GetDatum(HMAP map, uint32_t* datum);
int LMR_SetDatum(HMAP map, uint32_t datum);

/* ---- Notifications ------------------------------------------------------------------------------------------------
 * Sent with the code in wParam and the address of its record in lParam. The record, and all that it points to, is the
 * library's and is valid only during the message. The handler may call any export, on the window's thread also
 * LMR_ReleaseMap. */

typedef enum LMR_NotifyCode {
    LMR_NOTIFY_WINDOW_DESTROYED = 0,   /* no record */
    LMR_NOTIFY_LEFT_CLICK = 1,         /* LMR_ObjectEventInfo; in the default mode only */
    LMR_NOTIFY_RIGHT_CLICK = 2,        /* LMR_ObjectEventInfo */
    LMR_NOTIFY_LEFT_DOUBLE_CLICK = 3,  /* LMR_ObjectEventInfo; in the default mode only, after the first click's */
    LMR_NOTIFY_RIGHT_DOUBLE_CLICK = 4, /* LMR_ObjectEventInfo */
    LMR_NOTIFY_ZOOM_CHANGED = 5,       /* LMR_ZoomChangedInfo; sent by whichever thread changed the zoom */
    LMR_NOTIFY_SIZE_CHANGED = 6,       /* LMR_SizeChangedInfo */
    LMR_NOTIFY_SELECTION_CHANGED = 50, /* LMR_SelectionChangedInfo; for changes made with the mouse */
    LMR_NOTIFY_OBJECT_DRAG = 100       /* LMR_ObjectDragInfo; the rest of the drag is up to the host */
} LMR_NotifyCode;

typedef struct LMR_ObjectEventInfo {
    double lon;
    double lat;
    char objectId[64];           /* the top object under the pointer, or "" */
    char selectableObjectId[64]; /* the same among the selectable layers */
} LMR_ObjectEventInfo;

typedef struct LMR_ZoomChangedInfo {
    uint32_t zoom;
} LMR_ZoomChangedInfo;

typedef struct LMR_SizeChangedInfo {
    int32_t width;
    int32_t height;
} LMR_SizeChangedInfo;

typedef struct LMR_SelectionChangedInfo {
    uint32_t markerCount;
    uint32_t polylineCount;
    uint32_t polygonCount;
} LMR_SelectionChangedInfo;

#define LMR_NO_POSITION 1800.0

typedef struct LMR_ObjectDragInfo {
    int32_t screenX; /* where the button was pressed */
    int32_t screenY;
    double lon; /* LMR_NO_POSITION beyond the world's edge */
    double lat;
    char** objectIds; /* everything selected: markers, then polylines, then polygons */
    uint32_t objectCount;
} LMR_ObjectDragInfo;

/* ---- The view ---------------------------------------------------------------------------------------------------- */

/* One point, and a link in the point list of a polyline or a polygon. */
typedef struct LMR_PointNode {
    struct LMR_PointNode* next;
    double lon;
    double lat;
} LMR_PointNode;

typedef struct LMR_MapStyleInfo {
    int32_t kind;
    int32_t styleId;
    char name[256];
    int32_t minZoom;
    int32_t maxZoom;
    uint32_t printable;
} LMR_MapStyleInfo;

enum LMR_OperationMode {
    LMR_MODE_DEFAULT = 0, /* pick, pan and drag objects */
    LMR_MODE_SELECT_RECTANGLE = 1,
    LMR_MODE_SELECT_CIRCLE = 2,
    LMR_MODE_ZOOM_IN = 3,
    LMR_MODE_ZOOM_OUT = 4
};

enum LMR_ScrollDirection { LMR_SCROLL_UP = 1, LMR_SCROLL_DOWN = 2, LMR_SCROLL_LEFT = 3, LMR_SCROLL_RIGHT = 4 };

/* Draws the map now and asks for the tiles that are missing. They appear by themselves as they arrive. On
 * another thread it waits for the window's thread to paint. */
int LMR_DrawMap(HMAP map);

/* The centre. A latitude is held to 80 degrees north and south. */
int LMR_GetCenter(HMAP map, double* lon, double* lat);
int LMR_SetCenter(HMAP map, double lon, double lat);

/* The zoom level, or -1. Setting one that the style does not offer fails. */
int LMR_GetZoom(HMAP map);
int LMR_SetZoom(HMAP map, int zoom);

/* The id of the map's style, or -1. Setting a style moves the zoom into its range and ends offline mode; the first use
 * of a metadata style waits for the network. */
int LMR_GetMapStyle(HMAP map);
int LMR_SetMapStyle(HMAP map, int styleId);

/* The number of styles, or -1; and one record for each, in id order, into an array that is large enough. */
int LMR_GetMapStyleInfoCount(HMAP map);
int LMR_GetMapStyleInfo(HMAP map, LMR_MapStyleInfo* styles, int capacity);

/* What the left mouse button does: an LMR_OperationMode, or -1. */
int LMR_GetOperationMode(HMAP map);
int LMR_SetOperationMode(HMAP map, uint32_t mode);

/* A cross in the middle of the window. */
int LMR_GetDrawCenterMark(HMAP map, uint32_t* on);
int LMR_SetDrawCenterMark(HMAP map, uint32_t on);

/* A scale bar at the bottom left. */
int LMR_GetDrawScale(HMAP map, uint32_t* on);
int LMR_SetDrawScale(HMAP map, uint32_t on);

/* Hiding the labels that would overlap an icon or another label. */
int LMR_GetSmartLabel(HMAP map, uint32_t* on);
int LMR_SetSmartLabel(HMAP map, uint32_t on);

/* Centre on a box, at the deepest zoom that shows all of it; the second never zooms in. `next` is not read. */
int LMR_FitBounds(HMAP map, const LMR_PointNode* northWest, const LMR_PointNode* southEast);
int LMR_FitBoundsZoomOutOnly(HMAP map, const LMR_PointNode* northWest, const LMR_PointNode* southEast);

/* Moves by one window in an LMR_ScrollDirection. */
int LMR_PageScroll(HMAP map, int direction);

/* The position of a pixel of the map's window, or of the screen. Fails beyond the world's edge. */
int LMR_ConvertToLonLat(HMAP map, int x, int y, uint32_t isScreen, double* lon, double* lat);

/* Copies the id of the top object at a pixel into the host's buffer. Returns 0, with the buffer untouched, when there
 * is none or the id and its terminator do not fit. */
int LMR_HitTest(HMAP map, int x, int y, uint32_t isScreen, char* idBuffer, int bufferSize);

/* Deletes the cached tiles, except the levels kept for offline use. It waits for the downloads in progress. Gives 0
 * when a file could not be deleted; what the host has deleted already counts as cleared. */
int LMR_ClearCache(HMAP map);

/* Print what the window shows, if the style is printable: on one page after the print dialog, or as large as fits in a
 * rectangle of the host's device context. Cancelling gives 0. */
int LMR_Print(HMAP map, const char* documentName);
int LMR_PrintDC(HMAP map, HDC hdc, const RECT* rect);

/* The datum, style, zoom, centre, smart-label switch, layers and objects as a text file. Loading replaces all of them.
 * After a failure the file, and the map, are as they were. */
int LMR_SaveWorkspace(HMAP map, const char* path);
int LMR_LoadWorkspace(HMAP map, const char* path);

/* ---- Layers -------------------------------------------------------------------------------------------------------
 * Layer ids compare exactly, but no two may differ in case alone. Files hold ids and names of up to 63 bytes. */

typedef struct LMR_LayerInfo {
    char layerId[64];
    char name[64];
    int32_t zOrder; /* 0 is the top */
    uint32_t visible;
    uint32_t selectable;
    uint32_t showLabel;
} LMR_LayerInfo;

/* Inserts a layer at `zOrder`, from 0 to the number of layers. */
int LMR_AddLayer(HMAP map, const char* layerId, const char* name, int zOrder, uint32_t visible, uint32_t selectable,
                 uint32_t showLabel);

/* Removes a layer with its objects. An unknown id is no failure. */
int LMR_RemoveLayer(HMAP map, const char* layerId);

/* Removes a layer's objects and keeps the layer. */
int LMR_ClearObject(HMAP map, const char* layerId);

/* Change one property of a layer. Setting `selectable`, to either value, deselects the layer's objects. */
int LMR_SetLayerZOrder(HMAP map, const char* layerId, int zOrder);
int LMR_SetLayerVisible(HMAP map, const char* layerId, uint32_t on);
int LMR_SetLayerSelectable(HMAP map, const char* layerId, uint32_t on);
int LMR_SetLayerShowLabel(HMAP map, const char* layerId, uint32_t on);

/* The number of layers, or -1; and the layers from the top down, as an array. */
int LMR_GetLayerCount(HMAP map);
int LMR_GetLayerInfo(HMAP map, LMR_LayerInfo* layers, int capacity);

/* ---- Styles ------------------------------------------------------------------------------------------------------ */

enum LMR_IconType { LMR_ICON_NONE = 0, LMR_ICON_SHAPE = 1, LMR_ICON_FONT = 2, LMR_ICON_IMAGE = 3 };

enum LMR_LabelType { LMR_LABEL_NONE = 0, LMR_LABEL_TEXT = 1, LMR_LABEL_RECTANGLE = 2, LMR_LABEL_ROUND_RECTANGLE = 3 };

enum LMR_LabelPosition {
    LMR_POSITION_TOP_LEFT = 0,
    LMR_POSITION_TOP_CENTER = 1,
    LMR_POSITION_TOP_RIGHT = 2,
    LMR_POSITION_MIDDLE_LEFT = 3,
    LMR_POSITION_CENTER = 4,
    LMR_POSITION_MIDDLE_RIGHT = 5,
    LMR_POSITION_BOTTOM_LEFT = 6,
    LMR_POSITION_BOTTOM_CENTER = 7,
    LMR_POSITION_BOTTOM_RIGHT = 8
};

enum LMR_LineType {
    LMR_LINE_NONE = 0,
    LMR_LINE_SOLID = 1,
    LMR_LINE_DASH = 2,
    LMR_LINE_DOT = 3,
    LMR_LINE_DASH_DOT = 4,
    LMR_LINE_DASH_DOT_DOT = 5,
    LMR_LINE_ARROW = 6,
    LMR_LINE_TRANSLUCENT = 7
};

enum LMR_FillType {
    LMR_FILL_NONE = 0,
    LMR_FILL_SOLID = 1,
    LMR_FILL_RISING_DIAGONAL = 2,
    LMR_FILL_CROSS = 3,
    LMR_FILL_DIAGONAL_CROSS = 4,
    LMR_FILL_FALLING_DIAGONAL = 5,
    LMR_FILL_HORIZONTAL = 6,
    LMR_FILL_VERTICAL = 7,
    LMR_FILL_TRANSLUCENT = 8
};

typedef struct LMR_IconStyle {
    uint32_t type; /* LMR_IconType */
    uint32_t size; /* of a shape or a glyph */
    COLORREF colour;
    COLORREF keyColour; /* drawn transparent; for a shape or a glyph, choose one that it does not use */
    uint32_t halo;
    uint32_t shade;
    uint32_t shapeIndex; /* 0 to 21 */
    char fontName[32];
    uint16_t glyph;
    char imagePath[256]; /* a file that has changed shows once an add or a set names it again */
} LMR_IconStyle;

typedef struct LMR_LabelStyle {
    uint32_t type; /* LMR_LabelType */
    uint32_t fontSize;
    COLORREF textColour;
    COLORREF backColour;
    uint32_t bold;
    uint32_t italic;
    uint32_t halo;
    uint32_t shade;
    char fontName[32];
    uint32_t position; /* LMR_LabelPosition, around the icon */
    double offsetX;    /* to the right */
    double offsetY;    /* downwards */
} LMR_LabelStyle;

typedef struct LMR_LineStyle {
    uint32_t type;  /* LMR_LineType */
    uint32_t width; /* drawn as so many pixels */
    COLORREF colour;
} LMR_LineStyle;

typedef struct LMR_FillStyle {
    uint32_t type; /* LMR_FillType */
    COLORREF foreColour;
    COLORREF backColour; /* between the lines of a hatch */
    uint32_t useBackColour;
} LMR_FillStyle;

/* Modal dialogs, in Japanese. A NULL owner means the map's window. They return 1, with the records or the layers
 * changed, when the user confirms; else 0 with nothing changed, also when the map was released meanwhile. */
int LMR_ShowLayerDialog(HMAP map, HWND owner);
int LMR_ShowIconStyleDialog(HMAP map, HWND owner, LMR_IconStyle* style);
int LMR_ShowLabelStyleDialog(HMAP map, HWND owner, LMR_LabelStyle* style);
int LMR_ShowPolylineStyleDialog(HMAP map, HWND owner, LMR_LineStyle* style);
int LMR_ShowPolygonStyleDialog(HMAP map, HWND owner, LMR_LineStyle* line, LMR_FillStyle* fill);

/* Makes a bitmap of an icon that is compatible with `window`. The host deletes it with DeleteObject. */
int LMR_CreateIconBitmap(HMAP map, HWND window, const LMR_IconStyle* style, HBITMAP* bitmap);

/* Fill a rectangle of the host's device context with its background colour and draw a sample of the style there. */
int LMR_DrawSampleIcon(HDC hdc, const RECT* rect, const LMR_IconStyle* style);
int LMR_DrawSampleLabel(HDC hdc, const RECT* rect, const LMR_LabelStyle* style, const char* text);
int LMR_DrawSamplePolyline(HDC hdc, const RECT* rect, const LMR_LineStyle* style);
int LMR_DrawSamplePolygon(HDC hdc, const RECT* rect, const LMR_LineStyle* line, const LMR_FillStyle* fill);

/* The last two again, under the spellings that some hosts use. */
int LMR_DrawSamplePloyline(HDC hdc, const RECT* rect, const LMR_LineStyle* style);
int LMR_DrawSamplePloygon(HDC hdc, const RECT* rect, const LMR_LineStyle* line, const LMR_FillStyle* fill);

/* ---- Objects ------------------------------------------------------------------------------------------------------
 * Object ids ignore case and are unique in a map across the three kinds. Lists of objects come in id order. */

enum LMR_MarkerMask {
    LMR_MARKER_POSITION = 1,
    LMR_MARKER_TEXT = 2,
    LMR_MARKER_LABEL_STYLE = 4,
    LMR_MARKER_ICON_STYLE = 8
};
enum LMR_PolylineMask { LMR_POLYLINE_POINTS = 1, LMR_POLYLINE_LINE_STYLE = 2 };
enum LMR_PolygonMask { LMR_POLYGON_POINTS = 1, LMR_POLYGON_LINE_STYLE = 2, LMR_POLYGON_FILL_STYLE = 4 };

typedef struct LMR_MarkerInfo {
    uint32_t mask; /* LMR_MarkerMask bits, for LMR_SetMarkers */
    char markerId[64];
    double lon;
    double lat;
    LMR_IconStyle iconStyle;
    char text[256]; /* of the label and the tooltip */
    LMR_LabelStyle labelStyle;
} LMR_MarkerInfo;

typedef struct LMR_PolylineInfo {
    uint32_t mask; /* LMR_PolylineMask bits, for LMR_SetPolylines */
    char polylineId[64];
    LMR_PointNode* points;
    int32_t pointCount;
    LMR_LineStyle lineStyle;
} LMR_PolylineInfo;

typedef struct LMR_PolygonInfo {
    uint32_t mask; /* LMR_PolygonMask bits, for LMR_SetPolygons */
    char polygonId[64];
    LMR_PointNode* points; /* the outline closes by itself */
    int32_t pointCount;
    LMR_LineStyle lineStyle;
    LMR_FillStyle fillStyle;
} LMR_PolygonInfo;

/* Append one point, or `count` numbers that are longitudes and latitudes in turn, to a record that began zeroed. The
 * library allocates the nodes; the host may change their coordinates. */
int LMR_AddPolylinePoint(LMR_PolylineInfo* polyline, double lon, double lat);
int LMR_AddPolygonPoint(LMR_PolygonInfo* polygon, double lon, double lat);
int LMR_AddPolylinePoints(LMR_PolylineInfo* polyline, const double* lonLat, int count);
int LMR_AddPolygonPoints(LMR_PolygonInfo* polygon, const double* lonLat, int count);

/* Free a record's points. The host calls these for every record that it filled, or had the library fill. */
int LMR_ClearPolylinePoint(LMR_PolylineInfo* polyline);
int LMR_ClearPolygonPoint(LMR_PolygonInfo* polygon);

/* Copy an object into a layer, in place of any object with the same id. They fail for an unknown layer, a position
 * that is not on the globe, an icon that cannot be built, or fewer than two points. Markers can be added once the map's
 * window has had a size. */
int LMR_AddMarker(HMAP map, const char* layerId, const LMR_MarkerInfo* marker);
int LMR_AddPolyline(HMAP map, const char* layerId, const LMR_PolylineInfo* polyline);
int LMR_AddPolygon(HMAP map, const char* layerId, const LMR_PolygonInfo* polygon);

/* As an array: the object with that id; with a NULL or empty id, that layer's objects; with neither, all. Each record
 * of a polyline or a polygon is overwritten and gets a new point list, which the host clears. */
int LMR_GetMarkers(HMAP map, const char* markerId, const char* layerId, LMR_MarkerInfo* markers, int capacity);
int LMR_GetPolylines(HMAP map, const char* polylineId, const char* layerId, LMR_PolylineInfo* polylines, int capacity);
int LMR_GetPolygons(HMAP map, const char* polygonId, const char* layerId, LMR_PolygonInfo* polygons, int capacity);

/* Change the fields that each record's mask names: for all records, or on failure for none. Unknown ids are skipped. */
int LMR_SetMarkers(HMAP map, const LMR_MarkerInfo* markers, int count);
int LMR_SetPolylines(HMAP map, const LMR_PolylineInfo* polylines, int count);
int LMR_SetPolygons(HMAP map, const LMR_PolygonInfo* polygons, int count);

/* Removes the objects with these ids; with NULL, all objects. */
int LMR_RemoveObjects(HMAP map, const char* const* ids, int count);

/* Add to the selection, and take from it. No ids means everything in the selectable layers, and everything. */
int LMR_SelectObjects(HMAP map, const char* const* ids, int count);
int LMR_DeselectObjects(HMAP map, const char* const* ids, int count);

/* The selected objects, as an array. The host clears the point lists. */
int LMR_FindSelectedMarkers(HMAP map, LMR_MarkerInfo* markers, int capacity);
int LMR_FindSelectedPolylines(HMAP map, LMR_PolylineInfo* polylines, int capacity);
int LMR_FindSelectedPolygons(HMAP map, LMR_PolygonInfo* polygons, int capacity);

/* Where a marker's icon or label lies, in pixels of the map's window or of the screen. */
int LMR_GetIconRect(HMAP map, const char* markerId, uint32_t toScreen, RECT* rect);
int LMR_GetLabelRect(HMAP map, const char* markerId, uint32_t toScreen, RECT* rect);

/* The offsets for a marker's label style that put its label (dx, dy) pixels from where it is now. */
int LMR_CalcLabelOffset(HMAP map, const char* markerId, int dx, int dy, double* offsetX, double* offsetY);

/* Writes the objects of one layer, or with "" of all layers, to a text file. After a failure the file is as it was. */
int LMR_ExportObjects(HMAP map, const char* layerId, const char* path, uint32_t selectedOnly);

/* Reads such a file into one layer, or with "" into the layers that it names: all of it or nothing. Without
 * `overwrite`, an id that the map has already is a failure. */
int LMR_ImportObjects(HMAP map, const char* layerId, const char* path, uint32_t overwrite);

/* ---- Datums and degrees -------------------------------------------------------------------------------------------
 * These need no LMR_Initialize and log nothing. Several threads may convert with one handle at a time. */

typedef struct LMR_ItrfObject* HITRF;

/* Loads ItrfParam.dat from the library's folder; NULL on failure. The host frees it with LMR_DeleteItrfObject. */
HITRF LMR_CreateItrfObject(void);

/* Frees the parameters; the handle must not be used again. Returns 1, also for NULL; 0 on failure. */
int LMR_DeleteItrfObject(HITRF object);

/* The version with which the file was written; 0 for NULL. */
uint32_t LMR_GetItrfObjectVersion(HITRF object);

/* The number of forward records, and of inverse records, in both tables; 0xFFFFFFFF for NULL. */
uint32_t LMR_GetMeshDataCount(HITRF object);
uint32_t LMR_GetItrfMeshDataCount(HITRF object);

/* Convert a point in degrees. They return 5 when the grid was used, 1 when the geocentric formula was used or nothing
 * had to change, and 0 on failure. With a NULL handle the first two fail and LMR_ConvertDatum uses the formula. */
int LMR_ConvertTokyoToItrf(HITRF object, double lon, double lat, double* outLon, double* outLat);
int LMR_ConvertItrfToTokyo(HITRF object, double lon, double lat, double* outLon, double* outLat);
int LMR_ConvertDatum(HITRF object, uint32_t fromDatum, double lon, double lat, uint32_t toDatum, double* outLon,
                     double* outLat);

/* Writes an ItrfParam.dat from the text tables Tokyo to ITRF (2 header lines) and ITRF to ITRF2 (16 header lines).
 * Returns 1, or 0 with the destination left as it was. */
int LMR_ConvertParamDataFileV2(const char* textFile1, const char* textFile2, const char* destination, uint32_t version);

/* The same for the first table alone. This older format cannot be loaded as ItrfParam.dat. */
int LMR_ConvertParamDataFile(const char* textFile, const char* destination, uint32_t version);

/* Between degrees and the packed form D * 10000 + M * 100 + S, where D is rounded down: -1.5 is -2 degrees and 30
 * minutes. They return NaN for a value that is not finite or whose degrees do not fit an int. */
double LMR_ConvertDToDms(double degrees);
double LMR_ConvertDmsToD(double packed);

#ifdef __cplusplus
}
#endif

/* The layouts are fixed. These fail to compile for a 32-bit host, or where the host has changed the packing. */
#define LMR_ASSERT_LAYOUT(record, size, field, offset)                                                                 \
    C_ASSERT(sizeof(record) == size && offsetof(record, field) == offset)
LMR_ASSERT_LAYOUT(LMR_ProxyInfo, 776, port, 260);
LMR_ASSERT_LAYOUT(LMR_ObjectEventInfo, 144, selectableObjectId, 80);
LMR_ASSERT_LAYOUT(LMR_ZoomChangedInfo, 4, zoom, 0);
LMR_ASSERT_LAYOUT(LMR_SizeChangedInfo, 8, height, 4);
LMR_ASSERT_LAYOUT(LMR_SelectionChangedInfo, 12, polygonCount, 8);
LMR_ASSERT_LAYOUT(LMR_ObjectDragInfo, 40, objectIds, 24);
LMR_ASSERT_LAYOUT(LMR_PointNode, 24, lon, 8);
LMR_ASSERT_LAYOUT(LMR_MapStyleInfo, 276, minZoom, 264);
LMR_ASSERT_LAYOUT(LMR_LayerInfo, 144, zOrder, 128);
LMR_ASSERT_LAYOUT(LMR_IconStyle, 320, imagePath, 62);
LMR_ASSERT_LAYOUT(LMR_LabelStyle, 88, offsetX, 72);
LMR_ASSERT_LAYOUT(LMR_LineStyle, 12, colour, 8);
LMR_ASSERT_LAYOUT(LMR_FillStyle, 16, backColour, 8);
LMR_ASSERT_LAYOUT(LMR_MarkerInfo, 752, labelStyle, 664);
LMR_ASSERT_LAYOUT(LMR_PolylineInfo, 96, points, 72);
LMR_ASSERT_LAYOUT(LMR_PolygonInfo, 112, fillStyle, 96);
#undef LMR_ASSERT_LAYOUT

#endif
