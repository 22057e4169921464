// One map of the host: its layers and objects, and its view. Positions cross this class in the map's datum. Every
// operation takes the map's mutex itself, draws nothing, and changes nothing when it fails.
#pragma once

#include "view/MapView.h"

namespace BRV::Map {

// What the host knows a map by. It is not the map's address, which the next map is likely to get.
using MapHandle = std::uintptr_t;

class Map : public IdentifiedData, public std::enable_shared_from_this<Map>, Noncopyable {
public:
    // ---- Life, layers and the selection (Map.cpp)

    Map(const std::string& id, const TileServices& services, const std::string& cacheName, Datum datum,
        std::unique_ptr<ViewListener> host);

    HWND CreateChildWindow(HWND parent) { return view.CreateChildWindow(parent, weak_from_this()); }

    MapHandle GetHandle() const { return handle; }
    MapView& View() { return view; }

    void SetDatum(Datum datum);
    void SetOperationMode(OperationMode mode);

    std::vector<LayerInfo> GetLayers();
    bool AddLayer(const LayerInfo& info);
    void RemoveLayer(const std::string& layerId);
    bool SetLayerZOrder(const std::string& layerId, int zOrder);
    bool SetLayerVisible(const std::string& layerId, Flag on);
    bool SetLayerSelectable(const std::string& layerId, Flag on);
    bool SetLayerShowLabel(const std::string& layerId, Flag on);
    bool ClearLayer(const std::string& layerId);

    // No ids: everything in the selectable layers, and everything. The host is not notified of what it does itself.
    void SelectObjects(const std::vector<std::string>& ids);
    void DeselectObjects(const std::vector<std::string>& ids);

    // Modal. A null owner means the map's window. True when the user confirmed and the map is still there.
    bool ShowLayerDialog(HWND owner);
    bool ShowIconStyleDialog(HWND owner, IconStyle& style);
    bool ShowLabelStyleDialog(HWND owner, LabelStyle& style);
    bool ShowPolylineStyleDialog(HWND owner, LineStyle& style);
    bool ShowPolygonStyleDialog(HWND owner, LineStyle& border, FillStyle& fill);

    // ---- Objects (MapObjects.cpp)

    // An object of any kind with the same id is replaced.
    bool AddMarker(Marker marker);
    bool AddPolyline(Polyline polyline);
    bool AddPolygon(Polygon polygon);

    // Copies: of the object with that id; without an id, of that layer's; without either, of all. Kind is Marker,
    // Polyline or Polygon.
    template <class Kind> std::vector<Kind> GetObjects(const std::string& objectId, const std::string& layerId);
    template <class Kind> std::vector<Kind> FindSelected();

    // Entries whose id names no such object are skipped.
    bool SetMarkers(std::vector<MaskedMarker> entries);
    bool SetPolylines(std::vector<MaskedPolyline> entries);
    bool SetPolygons(std::vector<MaskedPolygon> entries);

    void RemoveObjects(const std::vector<std::string>& ids);
    void RemoveAllObjects();

    std::string HitTest(Point client);

    // Nothing for an unknown marker.
    std::optional<Rect> GetMarkerRect(const std::string& markerId, Rect Marker::*which, bool toScreen);
    std::optional<std::pair<double, double>> CalcLabelOffset(const std::string& markerId, Point dragged);

    // ---- Files (MapFiles.cpp). What is reported as saved can be loaded, and a failed save leaves the file as it was.

    bool SaveWorkspace(const std::string& path);
    bool LoadWorkspace(const std::string& path);

    // An empty layer id means all layers, or the layers that the file names.
    bool ExportObjects(const std::string& layerId, const std::string& path, bool selectedOnly);
    bool ImportObjects(const std::string& layerId, const std::string& path, bool overwrite);

private:
    friend class MapManager;

    using Objects = std::vector<std::unique_ptr<Object>>;

    bool ChangeLayer(const std::string& layerId, const std::function<void(Layer&)>& change);
    bool RunDialog(auto& dialog, HWND owner);
    template <class Editor> bool EditStyle(HWND owner, auto& style);

    // These need the map's mutex.
    void PrepareNewObject(const char* method, Object& object);
    bool Store(const char* method, std::unique_ptr<Object> object);
    void RefreshMarkersOfIcons(const std::vector<IconStyle>& styles);
    bool MeasureLoaded(const std::vector<Marker*>& markers);

    static std::optional<Objects> LoadObjects(const ObjectText& text, int line, const RecordContext& context);

    template <class Kind> bool AddFigure(const char* method, Kind figure);
    template <class Kind, class Mask> bool SetFigures(const char* method, std::vector<Masked<Kind, Mask>>& entries);

    MapContent content;
    MapView view;
    std::atomic<MapHandle> handle = 0;   // while it is registered
    std::atomic<bool> released = false;  // it lives on until the calls that are inside it have returned
};

}  // namespace BRV::Map
